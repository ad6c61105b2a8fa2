#include "math/rewrite/PlainPolynomial.h"

#include "math/numbers/MTerm.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr int kOrderBits = 4;
static_assert(PlainPolynomial::kMaxSymbols <= (1 << kOrderBits), "a symbol index must fit its place in an order");
static_assert(PlainPolynomial::kMaxSymbols * kOrderBits <= 64, "an order must fit 64 bits");

int symbolAt(quint64 order, int k)
{
    return int((order >> (kOrderBits * k)) & ((1u << kOrderBits) - 1));
}

quint64 withSymbol(quint64 order, int k, int symbol)
{
    return order | (quint64(symbol) << (kOrderBits * k));
}

// A normal leaf whose variables are bare letters or symbols, each once and with an exponent:
// a list built factor by factor may not carry its normal mark, but it is normal all the same.
bool isPlainLeaf(const MExpression& e)
{
    if (e.kind != MExpression::Leaf || e.term.normalFormState() != MTerm::Normalized)
        return false;
    const MVariableList& v = e.term.variables();
    for (int k = 0; k < v.count(); ++k) {
        if (v[k].attached || v[k].exponent == 0)
            return false;
        for (int j = 0; j < k; ++j) {
            if (v[j].symbol == v[k].symbol)
                return false;
        }
    }
    return true;
}

// Most coefficients are small real integers, whose products and sums are taken here
// directly: the number type gives the very same integer. Everything else, and a result past
// 32 bits, goes through the number type's arithmetic.
bool fitsSmallInteger(qint64 value)
{
    return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
}

bool smallInteger(const MNumber& n, qint64& value)
{
    if (n.kind != MNumber::Integer || n.isImaginary())
        return false;
    value = n.integer;
    return fitsSmallInteger(value);
}

inline MNumber productOf(const MNumber& a, const MNumber& b)
{
    qint64 x = 0, y = 0;
    if (smallInteger(a, x) && smallInteger(b, y) && fitsSmallInteger(x * y))
        return MNumber(int(x * y));
    MNumber product(a);
    product *= b;
    return product;
}

inline void addTo(MNumber& sum, const MNumber& term)
{
    qint64 x = 0, y = 0;
    if (smallInteger(sum, x) && smallInteger(term, y) && fitsSmallInteger(x + y)) {
        sum = MNumber(int(x + y));
        return;
    }
    sum += term;
}

// A power term's exponent is at most this multiple of its monomial, so that the multiples
// of a product of many factors still fit 32 bits.
constexpr qint64 kMaxPowerMultiple = 1 << 20;

bool isExpandedLeaf(const MExpression& e)
{
    return e.kind == MExpression::Leaf && e.normalFormState == MExpression::Expanded
        && e.term.normalFormState() == MTerm::Normalized;
}

// A power term the polynomial form holds: an expanded node raising an integer of at least 2
// to a positive whole multiple (at most kMaxPowerMultiple) of a plain monomial.
bool readPower(const MExpression& p, qint64& base, int& multiple)
{
    if (p.kind != MExpression::Power || p.childCount() != 2 || p.normalFormState != MExpression::Expanded)
        return false;
    const MExpression& b = *p.childAt(0);
    const MExpression& e = *p.childAt(1);
    if (!isExpandedLeaf(b) || !isExpandedLeaf(e) || b.term.variables().count() != 0 || !isPlainLeaf(e)
        || e.term.variables().count() == 0)
        return false;
    const MNumber value = b.term.coefficient();
    const MNumber times = e.term.coefficient();
    if (value.kind != MNumber::Integer || value.isImaginary() || value.integer < 2 || times.kind != MNumber::Integer
        || times.isImaginary() || times.integer < 1 || times.integer > kMaxPowerMultiple)
        return false;
    base = value.integer;
    multiple = int(times.integer);
    return true;
}

bool isUnit(const MNumber& coefficient, int length)
{
    return length == 0 && coefficient.isInteger(1);
}

// Whether two numbers are the same to every part a term reads back (a decimal is never
// taken as the same: it remembers more than its fields show).
bool sameNumber(const MNumber& a, const MNumber& b)
{
    if (a.kind != b.kind || a.isImaginary() != b.isImaginary())
        return false;
    switch (a.kind) {
    case MNumber::Integer:
        return a.integer == b.integer;
    case MNumber::Fraction:
    case MNumber::Mixed:
        return a.numerator == b.numerator && a.denominator == b.denominator;
    default:
        return false;
    }
}

