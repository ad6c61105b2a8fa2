#pragma once

#include <QtCore/QtGlobal>

#include <vector>

// One term of an integer polynomial in several variables: the exponent of each variable
// (all of the same length, none negative) and the coefficient.
struct SparseIntTerm
{
    std::vector<int> exponents;
    qint64 coefficient = 0;
};

using SparseIntPolynomial = std::vector<SparseIntTerm>;

// f = unit · ∏ factors, each factor primitive and irreducible over the integers, its first
// term in graded order (below) positive, repeated factors listed once per power.
struct MultivariateFactorization
{
    qint64 unit = 1;
    std::vector<SparseIntPolynomial> factors;
};

// The complete factoring of f over the integers. The variables are packed into one
// (x_k = x^(w_k), with weights past every degree of f, so that every factor of f has an
// image from which it is read back), the image is factored completely, and products of
// image factors are tried as factors of f. A homogeneous f first loses one variable (its
// factors are homogeneous). Bounded by the image's degree and the trials of the one-variable
// factoring; false beyond them (out unchanged).
bool factorMultivariate(const SparseIntPolynomial& f, MultivariateFactorization& out);

// Terms in graded order: higher total degree first, then higher exponents of the earlier
// variables; like terms added, zero terms dropped. False when a sum leaves 64 bits.
bool sortGraded(SparseIntPolynomial& f);

// a · b with like terms added, in graded order; false when a coefficient leaves 64 bits.
bool multiplySparse(const SparseIntPolynomial& a, const SparseIntPolynomial& b, SparseIntPolynomial& out);
