#pragma once

#include <QtCore/QtGlobal>

class CString;

// The per-thread generator every random helper draws from: the classic run-time contract
// x = x × 214013 + 2531011, value (x >> 16) & 0x7FFF. Each thread has its own state, so a
// generator task seeded with its task seed repeats exactly, whatever other threads do.
// The state of a thread that was never seeded starts as if seeded with 1.
constexpr int kRandMax = 0x7FFF;
void zvSrand(unsigned seed);
int zvRand();

// Seeds the calling thread from the time of day (start-up of the main thread).
void seedRandom();

// In [low, high] (low itself when low ≥ high); with nonZero, never 0 unless low ≥ high.
int randomInt(int low, int high, bool nonZero = false);
// True with a chance of percent / 100.
bool randomChance(int percent);

// A value chosen with probability proportional to its weight; -99 for a negative weight or
// a total that is not positive.
int weightedChoice2(int w1, int w2, int x1, int x2);
int weightedChoice3(int w1, int w2, int w3, int x1, int x2, int x3);
int weightedChoice4(int w1, int w2, int w3, int w4, int x1, int x2, int x3, int x4);

// An index in [0, count) chosen by weight; 0 when the total is 0.
int randomWeightedIndex(const quint32* weights, int count);
// The same draw from the running sums of the weights (which must not pass 2^32), found by
// bisection: for many draws over one long list of weights.
int randomIndexFromRunningSums(const quint32* runningSums, int count);
// start + k with weight k + 1; start when start = end; 0 when end < start.
int randomIntRisingWeights(int start, int end);
// Forward Fisher-Yates shuffle.
void shuffleInts(int* values, int count);

// A random index among the options whose flag is set; 0 when none is.
int randomEnabledOption3(bool f0, bool f1, bool f2);
int randomEnabledOption4(bool f0, bool f1, bool f2, bool f3);
int randomEnabledOption5(bool f0, bool f1, bool f2, bool f3, bool f4);
int randomEnabledOption6(bool f0, bool f1, bool f2, bool f3, bool f4, bool f5);
int randomEnabledOption7(bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6);
int randomEnabledOption9(bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8);
int randomEnabledOption10(bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8, bool f9);
int randomEnabledOption11(
    bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8, bool f9, bool f10);
int randomEnabledOption12(
    bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8, bool f9, bool f10, bool f11);
int randomEnabledOption13(bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8, bool f9,
    bool f10, bool f11, bool f12);
int randomEnabledOption14(bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8, bool f9,
    bool f10, bool f11, bool f12, bool f13);
int randomEnabledOption18(bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8, bool f9,
    bool f10, bool f11, bool f12, bool f13, bool f14, bool f15, bool f16, bool f17);

// Roughly normal (sum of twelve uniform bytes), rounded to a multiple of step.
double randomNormalRounded(double standardDeviation, double mean, double step);
// A random divisor of n from 2 to n (or 1 with includeOne); 1 when n ≤ 1.
int randomDivisor(int n, bool includeOne);
// The comma-separated text without one of its inner items; first and last items stay.
CString removeRandomListItem(const CString& text);