// Whether two terms of sums the reading accepted read alike: the same node kinds and
// states, numbers, and variables in the same order. A power of a sum written out as copies
// of its base reads each copy once this way instead of in full.
bool readsAlike(const MExpression& a, const MExpression& b)
{
    if (a.kind != b.kind || a.normalFormState != b.normalFormState || a.childCount() != b.childCount())
        return false;
    if (a.kind == MExpression::Leaf) {
        const MVariableList& u = a.term.variables();
        const MVariableList& v = b.term.variables();
        if (a.term.normalFormState() != b.term.normalFormState()
            || !sameNumber(a.term.coefficient(), b.term.coefficient()) || u.count() != v.count())
            return false;
        for (int k = 0; k < u.count(); ++k) {
            if (u[k].symbol != v[k].symbol || u[k].exponent != v[k].exponent || u[k].attached || v[k].attached)
                return false;
        }
        return true;
    }
    for (int i = 0; i < a.childCount(); ++i) {
        if (!readsAlike(*a.childAt(i), *b.childAt(i)))
            return false;
    }
    return true;
}

// A coefficient the integer store holds: a real integer the number type keeps exact.
bool isStoredInteger(const MNumber& n)
{
    return n.kind == MNumber::Integer && !n.isImaginary() && n.integer != std::numeric_limits<qint64>::min();
}

// The product or sum of two stored integers, false where the number type would leave 64 bits.
bool integerProduct(qint64 a, qint64 b, qint64& out)
{
    return !__builtin_mul_overflow(a, b, &out) && out != std::numeric_limits<qint64>::min();
}

bool integerSum(qint64 a, qint64 b, qint64& out)
{
    return !__builtin_add_overflow(a, b, &out) && out != std::numeric_limits<qint64>::min();
}

} // namespace

// The symbols and power bases of all the sums, read before any term is multiplied: a term
// the polynomial form cannot hold leaves the whole product to the tree.
class PlainPolynomial::Reading
{
public:
    Reading() { symbolIndex.fill(-1); }

    // A sum marked alike reads like the one before it and reaches as far again.
    bool readSums(const std::vector<const MExpression*>& sums, const std::vector<bool>& alike)
    {
        std::vector<qint64> largest;
        for (size_t k = 0; k < sums.size(); ++k) {
            if (!alike[k]) {
                largest.assign(bases.size(), 0);
                for (const MExpression* t : sums[k]->children) {
                    if (!readTerm(*t, largest))
                        return false;
                }
            }
            for (size_t b = 0; b < largest.size(); ++b)
                reach[b] += largest[b];
        }
        // The multiples of a base add up over the factors; past 32 bits the tree has the say.
        for (qint64 r : reach) {
            if (r > std::numeric_limits<qint32>::max())
                return false;
        }
        return true;
    }

    // The power's place among the bases; -1 for a base not seen.
    int baseIndex(qint64 base) const
    {
        for (size_t b = 0; b < bases.size(); ++b) {
            if (bases[b] == base)
                return int(b);
        }
        return -1;
    }

    std::array<signed char, 256> symbolIndex;
    char symbols[kMaxSymbols] = {};
    int width = 0;
    std::vector<qint64> bases;
    // The first power node of each base: every other power of it differs in the multiple only.
    std::vector<const MExpression*> patterns;

private:
    bool readLeaf(const MExpression& leaf)
    {
        if (!isPlainLeaf(leaf))
            return false;
        const MVariableList& v = leaf.term.variables();
        for (int k = 0; k < v.count(); ++k) {
            const unsigned char symbol = static_cast<unsigned char>(v[k].symbol);
            // The imaginary unit lives in the coefficient of a normal term.
            if (symbol == 'i')
                return false;
            if (symbolIndex[symbol] >= 0)
                continue;
            if (width == kMaxSymbols)
                return false;
            symbols[width] = char(symbol);
            symbolIndex[symbol] = static_cast<signed char>(width++);
        }
        return true;
    }

