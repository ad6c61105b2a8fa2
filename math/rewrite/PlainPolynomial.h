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
//
// Terms may also carry power terms: an integer base of at least 2 raised to a positive whole
// multiple of one plain monomial per base (2^x, 3·2^(2x), x·2^x·3^(xy)). Their exponents add
// like those of variables, where the tree simplifies a product node for every pair of terms.
// The tree's own shape of each term is kept as well: whether it has a coefficient leaf,
// which of its nodes were marked changed, and the order of its power factors.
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

    // More distinct symbols, or power bases, than this leave the product to the tree.
    static constexpr int kMaxSymbols = 16;
    static constexpr int kMaxPowerBases = 16;

    // An empty sum over width plain symbols and powers power bases.
    PlainPolynomial(int width, int powers);

private:
    class Reading;
    // How the tree holds a term beside its value: the node state of its coefficient leaf and
    // of its outer node, and whether it has a coefficient leaf at all (a power term with
    // coefficient 1 has none until a like term joins it).
    struct Shape
    {
        qint32 leafState;
        qint32 nodeState;
        bool hasLeaf;
    };

    // The terms of a sum as written, not joined.
    void readSum(const MExpression& sum, const Reading& reading);
    // This (the collected terms of the factors so far) times the terms of factor, into out.
    bool multiplyInto(const PlainPolynomial& factor, PlainPolynomial& out, long& treeProducts) const;
    template <bool kPowers>
    bool multiplyRows(const PlainPolynomial& factor, PlainPolynomial& out, long& treeProducts) const;
    // Empties the sum, keeping its storage.
    void reset();
    // Room for the terms a product of this many term pairs may leave.
    void reserve(size_t products);
    // Adds a normalised term: joins the live term of its kind or starts a new one.
    void add(const MNumber& coefficient, const qint32* exponents, quint64 order, int length, quint64 powerOrder,
        int powerLength, Shape shape);
    // The same for a real integer coefficient while every coefficient is one.
    void addInteger(qint64 value, const qint32* exponents, quint64 order, int length, quint64 powerOrder,
        int powerLength, Shape shape);
    // The parts of a new term beside its coefficient.
    void appendTerm(const qint32* exponents, quint64 order, int length, quint64 powerOrder, int powerLength,
        Shape shape, quint64 hash);
    // Leaves the integer store: every coefficient becomes a number.
    void toNumbers();
    // Takes the integer store when every coefficient read is a real integer.
    void toIntegersIfPossible();
    size_t termCount() const { return m_integral ? m_values.size() : m_coefficients.size(); }
    MNumber coefficientAt(size_t term) const;
    bool isImaginaryAt(size_t term) const { return !m_integral && m_coefficients[term].isImaginary(); }
    bool isZeroAt(size_t term) const { return m_integral ? m_values[term] == 0 : m_coefficients[term].isZero(); }
    bool isUnitAt(size_t term) const;
    // The coefficient leaf a term brings into a product node, and that leaf's state: the tree
    // simplifies a changed term before multiplying, which drops a leaf 1 and marks the leaf
    // expanded. A term without power factors is a leaf and brings itself.
    struct LeafOf
    {
        bool hasLeaf;
        qint32 state;
    };
    LeafOf leafOf(size_t term) const;
    // Drops the terms whose coefficient is 0, as the tree drops them after each factor.
    void dropZeros();
    std::unique_ptr<MExpression> termAt(int i, const char* symbols, const Reading& reading) const;
    std::unique_ptr<MExpression> leafAt(int i, const char* symbols) const;
    // The nodes of the tree's form of a term, which the tree's product charges to the budget.
    long nodesOf(int term) const;
    // Only a polynomial with power bases keeps the shapes and power factors of its terms: every
    // term of a plain one is a leaf the tree marked changed.
    bool shaped() const { return m_width > m_plainWidth; }
    int powerCount(int term) const { return shaped() ? m_powerLengths[size_t(term)] : 0; }
    Shape shapeOf(int term) const;

    int find(bool imaginary, const qint32* exponents, quint64 hash) const;
    void index(int term);
    void unindex(int term);
    quint64 hashOf(bool imaginary, const qint32* exponents) const;
    bool sameKind(int term, bool imaginary, const qint32* exponents) const;
    bool isRealConstant(int term) const;

    static constexpr size_t kMaxReservedTerms = 4096;

    int m_plainWidth;
    int m_width; // plain symbols, then power bases
    // Most coefficients are real integers, which are multiplied and added here as integers
    // (the number type gives the very same integer) and made numbers only for the terms
    // that come out: while m_integral holds, m_values has the coefficients and
    // m_coefficients is empty; the first coefficient of another kind, or past 64 bits,
    // moves them all to m_coefficients.
    bool m_integral = true;
    std::vector<qint64> m_values;
    std::vector<MNumber> m_coefficients;
    // m_width per term: the exponents of the plain symbols, then the multiples of each power
    // base's exponent monomial
    std::vector<qint32> m_exponents;
    std::vector<quint64> m_orders; // symbol indices in the leaf's order, four bits each, first lowest
    std::vector<quint8> m_lengths;
    std::vector<quint64> m_powerOrders; // power base indices in the term's factor order, likewise
    std::vector<quint8> m_powerLengths;
    std::vector<Shape> m_shapes;
    std::vector<quint64> m_hashes;
    // Cancelled to 0 and out of its kind: a later like term starts a new term.
    std::vector<quint8> m_dead;
    // Open addressing over the live terms: term index + 1, 0 empty, -1 a removed entry.
    std::vector<qint32> m_table;
    int m_indexed = 0;
    bool m_undefined = false;
};
