#pragma once

#include <QtCore/QtGlobal>

#include <memory>

class CPtrList;
class MExpression;

// A polynomial in one variable with 32-bit integer coefficients, the working form of
// integer factoring. Every value the search computes is tested against ±kRange first, so
// no step can overflow; a step that would leave the range simply fails.
//
// Factor lists are CPtrLists of MIntPolynomial* that the caller owns (deleteFactors frees
// them); the polynomial being factored keeps the cofactor left at the end.
class MIntPolynomial
{
public:
    static constexpr qint64 kRange = 2147483645;

    // Empty (invalid): no array, degree -1.
    MIntPolynomial();
    // From a leaf (when minimumTermCount <= 1) or a sum of at least minimumTermCount leaves,
    // in at most one variable (e and pi count), with integer real coefficients; otherwise
    // empty. Negative exponents, a degree of 10000 or more and coefficients outside the
    // range leave it empty too.
    MIntPolynomial(const MExpression& expression, int minimumTermCount);
    // n zero entries, degree n - 1.
    explicit MIntPolynomial(int n);
    // Highest coefficient first; the degree is that of the highest nonzero entry.
    MIntPolynomial(int a1, int a0);
    MIntPolynomial(int a2, int a1, int a0);
    MIntPolynomial(int a3, int a2, int a1, int a0);
    MIntPolynomial(const MIntPolynomial& other);
    MIntPolynomial& operator=(const MIntPolynomial& other);
    ~MIntPolynomial();

    // Entry k; 0 above the degree or for negative k.
    int coefficient(int k) const;
    void setCoefficient(int k, int value);
    void negate();
    bool isConstantNegative() const;
    bool isLeadingNegative() const;
    int termCount() const;
    bool isValid() const { return coefficients && degree != -1; }
    // Horner's rule; false when an intermediate leaves the range (out is then unchanged).
    bool evaluate(int t, qint64& out) const;
    // Divides in place by a·x - b; the new factor a·x - b, or null when it does not divide.
    std::unique_ptr<MIntPolynomial> divideByLinear(int a, int b);
    // Divides in place by a·x² + b·x + c; the new factor, or null when it does not divide.
    std::unique_ptr<MIntPolynomial> divideByQuadratic(int a, int b, int c);
    // Whether a·x - b divides the polynomial over the integers.
    bool dividesExactly(int a, int b) const;
    // Takes out the common content and power of x; true when a factor was appended.
    bool extractContent(CPtrList& list);
    // Appends every rational linear factor found (p·x - q), as the full factoring does.
    void findLinearFactors(CPtrList& list);
    // The full factoring run: the divisor searches, then a complete method for what they
    // leave. With bound > 0, a coefficient of ±bound or beyond skips the searches (their
    // divisor lists grow with the coefficients); withLinearTerm 0 keeps every factor
    // a·x² + b·x + c with b != 0 unsplit.
    bool factor(CPtrList& list, int bound, int withLinearTerm);

    bool operator==(const MIntPolynomial& other) const;
    // True only when the two certainly share no factor but a sign: their coefficients have
    // no common divisor and their greatest common divisor modulo a large prime is a constant.
    // False when they share one or when the test cannot tell.
    bool isCoprimeTo(const MIntPolynomial& other) const;
    // The expanded form of a tree of sums, products and whole powers of integer leaves in
    // one letter (symbol 0 on entry: the first letter found), worked out without expanding
    // the tree; empty when the tree is of another shape, holds another letter, or its degree
    // or a coefficient grows past small bounds.
    static MIntPolynomial expandedForm(const MExpression& tree, char& symbol);
    // Frees every polynomial of a factor list and empties it.
    static void deleteFactors(CPtrList& list);

    // Entry k is the coefficient of x^k; entries above degree are not read.
    std::unique_ptr<qint32[]> coefficients;
    qint32 size = 0;
    qint32 degree = -1;

private:
    void allocate(int n);
    void trimDegree();
    void shiftDown(int by);
    bool tryHalfDegreeForm(CPtrList& list, int bound, int withLinearTerm);
    void findQuadraticFactors(CPtrList& list, int withLinearTerm);
    // Whether the divisor searches, run in full, have certainly found every factor.
    bool searchesWereComplete(int withLinearTerm) const;
    // Splits what the searches left into its irreducible factors, so that a factoring run
    // is complete whatever the searches' bounds; the last factor stays as the cofactor.
    void splitRemainder(CPtrList& list, int withLinearTerm);
};

// Negates the polynomials of a factor list whose constant (byConstantTerm) or leading
// coefficient is negative, when there is an even number of them.
void negateNegativeFactors(CPtrList& list, bool byConstantTerm);

// The largest number of positive divisors that any number up to |v| has (for odd v: any
// odd number up to |v|); sizes the divisor lists of the factor searches.
int divisorCountBound(qint64 v);