    bool readPowerFactor(const MExpression& p, std::vector<qint64>& largest)
    {
        qint64 base = 0;
        int multiple = 0;
        if (!readPower(p, base, multiple))
            return false;
        int b = baseIndex(base);
        if (b < 0) {
            if (int(bases.size()) == kMaxPowerBases)
                return false;
            b = int(bases.size());
            bases.push_back(base);
            patterns.push_back(&p);
            reach.push_back(0);
            largest.push_back(0);
        } else if (!(patterns[size_t(b)]->childAt(1)->term.variables() == p.childAt(1)->term.variables())) {
            // Exponents that are not multiples of one monomial add up to sums.
            return false;
        }
        largest[size_t(b)] = std::max(largest[size_t(b)], qint64(multiple));
        return true;
    }

    bool readTerm(const MExpression& t, std::vector<qint64>& largest)
    {
        if (t.kind == MExpression::Leaf)
            return readLeaf(t);
        if (t.kind == MExpression::Power)
            return readPowerFactor(t, largest);
        if (t.kind != MExpression::Product || t.childCount() < 2)
            return false;
        // The tree's own product form: the coefficient leaf first, if any, then powers of
        // distinct bases.
        std::vector<qint64> seen;
        for (int i = 0; i < t.childCount(); ++i) {
            const MExpression& f = *t.childAt(i);
            if (f.kind == MExpression::Leaf) {
                if (i != 0 || !readLeaf(f) || isUnit(f.term.coefficient(), f.term.variables().count()))
                    return false;
                continue;
            }
            if (!readPowerFactor(f, largest))
                return false;
            const qint64 base = f.childAt(0)->term.coefficient().integer;
            if (std::find(seen.begin(), seen.end(), base) != seen.end())
                return false;
            seen.push_back(base);
        }
        return true;
    }

    std::vector<qint64> reach;
};

PlainPolynomial::PlainPolynomial(int width, int powers)
    : m_plainWidth(width)
    , m_width(width + powers)
{
}

PlainPolynomial::Shape PlainPolynomial::shapeOf(int term) const
{
    if (shaped())
        return m_shapes[size_t(term)];
    return Shape { MExpression::NotNormalized, MExpression::NotNormalized, true };
}

long PlainPolynomial::nodesOf(int term) const
{
    const int powers = powerCount(term);
    if (powers == 0)
        return 1;
    const Shape& shape = m_shapes[size_t(term)];
    const int factors = (shape.hasLeaf ? 1 : 0) + powers;
    return (shape.hasLeaf ? 1 : 0) + 3L * powers + (factors > 1 ? 1 : 0);
}

PlainPolynomial::Outcome PlainPolynomial::multiply(
    const std::vector<const MExpression*>& sums, std::vector<std::unique_ptr<MExpression>>& out)
{
    // A power of a sum comes as copies of its base: each reads like the one before.
    std::vector<bool> alike(sums.size(), false);
    for (size_t k = 1; k < sums.size(); ++k)
        alike[k] = sums[k] == sums[k - 1] || readsAlike(*sums[k], *sums[k - 1]);
    Reading reading;
    if (!reading.readSums(sums, alike))
        return Outcome::NotPlain;
    const int width = reading.width;
    const int powers = int(reading.bases.size());
    std::vector<PlainPolynomial> read;
    read.reserve(sums.size());
    // Each factor's form: a sum that reads like the one before shares its form.
    std::vector<const PlainPolynomial*> factors;
    factors.reserve(sums.size());
    for (size_t k = 0; k < sums.size(); ++k) {
        if (alike[k]) {
            factors.push_back(factors.back());
            continue;
        }
        read.emplace_back(width, powers);
        read.back().readSum(*sums[k], reading);
        factors.push_back(&read.back());
    }
    // The first sum's terms are collected like every product, so its like terms join too.
    PlainPolynomial collected(width, powers);
    const PlainPolynomial& first = *factors.front();
    for (size_t i = 0; i < first.termCount(); ++i)
        collected.add(first.coefficientAt(i), first.m_exponents.data() + i * size_t(first.m_width), first.m_orders[i],
            first.m_lengths[i], first.shaped() ? first.m_powerOrders[i] : 0, first.powerCount(int(i)),
            first.shapeOf(int(i)));
    collected.dropZeros();
    bool undefined = collected.m_undefined;
    // Two buffers take turns, so that each factor reuses the storage of the one before.
    PlainPolynomial next(width, powers);
    long treeProducts = 0;
    for (size_t k = 1; k < factors.size(); ++k) {
        next.reset();
        if (!collected.multiplyInto(*factors[k], next, treeProducts))
            return Outcome::Refused;
        undefined = undefined || next.m_undefined;
        if (undefined)
            return Outcome::Refused;
        next.dropZeros();
        std::swap(collected, next);
    }
    out.clear();
    out.reserve(collected.termCount());
    for (int i = 0; i < int(collected.termCount()); ++i)
        out.push_back(collected.termAt(i, reading.symbols, reading));
    return Outcome::Multiplied;
}

