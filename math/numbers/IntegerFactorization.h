#pragma once

#include <QtCore/QtGlobal>

#include <vector>

// A dense integer polynomial in one variable: entry k is the coefficient of x^k, and the
// last entry is not 0 (the zero polynomial is empty). Every entry stays within
// ±kIntCoefficientLimit, so products of two entries and their sums fit 128 bits.
using IntCoefficients = std::vector<qint64>;

constexpr qint64 kIntCoefficientLimit = qint64(1) << 62;

// f = unit · ∏ factors, each factor primitive, irreducible over the integers and with a
// positive leading entry, repeated factors listed once per power.
struct IntegerFactorization
{
    qint64 unit = 1;
    std::vector<IntCoefficients> factors;
};

// The complete factoring of f over the integers: square-free part, factors modulo a large
// prime, and recombination of those factors. The work is bounded by the size of f (degree
// and coefficient bound) and by a cap on recombination trials; false when f lies beyond
// them (or is zero), and out is then left unchanged.
bool factorOverIntegers(const IntCoefficients& f, IntegerFactorization& out);

// a · b; false when an entry would leave the coefficient limit.
bool multiplyChecked(const IntCoefficients& a, const IntCoefficients& b, IntCoefficients& out);
// a / b when b divides a exactly over the integers; false otherwise or when an entry would
// leave the coefficient limit.
bool divideExactly(const IntCoefficients& a, const IntCoefficients& b, IntCoefficients& quotient);
