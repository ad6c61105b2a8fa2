#pragma once

class CString;

// Of abs(a) and abs(b); 1 when either is 0. The one common divisor that does not fit an int
// (2^31, for two arguments of -2^31) gives 2^30, the largest common divisor that does.
int gcd(int a, int b);
// abs(a × (b / gcd)); 0 when either is 0; -1 when the multiple does not fit an int.
int lcm(int a, int b);
// 0 is not prime and 1 is (the callers rely on it); defined for non-negative n.
bool isPrime(int n);
// The smallest prime above n (2 for n < 2); -1 when none fits an int.
int nextPrime(int n);
// 0 when n ≤ 0, k < 0, k > n, or a partial product passes 2147483647.
int binomial(int n, int k);
// n! / (n - k)!; 1 for k = 0; 0 for n ≤ 0, k < 0, k > n, or a product past 2147483647.
int permutations(int n, int k);
// base^exponent mod modulus with 64-bit products; 0 for a zero modulus.
unsigned powMod(unsigned base, unsigned exponent, unsigned modulus);
// The 32 bits rotated right by shift mod 32.
int rotateRight32(int value, unsigned shift);

// English words of a text of digits with at most one decimal point («three hundred five»,
// «twelve and seventy-five hundredths»). Characters other than digits in a whole-number part
// are ignored.
CString numberToWords(const CString& text);
// The name of the place 10^exponent («hundred», «tenths»).
CString placeValueWord(int exponent, bool plural);
// The digits of n, or with a chance of percent / 100 the same number in words.
CString integerTextMaybeWords(int n, int percent);
