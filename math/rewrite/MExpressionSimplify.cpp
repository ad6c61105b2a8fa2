// The expanded canonical form: children first, then the rule of the node's kind. Nothing
// is sorted: terms keep the order in which they first occur after distribution, so a
// generator's answer reads the way its question was written.
#include "core/util/NumericUtils.h"
#include "math/tree/ExpressionValues.h"
#include "math/tree/MExpression.h"
#include "math/tree/RationalConstant.h"
#include "math/numbers/MIntPolynomial.h"
#include "math/numbers/MNumber.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MTransformOptions.h"

#include <memory>
#include <vector>

using namespace exprrules;

namespace {

constexpr int kMaxMultinomialExponent = 12;
constexpr qint64 kMaxMultinomialTerms = 1024;

bool isQuotientNode(const MExpression& e)
{
    return e.kind == MExpression::Quotient && e.childCount() == 2;
}

} // namespace

namespace {

// Whether the numbers of the part, each multiplied by the factor, stay exact: a leaf's
// coefficient, the leaves of a product, each term of a sum. Other parts take the factor as
// a coefficient of their own.
bool scalesExactly(const MExpression& part, const MNumber& factor)
{
    const auto fits = [&factor](const MNumber& n) {
        if (n.kind == MNumber::Decimal || !n.isDefined())
            return true;
        MNumber product;
        n.multiply(factor, product);
        return product.isDefined() && product.kind != MNumber::Decimal;
    };
    if (part.kind == MExpression::Leaf)
        return fits(part.term.coefficient());
    if (part.kind == MExpression::Product || part.kind == MExpression::Sum) {
        for (const MExpression* c : part.children) {
            if ((c->kind == MExpression::Leaf || part.kind == MExpression::Sum) && !scalesExactly(*c, factor))
                return false;
        }
    }
    return true;
}

// The number a side of a quotient carries as its coefficient: its leaf's, or the leaf
// factor's of a product; 1 for anything else.
MNumber coefficientOf(const MExpression& side)
{
    if (side.kind == MExpression::Leaf)
        return side.term.coefficient();
    if (side.kind == MExpression::Product) {
        for (const MExpression* c : side.children) {
            if (c->kind == MExpression::Leaf)
                return c->term.coefficient();
        }
    }
    return MNumber::one();
}

// Whether two quotients, whose denominators divided by their common factor leave bRest and
// dRest, add over the common denominator with exact numbers: false where its coefficient, or
// a numerator brought over it, passes the number's 64-bit parts, so that the exact
// coefficients would turn into decimals.
bool addsExactly(const MExpression& q1, const MExpression& q2, const MExpression& bRest, const MExpression& dRest)
{
    const MNumber bScale = coefficientOf(bRest), dScale = coefficientOf(dRest);
    return scalesExactly(*q1.childAt(1), dScale) && scalesExactly(*q1.childAt(0), dScale)
        && scalesExactly(*q2.childAt(0), bScale);
}

} // namespace

void exprrules::divideByCommonFactor(
    const MExpression& b, const MExpression& d, MExpression& bRest, MExpression& dRest)
{
    MExpressionList fb, fd;
    factorsOf(b, fb);
    factorsOf(d, fd);
    MExpression restB(MExpression::Product, nullptr, nullptr);
    MExpression restD(MExpression::Product, nullptr, nullptr);
    std::vector<bool> usedD(size_t(fd.size()), false);
    for (const MExpression* x : fb) {
        bool matched = false;
        for (int j = 0; j < fd.size() && !matched; ++j) {
            if (usedD[size_t(j)])
                continue;
            const MExpression* y = fd.at(j);
            if (x->kind == MExpression::Leaf && y->kind == MExpression::Leaf) {
                MTerm tx = x->term;
                MTerm ty = y->term;
                tx.cancelCommonFactors(ty);
                restB.appendChild(new MExpression(tx));
                restD.appendChild(new MExpression(ty));
                usedD[size_t(j)] = matched = true;
            } else if (MExpression::isEqual(*x, *y)) {
                usedD[size_t(j)] = matched = true;
            }
        }
        if (!matched)
            restB.appendChild(new MExpression(*x));
    }
    for (int j = 0; j < fd.size(); ++j) {
        if (!usedD[size_t(j)])
            restD.appendChild(new MExpression(*fd.at(j)));
    }
    for (MExpression* r : { &restB, &restD }) {
        if (r->childCount() == 0) {
            MExpression unit(1);
            r->moveFrom(unit);
        } else {
            r->basicTidy();
        }
    }
    bRest.moveFrom(restB);
    dRest.moveFrom(restD);
}


