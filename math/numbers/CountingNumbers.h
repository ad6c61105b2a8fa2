#pragma once

class MNumber;

// Factorials, permutations and combinations as numbers: exact integers while the integer
// kind holds them, past that the decimal of their value. False (out untouched) outside the
// domain of the count and where even the decimal would be infinite.
bool factorialNumber(int n, MNumber& out);
// n! / (n - k)!; n must be positive and 0 ≤ k ≤ n.
bool permutationsNumber(int n, int k, MNumber& out);
// n choose k; n must be positive and 0 ≤ k ≤ n.
bool combinationsNumber(int n, int k, MNumber& out);
