// Derivatives node by node. Each rule replaces its node by the derivative, unsimplified
// (a later transform tidies it), so that question generators can show the rule's shape.
// An error mode other than 0 builds one typical wrong answer, or a random integer, for the
// choices of a multiple-choice question.
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "math/numbers/MNumber.h"
#include "math/tree/ExpressionValues.h"
#include "math/tree/MExpression.h"
#include "math/tree/MExpressionKinds.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/rewrite/RewriteBudget.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace exprrules;
using namespace exprval;

namespace {

bool inRange(int mode, int low, int high)
{
    return mode >= low && mode <= high;
}

bool dependsOn(const MExpression& e, char variable)
{
    return e.hasVariableSymbol(variable);
}

// A copy of e replaced by its derivative.
MExpression derivativeOf(const MExpression& e, char variable, int errorMode)
{
    MExpression copy(e);
    copy.differentiate(variable, errorMode);
    return copy;
}

MExpression randomLeaf(int low, int high)
{
    return MExpression(randomInt(low, high));
}

bool isE(const MExpression& e)
{
    return MExpression::isEqual(e, MExpression::eulerE());
}

// The product with its identical factors collected into integer powers, each where it first
// stands; false (nothing changed) when no two factors are alike. The product rule over n equal
// factors builds n products of n factors each, the power rule one term. Factors are grouped
// by their written text in one pass: the tree digest tells few leaves apart (x1, x2, ... share
// one), and comparing within one group of all of them would make the pass quadratic.
bool collectIdenticalFactors(MExpression& product)
{
    const int n = product.childCount();
    std::vector<int> count(size_t(n), 0);
    std::unordered_map<std::string, std::vector<int>> firstByText;
    firstByText.reserve(size_t(n));
    bool repeated = false;
    for (int i = 0; i < n; ++i) {
        CString written;
        product.childAt(i)->writeInputText(written);
        std::vector<int>& firsts
            = firstByText[std::string(written.data() ? written.data() : "", size_t(written.GetLength()))];
        const auto same = std::find_if(firsts.begin(), firsts.end(),
            [&](int first) { return MExpression::isIdentical(*product.childAt(first), *product.childAt(i)); });
        if (same == firsts.end()) {
            firsts.push_back(i);
            count[size_t(i)] = 1;
        } else {
            ++count[size_t(*same)];
            repeated = true;
        }
    }
    if (!repeated)
        return false;
    MExpression collected(MExpression::Product, nullptr, nullptr);
    for (int i = 0; i < n; ++i) {
        const int times = count[size_t(i)];
        if (times == 1)
            collected.appendChild(new MExpression(*product.childAt(i)));
        else if (times > 1)
            collected.appendChild(new MExpression(power(*product.childAt(i), MExpression(times))));
    }
    collected.collapseSingleChild();
    product.moveFrom(collected);
    product.markChanged();
    return true;
}

// The exact number an exponent written in numbers stands for: a number, or a fraction of two.
bool numericExponent(const MExpression& e, MNumber& out)
{
    const auto isNumber = [](const MExpression& leaf) {
        return leaf.kind == MExpression::Leaf && leaf.term.variables().count() == 0 && !leaf.term.isImaginary();
    };
    if (isNumber(e)) {
        out = e.term.coefficient();
        return out.isDefined();
    }
    if (e.kind != MExpression::Quotient || e.childCount() != 2 || !isNumber(*e.childAt(0)) || !isNumber(*e.childAt(1))
        || e.childAt(1)->term.coefficient().isZero())
        return false;
    e.childAt(0)->term.coefficient().divide(e.childAt(1)->term.coefficient(), out);
    return out.isDefined();
}

// The exponent as the reader would build it: an integer or a fraction of integers.
MExpression exponentOf(qint64 numerator, qint64 denominator)
{
    if (denominator == 1)
        return MExpression(MNumber::fromInteger(numerator));
    return quotient(MExpression(MNumber::fromInteger(numerator)), MExpression(MNumber::fromInteger(denominator)));
}

// The exact value of a number whose reduced parts fit 64 bits.
bool exactParts(const MNumber& value, qint64& numerator, qint64& denominator)
{
    __int128 n = 0, d = 1;
    if (!value.exactValue(n, d) || n < std::numeric_limits<qint64>::min() || n > std::numeric_limits<qint64>::max()
        || d > std::numeric_limits<qint64>::max())
        return false;
    numerator = qint64(n);
    denominator = qint64(d);
    return true;
}

// The product with its powers of one base collected, x^(1/2)·x^(1/3) into x^(5/6), where the
// exponents are numbers and one of them is a fraction; false when there is nothing to collect.
// The product rule over n such powers gives n terms each carrying n roots of different index,
// which tidy into roots whose index is the common denominator of all the exponents, soon past
// 64 bits. Powers with integer exponents only keep the product rule's shape, which questions
// show. A run of powers is collected while its exponents' sum stays exact, so the exponent
// stays a fraction, and a base raised to it keeps its values at negative numbers; a later run
// starts a power of its own. A run with an even root must sum to an even root: x^(1/2)·x^(3/2)
// is not x^2 at negative x.
bool collectFractionalPowersOfOneBase(MExpression& product)
{
    const int n = product.childCount();
    struct Member
    {
        int index;
        MNumber exponent;
    };
    std::vector<std::vector<Member>> groups;
    std::unordered_map<std::string, std::vector<int>> groupsByBase;
    for (int i = 0; i < n; ++i) {
        const MExpression& factor = *product.childAt(i);
        MNumber exponent;
        if (factor.kind != MExpression::Power || factor.childCount() != 2
            || !numericExponent(*factor.childAt(1), exponent))
            continue;
        const MExpression& base = *factor.childAt(0);
        CString written;
        base.writeInputText(written);
        std::vector<int>& candidates
            = groupsByBase[std::string(written.data() ? written.data() : "", size_t(written.GetLength()))];
        const auto same = std::find_if(candidates.begin(), candidates.end(), [&](int g) {
            return MExpression::isIdentical(*product.childAt(groups[size_t(g)].front().index)->childAt(0), base);
        });
        int g = 0;
        if (same == candidates.end()) {
            g = int(groups.size());
            groups.emplace_back();
            candidates.push_back(g);
        } else {
            g = *same;
        }
        groups[size_t(g)].push_back(Member { i, exponent });
    }
    // What each factor becomes: kept (null entry, keep true), dropped into an earlier power
    // (keep false), or the collected power standing where its run began.
    std::vector<bool> keep(size_t(n), true);
    std::vector<std::unique_ptr<MExpression>> collectedAt;
    collectedAt.resize(size_t(n));
    bool any = false;
    for (const std::vector<Member>& group : groups) {
        const bool fractional = std::any_of(
            group.begin(), group.end(), [](const Member& m) { return m.exponent.kind != MNumber::Integer; });
        if (group.size() < 2 || !fractional)
            continue;
        size_t runStart = 0;
        while (runStart < group.size()) {
            MNumber sum = group[runStart].exponent;
            qint64 num = 0, den = 1;
            if (!exactParts(sum, num, den)) {
                ++runStart;
                continue;
            }
            bool evenRoot = den % 2 == 0;
            size_t runEnd = runStart + 1;
            for (; runEnd < group.size(); ++runEnd) {
                MNumber next = sum;
                qint64 nextNum = 0, nextDen = 1, memberNum = 0, memberDen = 1;
                if (!exactParts(group[runEnd].exponent, memberNum, memberDen) || !next.add(group[runEnd].exponent, next)
                    || !exactParts(next, nextNum, nextDen))
                    break;
                sum = next;
                evenRoot = evenRoot || memberDen % 2 == 0;
                num = nextNum;
                den = nextDen;
            }
            if (runEnd - runStart >= 2 && (!evenRoot || den % 2 == 0)) {
                const int first = group[runStart].index;
                collectedAt[size_t(first)] = std::make_unique<MExpression>(
                    power(*product.childAt(first)->childAt(0), exponentOf(num, den)));
                for (size_t k = runStart + 1; k < runEnd; ++k)
                    keep[size_t(group[k].index)] = false;
                any = true;
            }
            runStart = runEnd;
        }
    }
    if (!any)
        return false;
    MExpression collected(MExpression::Product, nullptr, nullptr);
    for (int i = 0; i < n; ++i) {
        if (collectedAt[size_t(i)])
            collected.appendChild(collectedAt[size_t(i)].release());
        else if (keep[size_t(i)])
            collected.appendChild(new MExpression(*product.childAt(i)));
    }
    collected.collapseSingleChild();
    product.moveFrom(collected);
    product.markChanged();
    return true;
}

} // namespace