void MExpression::simplify(MTransformOptions* options)
{
    if (normalFormState == Expanded)
        return;
    const RewriteBudget rewriteBudget(*this);
    if (!rewriteBudget.allows() || (options && options->depthBudget == 0)) {
        clear();
        return;
    }
    {
        BudgetGuard budget(options);
        switch (kind) {
        case Sum:
            simplifySum(options);
            break;
        case Product:
            simplifyProduct(options);
            break;
        case Quotient:
            simplifyQuotient(options);
            break;
        case Power:
            simplifyPower(options);
            break;
        case Leaf:
            if (term.normalFormState() != MTerm::Normalized)
                term.normalize(604);
            break;
        case Abs:
            simplifyAbs(options);
            break;
        case Root:
            simplifyRoot(options);
            break;
        case Compose:
            simplifyChildren(options);
            if (kind == Compose)
                flatten();
            break;
        case Leibniz:
            simplifyLeibniz(options);
            break;
        case Matrix:
        case Vector2D:
        case Vector3D:
            simplifyEmbedded(options);
            break;
        case Norm:
            simplifyEmbedded(options);
            if (kind == Norm) {
                simplifyChildren(options);
                simplifyEmbedded(options);
            }
            break;
        case Evaluation:
            if (replaceEvaluationByValue())
                simplify(options);
            break;
        case Factorial:
        case Perm:
        case Comb:
            evaluateCountingNode(&MExpression::simplify, options);
            break;
        case Limit:
            simplifyLimit(options);
            break;
        case Illegal:
        case Summation:
        case Integral:
        case VectorVar:
            break;
        case Log:
            simplifyChildren(options);
            if (kind == Log && !evaluateLogarithm() && kind == Log)
                evaluateConstantPower();
            if (kind == Log)
                logarithmRules();
            break;
        case Floor:
            simplifyChildren(options);
            if (kind == Floor)
                evaluateInt();
            if (kind == Floor && childCount() == 1 && childAt(0)->isIntegerValued()) {
                replaceByChild(0);
                markChanged();
            }
            break;
        case Sin:
        case Cos:
        case Tan:
        case Sec:
        case Csc:
        case Cot:
            simplifyChildren(options);
            specialAngleValue();
            break;
        case Asin:
        case Acos:
        case Atan:
        case Asec:
        case Acsc:
        case Acot:
            simplifyChildren(options);
            inverseSpecialValue();
            break;
        default:
            // Derivatives and the other function nodes keep their shape; their arguments are
            // brought to canonical form here.
            simplifyChildren(options);
            break;
        }
    }
    // An illegal result is final too: marking it keeps callers that simplify until the
    // state says expanded from trying again.
    normalFormState = Expanded;
    invalidateLayout();
}

void MExpression::simplifyChildren(MTransformOptions* options)
{
    transformChildren(&MExpression::simplify, options);
}

void MExpression::transformChildren(void (MExpression::*step)(MTransformOptions*), MTransformOptions* options)
{
    if (kind == Illegal)
        return;
    // An illegal child makes the whole node illegal, and the rest is not worth the work.
    for (MExpression* c : children) {
        (c->*step)(options);
        if (c->kind == Illegal) {
            clear();
            return;
        }
    }
}

