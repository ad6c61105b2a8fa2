// Expansion and rewriting steps that the transform passes lean on: multiplying sum factors
// out, factor lists of a quotient, coefficient stripping, folding a leading -1, and the
// rationalising factor.
#include "math/tree/MExpression.h"
#include "math/objects/MExpVector.h"
#include "math/tree/MExpressionKinds.h"
#include "math/objects/MIntegral.h"
#include "math/objects/MMatrix.h"
#include "math/rewrite/ExpansionRefusals.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/rewrite/PlainPolynomial.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/numbers/RootIndexLimit.h"
#include "math/tree/MTransformOptions.h"
#include "math/objects/MVectorVar.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

using namespace exprrules;

void MExpression::splitQuotientFactors(MExpressionList& numerators, MExpressionList& denominators)
{
    if (kind != Quotient || childCount() != 2)
        return;
    MExpression* sides[2] = { childAt(0), childAt(1) };
    MExpressionList* lists[2] = { &numerators, &denominators };
    children.clear();
    for (int i = 0; i < 2; ++i) {
        MExpression* side = sides[i];
        if (side->kind == Product) {
            lists[i]->appendAll(side->children);
            side->children.clear();
            delete side;
        } else {
            lists[i]->push(side);
        }
    }
    markChanged();
}

// Leaves reached through products and quotients get the coefficient 1 (i for an imaginary
// one), so that multiples of one shape compare equal.
void MExpression::stripCoefficients()
{
    if (kind == Leaf) {
        const bool imaginary = term.isImaginary();
        term.setCoefficient(imaginary ? MNumber(1, 1) : MNumber(1));
        markChanged();
        return;
    }
    if (kind == Product || kind == Quotient) {
        for (MExpression* c : children)
            c->stripCoefficients();
        markChanged();
    }
}

bool MExpression::foldNegativeFactors()
{
    if (kind == Leaf)
        return false;
    if (exprkind::isEmbedded(kind))
        return foldEmbeddedNegativeFactors();
    bool changed = false;
    for (MExpression* c : children)
        changed = c->foldNegativeFactors() || changed;
    if (kind != Product || childCount() < 2)
        return changed;
    const MExpression* first = childAt(0);
    if (first->kind != Leaf || !first->term.equalsInteger(-1))
        return changed;
    MExpression* lead = childAt(1);
    while (lead->kind == Product || lead->kind == Quotient) {
        if (lead->childCount() == 0)
            return changed;
        lead = lead->childAt(0);
    }
    if (lead->kind != Leaf || !(lead->term.coefficient() < MNumber::zero()))
        return changed;
    lead->term.negate();
    lead->markChanged();
    delete childAt(0);
    children.removeAt(0);
    for (MExpression* c = childAt(0); c->kind == Product || c->kind == Quotient; c = c->childAt(0))
        c->markChanged();
    markChanged();
    return true;
}

// Embedded objects keep their expressions out of the child list, so the fold reaches them
// through the object; a summation or evaluation bar is left as it stands.
bool MExpression::foldEmbeddedNegativeFactors()
{
    bool changed = false;
    switch (kind) {
    case Matrix:
        changed = matrix() && matrix()->foldNegativeFactors();
        break;
    case Vector2D:
    case Vector3D:
        changed = vectorObject() && vectorObject()->components().foldNegativeFactors();
        break;
    case Integral:
        changed = integral() && integral()->foldNegativeFactors();
        break;
    case VectorVar:
        changed = vectorVar() && vectorVar()->factor.foldNegativeFactors() != 0;
        break;
    default:
        break;
    }
    if (changed)
        markChanged();
    return changed;
}

