#include "math/rewrite/PlainPolynomial.h"

#include "math/numbers/MTerm.h"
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

MNumber productOf(const MNumber& a, const MNumber& b)
{
    qint64 x = 0, y = 0;
    if (smallInteger(a, x) && smallInteger(b, y) && fitsSmallInteger(x * y))
        return MNumber(int(x * y));
    MNumber product(a);
    product *= b;
    return product;
}

void addTo(MNumber& sum, const MNumber& term)
{
    qint64 x = 0, y = 0;
    if (smallInteger(sum, x) && smallInteger(term, y) && fitsSmallInteger(x + y)) {
        sum = MNumber(int(x + y));
        return;
    }
    sum += term;
}

// What a tree product of two leaves costs the rewrite budget.
constexpr long kLeafProductCost = 2;

} // namespace

PlainPolynomial::PlainPolynomial(int width)
    : m_width(width)
{
}

PlainPolynomial::Outcome PlainPolynomial::multiply(
    const std::vector<const MExpression*>& sums, std::vector<std::unique_ptr<MExpression>>& out)
{
    std::array<signed char, 256> symbolIndex;
    symbolIndex.fill(-1);
    char symbols[kMaxSymbols] = {};
    int width = 0;
    for (const MExpression* sum : sums) {
        for (const MExpression* t : sum->children) {
            if (!isPlainLeaf(*t))
                return Outcome::NotPlain;
            const MVariableList& v = t->term.variables();
            for (int k = 0; k < v.count(); ++k) {
                const unsigned char symbol = static_cast<unsigned char>(v[k].symbol);
                // The imaginary unit lives in the coefficient of a normal term.
                if (symbol == 'i')
                    return Outcome::NotPlain;
                if (symbolIndex[symbol] >= 0)
                    continue;
                if (width == kMaxSymbols)
                    return Outcome::NotPlain;
                symbols[width] = char(symbol);
                symbolIndex[symbol] = static_cast<signed char>(width++);
            }
        }
    }
    std::vector<PlainPolynomial> factors;
    factors.reserve(sums.size());
    for (const MExpression* sum : sums) {
        factors.emplace_back(width);
        factors.back().readSum(*sum, symbolIndex.data());
    }
    // The first sum's terms are collected like every product, so its like terms join too.
    PlainPolynomial collected(width);
    const PlainPolynomial& first = factors.front();
    for (size_t i = 0; i < first.m_coefficients.size(); ++i)
        collected.add(first.m_coefficients[i], first.m_exponents.data() + i * size_t(width), first.m_orders[i],
            first.m_lengths[i]);
    collected.dropZeros();
    bool undefined = collected.m_undefined;
    // Two buffers take turns, so that each factor reuses the storage of the one before.
    PlainPolynomial next(width);
    for (size_t k = 1; k < factors.size(); ++k) {
        next.reset();
        if (!collected.multiplyInto(factors[k], next))
            return Outcome::Refused;
        undefined = undefined || next.m_undefined;
        if (undefined)
            return Outcome::Refused;
        next.dropZeros();
        std::swap(collected, next);
    }
    out.clear();
    out.reserve(collected.m_coefficients.size());
    for (int i = 0; i < int(collected.m_coefficients.size()); ++i)
        out.push_back(collected.leafAt(i, symbols));
    return Outcome::Multiplied;
}

void PlainPolynomial::readSum(const MExpression& sum, const signed char* symbolIndex)
{
    const size_t n = size_t(sum.childCount());
    m_coefficients.reserve(n);
    m_exponents.reserve(n * size_t(m_width));
    for (const MExpression* t : sum.children) {
        const MVariableList& v = t->term.variables();
        const size_t at = m_exponents.size();
        m_exponents.resize(at + size_t(m_width), 0);
        quint64 order = 0;
        for (int k = 0; k < v.count(); ++k) {
            const int s = symbolIndex[static_cast<unsigned char>(v[k].symbol)];
            m_exponents[at + size_t(s)] = v[k].exponent;
            order = withSymbol(order, k, s);
        }
        m_coefficients.push_back(t->term.coefficient());
        m_orders.push_back(order);
        m_lengths.push_back(quint8(v.count()));
        m_hashes.push_back(0);
        m_dead.push_back(0);
    }
}