void MExpression::simplifySum(MTransformOptions* options)
{
    for (MExpression* c : children) {
        // The factored form of a quotient term is built later; its canonical form stands in.
        c->simplify(options);
        if (c->kind == Illegal) {
            clear();
            return;
        }
    }
    flatten();
    combineLikeParts();
    combineLikeNonLeafTerms();
    if (kind != Sum)
        return;
    combineLikeParts();
    dropZero();
    collapseSingleChild();
    if (kind != Sum) {
        simplify(options);
        return;
    }
    auto quotientAt = [this](int from) {
        for (int i = from; i < childCount(); ++i) {
            if (isQuotientNode(*childAt(i)))
                return i;
        }
        return -1;
    };
    int first = quotientAt(0);
    if (first < 0)
        return;
    // Quotient terms are added pairwise over a shared denominator. A constant pair can
    // fold into a plain number (1/2 + 1/2 is 1), so the first quotient is looked up again
    // every round. Kept apart (keepExact), two quotients whose common denominator or
    // numerators over it pass the number's parts stay apart, and each pair is tidied at once
    // so that the test sees the coefficients it will hold.
    const auto addQuotients = [this, &quotientAt, options](bool keepExact) {
        int first = quotientAt(0);
        bool keptApart = false;
        while (first >= 0) {
            MExpression* q1 = childAt(first);
            MExpression bRest, dRest;
            int second = quotientAt(first + 1);
            for (; second >= 0; second = quotientAt(second + 1)) {
                divideByCommonFactor(*q1->childAt(1), *childAt(second)->childAt(1), bRest, dRest);
                if (!keepExact || addsExactly(*q1, *childAt(second), bRest, dRest))
                    break;
                keptApart = true;
            }
            if (second < 0) {
                first = quotientAt(first + 1);
                continue;
            }
            MExpression* q2 = childAt(second);
            MExpression left, right, top;
            makeProduct(*q1->childAt(0), left, dRest);
            makeProduct(*q2->childAt(0), right, bRest);
            makeSum(left, top, right);
            q1->childAt(0)->moveFrom(top);
            if (!isUnitLeaf(dRest))
                q1->childAt(1)->appendFactor(dRest);
            q1->markChanged();
            children.removeAt(second);
            delete q2;
            if (keepExact || !q1->hasVariables(true))
                q1->simplify(keepExact ? options : nullptr);
            markChanged();
            collapseSingleChild();
            if (kind != Sum) {
                simplify(options);
                return;
            }
            first = quotientAt(0);
        }
        first = quotientAt(0);
        if (first >= 0 && childCount() >= 2 && !keptApart) {
            std::unique_ptr<MExpression> q(childAt(first));
            children.removeAt(first);
            collapseSingleChild();
            MExpression rest;
            rest.takeOver(*this);
            rest.appendFactor(*q->childAt(1));
            rest.addInPlace(*q->childAt(0));
            rest.divideInPlace(*q->childAt(1));
            moveFrom(rest);
            markChanged();
            simplify(options);
            return;
        }
        flatten();
        combineLikeParts();
        dropZero();
        collapseSingleChild();
        if (kind != Sum && normalFormState != Expanded)
            simplify(options);
    };
    // Exact numbers may pass their 64-bit parts on the way and come back (the wide values go
    // on as decimals that remember them); only a sum that ends holding such a decimal, where
    // it held none, is added again with the quotients that cannot meet exactly kept apart.
    // Over denominators that are sums of letters the wide numbers are the coefficients that
    // multiplying the sums out gives, which no parting avoids: the second pass would only cost
    // as much again. It costs about what the first did, so it also runs only where the budget
    // holds both with room to spare, and leaves what the derivative or the factoring around
    // it still needs.
    const auto partingCanHelp = [this] {
        for (const MExpression* c : children) {
            MExpression found;
            if (isQuotientNode(*c) && c->childAt(1)->hasVariables(true)
                && (c->childAt(1)->kind == Sum || c->childAt(1)->findKind(Sum, found, false)))
                return false;
        }
        return true;
    };
    std::unique_ptr<MExpression> entry;
    if (quotientAt(first + 1) >= 0 && !holdsDecimal(*this))
        entry = std::make_unique<MExpression>(*this);
    // Whether parting can help is a question about the quotients as they stand: once added,
    // the sum is one quotient, which would always seem to allow it.
    const bool partingHelps = entry && partingCanHelp();
    const long drawnBefore = RewriteBudget::drawn();
    addQuotients(false);
    const long firstPass = RewriteBudget::drawn() - drawnBefore;
    if (!entry || !holdsDecimal(*this))
        return;
    if (partingHelps && RewriteBudget::remaining() > 2 * firstPass) {
        MExpression again(*entry);
        moveFrom(again);
        addQuotients(true);
    }
    // A joined numerator past even what a decimal remembers (that of 20 linear quotients over
    // their common denominator) holds doubles that no longer give its value: the sum keeps its
    // quotients as they stood, each exact.
    if (holdsInexactDecimal(*this))
        moveFrom(*entry);
}

void MExpression::simplifyProduct(MTransformOptions* options)
{
    simplifyChildren(options);
    if (kind != Product)
        return;
    flatten();
    if (dropZero())
        return;
    mergeRootFactors(kSimplifyPass, options);
    if (kind != Product)
        return;
    mergeAbsFactors(kSimplifyPass, options);
    if (kind != Product)
        return;
    flatten();
    mergeLeafFactors();
    if (dropZero())
        return;
    multiplyAdjacentMatrices(kSimplifyPass);
    if (kind == Product)
        scaleVector(kSimplifyPass);
    if (kind != Product)
        return;
    // Quotient factors gather into one quotient with the rest of the product on top.
    int quotients = 0;
    for (const MExpression* c : children)
        quotients += isQuotientNode(*c) ? 1 : 0;
    if (quotients > 0 && childCount() > 1) {
        productToQuotient();
        markChanged();
        simplify(options);
        return;
    }
    mergePowerFactors(options);
    dropUnitFactors();
    collapseSingleChild();
    if (kind != Product) {
        if (normalFormState != Expanded)
            simplify(options);
        return;
    }
    if (distributeOverSum(kSimplifyPass, options))
        return;
    moveFirstLeafToFront();
    moveRootsSumsLogsLast();
    moveVectorsLast();
}