namespace {

// A written-out power of a sum of degree this high is refused as a rationalizing factor.
constexpr long kMaxRationalizingDegree = 256;

// How many more terms than one a radicand's sums give when written out, by their degree: t - 1
// for a sum of t terms, k (t - 1) for its k-th power, added over the factors of a product.
long sumDegreeSpan(const MExpression& e)
{
    switch (e.kind) {
    case MExpression::Sum:
        return e.childCount() - 1;
    case MExpression::Power: {
        int k = 0;
        const long base = sumDegreeSpan(*e.childAt(0));
        if (base == 0)
            return 0;
        return e.childAt(1)->asInteger(k) && k > 0 ? std::min<long>(base * k, 1L << 20) : 1L << 20;
    }
    case MExpression::Product: {
        long span = 0;
        for (const MExpression* c : e.children)
            span = std::min<long>(span + sumDegreeSpan(*c), 1L << 20);
        return span;
    }
    default:
        return 0;
    }
}

} // namespace

// The radicand as base^power with a whole power from 2 to index - 1: as it stands, or, for a
// sum the simplifier wrote out, as its factored form shows it ((x+1)^17 written out under an
// 18th root). False for a radicand that is no such power.
bool exprrules::radicandAsPower(const MExpression& radicand, int index, MExpression& base, int& power)
{
    const auto split = [index, &base, &power](const MExpression& e) {
        int k = 0;
        if (e.kind != MExpression::Power || !e.childAt(1)->asInteger(k) || k < 2 || k >= index)
            return false;
        base = *e.childAt(0);
        power = k;
        return true;
    };
    if (split(radicand))
        return true;
    if (radicand.kind != MExpression::Sum || radicand.childCount() < 3 || !radicand.hasVariables(true))
        return false;
    MExpression factored(radicand);
    factored.transform(601, nullptr);
    if (factored.isValid() && split(factored))
        return true;
    // Factoring stops where its work passes the 64-bit parts ((x-2)^39 written out); a power
    // of a linear base a x + c shows in its two leading terms: a^D x^D + D a^(D-1) c x^(D-1).
    qint64 lead = 0, next = 0;
    int degree = 0, symbol = 0;
    for (const MExpression* c : radicand.children) {
        const MVariableList& v = c->term.variables();
        if (c->kind != MExpression::Leaf || v.count() > 1 || c->term.coefficient().kind != MNumber::Integer)
            return false;
        if (v.count() == 1 && v[0].exponent > degree) {
            degree = v[0].exponent;
            symbol = v[0].symbol;
        }
    }
    if (degree < 2 || degree >= index || symbol == 0)
        return false;
    for (const MExpression* c : radicand.children) {
        const MVariableList& v = c->term.variables();
        if (v.count() == 1 && v[0].symbol != symbol)
            return false;
        const int e = v.count() == 1 ? v[0].exponent : 0;
        if (e == degree)
            lead = c->term.coefficient().integer;
        else if (e == degree - 1)
            next = c->term.coefficient().integer;
    }
    const qint64 a = std::llround(std::pow(std::fabs(double(lead)), 1.0 / degree)) * (lead < 0 ? -1 : 1);
    double scale = double(degree);
    for (int i = 1; i < degree; ++i)
        scale *= double(a);
    if (a == 0 || std::fabs(scale) > 9e15 || std::fmod(double(next), scale) != 0)
        return false;
    const qint64 c = qint64(double(next) / scale);
    MExpression linear(MExpression::Sum, new MExpression(MTerm(MNumber::fromInteger(a), MVariableFactor(symbol, 1, nullptr))),
        new MExpression(MTerm(MNumber::fromInteger(c))));
    MExpression candidate;
    MExpression::makePower(linear, candidate, MExpression(degree));
    candidate.transform(600, nullptr);
    if (!candidate.isValid() || !MExpression::isEqual(candidate, radicand))
        return false;
    base.moveFrom(linear);
    base.markChanged();
    power = degree;
    return true;
}