void PlainPolynomial::readSum(const MExpression& sum, const Reading& reading)
{
    m_integral = false;
    const size_t n = size_t(sum.childCount());
    m_coefficients.reserve(n);
    m_exponents.reserve(n * size_t(m_width));
    for (const MExpression* t : sum.children) {
        const size_t at = m_exponents.size();
        m_exponents.resize(at + size_t(m_width), 0);
        const MExpression* leaf = nullptr;
        quint64 powerOrder = 0;
        int powerLength = 0;
        const auto readPowerFactor = [&](const MExpression& p) {
            qint64 base = 0;
            int multiple = 0;
            readPower(p, base, multiple);
            const int b = reading.baseIndex(base);
            m_exponents[at + size_t(m_plainWidth + b)] = multiple;
            powerOrder = withSymbol(powerOrder, powerLength++, b);
        };
        Shape shape { t->normalFormState, t->normalFormState, true };
        if (t->kind == MExpression::Leaf) {
            leaf = t;
        } else if (t->kind == MExpression::Power) {
            shape.hasLeaf = false;
            readPowerFactor(*t);
        } else {
            for (const MExpression* f : t->children) {
                if (f->kind == MExpression::Leaf)
                    leaf = f;
                else
                    readPowerFactor(*f);
            }
            shape.hasLeaf = leaf != nullptr;
            if (leaf)
                shape.leafState = leaf->normalFormState;
        }
        quint64 order = 0;
        int length = 0;
        if (leaf) {
            const MVariableList& v = leaf->term.variables();
            for (int k = 0; k < v.count(); ++k) {
                const int s = reading.symbolIndex[static_cast<unsigned char>(v[k].symbol)];
                m_exponents[at + size_t(s)] = v[k].exponent;
                order = withSymbol(order, k, s);
            }
            length = v.count();
        }
        m_coefficients.push_back(leaf ? leaf->term.coefficient() : MNumber(1));
        m_orders.push_back(order);
        m_lengths.push_back(quint8(length));
        if (shaped()) {
            m_powerOrders.push_back(powerOrder);
            m_powerLengths.push_back(quint8(powerLength));
            m_shapes.push_back(shape);
        }
        m_hashes.push_back(0);
        m_dead.push_back(0);
    }
    toIntegersIfPossible();
}

bool PlainPolynomial::multiplyInto(const PlainPolynomial& factor, PlainPolynomial& out, long& treeProducts) const
{
    // Without power bases the shape of every product is that of a leaf, and the loop is the
    // plain one.
    return m_width > m_plainWidth ? multiplyRows<true>(factor, out, treeProducts)
                                  : multiplyRows<false>(factor, out, treeProducts);
}