bool MExpression::cancelFactoredSides(MTransformOptions* options)
{
    if (!isQuotientNode(*this) || (options && options->keepQuotientFactors))
        return false;
    // Only sums hide polynomial factors; other sides cancel in the expanded rules below.
    if (!childAt(0)->containsNodeKind(Sum) && !childAt(1)->containsNodeKind(Sum))
        return false;
    // Integer polynomials that share no factor leave nothing to cancel: the factoring below
    // would find none and keep the node as it is. Leading signs are left to it.
    char symbol = 0;
    const MIntPolynomial top = MIntPolynomial::expandedForm(*childAt(0), symbol);
    const MIntPolynomial bottom = MIntPolynomial::expandedForm(*childAt(1), symbol);
    if (!top.isLeadingNegative() && !bottom.isLeadingNegative() && top.isCoprimeTo(bottom))
        return false;
    // The factored sides are worked on in a copy, so that a quotient without common factors
    // keeps its expanded children and costs no second expansion.
    MExpression factored(*this);
    factored.factorChildren(options);
    if (!isQuotientNode(factored))
        return false;
    const MExpression before(factored);
    factored.cancelQuotient(options);
    if (isQuotientNode(factored))
        factored.tidyQuotientCoefficients();
    // Factoring sums whose coefficients' common denominator passes the number's parts leaves
    // decimals of exact values; the expanded sides keep them exact.
    if (isIdentical(before, factored) || (holdsDecimal(factored) && !holdsDecimal(*this)))
        return false;
    if (isQuotientNode(factored)) {
        for (int i = 0; i < 2; ++i) {
            MExpression* side = factored.childAt(i);
            while (side->dropUnitFactors()) { }
            side->collapseSingleChild();
            side->markChanged();
        }
        factored.dropUnitFactors();
    }
    moveFrom(factored);
    markChanged();
    return true;
}

void MExpression::simplifyQuotient(MTransformOptions* options)
{
    if (cancelFactoredSides(options) && !isQuotientNode(*this)) {
        if (kind != Illegal)
            simplify(options);
        return;
    }
    simplifyChildren(options);
    if (!isQuotientNode(*this))
        return;
    if (dropZero()) {
        if (kind != Illegal)
            simplify(options);
        return;
    }
    dropUnitFactors();
    if (!isQuotientNode(*this)) {
        simplify(options);
        return;
    }
    MExpression* top = childAt(0);
    MExpression* bottom = childAt(1);
    if (isQuotientNode(*bottom)) {
        // a/(b/c) = a·(c/b)
        MExpression* b = bottom->children.takeAt(0, nullptr);
        MExpression* c = bottom->children.takeAt(1, b);
        bottom->children.takeAt(0, c);
        bottom->markChanged();
        kind = Product;
        markChanged();
        simplify(options);
        return;
    }
    if (isQuotientNode(*top)) {
        // (a/b)/c = a/(b·c)
        top->childAt(1)->appendFactor(*bottom);
        top->markChanged();
        replaceByChild(0);
        markChanged();
        simplify(options);
        return;
    }
    {
        const MExpression before(*this);
        cancelQuotient(options);
        if (!isIdentical(before, *this)) {
            if (isQuotientNode(*this)) {
                for (int i = 0; i < 2; ++i) {
                    MExpression* side = childAt(i);
                    while (side->dropUnitFactors()) { }
                    side->collapseSingleChild();
                    side->markChanged();
                }
                dropUnitFactors();
            }
            if (kind != Illegal) {
                markChanged();
                simplify(options);
            }
            return;
        }
    }
    top = childAt(0);
    bottom = childAt(1);
    // Common factors of numerator and denominator: the leaf parts and equal factors.
    MExpression topRest, bottomRest;
    divideByCommonFactor(*top, *bottom, topRest, bottomRest);
    if (!isIdentical(topRest, *top) || !isIdentical(bottomRest, *bottom)) {
        topRest.simplify(options);
        bottomRest.simplify(options);
        top->moveFrom(topRest);
        bottom->moveFrom(bottomRest);
        markChanged();
    }
    // A rationalised quotient has been simplified again already.
    rationalizeQuotient(kSimplifyPass, options);
    if (normalFormState == Expanded || !isQuotientNode(*this))
        return;
    top = childAt(0);
    bottom = childAt(1);
    if (bottom->kind == Leaf && bottom->term.coefficient().isNegative()) {
        for (MExpression* side : { top, bottom }) {
            MExpression negated;
            makeNegation(*side, negated);
            negated.simplify(options);
            side->moveFrom(negated);
        }
        markChanged();
    }
    dropUnitFactors();
    collapseSingleChild();
    if (kind == Illegal)
        return;
    if (kind != Quotient && normalFormState != Expanded)
        simplify(options);
}