bool MExpression::rationalizingFactor(const MExpression& denominator, MExpression& out, MTransformOptions* options)
{
    MExpression e(denominator);
    if (options && options->keepQuotientFactors)
        e.setNormalFormState(NotNormalized, false);
    e.transform(603, nullptr);
    if ((e.kind != Sum && e.kind != Product && e.kind != Leaf && e.kind != Root) || e.isRational(true))
        return false;
    const int terms = e.kind == Sum ? e.childCount() : 1;
    auto conjugate = [&e, &out] {
        MExpression m(e);
        m.childAt(1)->appendFactor(minusOne());
        m.markChanged();
        out.moveFrom(m);
    };
    bool childHasRoot = false;
    for (const MExpression* c : e.children) {
        MExpression found;
        childHasRoot = childHasRoot || c->kind == Root || c->findKind(Root, found, false);
    }
    if ((terms != 1 && terms != 2) || e.kind == Root || childHasRoot) {
        switch (e.kind) {
        case Root: {
            int n = 0;
            if (!e.childAt(0)->asInteger(n) || n < 2 || n > kMaxRationalizedRootIndex
                || e.hasVariableInExponent())
                return false;
            // A radicand that is a power b^k needs only b^(n - k) to complete its n-th power;
            // any other needs itself to the power n - 1. The simplifier writes the factor
            // out: over a sum its degree grows with that power (root(40, (x-3)^27) would ask
            // for (x-3)^1053 where (x-3)^13 completes it), past any form a reader can use.
            MExpression base;
            int power = 0;
            const bool completesPower = n > 2 && radicandAsPower(*e.childAt(1), n, base, power);
            const long factorSpan = completesPower ? (n - power) * sumDegreeSpan(base)
                                                   : (n - 1) * sumDegreeSpan(*e.childAt(1));
            // A completion longer than the power it completes writes the radicand out past
            // its own degree; it is taken only where the radicand's whole power n - 1 stays
            // within the bound, as any radicand's does.
            const bool shortens = completesPower && n - power <= power;
            if (factorSpan > kMaxRationalizingDegree
                || (!shortens && (n - 1) * sumDegreeSpan(*e.childAt(1)) > kMaxRationalizingDegree))
                return false;
            MExpression m(e);
            if (completesPower) {
                MExpression completion;
                makePower(base, completion, MExpression(n - power));
                m.childAt(1)->moveFrom(completion);
            } else if (n > 2) {
                // A leaf radicand needs only what completes its power, not all n - 1 copies.
                MExpression power;
                bool completed = false;
                if (m.childAt(1)->kind == Leaf) {
                    power = m.childAt(1)->term.rationalizingFactor(n);
                    completed = power.kind == Leaf;
                }
                if (!completed)
                    makePower(*m.childAt(1), power, MExpression(n - 1));
                m.childAt(1)->moveFrom(power);
            }
            m.markChanged();
            out.moveFrom(m);
            return true;
        }
        case Product: {
            MExpression m(Product, nullptr, nullptr);
            for (const MExpression* c : e.children) {
                MExpression f;
                if (rationalizingFactor(*c, f, options))
                    m.appendChild(new MExpression(f));
            }
            if (m.childCount() == 0)
                return false;
            m.markChanged();
            m.collapseSingleChild();
            out.moveFrom(m);
            return true;
        }
        case Sum:
            if (terms != 2 || !e.hasOnlySquareRoots())
                return false;
            conjugate();
            return true;
        default:
            return false;
        }
    }
    if (terms == 2) {
        conjugate();
        return true;
    }
    // A single imaginary term: multiplying by -i (or i) makes it real and positive.
    MExpression m(1);
    if (e.kind == Leaf && e.term.isImaginary()) {
        m.appendFactor(imaginaryUnit());
        if (e.term.coefficient() > MNumber::zero())
            m.appendFactor(minusOne());
    }
    m.basicTidy();
    out.moveFrom(m);
    return true;
}