template <bool kPowers>
bool PlainPolynomial::multiplyRows(const PlainPolynomial& factor, PlainPolynomial& out, long& treeProducts) const
{
    const size_t width = size_t(m_width);
    const size_t plainWidth = size_t(m_plainWidth);
    const size_t rows = termCount();
    const size_t columns = factor.termCount();
    out.reserve(rows * columns);
    long factorNodes = 0;
    int factorPowerTerms = 0;
    for (int j = 0; j < int(columns); ++j) {
        factorNodes += factor.nodesOf(j);
        factorPowerTerms += factor.powerCount(j) > 0 ? 1 : 0;
    }
    // Both sides in the integer store: their products are taken as integers while out keeps
    // its store too.
    const bool integral = m_integral && factor.m_integral;
    // The coefficient leaf each term of the factor brings into a product, found once for all
    // the terms it meets.
    std::vector<LeafOf> factorLeaves;
    if (kPowers) {
        factorLeaves.reserve(columns);
        for (size_t j = 0; j < columns; ++j)
            factorLeaves.push_back(factor.leafOf(j));
    }
    MNumber coefficient;
    qint32 exponents[kMaxSymbols + kMaxPowerBases];
    for (size_t i = 0; i < rows; ++i) {
        // The tree's product of two terms charges the nodes of both; one with a power term is
        // a product simplified in full, whose number is capped on its own.
        const long rowCost = long(columns) * nodesOf(int(i)) + factorNodes;
        if (!RewriteBudget::charge(rowCost))
            return false;
        treeProducts += powerCount(int(i)) > 0 ? long(columns) : factorPowerTerms;
        if (treeProducts > exprrules::kMaxSimplifiedTermProducts)
            return false;
        const qint32* a = m_exponents.data() + i * width;
        const LeafOf aLeafOf = kPowers ? leafOf(i) : LeafOf { true, MExpression::Expanded };
        const qint64 aValue = integral ? m_values[i] : 0;
        for (size_t j = 0; j < columns; ++j) {
            const qint32* b = factor.m_exponents.data() + j * width;
            const bool bPowers = kPowers && factor.powerCount(int(j)) > 0;
            for (size_t s = 0; s < width; ++s) {
                const qint64 sum = qint64(a[s]) + b[s];
                // An exponent past 32 bits has no value, and the whole product none.
                if (sum < std::numeric_limits<qint32>::min() || sum > std::numeric_limits<qint32>::max())
                    out.m_undefined = true;
                exponents[s] = qint32(sum);
            }
            Shape shape { MExpression::NotNormalized, MExpression::NotNormalized, true };
            const bool aLeaf = aLeafOf.hasLeaf;
            const qint32 aLeafState = aLeafOf.state;
            const bool bLeaf = !kPowers || factorLeaves[j].hasLeaf;
            const qint32 bLeafState = kPowers ? factorLeaves[j].state : qint32(MExpression::Expanded);
            const bool multiplied = !kPowers || (aLeaf && bLeaf);
            // The term product: this term's coefficient times the other's, then normalised; a
            // leaf on one side only is taken over as it stands.
            qint64 value = 1;
            bool asInteger = integral && out.m_integral;
            if (asInteger) {
                if (multiplied)
                    asInteger = integerProduct(aValue, factor.m_values[j], value);
                else
                    value = aLeaf ? aValue : bLeaf ? factor.m_values[j] : 1;
            }
            if (!asInteger) {
                out.toNumbers();
                coefficient = multiplied ? productOf(coefficientAt(i), factor.coefficientAt(j))
                    : aLeaf              ? coefficientAt(i)
                    : bLeaf              ? factor.coefficientAt(j)
                                         : MNumber(1);
            }
            if (aLeaf != bLeaf)
                shape.leafState = aLeaf ? aLeafState : bLeafState;
            shape.hasLeaf = aLeaf || bLeaf;
            quint64 order = 0;
            int length = 0;
            if (asInteger ? value == 0 : coefficient.isZero()) {
                // A zero term keeps no variables.
                if (!asInteger)
                    coefficient = 0;
                std::fill(exponents, exponents + plainWidth, 0);
            } else {
                // Variables in order of first appearance, this term's first; those whose
                // exponents cancelled leave.
                quint32 seen = 0;
                for (int k = 0; k < m_lengths[i]; ++k) {
                    const int s = symbolAt(m_orders[i], k);
                    seen |= 1u << s;
                    if (exponents[s] != 0)
                        order = withSymbol(order, length++, s);
                }
                for (int k = 0; k < factor.m_lengths[j]; ++k) {
                    const int s = symbolAt(factor.m_orders[j], k);
                    if (!(seen & (1u << s)) && exponents[s] != 0)
                        order = withSymbol(order, length++, s);
                }
            }
            if (multiplied && !asInteger)
                coefficient.reduce();
            quint64 powerOrder = kPowers ? m_powerOrders[i] : 0;
            int powerLength = kPowers ? m_powerLengths[i] : 0;
            if (bPowers) {
                // Powers of a base this term has merge into its factor; others follow in order.
                for (int k = 0; k < factor.m_powerLengths[j]; ++k) {
                    const int p = symbolAt(factor.m_powerOrders[j], k);
                    if (a[plainWidth + size_t(p)] == 0)
                        powerOrder = withSymbol(powerOrder, powerLength++, p);
                }
            }
            if (powerLength > 0) {
                shape.nodeState = MExpression::Expanded;
                // The product node drops a leaf 1.
                if (shape.hasLeaf && (asInteger ? length == 0 && value == 1 : isUnit(coefficient, length))) {
                    shape.hasLeaf = false;
                    if (!asInteger)
                        coefficient = 1;
                }
            }
            if (asInteger)
                out.addInteger(value, exponents, order, length, powerOrder, powerLength, shape);
            else
                out.add(coefficient, exponents, order, length, powerOrder, powerLength, shape);
        }
    }
    return true;
}