int MExpression::differentiate(char variable, int errorMode)
{
    // The rules build new function nodes in the default unit; the derivative is read in the
    // unit of the expression it came from.
    const int unit = angleUnit;
    // A part read with an operand left out (2//3) is no function: a part without the variable
    // would differentiate to 0 and hide it.
    if (!isWellFormed()) {
        clear();
        return 0;
    }
    int result = 0;
    {
        // The rules compare and simplify the parts they build; all of it draws on one budget,
        // and a spent budget leaves illegal parts, refused below like any other.
        const RewriteBudget budget = RewriteBudget::forOperation(*this);
        result = differentiateNode(variable, errorMode);
    }
    if (!isWellFormed()) {
        // A part that could not be differentiated leaves no usable derivative, so the whole
        // is a failure rather than a success holding illegal nodes.
        clear();
        return 0;
    }
    if (result != 0)
        setPrintStyle(unit, false);
    return result;
}

int MExpression::differentiateNode(char variable, int errorMode)
{
    if (variable == 0) {
        variable = singleVariable();
        if (variable == 0)
            return 0;
    }
    if (variable == 'e' || variable == 'i')
        return 0;
    switch (kind) {
    case Sum: {
        int result = 1;
        for (MExpression* c : children) {
            if (!c->differentiate(variable, errorMode))
                result = 0;
        }
        markChanged();
        for (int i = childCount() - 1; i >= 0; --i) {
            if (isZeroLeaf(*childAt(i)))
                children.deleteAt(i);
        }
        // Every term constant: the derivative is the leaf 0, not an empty sum.
        if (childCount() == 0) {
            MExpression zeroLeaf(0);
            moveFrom(zeroLeaf);
            markChanged();
        }
        collapseSingleChild();
        return result;
    }
    case Product:
        differentiateProduct(variable, errorMode);
        return 1;
    case Quotient:
        differentiateQuotient(variable, errorMode);
        return 1;
    case Power:
        differentiatePower(variable, errorMode);
        return 1;
    case Root:
        differentiateRoot(variable, errorMode);
        return 1;
    case Log:
        differentiateLogarithm(variable, errorMode);
        return 1;
    case Leaf:
        term.differentiate(variable, errorMode);
        markChanged();
        return 1;
    case Abs:
        differentiateAbs(variable, errorMode);
        return 1;
    case Leibniz:
        if (childCount() == 3 && childAt(2)->kind == Leaf && childAt(2)->term == MTerm(variable, 1)) {
            MExpression order;
            makeSum(*childAt(0), order, one());
            order.simplify(nullptr);
            childAt(0)->moveFrom(order);
            markChanged();
            return 1;
        }
        break;
    default:
        if (exprkind::isTrig(kind) || exprkind::isInverseTrig(kind)) {
            differentiateTrig(variable, errorMode);
            return 1;
        }
        break;
    }
    clear();
    return 0;
}