std::unique_ptr<MExpression> exprrules::multinomialTerm(
    const MExpression& base, const std::vector<int>& parts, qint64 coefficient)
{
    auto termProduct = std::make_unique<MExpression>(MExpression::Product, nullptr, nullptr);
    termProduct->appendChild(new MExpression(int(coefficient)));
    for (int i = 0; i < base.childCount(); ++i) {
        const int p = parts[size_t(i)];
        if (p == 0)
            continue;
        if (p == 1)
            termProduct->appendChild(new MExpression(*base.childAt(i)));
        else
            termProduct->appendChild(
                new MExpression(MExpression::Power, new MExpression(*base.childAt(i)), new MExpression(p)));
    }
    return termProduct;
}

bool exprrules::multipliesAsLeaves(const MExpression& base)
{
    for (const MExpression* t : base.children) {
        if (t->kind != MExpression::Leaf || t->term.normalFormState() != MTerm::Normalized)
            return false;
        // A power of a constant is evaluated by its own rule, which raises an integer as a
        // leaf is raised and everything else otherwise.
        if (t->term.isConstant(true, true)
            && (t->term.isImaginary() || t->term.coefficient().kind != MNumber::Integer))
            return false;
    }
    return true;
}

std::vector<std::vector<MTerm>> exprrules::termPowers(const MExpression& base, int n)
{
    std::vector<std::vector<MTerm>> powers(size_t(base.childCount()));
    for (int i = 0; i < base.childCount(); ++i) {
        powers[size_t(i)].reserve(size_t(n) + 1);
        for (int p = 0; p <= n; ++p)
            powers[size_t(i)].push_back(p == 1 ? base.childAt(i)->term : termToPower(base.childAt(i)->term, p));
    }
    return powers;
}

std::unique_ptr<MExpression> exprrules::multinomialLeaf(const MExpression& base, const std::vector<int>& parts,
    qint64 coefficient, const std::vector<std::vector<MTerm>>* powers)
{
    // The product node merges its leaves in order into the coefficient, each power raised
    // as a leaf is raised, and normalises the result once more.
    MTerm product(static_cast<int>(coefficient));
    for (int i = 0; i < base.childCount(); ++i) {
        const int p = parts[size_t(i)];
        if (p == 0)
            continue;
        if (powers)
            product *= (*powers)[size_t(i)][size_t(p)];
        else
            product *= p == 1 ? base.childAt(i)->term : termToPower(base.childAt(i)->term, p);
    }
    product.normalize(MTerm::kShortestForm);
    auto leaf = std::make_unique<MExpression>(product);
    leaf->normalFormState = MExpression::Expanded;
    return leaf;
}

bool MExpression::expandPowerOfSum()
{
    int n = 0;
    if (kind != Power || childCount() != 2 || childAt(0)->kind != Sum || !childAt(1)->asInteger(n) || n < 2
        || n > kMaxMultinomialExponent)
        return false;
    const MExpression& base = *childAt(0);
    const int k = base.childCount();
    // Picks of many terms far outnumber the terms they combine into: there the power is
    // left to be multiplied out factor by factor, like terms combined after each step.
    qint64 picks = 1;
    for (int i = 1; i <= n && picks <= kMaxMultinomialTerms; ++i)
        picks = picks * (k - 1 + i) / i;
    if (picks > kMaxMultinomialTerms)
        return false;
    // Every way of writing n as an ordered sum of k parts gives one term of the expansion,
    // the first term's exponent running down from n, so (a+b)^n reads a^n + ... + b^n.
    std::vector<int> parts(size_t(k), 0);
    parts[0] = n;
    std::vector<qint64> factorials(size_t(n) + 1, 1);
    for (int i = 1; i <= n; ++i)
        factorials[size_t(i)] = factorials[size_t(i) - 1] * i;
    // Terms that are monomials multiply out at once, without a product node to simplify.
    const bool leaves = multipliesAsLeaves(base);
    // Each term's powers are raised once, not once for every term of the expansion they enter;
    // a binomial's terms enter with each power once or twice, and raise them as they go.
    const bool raisedOnce = leaves && k > 2;
    const std::vector<std::vector<MTerm>> powers = raisedOnce ? termPowers(base, n) : std::vector<std::vector<MTerm>>();
    MExpression result(Sum, nullptr, nullptr);
    result.children.reserve(int(picks));
    for (;;) {
        qint64 coefficient = factorials[size_t(n)];
        for (int p : parts)
            coefficient /= factorials[size_t(p)];
        result.appendChild((leaves ? multinomialLeaf(base, parts, coefficient, raisedOnce ? &powers : nullptr)
                                   : multinomialTerm(base, parts, coefficient))
                .release());
        // Next composition: move one unit from the last non-zero part before the end
        // one place right, gathering everything after it there.
        int j = k - 2;
        while (j >= 0 && parts[size_t(j)] == 0)
            --j;
        if (j < 0)
            break;
        const int tail = parts[size_t(k) - 1];
        parts[size_t(k) - 1] = 0;
        --parts[size_t(j)];
        parts[size_t(j) + 1] = tail + 1;
    }
    moveFrom(result);
    markChanged();
    return true;
}

