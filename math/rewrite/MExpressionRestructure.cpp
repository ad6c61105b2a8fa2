// Small in-place restructurings shared by the normal-form passes, the fixed tidy sequences
// and the common factor of two expressions.
#include "math/tree/MExpression.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/tree/MTransformOptions.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using namespace exprrules;

namespace {

bool isPowerNode(const MExpression& e)
{
    return e.kind == MExpression::Power && e.childCount() == 2;
}

// Whether two leaves of the sum may be like terms: some two share a key, or a leaf is not
// in normal form, whose key is not yet its kind's. False means none are.
bool mayHoldLikeLeaves(const MExpression& sum)
{
    std::vector<quint64> keys;
    keys.reserve(size_t(sum.childCount()));
    for (const MExpression* c : sum.children) {
        if (c->kind != MExpression::Leaf)
            continue;
        if (c->term.normalFormState() != MTerm::Normalized)
            return true;
        keys.push_back(likeTermKey(c->term));
    }
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

// A coefficient that is an exact number: a decimal stands for a decimal typed, or for an
// exact result too wide for the number's parts. A whole number too wide for them still joins
// its like terms exactly (the coefficients of a power of a sum pass 64 bits long before 128).
bool isExactCoefficient(const MTerm& term)
{
    const MNumber c = term.coefficient();
    if (!c.isDefined())
        return false;
    __int128 n = 0, d = 0;
    return c.kind != MNumber::Decimal || (c.exactValue(n, d) && d == 1);
}

// Like terms of exact coefficients whose sum passes the number's parts would stand as the
// decimal of that sum, which an exact input must not become. The terms at `joined`, like the
// sum's term `first`, are added in runs while the running sum stays exact, and each run
// stands as a term of its own.
void joinInExactRuns(MExpression& sum, MExpression* first, const std::vector<int>& joined)
{
    MExpression* run = first;
    for (const int j : joined) {
        MExpression* b = sum.childAt(j);
        MTerm next = run->term;
        if (next.addLikeTerm(b->term) && isExactCoefficient(next)) {
            run->term = next;
            run->markChanged();
            delete b;
            sum.children.nullAt(j);
        } else {
            run = b;
        }
    }
}

} // namespace

// The integer power of a term by repeated squaring, so huge exponents cost a few steps.
MTerm exprrules::termToPower(const MTerm& base, int n)
{
    MTerm result(1);
    MTerm square(base);
    while (n > 0) {
        if (n & 1)
            result *= square;
        n >>= 1;
        if (n)
            square *= square;
    }
    result.normalize(604);
    return result;
}

bool MExpression::flatten()
{
    if (kind != Sum && kind != Product && kind != Compose)
        return false;
    bool any = false;
    for (const MExpression* c : children) {
        if (c->kind == kind) {
            any = true;
            break;
        }
    }
    if (!any)
        return false;
    markChanged();
    // Matrix products keep their grouping: only the first nested product that holds a
    // matrix may be opened.
    bool matrixSeen = false;
    MExpressionList rebuilt;
    rebuilt.reserve(childCount() + 4);
    std::vector<MExpression*> emptied;
    for (MExpression* c : children) {
        bool splice = c->kind == kind;
        if (splice && kind == Product && c->containsKind(Matrix)) {
            splice = !matrixSeen;
            matrixSeen = true;
        }
        if (!splice) {
            rebuilt.push(c);
            continue;
        }
        for (MExpression* g : c->children)
            rebuilt.push(g);
        c->children.clear();
        emptied.push_back(c);
    }
    children = std::move(rebuilt);
    for (MExpression* e : emptied)
        delete e;
    return true;
}

void MExpression::combineLikeParts()
{
    if (kind != Sum)
        return;
    addEmbeddedTerms();
    const int n = childCount();
    if (!mayHoldLikeLeaves(*this)) {
        // No two leaves are alike, so the pairwise scan below would change nothing; it is
        // charged all the same, so a sum costs the budget what it did.
        long pairs = 0;
        for (int i = 0; i < n; ++i)
            pairs += childAt(i)->kind == Leaf ? n - i : 0;
        RewriteBudget::charge(pairs);
        return;
    }
    bool emptiedAny = false;
    for (int i = 0; i < n; ++i) {
        MExpression* a = childAt(i);
        if (!a || a->kind != Leaf)
            continue;
        // Every pair is compared, so a sum written out to thousands of terms costs millions
        // of comparisons; the rewrite budget bounds them.
        if (!RewriteBudget::charge(n - i))
            break;
        // The term as it stood, kept only once a like term is found: most find none.
        std::optional<MTerm> first;
        bool exactParts = true;
        std::vector<int> joined;
        for (int j = i + 1; j < n; ++j) {
            MExpression* b = childAt(j);
            if (!b || b->kind != Leaf || !a->term.isLikeTerm(b->term))
                continue;
            if (!first) {
                first = a->term;
                exactParts = isExactCoefficient(*first);
            }
            if (!a->term.addLikeTerm(b->term))
                continue;
            exactParts = exactParts && isExactCoefficient(b->term);
            joined.push_back(j);
        }
        if (joined.empty())
            continue;
        if (exactParts && !isExactCoefficient(a->term)) {
            a->term = *first;
            joinInExactRuns(*this, a, joined);
        } else {
            for (const int j : joined) {
                delete childAt(j);
                children.nullAt(j);
            }
        }
        a->markChanged();
        emptiedAny = true;
    }
    if (emptiedAny) {
        children.compact();
        markChanged();
    }
}

namespace {

// A term of a sum without its coefficients, and that form normalised, each made once for all
// the pairs the term enters: comparing a pair afresh copies and simplifies both sides, which
// made a sum of n terms cost n² simplifies.
struct StrippedTerm
{
    std::unique_ptr<MExpression> stripped;
    std::unique_ptr<MExpression> normal;
};

const MExpression& strippedForm(const MExpression& term, StrippedTerm& memo)
{
    if (!memo.stripped) {
        memo.stripped = std::make_unique<MExpression>(term);
        memo.stripped->stripCoefficients();
    }
    return *memo.stripped;
}

const MExpression& normalForm(const MExpression& term, StrippedTerm& memo)
{
    if (!memo.normal) {
        const MExpression& stripped = strippedForm(term, memo);
        const RewriteBudget budget = RewriteBudget::forOperation(stripped);
        memo.normal = std::make_unique<MExpression>(stripped);
        memo.normal->simplify(nullptr);
    }
    return *memo.normal;
}

bool isExpandedNode(const MExpression& e)
{
    return e.normalFormState == MExpression::Expanded;
}

bool constantPower(const MExpression& e)
{
    return e.kind == MExpression::Power && e.countVariables(true, true) == 0;
}

// sameUpToCoefficients of the two terms, answered from their memos: the equality test on
// the stripped forms normalises both and compares the results, so comparing the normal forms
// made once answers the same. Where the test decides before normalising (constant powers), or
// a normal form stays unfinished (a spent budget), the pair is compared as it always was.
bool sameStrippedTerms(const MExpression& a, StrippedTerm& aMemo, const MExpression& b, StrippedTerm& bMemo)
{
    const MExpression& sa = strippedForm(a, aMemo);
    const MExpression& sb = strippedForm(b, bMemo);
    if (isExpandedNode(sa) && isExpandedNode(sb))
        return MExpression::isEqual(sa, sb);
    if (MExpression::isIdentical(sa, sb))
        return true;
    if (constantPower(sa) && constantPower(sb))
        return MExpression::sameUpToCoefficients(a, b);
    const MExpression& na = normalForm(a, aMemo);
    const MExpression& nb = normalForm(b, bMemo);
    if (isExpandedNode(na) && isExpandedNode(nb))
        return MExpression::isEqual(na, nb);
    return MExpression::sameUpToCoefficients(a, b);
}

} // namespace

void MExpression::combineLikeNonLeafTerms()
{
    if (kind != Sum || !containsFunction())
        return;
    auto qualifies = [](const MExpression& e) {
        if (e.kind == Quotient)
            return false;
        if (e.kind != Leaf && e.kind != Sum && e.kind != Product && e.kind != Power && e.kind != Quotient)
            return true;
        for (const MExpression* c : e.children) {
            if (c->containsFunction())
                return true;
        }
        return false;
    };
    std::vector<StrippedTerm> stripped(static_cast<size_t>(childCount()));
    for (int i = 0; i + 1 < childCount(); ++i) {
        MExpression* b = childAt(i);
        if (!qualifies(*b))
            continue;
        for (int j = i + 1; j < childCount(); ++j) {
            MExpression* g = childAt(j);
            if (!qualifies(*g) || b->factorsDiffer(*g)
                || !sameStrippedTerms(*b, stripped[size_t(i)], *g, stripped[size_t(j)]))
                continue;
            MExpression f;
            greatestCommonFactor(f, *b, *g);
            if (!qualifies(f))
                continue;
            MExpression p, q;
            makeQuotient(*b, p, f);
            makeQuotient(*g, q, f);
            p.simplify(nullptr);
            q.simplify(nullptr);
            if (!isRealConstantLeaf(p) || !isRealConstantLeaf(q))
                continue;
            MExpression s;
            makeSum(p, s, q);
            s.simplify(nullptr);
            if (isZeroLeaf(s)) {
                if (childCount() == 2) {
                    MExpression zeroLeaf(0);
                    zeroLeaf.markChanged();
                    moveFrom(zeroLeaf);
                    return;
                }
                delete childAt(j);
                children.removeAt(j);
                delete childAt(i);
                children.removeAt(i);
                stripped.erase(stripped.begin() + j);
                stripped.erase(stripped.begin() + i);
                markChanged();
                --i;
                break;
            }
            s.appendFactor(f);
            b->moveFrom(s);
            b->markChanged();
            delete g;
            children.removeAt(j);
            stripped.erase(stripped.begin() + j);
            stripped[size_t(i)] = StrippedTerm();
            b->dropUnitFactors();
            b->flatten();
            b->mergeLeafFactors();
            b->collapseSingleChild();
            markChanged();
            --j;
        }
    }
}

bool MExpression::hasOnlySquareRoots() const
{
    if (kind == Illegal)
        return false;
    if (kind == Leaf)
        return true;
    if (kind == Root)
        return childCount() == 2 && isLeafInteger(*childAt(0), 2);
    for (const MExpression* c : children) {
        if (!c->hasOnlySquareRoots())
            return false;
    }
    return true;
}

void MExpression::expandIntegerPowers(MTransformOptions* options)
{
    for (MExpression* c : children) {
        if (c->kind != Leaf)
            c->expandIntegerPowers(options);
    }
    if (kind == Power)
        powerToProduct(kFactoredPass, options);
    basicTidy();
}

void MExpression::distributePower(int mode, MTransformOptions* options)
{
    if (!options || !options->distributePowersOverProducts || !isPowerNode(*this) || childAt(0)->kind != Product)
        return;
    std::unique_ptr<MExpression> base(childAt(0));
    std::unique_ptr<MExpression> exponent(childAt(1));
    children.clear();
    for (int i = 0; i < base->childCount(); ++i) {
        MExpression* f = base->childAt(i);
        auto power = std::make_unique<MExpression>(Power, f, new MExpression(*exponent));
        base->children.takeAt(i, power.release());
    }
    takeOver(*base);
    markChanged();
    finishPass(mode, options);
}

void MExpression::powerOfQuotient(int mode, MTransformOptions* options)
{
    if (!isPowerNode(*this) || childAt(0)->kind != Quotient || childAt(0)->childCount() != 2)
        return;
    MExpression* quotient = childAt(0);
    MExpression* exponent = childAt(1);
    if (exponent->hasNegativeExponent()) {
        MExpression negated;
        makeNegation(*exponent, negated);
        exponent->moveFrom(negated);
        MExpression* top = quotient->children.takeAt(0, nullptr);
        MExpression* bottom = quotient->children.takeAt(1, top);
        quotient->children.takeAt(0, bottom);
    }
    MExpression top, bottom, result;
    makePower(*quotient->childAt(0), top, *exponent);
    makePower(*quotient->childAt(1), bottom, *exponent);
    makeQuotient(top, result, bottom);
    moveFrom(result);
    if (mode == kSimplifyPass)
        simplify(options);
}

void MExpression::raiseTermToPower(int mode, MTransformOptions* options)
{
    if (!options || !options->raiseTermsToPowers || !isPowerNode(*this))
        return;
    const MExpression& base = *childAt(0);
    if (base.kind != Leaf || !base.term.hasVariables(false) || base.isSingleVariable(false, true))
        return;
    MExpression raised(base.term.raiseToPower(*childAt(1)));
    moveFrom(raised);
    markChanged();
    finishPass(mode, options);
}

bool MExpression::powerToProduct(int mode, MTransformOptions* options)
{
    if (!isPowerNode(*this))
        return false;
    int n = 0;
    const bool integerExponent = childAt(1)->kind == Leaf && childAt(1)->asInteger(n);
    if (options && !options->expandPowersOfSums && childAt(0)->kind == Sum && !(integerExponent && n == 1))
        return false;
    if (childAt(0)->kind == Abs || !integerExponent || n <= 0)
        return false;
    if (childAt(0)->kind == Leaf) {
        // A leaf base multiplies out at once: the same product, without n copies.
        MExpression raised(termToPower(childAt(0)->term, n));
        moveFrom(raised);
    } else {
        // Copies of a compound base grow with n; past the cap the power stays a power, so
        // a typed exponent cannot make the tree explode.
        if (n > kMaxRepeatedFactors)
            return false;
        delete childAt(1);
        children.removeAt(1);
        kind = Product;
        children.reserve(n);
        for (int i = 1; i < n; ++i)
            children.push(new MExpression(*childAt(0)));
    }
    markChanged();
    finishPass(mode, options);
    return true;
}

bool MExpression::cancelCommonPowers(MExpression& other)
{
    if (isPowerNode(*this)) {
        std::unique_ptr<MExpression> found(extractPower(other, *childAt(0), *childAt(1)));
        if (!found)
            return false;
        childAt(1)->subtractInPlace(*found->childAt(1));
        markChanged();
        return true;
    }
    if (kind == Product) {
        bool any = false;
        for (MExpression* f : children)
            any = f->cancelCommonPowers(other) || any;
        if (any)
            markChanged();
        return any;
    }
    if (kind == Leaf) {
        std::vector<MExpression> collected;
        const std::vector<char> symbols = term.variableSymbols();
        for (char v : symbols) {
            const int k = term.exponentOf(v);
            MExpression base { MTerm(v, 1) };
            std::unique_ptr<MExpression> found(extractPower(other, base, MExpression(k)));
            if (!found)
                continue;
            MExpression exponent(k);
            exponent.subtractInPlace(*found->childAt(1));
            MExpression power;
            makePower(base, power, exponent);
            collected.push_back(power);
            term.setExponent(v, 0);
            term.normalize(604);
        }
        for (const MExpression& p : collected)
            appendFactor(p);
        if (!collected.empty())
            markChanged();
        return !collected.empty();
    }
    std::unique_ptr<MExpression> found(extractPower(other, *this, one()));
    if (!found)
        return false;
    MExpression exponent(1);
    exponent.subtractInPlace(*found->childAt(1));
    MExpression power;
    makePower(*this, power, exponent);
    moveFrom(power);
    return true;
}

bool MExpression::sameUpToCoefficients(MExpression a, MExpression b)
{
    a.stripCoefficients();
    b.stripCoefficients();
    return isEqual(a, b);
}

void MExpression::basicTidy()
{
    if (kind == Illegal)
        return;
    for (MExpression* c : children) {
        c->basicTidy();
        // An undefined part (0^-1, a zero divisor, csc(0)) leaves the whole undefined, also
        // where a rule below would drop it: 0·csc(0) and tan(270)^0 have no value either.
        if (c->kind == Illegal || isUndefinedConstant(*c)) {
            clear();
            return;
        }
    }
    switch (kind) {
    case Sum:
        flatten();
        combineLikeParts();
        combineLikeParts();
        dropZero();
        collapseSingleChild();
        break;
    case Product:
        collapseSingleChild();
        if (kind != Product)
            break;
        flatten();
        if (dropZero())
            break;
        mergeLeafFactors();
        multiplyAdjacentMatrices(kSimplifyPass);
        if (kind == Product)
            scaleVector(kSimplifyPass);
        if (kind != Product)
            break;
        dropUnitFactors();
        collapseSingleChild();
        break;
    case Quotient:
        // cot(270) is a zero divisor too, before any rule has evaluated it.
        if (childCount() == 2 && isExactZero(*childAt(1))) {
            clear();
            break;
        }
        dropUnitFactors();
        if (kind == Quotient)
            dropZero();
        if (kind == Quotient)
            evaluateDecimalQuotient();
        break;
    case Power:
        tidyPower();
        break;
    default:
        break;
    }
}

void MExpression::arrangeProductFactors(bool flag)
{
    for (MExpression* c : children)
        c->arrangeProductFactors(false);
    if (kind == Product) {
        flatten();
        dropUnitFactors();
        collapseSingleChild();
        if (kind != Product)
            return;
        if (flag) {
            mergeLeafFactors();
            mergeNumericFractions();
            foldConstantsIntoFraction();
            crossCancelFractions();
            mergeLeafFactors();
        } else {
            mergeConstantFactors();
            mergeNumericFractions();
            foldConstantsIntoFraction();
            crossCancelFractions();
            mergeConstantFactors();
        }
        dropUnitFactors();
        collapseSingleChild();
        if (kind != Product)
            return;
        groupQuotientFactors();
        moveRootsSumsLogsLast();
        moveVectorsLast();
    } else if (kind == Quotient && childCount() == 2) {
        MExpression* top = childAt(0);
        MExpression* bottom = childAt(1);
        if ((isRealConstantLeaf(*top) || isRealConstantLeaf(*bottom)) && top->kind == Leaf && bottom->kind == Leaf) {
            top->term.cancelCommonFactors(bottom->term);
            top->markChanged();
            bottom->markChanged();
            markChanged();
        }
        dropUnitFactors();
    }
}

// ---------------------------------------------------------------- common factors

namespace {

// A whole power of a leaf is one term; factors compare as terms then.
std::unique_ptr<MExpression> factorCopy(const MExpression& f)
{
    int n = 0;
    if (isPowerNode(f) && f.childAt(0)->kind == MExpression::Leaf && f.childAt(1)->asInteger(n) && n >= 0)
        return std::make_unique<MExpression>(termToPower(f.childAt(0)->term, n));
    return std::make_unique<MExpression>(f);
}

// Copies of the factors of e; a product gives its factors, anything else itself.
std::vector<std::unique_ptr<MExpression>> factorCopies(const MExpression& e)
{
    std::vector<std::unique_ptr<MExpression>> list;
    if (e.kind == MExpression::Product) {
        for (const MExpression* c : e.children)
            list.push_back(factorCopy(*c));
    } else {
        list.push_back(factorCopy(e));
    }
    return list;
}

} // namespace

MExpression& MExpression::greatestCommonFactor(MExpression& out, const MExpression& a, const MExpression& b)
{
    if (isIdentical(a, b)) {
        MExpression copy(a);
        out.moveFrom(copy);
        return out;
    }
    if (a.kind == Leaf && b.kind == Leaf) {
        MExpression g { MTerm(a.term, b.term) };
        out.moveFrom(g);
        return out;
    }
    auto listA = factorCopies(a);
    auto listB = factorCopies(b);
    if (listB.size() < listA.size())
        std::swap(listA, listB);
    MExpression r(Product, nullptr, nullptr);
    auto firstLeaf = [](std::vector<std::unique_ptr<MExpression>>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->kind == Leaf)
                return int(i);
        }
        return -1;
    };
    const int la = firstLeaf(listA);
    const int lb = firstLeaf(listB);
    if (la >= 0 && lb >= 0) {
        const MTerm g(listA[la]->term, listB[lb]->term);
        if (!(g == MTerm::one()))
            r.appendChild(new MExpression(g));
        listA.erase(listA.begin() + la);
        listB.erase(listB.begin() + lb);
    }
    for (size_t i = 0; i < listA.size();) {
        size_t j = 0;
        while (j < listB.size() && !isIdentical(*listA[i], *listB[j]))
            ++j;
        if (j < listB.size()) {
            r.appendChild(listA[i].release());
            listA.erase(listA.begin() + i);
            listB.erase(listB.begin() + j);
        } else {
            ++i;
        }
    }
    std::vector<std::unique_ptr<MExpression>> simpleA, simpleB;
    for (auto& x : listA) {
        simpleA.push_back(std::make_unique<MExpression>(*x));
        simpleA.back()->simplify(nullptr);
    }
    for (auto& y : listB) {
        simpleB.push_back(std::make_unique<MExpression>(*y));
        simpleB.back()->simplify(nullptr);
    }
    for (size_t i = 0; i < simpleA.size();) {
        MExpression negated;
        makeNegation(*simpleA[i], negated);
        negated.simplify(nullptr);
        size_t j = 0;
        while (j < simpleB.size() && !isEqual(*simpleA[i], *simpleB[j]) && !isEqual(negated, *simpleB[j]))
            ++j;
        if (j < simpleB.size()) {
            r.appendChild(listA[i].release());
            listA.erase(listA.begin() + i);
            simpleA.erase(simpleA.begin() + i);
            listB.erase(listB.begin() + j);
            simpleB.erase(simpleB.begin() + j);
        } else {
            ++i;
        }
    }
    // Powers of equal bases share the smaller of two constant exponents.
    for (size_t i = 0; i < simpleA.size(); ++i) {
        MExpression& p = *listA[i];
        if (!isPowerNode(p))
            continue;
        for (size_t j = 0; j < listB.size(); ++j) {
            MExpression& q = *listB[j];
            if (!isPowerNode(q) || !isEqual(*p.childAt(0), *q.childAt(0)))
                continue;
            double e = 0, f = 0;
            if (!p.childAt(1)->evaluate(e, 0, 0) || !q.childAt(1)->evaluate(f, 0, 0))
                continue;
            const MExpression& m = e <= f ? *p.childAt(1) : *q.childAt(1);
            MExpression shared;
            makePower(*p.childAt(0), shared, m);
            r.appendChild(new MExpression(shared));
            break;
        }
    }
    if (r.childCount() == 0) {
        MExpression unit(1);
        out.moveFrom(unit);
        return out;
    }
    r.collapseSingleChild();
    out.moveFrom(r);
    return out;
}

MExpression& MExpression::leastCommonMultiple(MExpression& out, const MExpression& a, const MExpression& b)
{
    MExpression g, product, result;
    greatestCommonFactor(g, a, b);
    makeProduct(a, product, b);
    makeQuotient(product, result, g);
    result.transform(600, nullptr);
    out.moveFrom(result);
    return out;
}