void PlainPolynomial::add(const MNumber& coefficient, const qint32* exponents, quint64 order, int length,
    quint64 powerOrder, int powerLength, Shape shape)
{
    if (m_integral) {
        if (isStoredInteger(coefficient)) {
            addInteger(coefficient.integer, exponents, order, length, powerOrder, powerLength, shape);
            return;
        }
        toNumbers();
    }
    m_undefined = m_undefined || !coefficient.isDefined();
    const bool imaginary = coefficient.isImaginary();
    const quint64 hash = hashOf(imaginary, exponents);
    const int like = find(imaginary, exponents, hash);
    if (like >= 0) {
        MNumber& sum = m_coefficients[size_t(like)];
        const bool realConstant = isRealConstant(like);
        // Like terms share the imaginary flag, and the number type adds those always.
        addTo(sum, coefficient);
        if (sum.isZero()) {
            // The term turns into the constant 0, which only a real constant can join.
            sum = 0;
            if (!realConstant) {
                unindex(like);
                m_dead[size_t(like)] = 1;
            }
        }
        sum.reduce();
        m_undefined = m_undefined || !sum.isDefined();
        // The tree writes the sum into the like term's leaf (a new one if it had none) and
        // marks both changed.
        if (shaped())
            m_shapes[size_t(like)] = Shape { MExpression::NotNormalized, MExpression::NotNormalized, true };
        return;
    }
    const int term = int(m_coefficients.size());
    m_coefficients.push_back(coefficient);
    appendTerm(exponents, order, length, powerOrder, powerLength, shape, hash);
    index(term);
}

Q_ALWAYS_INLINE void PlainPolynomial::addInteger(qint64 value, const qint32* exponents, quint64 order, int length,
    quint64 powerOrder, int powerLength, Shape shape)
{
    const quint64 hash = hashOf(false, exponents);
    const int like = find(false, exponents, hash);
    if (like >= 0) {
        qint64& sum = m_values[size_t(like)];
        qint64 joined = 0;
        if (!integerSum(sum, value, joined)) {
            // Past 64 bits the number type has the say, for this sum and all that follow.
            toNumbers();
            add(MNumber::fromInteger(value), exponents, order, length, powerOrder, powerLength, shape);
            return;
        }
        sum = joined;
        // The turn into the constant 0 and the tree's marks, as add makes them.
        if (sum == 0 && !isRealConstant(like)) {
            unindex(like);
            m_dead[size_t(like)] = 1;
        }
        if (shaped())
            m_shapes[size_t(like)] = Shape { MExpression::NotNormalized, MExpression::NotNormalized, true };
        return;
    }
    const int term = int(m_values.size());
    m_values.push_back(value);
    appendTerm(exponents, order, length, powerOrder, powerLength, shape, hash);
    index(term);
}

void PlainPolynomial::appendTerm(const qint32* exponents, quint64 order, int length, quint64 powerOrder,
    int powerLength, Shape shape, quint64 hash)
{
    m_exponents.insert(m_exponents.end(), exponents, exponents + m_width);
    m_orders.push_back(order);
    m_lengths.push_back(quint8(length));
    if (shaped()) {
        m_powerOrders.push_back(powerOrder);
        m_powerLengths.push_back(quint8(powerLength));
        m_shapes.push_back(shape);
    }
    m_hashes.push_back(hash);
    m_dead.push_back(0);
}

void PlainPolynomial::toNumbers()
{
    if (!m_integral)
        return;
    m_coefficients.clear();
    m_coefficients.reserve(m_values.capacity());
    for (qint64 v : m_values)
        m_coefficients.push_back(MNumber::fromInteger(v));
    m_values.clear();
    m_integral = false;
}

void PlainPolynomial::toIntegersIfPossible()
{
    if (m_integral)
        return;
    for (const MNumber& c : m_coefficients) {
        if (!isStoredInteger(c))
            return;
    }
    m_values.clear();
    for (const MNumber& c : m_coefficients)
        m_values.push_back(c.integer);
    m_coefficients.clear();
    m_integral = true;
}