void MExpression::simplifyPower(MTransformOptions* options)
{
    simplifyChildren(options);
    if (kind != Power || childCount() != 2)
        return;
    powerOfPower(options);
    evaluateConstantPower();
    if (kind != Power)
        return;
    evenPowerOfAbs();
    if (powerOfLogarithm()) {
        simplify(options);
        return;
    }
    if (fractionalExponentToRoot(kSimplifyPass, options) && kind != Power)
        return;
    if (simplifyPowerOfRoot(kSimplifyPass, options))
        return;
    if (isQuotientNode(*childAt(0))) {
        powerOfQuotient(kSimplifyPass, options);
        return;
    }
    // A power of an exact sum whose written-out coefficients pass even what a decimal
    // remembers ((7x+7)^39) would stand as doubles that no longer give its value: it stays
    // the power.
    std::unique_ptr<MExpression> entry;
    if (childAt(0)->kind == Sum && !holdsDecimal(*this))
        entry = std::make_unique<MExpression>(*this);
    const auto keepPowerWhereInexact = [this, &entry] {
        if (entry && holdsInexactDecimal(*this))
            moveFrom(*entry);
    };
    if (!options || options->expandPowersOfSums) {
        if (expandPowerOfSum()) {
            simplify(options);
            keepPowerWhereInexact();
            return;
        }
    }
    if (powerToProduct(kSimplifyPass, options)) {
        keepPowerWhereInexact();
        return;
    }
    distributePower(kSimplifyPass, options);
    if (kind != Power)
        return;
    raiseTermToPower(kSimplifyPass, options);
    if (kind != Power)
        return;
    if (tidyPower()) {
        if (normalFormState != Expanded)
            simplify(options);
        return;
    }
    negativeExponentToQuotient(kSimplifyPass, options);
}

void MExpression::simplifyAbs(MTransformOptions* options)
{
    if (childCount() != 1)
        return;
    collapseNestedAbs();
    if (childAt(0)->isNonNegative()) {
        replaceByChild(0);
        markChanged();
        simplify(options);
        return;
    }
    simplifyChildren(options);
    if (kind != Abs)
        return;
    double value = 0;
    if (!childAt(0)->evaluate(value, 0, 0))
        return;
    if (value < 0) {
        MExpression negated;
        makeNegation(*childAt(0), negated);
        negated.simplify(options);
        moveFrom(negated);
    } else {
        replaceByChild(0);
    }
    markChanged();
}

void MExpression::simplifyRoot(MTransformOptions* options)
{
    if (childCount() != 2)
        return;
    childAt(0)->simplify(options);
    if (childAt(0)->kind == Illegal || isZeroLeaf(*childAt(0))) {
        clear();
        return;
    }
    nestedRoots(options);
    // A merged root has been simplified again already.
    if (kind != Root || normalFormState == Expanded)
        return;
    if (extractRootFactors(kSimplifyPass, options) || kind != Root)
        return;
    childAt(1)->simplify(options);
    if (childAt(1)->kind == Illegal) {
        clear();
        return;
    }
    if (tidyRoot(options))
        return;
    if (splitRootOfQuotient())
        simplify(options);
}

// ---------------------------------------------------------------- closing steps