namespace {

quint64 mixExpansionKey(quint64 h)
{
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

} // namespace

quint64 exprrules::likeTermKey(const MTerm& t)
{
    quint64 key = t.coefficient().isImaginary() ? 0x9e3779b97f4a7c15ull : 0;
    const MVariableList& v = t.variables();
    for (int i = 0; i < v.count(); ++i) {
        quint64 h = (quint64(quint8(v[i].symbol)) << 32) ^ quint32(v[i].exponent);
        key += mixExpansionKey(h);
    }
    return key;
}

namespace {

// The parts the term's own hash folds (the value of its coefficient, whether it is imaginary,
// the exponents of its variables), mixed directly: that hash runs them through two modular
// powers, too dear for every factor of every term of an expansion.
quint64 leafDigest(const MTerm& t)
{
    const double value = t.coefficient().toDouble();
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const quint64 folded = (quint32(bits) + 10u) ^ quint32(bits >> 32);
    const quint64 imaginary = t.coefficient().isImaginary() ? 0x9e3779b97f4a7c15ull : 0;
    return mixExpansionKey(((folded << 32) | t.variables().hash()) ^ imaginary);
}

// A digest of a factor's structure, taken in place (the tree digest copies the tree to
// flatten it, too dear for every term of an expansion). Identical trees share it.
quint64 factorDigest(const MExpression& e)
{
    if (e.kind == MExpression::Leaf)
        return leafDigest(e.term);
    if (exprkind::isEmbedded(e.kind))
        return mixExpansionKey((quint64(e.kind) << 32) ^ e.embeddedHash());
    quint64 h = mixExpansionKey(quint64(quint32(e.kind)) + 0x9e3779b97f4a7c15ull);
    for (const MExpression* c : e.children)
        h = mixExpansionKey(h ^ factorDigest(*c));
    return h;
}

// A term seen as its coefficient leaf times the factors beside it: a leaf is all
// coefficient, a product lends its one leaf factor (none: the coefficient is 1), any other
// term is a single factor with coefficient 1.
struct TermParts
{
    MExpression* leaf = nullptr;
    int leafIndex = -1;
    bool combinable = true;
};

TermParts termParts(MExpression& t)
{
    TermParts parts;
    if (t.kind == MExpression::Leaf) {
        parts.leaf = &t;
        return parts;
    }
    if (t.kind != MExpression::Product)
        return parts;
    for (int i = 0; i < t.childCount(); ++i) {
        MExpression* c = t.childAt(i);
        if (c->kind != MExpression::Leaf)
            continue;
        // Products whose leaves were not merged are rare; they are kept as they come.
        if (parts.leaf) {
            parts.combinable = false;
            return parts;
        }
        parts.leaf = c;
        parts.leafIndex = i;
    }
    return parts;
}

// The factors of a term beside its coefficient leaf.
std::vector<const MExpression*> otherFactors(const MExpression& t, const TermParts& parts)
{
    std::vector<const MExpression*> factors;
    if (t.kind == MExpression::Leaf)
        return factors;
    if (t.kind != MExpression::Product) {
        factors.push_back(&t);
        return factors;
    }
    for (int i = 0; i < t.childCount(); ++i) {
        if (i != parts.leafIndex)
            factors.push_back(t.childAt(i));
    }
    return factors;
}

// Equal factor lists in any order: multiplying one factor at a time may order the factors
// of one monomial differently on two paths. Matrices do not commute, so a list holding one
// must match in order.
bool sameFactorsInAnyOrder(const std::vector<const MExpression*>& a, const std::vector<const MExpression*>& b)
{
    if (a.size() != b.size())
        return false;
    bool ordered = false;
    for (const MExpression* f : a)
        ordered = ordered || f->containsKind(MExpression::Matrix);
    if (ordered) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (!MExpression::isIdentical(*a[i], *b[i]))
                return false;
        }
        return true;
    }
    std::vector<bool> used(b.size(), false);
    for (const MExpression* f : a) {
        bool found = false;
        for (size_t j = 0; j < b.size() && !found; ++j) {
            if (!used[j] && MExpression::isIdentical(*f, *b[j])) {
                used[j] = true;
                found = true;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

// The terms of a sum being built. A term joins the like term already there, found by a key
// of its variables and other factors, so combining costs no pairwise scan. Terms that are
// not leaves (powers with a variable exponent, functions, roots) combine by their
// coefficient leaf too: kept apart, the multiples of one such monomial would double with
// every factor multiplied out.
class TermCollector
{
public:
    void add(std::unique_ptr<MExpression> t)
    {
        if (t->kind == MExpression::Sum) {
            for (MExpression* c : t->children)
                add(std::unique_ptr<MExpression>(c));
            t->children.clear();
            return;
        }
        if (t->kind == MExpression::Leaf && t->term.normalFormState() != MTerm::Normalized)
            t->term.normalize(MTerm::kShortestForm);
        const TermParts parts = termParts(*t);
        if (parts.leaf)
            noteCoefficient(*parts.leaf);
        if (!parts.combinable) {
            m_terms.push_back(std::move(t));
            return;
        }
        const MTerm& coefficient = parts.leaf ? parts.leaf->term : MTerm::one();
        const std::vector<const MExpression*> factors = otherFactors(*t, parts);
        quint64 key = likeTermKey(coefficient);
        for (const MExpression* f : factors)
            key += factorDigest(*f);
        const auto [first, last] = m_index.equal_range(key);
        for (auto it = first; it != last; ++it) {
            MExpression& like = *m_terms[it->second];
            TermParts likeParts = termParts(like);
            const MTerm& likeCoefficient = likeParts.leaf ? likeParts.leaf->term : MTerm::one();
            if (!likeCoefficient.isLikeTerm(coefficient)
                || !sameFactorsInAnyOrder(otherFactors(like, likeParts), factors))
                continue;
            MTerm sum(likeCoefficient);
            if (!sum.addLikeTerm(coefficient))
                continue;
            setCoefficient(like, likeParts, sum);
            return;
        }
        m_index.emplace(key, m_terms.size());
        m_terms.push_back(std::move(t));
    }

    // A coefficient overflowed: nothing that follows can make the expansion exact again.
    bool hasUndefined() const { return m_undefined; }

    // The collected terms without those whose coefficients cancelled to 0.
    std::vector<std::unique_ptr<MExpression>> take()
    {
        std::vector<std::unique_ptr<MExpression>> kept;
        kept.reserve(m_terms.size());
        for (auto& t : m_terms) {
            const TermParts parts = termParts(*t);
            if (!parts.leaf || !parts.leaf->term.coefficient().isZero())
                kept.push_back(std::move(t));
        }
        m_terms.clear();
        m_index.clear();
        return kept;
    }

private:
    void noteCoefficient(const MExpression& leaf)
    {
        m_undefined = m_undefined || !leaf.term.coefficient().isDefined();
    }

    // The combined coefficient goes into the term's leaf; a term without one gets it as a
    // new first factor.
    void setCoefficient(MExpression& like, const TermParts& parts, const MTerm& coefficient)
    {
        if (parts.leaf) {
            parts.leaf->term = coefficient;
            parts.leaf->markChanged();
            noteCoefficient(*parts.leaf);
        } else {
            auto leaf = std::make_unique<MExpression>(coefficient);
            noteCoefficient(*leaf);
            if (like.kind != MExpression::Product) {
                auto moved = std::make_unique<MExpression>();
                moved->moveFrom(like);
                MExpression product(MExpression::Product, nullptr, moved.release());
                like.moveFrom(product);
            }
            like.appendChild(leaf.release());
            like.children.moveToFront(like.childCount() - 1);
        }
        like.markChanged();
    }

    std::vector<std::unique_ptr<MExpression>> m_terms;
    std::unordered_multimap<quint64, size_t> m_index;
    bool m_undefined = false;
};

// a is copied, or taken over when its owner has no further use for it: a term of the
// partial product meets every term of the next sum, and the last of them needs no copy.
std::unique_ptr<MExpression> multiplyTerms(
    std::unique_ptr<MExpression>& a, bool takeA, const MExpression& b, MTransformOptions* options)
{
    if (a->kind == MExpression::Leaf && b.kind == MExpression::Leaf)
        return std::make_unique<MExpression>(a->term * b.term);
    MExpression* first = takeA ? a.release() : new MExpression(*a);
    auto p = std::make_unique<MExpression>(MExpression::Product, first, new MExpression(b));
    p->markChanged();
    p->simplify(options);
    return p;
}

} // namespace

// One sum factor at a time, like terms combined after every step: the work stays bounded by
// the partial results, where distributing one sum over a product that still holds the others
// would copy them into every term and grow exponentially with the number of factors.
bool exprrules::multiplySumsTermByTerm(
    const std::vector<const MExpression*>& sums, MTransformOptions* options, std::vector<std::unique_ptr<MExpression>>& out)
{
    TermCollector collector;
    for (const MExpression* t : sums.front()->children)
        collector.add(std::make_unique<MExpression>(*t));
    std::vector<std::unique_ptr<MExpression>> terms = collector.take();
    long simplifiedProducts = 0;
    for (size_t k = 1; k < sums.size(); ++k) {
        const MExpression& factor = *sums[k];
        // Every product costs the rewrite budget what it copies, so that terms which fail to
        // combine cannot double the work with each factor unchecked: once the budget is
        // spent, the loop stops and the rewrite ends illegal.
        const int last = factor.childCount() - 1;
        for (auto& a : terms) {
            const long aNodes = a->nodeCount();
            for (int j = 0; j <= last; ++j) {
                const MExpression* b = factor.childAt(j);
                if (!RewriteBudget::charge(aNodes + b->nodeCount()))
                    return false;
                // A product of terms that are not plain leaves is simplified in full, which
                // costs far more than the units it draws: their number is bounded on its own.
                const bool simplified = a->kind != MExpression::Leaf || b->kind != MExpression::Leaf;
                if (simplified && ++simplifiedProducts > kMaxSimplifiedTermProducts)
                    return false;
                collector.add(multiplyTerms(a, j == last, *b, options));
            }
        }
        if (collector.hasUndefined())
            return false;
        terms = collector.take();
    }
    out = std::move(terms);
    return true;
}

bool exprrules::multiplySumFactors(MExpression& product, MTransformOptions* options)
{
    if (product.kind != MExpression::Product)
        return false;
    std::vector<int> sums;
    std::vector<const MExpression*> factors;
    for (int i = 0; i < product.childCount(); ++i) {
        if (product.childAt(i)->kind == MExpression::Sum) {
            sums.push_back(i);
            factors.push_back(product.childAt(i));
        }
    }
    if (sums.size() < 2)
        return false;
    // A product refused once is refused again without the work: every operation on one
    // expression would otherwise pay for the same doomed product in full.
    if (ExpansionRefusals::refusedBefore(factors, options)) {
        product.clear();
        return true;
    }
    const long remainingBefore = RewriteBudget::remaining();
    const long drawnBefore = RewriteBudget::drawn();
    const bool allowedBefore = RewriteBudget::charge(0);
    // Sums of plain monomials multiply as polynomials; the terms are the same.
    std::vector<std::unique_ptr<MExpression>> terms;
    bool multiplied = false;
    switch (PlainPolynomial::multiply(factors, terms)) {
    case PlainPolynomial::Outcome::Multiplied:
        multiplied = true;
        break;
    case PlainPolynomial::Outcome::Refused:
        break;
    case PlainPolynomial::Outcome::NotPlain:
        multiplied = multiplySumsTermByTerm(factors, options, terms);
        break;
    }
    if (!multiplied) {
        // Only a budget that ran out of units is remembered: one stopped at the depth limit
        // says nothing about the work.
        const bool spent = !RewriteBudget::charge(0);
        if (allowedBefore && (!spent || RewriteBudget::remaining() < 0))
            ExpansionRefusals::remember(factors, options, RewriteBudget::drawn() - drawnBefore, remainingBefore, spent);
        product.clear();
        return true;
    }
    auto result = std::make_unique<MExpression>(MExpression::Sum, nullptr, nullptr);
    if (terms.empty())
        result = std::make_unique<MExpression>(0);
    result->children.reserve(int(terms.size()));
    for (auto& t : terms)
        result->appendChild(t.release());
    result->markChanged();
    for (size_t k = sums.size() - 1; k >= 1; --k) {
        delete product.childAt(sums[k]);
        product.children.removeAt(sums[k]);
    }
    delete product.children.takeAt(sums[0], result.release());
    product.markChanged();
    return true;
}