MNumber PlainPolynomial::coefficientAt(size_t term) const
{
    return m_integral ? MNumber::fromInteger(m_values[term]) : m_coefficients[term];
}

PlainPolynomial::LeafOf PlainPolynomial::leafOf(size_t term) const
{
    if (powerCount(int(term)) == 0)
        return { true, MExpression::Expanded };
    const Shape& s = m_shapes[term];
    if (s.nodeState == MExpression::Expanded)
        return { s.hasLeaf, s.leafState };
    return { s.hasLeaf && !isUnitAt(term), MExpression::Expanded };
}

bool PlainPolynomial::isUnitAt(size_t term) const
{
    return m_lengths[term] == 0 && (m_integral ? m_values[term] == 1 : m_coefficients[term].isInteger(1));
}

void PlainPolynomial::reset()
{
    m_integral = true;
    m_values.clear();
    m_coefficients.clear();
    m_exponents.clear();
    m_orders.clear();
    m_lengths.clear();
    m_powerOrders.clear();
    m_powerLengths.clear();
    m_shapes.clear();
    m_hashes.clear();
    m_dead.clear();
    std::fill(m_table.begin(), m_table.end(), 0);
    m_indexed = 0;
    m_undefined = false;
}

namespace {

// Room for at least n elements, at least doubling: a buffer that serves one factor after
// another grows a little with each, and would otherwise move its elements every time.
template <class T> void growTo(std::vector<T>& v, size_t n)
{
    if (v.capacity() < n)
        v.reserve(std::max(n, 2 * v.capacity()));
}

} // namespace

void PlainPolynomial::reserve(size_t products)
{
    // Products of many terms mostly join; the bound keeps a wide product from reserving
    // more than it can fill.
    const size_t terms = std::min(products, kMaxReservedTerms);
    if (m_integral)
        growTo(m_values, terms);
    else
        growTo(m_coefficients, terms);
    growTo(m_exponents, terms * size_t(m_width));
    growTo(m_orders, terms);
    growTo(m_lengths, terms);
    if (shaped()) {
        growTo(m_powerOrders, terms);
        growTo(m_powerLengths, terms);
        growTo(m_shapes, terms);
    }
    growTo(m_hashes, terms);
    growTo(m_dead, terms);
    size_t capacity = 16;
    while (capacity < terms * 4)
        capacity *= 2;
    if (capacity > m_table.size()) {
        m_table.assign(capacity, 0);
        m_indexed = 0;
    }
}

void PlainPolynomial::dropZeros()
{
    const size_t width = size_t(m_width);
    size_t kept = 0;
    for (size_t i = 0; i < termCount(); ++i) {
        if (isZeroAt(i))
            continue;
        if (kept != i) {
            if (m_integral)
                m_values[kept] = m_values[i];
            else
                m_coefficients[kept] = m_coefficients[i];
            std::copy_n(m_exponents.data() + i * width, width, m_exponents.data() + kept * width);
            m_orders[kept] = m_orders[i];
            m_lengths[kept] = m_lengths[i];
            if (shaped()) {
                m_powerOrders[kept] = m_powerOrders[i];
                m_powerLengths[kept] = m_powerLengths[i];
                m_shapes[kept] = m_shapes[i];
            }
            m_hashes[kept] = m_hashes[i];
            m_dead[kept] = m_dead[i];
        }
        ++kept;
    }
    if (m_integral)
        m_values.resize(kept);
    else
        m_coefficients.resize(kept);
    m_exponents.resize(kept * width);
    m_orders.resize(kept);
    m_lengths.resize(kept);
    if (shaped()) {
        m_powerOrders.resize(kept);
        m_powerLengths.resize(kept);
        m_shapes.resize(kept);
    }
    m_hashes.resize(kept);
    m_dead.resize(kept);
    // Only adding looks terms up, and a collected product is not added to again.
    m_table.clear();
    m_indexed = 0;
}

std::unique_ptr<MExpression> PlainPolynomial::leafAt(int i, const char* symbols) const
{
    MTerm term(coefficientAt(size_t(i)));
    const qint32* exponents = m_exponents.data() + size_t(i) * size_t(m_width);
    for (int k = 0; k < m_lengths[size_t(i)]; ++k) {
        const int s = symbolAt(m_orders[size_t(i)], k);
        term.setExponent(symbols[s], exponents[s]);
    }
    term.markNormalized(false);
    term.normalize(MTerm::kShortestForm);
    auto leaf = std::make_unique<MExpression>(term);
    leaf->normalFormState = shapeOf(i).leafState;
    return leaf;
}