bool PlainPolynomial::multiplyInto(const PlainPolynomial& factor, PlainPolynomial& out) const
{
    const size_t width = size_t(m_width);
    out.reserve(m_coefficients.size() * factor.m_coefficients.size());
    const long rowCost = kLeafProductCost * long(factor.m_coefficients.size());
    qint32 exponents[kMaxSymbols];
    for (size_t i = 0; i < m_coefficients.size(); ++i) {
        if (!RewriteBudget::charge(rowCost))
            return false;
        const qint32* a = m_exponents.data() + i * width;
        for (size_t j = 0; j < factor.m_coefficients.size(); ++j) {
            const qint32* b = factor.m_exponents.data() + j * width;
            // The term product: this term's coefficient times the other's, then normalised.
            MNumber coefficient = productOf(m_coefficients[i], factor.m_coefficients[j]);
            for (size_t s = 0; s < width; ++s) {
                const qint64 sum = qint64(a[s]) + b[s];
                // An exponent past 32 bits has no value, and the whole product none.
                if (sum < std::numeric_limits<qint32>::min() || sum > std::numeric_limits<qint32>::max())
                    out.m_undefined = true;
                exponents[s] = qint32(sum);
            }
            quint64 order = 0;
            int length = 0;
            if (coefficient.isZero()) {
                // A zero term keeps no variables.
                coefficient = 0;
                std::fill(exponents, exponents + width, 0);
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
            coefficient.reduce();
            out.add(coefficient, exponents, order, length);
        }
    }
    return true;
}

void PlainPolynomial::add(const MNumber& coefficient, const qint32* exponents, quint64 order, int length)
{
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
        return;
    }
    const int term = int(m_coefficients.size());
    m_coefficients.push_back(coefficient);
    m_exponents.insert(m_exponents.end(), exponents, exponents + m_width);
    m_orders.push_back(order);
    m_lengths.push_back(quint8(length));
    m_hashes.push_back(hash);
    m_dead.push_back(0);
    index(term);
}

void PlainPolynomial::reset()
{
    m_coefficients.clear();
    m_exponents.clear();
    m_orders.clear();
    m_lengths.clear();
    m_hashes.clear();
    m_dead.clear();
    std::fill(m_table.begin(), m_table.end(), 0);
    m_indexed = 0;
    m_undefined = false;
}

void PlainPolynomial::reserve(size_t products)
{
    // Products of many terms mostly join; the bound keeps a wide product from reserving
    // more than it can fill.
    const size_t terms = std::min(products, kMaxReservedTerms);
    m_coefficients.reserve(terms);
    m_exponents.reserve(terms * size_t(m_width));
    m_orders.reserve(terms);
    m_lengths.reserve(terms);
    m_hashes.reserve(terms);
    m_dead.reserve(terms);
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
    for (size_t i = 0; i < m_coefficients.size(); ++i) {
        if (m_coefficients[i].isZero())
            continue;
        if (kept != i) {
            m_coefficients[kept] = m_coefficients[i];
            std::copy_n(m_exponents.data() + i * width, width, m_exponents.data() + kept * width);
            m_orders[kept] = m_orders[i];
            m_lengths[kept] = m_lengths[i];
            m_hashes[kept] = m_hashes[i];
            m_dead[kept] = m_dead[i];
        }
        ++kept;
    }
    m_coefficients.resize(kept);
    m_exponents.resize(kept * width);
    m_orders.resize(kept);
    m_lengths.resize(kept);
    m_hashes.resize(kept);
    m_dead.resize(kept);
    // Only adding looks terms up, and a collected product is not added to again.
    m_table.clear();
    m_indexed = 0;
}

std::unique_ptr<MExpression> PlainPolynomial::leafAt(int i, const char* symbols) const
{
    MTerm term(m_coefficients[size_t(i)]);
    const qint32* exponents = m_exponents.data() + size_t(i) * size_t(m_width);
    for (int k = 0; k < m_lengths[size_t(i)]; ++k) {
        const int s = symbolAt(m_orders[size_t(i)], k);
        term.setExponent(symbols[s], exponents[s]);
    }
    term.markNormalized(false);
    term.normalize(MTerm::kShortestForm);
    return std::make_unique<MExpression>(term);
}

// ---------------------------------------------------------------- the index of live terms

quint64 PlainPolynomial::hashOf(bool imaginary, const qint32* exponents) const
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

bool PlainPolynomial::sameKind(int term, bool imaginary, const qint32* exponents) const
{
    if (m_coefficients[size_t(term)].isImaginary() != imaginary)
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
    return m_lengths[size_t(term)] == 0 && !m_coefficients[size_t(term)].isImaginary();
}

int PlainPolynomial::find(bool imaginary, const qint32* exponents, quint64 hash) const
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
        while (capacity < m_coefficients.size() * 4)
            capacity *= 2;
        m_table.assign(capacity, 0);
        m_indexed = 0;
        for (int t = 0; t < int(m_coefficients.size()); ++t) {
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