namespace {

// A leaf that is a real integer constant.
bool integerLeaf(const MExpression& e, qint64& value)
{
    if (e.kind != MExpression::Leaf || e.term.variables().count() != 0)
        return false;
    const MNumber& n = e.term.coefficient();
    if (n.kind != MNumber::Integer || n.isImaginary())
        return false;
    value = n.integer;
    return true;
}

// The units tidying the sum exponent + 1 + ... + 1 charges: the first one costs two looks
// for like terms (three units each), and every further one joins the count before it (two).
constexpr long kFirstUnitCharge = 6;
constexpr long kFurtherUnitCharge = 2;

// Adds units ones to the exponent and tidies the sum as adding each and tidying the sum
// would, without building it: the sum of the exponent and one leaf holding the count.
// Only for an exponent leaf with variables, which no constant joins and no tidying changes.
// False (nothing done) where that does not hold or the budget could run out halfway.
bool tidyAddedUnits(MExpression& exponent, int units)
{
    const long charge = kFirstUnitCharge + kFurtherUnitCharge * (units - 1);
    if (units < 1 || exponent.kind != MExpression::Leaf || exponent.term.variables().count() == 0
        || exponent.term.normalFormState() != MTerm::Normalized || !exponent.term.coefficient().isDefined()
        || exponent.term.coefficient().isZero() || RewriteBudget::remaining() <= charge)
        return false;
    exponent.addInPlace(MExpression::one());
    if (units > 1) {
        MExpression* count = exponent.childAt(1);
        count->term = MTerm(units);
        count->term.normalize(MTerm::kShortestForm);
        count->markChanged();
        exponent.markChanged();
    }
    RewriteBudget::charge(charge);
    return true;
}

// isEqual where its answer is plain before any normalising: two leaves compare their terms,
// and two expanded nodes of different kinds differ. Only inside an open budget, where the
// operation budget isEqual opens joins it and leaves no trace.
bool equalFactors(const MExpression& a, const MExpression& b)
{
    if (RewriteBudget::depth() > 0) {
        if (a.kind == MExpression::Leaf && b.kind == MExpression::Leaf)
            return a.term == b.term;
        if (a.kind != b.kind && a.normalFormState == MExpression::Expanded
            && b.normalFormState == MExpression::Expanded)
            return false;
    }
    return MExpression::isEqual(a, b);
}

// An exponent collected into a sum of numbers (1 + 1/2) is their sum, written as such a number
// is typed: an integer leaf, or the quotient of two integer leaves (x^(3/2)). False, with the
// exponent as it was, where a part is no rational number or the sum leaves the exact kinds.
bool addUpNumbers(MExpression& exponent)
{
    if (exponent.kind != MExpression::Sum)
        return false;
    MNumber total(0);
    for (const MExpression* c : exponent.children) {
        MNumber part, next;
        if (!rationalConstant(*c, part) || !total.add(part, next))
            return false;
        total = next;
    }
    total.reduce();
    if (!total.isDefined() || (total.kind != MNumber::Integer && total.kind != MNumber::Fraction))
        return false;
    MExpression value = total.kind == MNumber::Integer
        ? MExpression(total)
        : exprval::quotient(MExpression(MNumber::fromInteger(total.numerator)),
              MExpression(MNumber::fromInteger(total.denominator)));
    exponent.moveFrom(value);
    exponent.markChanged();
    return true;
}

} // namespace

exprrules::ExponentRun::ExponentRun(const MExpression& first)
{
    m_exact = rationalConstant(first, m_total);
}

bool exprrules::ExponentRun::join(const MExpression& exponent)
{
    MNumber part, sum;
    if (!m_exact || !rationalConstant(exponent, part)) {
        m_exact = false;
        return true;
    }
    if (!m_total.add(part, sum))
        return false;
    sum.reduce();
    if (!sum.isDefined() || sum.kind == MNumber::Decimal)
        return false;
    m_total = sum;
    return true;
}