std::unique_ptr<MExpression> PlainPolynomial::termAt(int i, const char* symbols, const Reading& reading) const
{
    const int powers = powerCount(i);
    if (powers == 0)
        return leafAt(i, symbols);
    const Shape& shape = m_shapes[size_t(i)];
    auto product = std::make_unique<MExpression>(MExpression::Product, nullptr, nullptr);
    product->children.reserve((shape.hasLeaf ? 1 : 0) + powers);
    if (shape.hasLeaf)
        product->appendChild(leafAt(i, symbols).release());
    const qint32* multiples = m_exponents.data() + size_t(i) * size_t(m_width) + m_plainWidth;
    for (int k = 0; k < powers; ++k) {
        const int b = symbolAt(m_powerOrders[size_t(i)], k);
        auto power = std::make_unique<MExpression>(*reading.patterns[size_t(b)]);
        MExpression* exponent = power->childAt(1);
        if (!exponent->term.coefficient().isInteger(multiples[b])) {
            exponent->term.setCoefficient(MNumber(multiples[b]));
            exponent->term.normalize(MTerm::kShortestForm);
        }
        product->appendChild(power.release());
    }
    if (product->childCount() == 1) {
        std::unique_ptr<MExpression> single(product->children.takeAt(0, nullptr));
        product->children.clear();
        product = std::move(single);
    }
    product->normalFormState = shape.nodeState;
    return product;
}

// ---------------------------------------------------------------- the index of live terms
// Looking a term up is most of what multiplying two terms costs; it is inlined into the
// loops that do it.

Q_ALWAYS_INLINE quint64 PlainPolynomial::hashOf(bool imaginary, const qint32* exponents) const
{
    quint64 h = imaginary ? 0x9e3779b97f4a7c15ull : 0x2545f4914f6cdd1dull;
    for (int s = 0; s < m_width; ++s) {
        h ^= quint32(exponents[s]);
        h *= 0x100000001b3ull;
        h ^= h >> 29;
    }
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 32);
}

Q_ALWAYS_INLINE bool PlainPolynomial::sameKind(int term, bool imaginary, const qint32* exponents) const
{
    if (isImaginaryAt(size_t(term)) != imaginary)
        return false;
    const qint32* e = m_exponents.data() + size_t(term) * size_t(m_width);
    for (int s = 0; s < m_width; ++s) {
        if (e[s] != exponents[s])
            return false;
    }
    return true;
}

bool PlainPolynomial::isRealConstant(int term) const
{
    return m_lengths[size_t(term)] == 0 && !isImaginaryAt(size_t(term));
}

Q_ALWAYS_INLINE int PlainPolynomial::find(bool imaginary, const qint32* exponents, quint64 hash) const
{
    if (m_table.empty())
        return -1;
    const size_t mask = m_table.size() - 1;
    for (size_t at = size_t(hash) & mask;; at = (at + 1) & mask) {
        const qint32 slot = m_table[at];
        if (slot == 0)
            return -1;
        if (slot > 0 && m_hashes[size_t(slot - 1)] == hash && sameKind(slot - 1, imaginary, exponents))
            return slot - 1;
    }
}

void PlainPolynomial::index(int term)
{
    // Removed entries count as used, so every probe still meets an empty slot.
    if (size_t(m_indexed + 1) * 2 > m_table.size()) {
        size_t capacity = 16;
        while (capacity < termCount() * 4)
            capacity *= 2;
        m_table.assign(capacity, 0);
        m_indexed = 0;
        for (int t = 0; t < int(termCount()); ++t) {
            if (t != term && !m_dead[size_t(t)])
                index(t);
        }
    }
    const size_t mask = m_table.size() - 1;
    size_t at = size_t(m_hashes[size_t(term)]) & mask;
    while (m_table[at] > 0)
        at = (at + 1) & mask;
    if (m_table[at] == 0)
        ++m_indexed;
    m_table[at] = term + 1;
}

void PlainPolynomial::unindex(int term)
{
    const size_t mask = m_table.size() - 1;
    for (size_t at = size_t(m_hashes[size_t(term)]) & mask;; at = (at + 1) & mask) {
        if (m_table[at] == term + 1) {
            m_table[at] = -1;
            return;
        }
    }
}