void MExpression::differentiateAbs(char variable, int errorMode)
{
    if (kind != Abs || childCount() != 1)
        return;
    // |u|' = u'·u/|u|, wherever u is not 0.
    const MExpression u(*childAt(0));
    MExpression result(0);
    // The formula has no value where u is 0, so a u that is 0 (or any constant) in canonical
    // form gives the derivative 0 directly.
    MExpression canonical(u);
    canonical.transform(600, nullptr);
    if (dependsOn(canonical, variable)) {
        const MExpression du = derivativeOf(u, variable, inRange(errorMode, 601, 699) ? errorMode : 0);
        MExpression absU;
        makeAbs(absU, u);
        result = quotient(isEqual(du, one()) ? u : product(du, u), absU);
    }
    takeOver(result);
    markChanged();
}

void MExpression::differentiateQuotient(char variable, int errorMode)
{
    if (kind != Quotient || childCount() != 2)
        return;
    if (dependsOn(*childAt(1), variable) && raiseDenominatorPower(variable)) {
        differentiate(variable, errorMode);
        return;
    }
    const MExpression u(*childAt(0));
    const MExpression v(*childAt(1));
    const bool uDepends = dependsOn(u, variable);
    const bool vDepends = dependsOn(v, variable);
    MExpression result;
    if (!uDepends && !vDepends) {
        if (inRange(errorMode, 101, 199) || inRange(errorMode, 301, 399)) {
            result = randomLeaf(-10, 10);
        } else if (isEqual(v, zero())) {
            clear();
            return;
        } else {
            result = MExpression(0);
        }
        takeOver(result);
        markChanged();
        return;
    }
    const bool oneSide = uDepends != vDepends;
    const int innerMode = (oneSide && inRange(errorMode, 301, 399)) || inRange(errorMode, 601, 699) ? errorMode : 0;
    const MExpression du = uDepends ? derivativeOf(u, variable, innerMode) : MExpression(0);
    const MExpression dv = vDepends ? derivativeOf(v, variable, innerMode) : MExpression(0);
    const MExpression numerator = simpleDifference(simpleProduct(v, du), simpleProduct(u, dv));
    if (errorMode == 101) {
        result = simpleQuotient(numerator, simplePower(u, two()));
    } else if (errorMode == 102) {
        result = numerator;
    } else if (errorMode == 103) {
        result = simpleQuotient(numerator, v);
    } else if (errorMode == 104) {
        const MExpression top = !uDepends ? simpleDifference(dv, du) : (!vDepends ? du : simpleDifference(du, dv));
        result = simpleQuotient(top, simplePower(v, two()));
    } else if (inRange(errorMode, 105, 199) || inRange(errorMode, 307, 399) || inRange(errorMode, 606, 699)) {
        result = randomLeaf(-10, 10);
    } else if (!uDepends) {
        const MExpression v2 = square(v);
        if (isEqual(u, one()))
            result = quotient(negation(dv), v2);
        else if (isEqual(u, minusOne()))
            result = quotient(dv, v2);
        else if (isEqual(dv, one()))
            result = quotient(negation(u), v2);
        else
            result = quotient(product(negation(u), dv), v2);
    } else if (!vDepends) {
        result = quotient(du, v);
    } else {
        MExpression top;
        if (isEqual(du, one())) {
            v.difference(top, product(u, dv));
        } else if (isEqual(dv, one())) {
            product(v, du).difference(top, u);
        } else if (isEqual(dv, minusOne())) {
            makeSum(product(v, du), top, u);
        } else {
            product(v, du).difference(top, product(u, dv));
        }
        result = quotient(top, square(v));
    }
    takeOver(result);
    markChanged();
}