int MExpression::collectEqualFactors(MTransformOptions* options)
{
    for (MExpression* c : children)
        c->collectEqualFactors(options);
    if (kind != Product)
        return 0;
    for (int j = 0; j < childCount(); ++j) {
        MExpression* fj = childAt(j);
        const bool isPower = fj->kind == Power && fj->childCount() == 2;
        // The base and the exponent stay in the factor, which the search does not change: most
        // factors find nothing, and the exponent is copied only when something is added to it.
        const MExpression& base = isPower ? *fj->childAt(0) : *fj;
        const MExpression& firstExponent = isPower ? *fj->childAt(1) : one();
        std::unique_ptr<MExpression> exponentCopy;
        const auto exponent = [&exponentCopy, &firstExponent]() -> MExpression& {
            if (!exponentCopy)
                exponentCopy = std::make_unique<MExpression>(firstExponent);
            return *exponentCopy;
        };
        ExponentRun run(firstExponent);
        int m = 0;
        const bool leafBase = base.kind == Leaf && !(base.term == MTerm::one())
            && (base.term.countVariables(true, true) > 0 || !(base.term.coefficient() < MNumber::one()));
        qint64 baseValue = 0;
        const bool integerBase = leafBase && integerLeaf(base, baseValue) && baseValue >= 2;
        // Ones added to the exponent by dividing leaves, not yet written into it; any other
        // addend writes them first, so the exponent sums in the order found.
        int units = 0;
        bool onlyUnits = true;
        // The first addend makes the exponent a sum and the later ones join that sum: a new
        // sum around the whole for each would leave a product of thousands of equal factors
        // an exponent thousands of levels deep, flattened again at every level.
        bool sumOpen = false;
        const auto addToExponent = [&exponent, &sumOpen](const MExpression& addend) {
            MExpression& e = exponent();
            if (!sumOpen) {
                e.addInPlace(addend);
                sumOpen = true;
                return;
            }
            e.children.push(new MExpression(addend));
            e.markChanged();
        };
        const auto writeUnits = [&addToExponent, &units] {
            for (; units > 0; --units)
                addToExponent(one());
        };
        for (int k = 0; k < childCount();) {
            if (k == j) {
                ++k;
                continue;
            }
            MExpression* fk = childAt(k);
            bool removed = false;
            qint64 value = 0;
            if (fk->kind == Power && fk->childCount() == 2 && equalFactors(*fk->childAt(0), base)) {
                if (!run.join(*fk->childAt(1))) {
                    ++k;
                    continue;
                }
                writeUnits();
                onlyUnits = false;
                addToExponent(*fk->childAt(1));
                removed = true;
                ++m;
            } else if (equalFactors(*fk, base) && run.join(one())) {
                writeUnits();
                onlyUnits = false;
                addToExponent(one());
                removed = true;
                ++m;
            } else if (integerBase && integerLeaf(*fk, value)) {
                // An integer leaf divided by an integer base: the times are counted in integers
                // and the leaf divided once, where dividing terms one time after another would
                // cost a term division and its test per time.
                qint64 divisor = 1;
                while (value != 0 && value % baseValue == 0) {
                    value /= baseValue;
                    divisor *= baseValue;
                    ++units;
                    ++m;
                    if (value == 1 || m > kMaxRepeatedFactors)
                        break;
                }
                if (divisor > 1) {
                    fk->term = MTerm(MNumber::fromInteger(value));
                    fk->term.normalize(MTerm::kShortestForm);
                    fk->markChanged();
                }
            } else if (leafBase && fk->kind == Leaf && !base.isDecimalConstant() && !fk->isDecimalConstant()) {
                MTerm rest;
                // Each division removes the base once, so the loop ends with the term.
                while (fk->term.isDivisibleBy(base.term) && fk->term.divideBy(base.term, rest)
                    && !(fk->term == MTerm::zero())) {
                    fk->term = rest;
                    fk->markChanged();
                    ++units;
                    ++m;
                    if (fk->term == MTerm::one() || m > kMaxRepeatedFactors)
                        break;
                }
            }
            if (removed) {
                children.removeAt(k);
                delete fk;
                if (k < j)
                    --j;
            } else {
                ++k;
            }
        }
        if (m == 0)
            continue;
        const bool exponentTransform = options && options->exponentMode != 0;
        if (exponentTransform || !onlyUnits || !tidyAddedUnits(exponent(), units)) {
            writeUnits();
            if (exponentTransform)
                exponent().applyTransform(options->exponentMode, options);
            else
                exponent().basicTidy();
        }
        if (addUpNumbers(exponent()) && (isEqual(exponent(), one()) || isZeroLeaf(exponent()))) {
            // x^(1/2)·x^(1/2) is x, and x^(1/2)·x^(-1/2) is 1.
            MExpression whole = isZeroLeaf(exponent()) ? one() : MExpression(base);
            childAt(j)->moveFrom(whole);
            markChanged();
            continue;
        }
        if (isPower) {
            // The power takes its new exponent in place: what a fresh power of copies of its
            // base and of the exponent would be, the base kept, the exponent moved in.
            exponent();
            delete fj->children.takeAt(1, exponentCopy.release());
            fj->setDefaultStyles();
            fj->markChanged();
        } else {
            MExpression power;
            makePower(base, power, exponent());
            childAt(j)->moveFrom(power);
        }
        markChanged();
    }
    dropUnitFactors();
    collapseSingleChild();
    return kind == Product ? 1 : 0;
}

void MExpression::removeAbs()
{
    for (MExpression* c : children)
        c->removeAbs();
    if (kind == Abs && childCount() == 1)
        replaceByChild(0);
    markChanged();
}

bool MExpression::fractionNumbersToQuotients()
{
    if (kind != Leaf) {
        bool any = false;
        for (MExpression* c : children)
            any = c->fractionNumbersToQuotients() || any;
        if (any)
            invalidateLayout();
        return any;
    }
    const MNumber number = term.coefficient();
    if (number.kind != MNumber::Fraction && number.kind != MNumber::Mixed)
        return false;
    MNumber top = number.numeratorPart();
    top.clearImaginary();
    auto numerator = std::make_unique<MExpression>(MTerm(top) * term.variablePart(false, false));
    if (number.isImaginary())
        numerator->appendFactor(imaginaryUnit());
    auto denominator = std::make_unique<MExpression>(MTerm(number.denominatorPart()));
    MExpression quotient(Quotient, numerator.release(), denominator.release());
    quotient.copyStylesFrom(*this);
    moveFrom(quotient);
    return true;
}

void MExpression::evaluateDecimalQuotient()
{
    if (kind != Quotient || childCount() != 2)
        return;
    const MExpression* a = childAt(0);
    const MExpression* b = childAt(1);
    if (a->kind != Leaf || b->kind != Leaf || !a->term.isConstant(true, true) || !b->term.isConstant(true, true))
        return;
    if (a->term.coefficient().kind != MNumber::Decimal && b->term.coefficient().kind != MNumber::Decimal)
        return;
    MTerm result;
    if (b->term.coefficient().isZero() || !a->term.divideVariablesBy(b->term, result)) {
        clear();
        return;
    }
    MExpression leaf(result);
    moveFrom(leaf);
}
