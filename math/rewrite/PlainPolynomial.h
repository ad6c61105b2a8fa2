#pragma once

#include "math/numbers/MNumber.h"

#include <QtCore/QtGlobal>

#include <memory>
#include <vector>

class MExpression;

// Sums of plain monomials (leaves whose variables carry no subscripts) multiplied out as
// coefficients keyed by exponent vectors, where the tree would build and normalise a leaf
// for every product of two terms. The term list that comes out is the tree's to the last
// bit: products are taken in the same order with the number type's own arithmetic, a like
// term joins the first one of its kind, the joined term keeps the order of variables of
// the first, and a term whose coefficient cancels to 0 leaves its kind for good (it is
// dropped after the factor, and a later like term starts again at the end).
class PlainPolynomial
{
public:
    enum class Outcome
    {
        NotPlain, // some term is not a plain monomial; nothing was done
        Multiplied,
        Refused // a coefficient or exponent cannot be held, or the rewrite budget is spent
    };

    // Multiplies the sums, first to last, like terms combined after every factor. The
    // terms of the product go to out (empty when everything cancelled).
    static Outcome multiply(
        const std::vector<const MExpression*>& sums, std::vector<std::unique_ptr<MExpression>>& out);

    // More distinct symbols than this leave the product to the tree.
    static constexpr int kMaxSymbols = 16;

    // An empty sum over width symbols.
    explicit PlainPolynomial(int width);

private:

    // The terms of a sum of plain monomials as written, not joined.
    void readSum(const MExpression& sum, const signed char* symbolIndex);
    // This (the collected terms of the factors so far) times the terms of factor, into out.
    bool multiplyInto(const PlainPolynomial& factor, PlainPolynomial& out) const;
    // Empties the sum, keeping its storage.
    void reset();
    // Room for the terms a product of this many term pairs may leave.
    void reserve(size_t products);
    // Adds a normalised term: joins the live term of its kind or starts a new one.
    void add(const MNumber& coefficient, const qint32* exponents, quint64 order, int length);
    // Drops the terms whose coefficient is 0, as the tree drops them after each factor.
    void dropZeros();
    std::unique_ptr<MExpression> leafAt(int i, const char* symbols) const;

    int find(bool imaginary, const qint32* exponents, quint64 hash) const;
    void index(int term);
    void unindex(int term);
    quint64 hashOf(bool imaginary, const qint32* exponents) const;
    bool sameKind(int term, bool imaginary, const qint32* exponents) const;
    bool isRealConstant(int term) const;

    static constexpr size_t kMaxReservedTerms = 4096;

    int m_width;
    std::vector<MNumber> m_coefficients;
    std::vector<qint32> m_exponents; // m_width per term, by symbol index
    std::vector<quint64> m_orders; // symbol indices in the leaf's order, four bits each, first lowest
    std::vector<quint8> m_lengths;
    std::vector<quint64> m_hashes;
    // Cancelled to 0 and out of its kind: a later like term starts a new term.
    std::vector<quint8> m_dead;
    // Open addressing over the live terms: term index + 1, 0 empty, -1 a removed entry.
    std::vector<qint32> m_table;
    int m_indexed = 0;
    bool m_undefined = false;
};