void MExpression::differentiatePower(char variable, int errorMode)
{
    if (kind != Power || childCount() != 2)
        return;
    const MExpression node(*this);
    const MExpression& b = *node.childAt(0);
    const MExpression& e = *node.childAt(1);
    const MExpression db = derivativeOf(b, variable, inRange(errorMode, 601, 699) ? errorMode : 0);
    const MExpression de = derivativeOf(e, variable, 0);
    const bool constantExponent = isEqual(de, zero());
    MExpression d;
    e.difference(d, one());
    if (!(errorMode == 304 && !constantExponent))
        d.simplify(nullptr);
    // B^(D·ln B) for the wrong modes that keep the base's logarithm in the exponent.
    auto powerD = [&]() {
        MExpression p;
        if (isE(b))
            makePower(b, p, d);
        else
            makePower(b, p, product(d, ln(b)));
        return p;
    };
    auto timesLn = [&]() { return isE(b) ? node : product(node, ln(b)); };
    MExpression result;
    if (inRange(errorMode, 307, 399)) {
        result = randomLeaf(-10, 10);
    } else if (constantExponent) {
        switch (errorMode) {
        case 301:
            result = simpleProduct(simpleProduct(e, node), db);
            break;
        case 302:
            result = simpleProduct(simpleProduct(e, db), b);
            break;
        case 303:
            result = simpleProduct(simplePower(b, d), db);
            break;
        case 304:
            result = simpleProduct(simpleProduct(d, simplePower(b, d)), db);
            break;
        case 305:
            result = simpleProduct(e, simplePower(b, d));
            break;
        case 306:
            result = db;
            break;
        default:
            result = simpleProduct(simpleProduct(e, simplePower(b, d)), db);
            break;
        }
    } else {
        switch (errorMode) {
        case 301:
            result = timesLn();
            break;
        case 302:
            result = de;
            break;
        case 303:
            result = product(powerD(), de);
            break;
        case 304:
            result = product(powerD(), e);
            break;
        case 305:
        case 306:
            result = product(timesLn(), de);
            break;
        default:
            if (isEqual(db, zero())) {
                result = product(timesLn(), de);
            } else {
                const MExpression inner = isEqual(db, one()) ? quotient(e, b) : quotient(product(e, db), b);
                MExpression sum;
                makeSum(product(de, ln(b)), sum, inner);
                result = product(node, sum);
            }
            break;
        }
    }
    takeOver(result);
    markChanged();
}

void MExpression::differentiateLogarithm(char variable, int errorMode)
{
    if (kind != Log || childCount() != 2)
        return;
    const MExpression b(*childAt(0));
    const MExpression a(*childAt(1));
    const int baseVariables = b.countVariables(true, true);
    const int argumentVariables = a.countVariables(true, true);
    MExpression result;
    if (baseVariables == 0 && argumentVariables > 0) {
        const MExpression da = derivativeOf(a, variable, 0);
        const MExpression lnB = isE(b) ? one() : ln(b);
        switch (errorMode) {
        case 301:
            result = quotient(lnB, da);
            break;
        case 302:
            result = a;
            break;
        case 303:
            result = quotient(lnB, a);
            break;
        case 304:
            result = da;
            break;
        case 0:
            result = product(quotient(one(), isE(b) ? a : product(a, ln(b))), da);
            break;
        default:
            result = randomLeaf(1, 10);
            break;
        }
    } else if (errorMode != 0) {
        result = randomLeaf(1, 10);
    } else if (baseVariables > 0 && argumentVariables == 0) {
        const MExpression db = derivativeOf(b, variable, 0);
        result = quotient(product(negation(db), ln(a)), product(b, square(ln(b))));
    } else {
        const MExpression da = derivativeOf(a, variable, 0);
        const MExpression db = derivativeOf(b, variable, 0);
        MExpression top;
        quotient(product(da, ln(b)), a).difference(top, quotient(product(db, ln(a)), b));
        result = quotient(top, square(ln(b)));
    }
    takeOver(result);
    markChanged();
}

// Factors free of the variable stay as they are beside the derivative of the rest: the
// product rule would carry each of them through every one of its terms, so a product of
// many letters, all but one constant, would cost the square of its length.
bool MExpression::differentiateBesideConstantFactors(char variable, int errorMode)
{
    MExpression constant(Product, nullptr, nullptr);
    MExpression varying(Product, nullptr, nullptr);
    for (const MExpression* c : children)
        (dependsOn(*c, variable) ? varying : constant).appendChild(new MExpression(*c));
    if (constant.childCount() == 0)
        return false;
    MExpression result(0);
    if (varying.childCount() > 0) {
        varying.collapseSingleChild();
        varying.differentiateNode(variable, errorMode);
        constant.collapseSingleChild();
        result = simpleProduct(constant, varying);
    }
    takeOver(result);
    markChanged();
    return true;
}

void MExpression::differentiateProduct(char variable, int errorMode)
{
    if (kind != Product)
        return;
    // Degenerate products: no factor is the constant 1, one factor is that factor.
    if (childCount() < 2) {
        if (childCount() == 0) {
            MExpression zeroLeaf(0);
            moveFrom(zeroLeaf);
            markChanged();
            return;
        }
        collapseSingleChild();
        differentiate(variable, errorMode);
        return;
    }
    // The rule's wrong shapes are built from the product as it stands.
    if (!inRange(errorMode, 201, 399)) {
        if (differentiateBesideConstantFactors(variable, errorMode))
            return;
        if (collectIdenticalFactors(*this) || collectFractionalPowersOfOneBase(*this)) {
            differentiateNode(variable, errorMode);
            return;
        }
    }
    MExpression f(*childAt(0));
    MExpression g(Product, nullptr, nullptr);
    for (int i = 1; i < childCount(); ++i)
        g.appendChild(new MExpression(*childAt(i)));
    g.collapseSingleChild();
    auto derivative = [&](const MExpression& x) {
        if (inRange(errorMode, 301, 399))
            return x.countLeavesWithVariable(variable) == 0 ? MExpression(0) : derivativeOf(x, variable, errorMode);
        return derivativeOf(x, variable, inRange(errorMode, 601, 699) ? errorMode : 0);
    };
    MExpression df = derivative(f);
    MExpression dg = derivative(g);
    MExpression result;
    switch (errorMode) {
    case 201:
        result = simpleSum(simpleProduct(df, dg), simpleProduct(df, dg));
        break;
    case 202:
        result = simpleProduct(f, dg);
        break;
    case 203:
        result = simpleSum(df, dg);
        break;
    case 204:
        result = simpleProduct(df, g);
        break;
    case 205:
        result = MExpression(5);
        break;
    case 206:
        result = MExpression(6);
        break;
    default:
        if (inRange(errorMode, 207, 299) || inRange(errorMode, 307, 399))
            result = randomLeaf(-10, 10);
        else {
            // The parts are taken over: the rest's derivative holds the square of the factors'
            // count, and a copy of it at every level of the rule cost the cube.
            MExpression left, right;
            takeSimpleProduct(left, std::move(f), std::move(dg));
            takeSimpleProduct(right, std::move(g), std::move(df));
            takeSimpleSum(result, std::move(left), std::move(right));
        }
        break;
    }
    takeOver(result);
    markChanged();
}

void MExpression::differentiateRoot(char variable, int errorMode)
{
    if (kind != Root || childCount() != 2)
        return;
    MExpression index(*childAt(0));
    MExpression radicand(*childAt(1));
    if (!dependsOn(index, variable) && !dependsOn(radicand, variable)) {
        if (errorMode == 0 || inRange(errorMode, 306, 399)) {
            MExpression result(errorMode == 0 ? MExpression(0) : randomLeaf(-10, 10));
            takeOver(result);
            markChanged();
            return;
        }
    }
    MExpression k(1);
    int exponent = 0;
    if (radicand.kind == Power && radicand.childCount() == 2) {
        k = *radicand.childAt(1);
        MExpression base(*radicand.childAt(0));
        radicand.moveFrom(base);
    } else if (radicand.kind == Leaf && radicand.term.takeExponent(exponent)) {
        k = MExpression(exponent);
        radicand.markChanged();
    }
    // An even root of an even power is a power of |base|: root(4, x^4) is |x|, not x.
    int n = 0;
    int m = 0;
    if (index.asInteger(n) && n % 2 == 0 && k.asInteger(m) && m % 2 == 0 && m != 0 && !radicand.isNonNegative()) {
        MExpression absolute;
        makeAbs(absolute, radicand);
        radicand.moveFrom(absolute);
    }
    MExpression power(
        Power, new MExpression(radicand), new MExpression(Quotient, new MExpression(k), new MExpression(index)));
    power.childAt(1)->flattenSumsAndProducts();
    power.flattenSumsAndProducts();
    takeOver(power);
    markChanged();
    differentiatePower(variable, errorMode);
}

bool MExpression::mergeNestedLeibniz(MTransformOptions* options)
{
    if (kind != Leibniz || childCount() != 3)
        return false;
    MExpression* inner = childAt(1);
    if (inner->kind != Leibniz || inner->childCount() != 3 || !isEqual(*inner->childAt(2), *childAt(2)))
        return false;
    MExpression order;
    makeSum(*childAt(0), order, *inner->childAt(0));
    order.simplify(options);
    childAt(0)->moveFrom(order);
    MExpression innerFunction(*inner->childAt(1));
    inner->moveFrom(innerFunction);
    markChanged();
    return true;
}

void MExpression::simplifyLeibniz(MTransformOptions* options)
{
    simplifyChildren(options);
    if (kind != Leibniz || childCount() != 3)
        return;
    mergeNestedLeibniz(options);
    const MExpression& v = *childAt(2);
    if (v.kind != Leaf || v.term.variables().count() != 1)
        return;
    const MTerm& t = v.term;
    const char symbol = t.variables()[0].symbol;
    if (!(t == MTerm(symbol, 1)) || t.variables()[0].attached)
        return;
    int order = 0;
    if (!childAt(0)->asInteger(order) || order < 1 || order > 9)
        return;
    MExpression result(*childAt(1));
    for (int i = 0; i < order; ++i) {
        // Each order starts from a tidy tree, so the next rule sees simple factors.
        if (!result.differentiate(symbol, 0))
            return;
        result.simplify(options);
    }
    moveFrom(result);
}
