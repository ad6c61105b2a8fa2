// The one entry of every rewrite: a mode code names a pass sequence.
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/tree/MExpression.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MTransformOptions.h"

#include <cmath>
#include <memory>

using namespace exprrules;

namespace {

// Whether a term of a sum has a number that is a decimal remembering no exact value, whose
// double is past 2^53, where every double is whole: a coefficient of a written-out polynomial
// that passed even what a decimal remembers.
bool holdsWideDoubleTerm(const MExpression& e)
{
    for (const MExpression* c : e.children) {
        if (e.kind == MExpression::Sum && c->kind == MExpression::Leaf && holdsInexactDecimal(*c)
            && std::fabs(c->term.coefficient().decimal) >= 9007199254740992.0)
            return true;
        if (holdsWideDoubleTerm(*c))
            return true;
    }
    return false;
}

} // namespace

void MExpression::transform(int mode, MTransformOptions* options)
{
    const RewriteBudget rewriteBudget(*this);
    const bool exactInput = !holdsDecimal(*this);
    if (rewriteBudget.allows())
        applyTransform(mode, options);
    else
        clear();
    // The passes that return early are covered here too.
    if (kind != Illegal && holdsUndefinedNumber(*this))
        clear();
    // A polynomial's coefficient of an exact input that passed even what a decimal remembers is
    // a double past 2^53, which is no longer the coefficient, and their sum drifts far from the
    // value: the power or product of wide sums multiplied out to such terms is refused rather
    // than given false.
    if (kind != Illegal && exactInput && hasVariables(true) && holdsWideDoubleTerm(*this))
        clear();
}

bool exprrules::holdsDecimal(const MExpression& e)
{
    if (e.kind == MExpression::Leaf)
        return e.term.coefficient().kind == MNumber::Decimal;
    for (const MExpression* c : e.children) {
        if (holdsDecimal(*c))
            return true;
    }
    return false;
}

bool exprrules::holdsInexactDecimal(const MExpression& e)
{
    if (e.kind == MExpression::Leaf) {
        __int128 n = 0, d = 0;
        const MNumber& c = e.term.coefficient();
        return c.kind == MNumber::Decimal && !c.exactValue(n, d);
    }
    for (const MExpression* c : e.children) {
        if (holdsInexactDecimal(*c))
            return true;
    }
    return false;
}


bool exprrules::holdsUndefinedNumber(const MExpression& e)
{
    if (e.kind == MExpression::Leaf)
        return !e.term.coefficient().isDefined();
    for (const MExpression* c : e.children) {
        if (holdsUndefinedNumber(*c))
            return true;
    }
    return false;
}

void MExpression::applyTransform(int mode, MTransformOptions* options)
{
    const int enteringAngleUnit = angleUnit;
    switch (mode) {
    case 630:
    case 631:
        arrangeProductFactors(mode == 631);
        return;
    case 632:
        if (kind == Quotient && childCount() == 2)
            childAt(0)->arrangeProductFactors(false);
        return;
    case 660:
        if (foldNegativeFactors())
            flattenSumsAndProducts();
        return;
    default:
        break;
    }
    if (mode != 605)
        fractionNumbersToQuotients();
    MTransformOptions defaults;
    if (!options)
        options = &defaults;
    switch (mode) {
    case 641:
    case 642:
    case 643:
    case 644:
    case 646:
    case 647:
        // These modes never re-apply the angle unit.
        applyRearrangement(mode, options);
        return;
    case 607:
        options->fractionalExponentsToRoots = 0;
        options->distributePowersOverProducts = 1;
        options->raiseTermsToPowers = 1;
        options->keepQuotientFactors = 1;
        options->exponentMode = 600;
        options->rationalizeDenominators = 1;
        [[fallthrough]];
    case 600:
        simplify(options);
        evaluateDecimalQuotient();
        collectEqualFactors(options);
        break;
    case 671:
    case 672:
        options->rationalizeDenominators = 0;
        options->absOnEvenRoots = 0;
        options->quadraticFactorsWithLinearTerm = 0;
        if (mode == 672)
            options->expandPowersOfSums = 0;
        [[fallthrough]];
    case 601:
        basicTidy();
        factor(options);
        evaluateDecimalQuotient();
        collectEqualFactors(options);
        if (mode == 672)
            applyRearrangement(672, options);
        break;
    case 603:
        simplify(options);
        divideOutQuotient(options);
        evaluateDecimalQuotient();
        collectEqualFactors(options);
        break;
    case 604: {
        const MTransformOptions entry = *options;
        // A form whose exact numbers passed the number's parts holds their decimals, which an
        // exact input must not become while another form keeps it exact.
        const bool exactInput = !holdsDecimal(*this);
        const auto heldExactly = [exactInput](const MExpression& form) {
            return form.isValid() && !(exactInput && holdsDecimal(form));
        };
        MExpression best(*this);
        best.applyTransform(600, options);
        for (int next : { 603, 601 }) {
            *options = entry;
            MExpression candidate(*this);
            candidate.applyTransform(next, options);
            // Equal sizes keep the earlier form: 600 before 603 before 601. A form that could
            // not be held exactly loses to any that could.
            if (!candidate.isValid())
                continue;
            const bool exact = heldExactly(candidate), bestExact = heldExactly(best);
            if (!best.isValid() || (exact && !bestExact)
                || (exact == bestExact && candidate.complexity() < best.complexity()))
                best = candidate;
        }
        moveFrom(best);
        break;
    }
    case 605:
        flattenSumsAndProducts();
        normalizeTerms();
        break;
    case 606:
        flattenSumsAndProducts();
        tidyProducts();
        break;
    case 610:
        basicTidy();
        break;
    case 670:
        // Only the unit of the top node is restored.
        applyRearrangement(670, nullptr);
        angleUnit = enteringAngleUnit;
        return;
    case 700:
        normalizeTerms();
        break;
    case 710:
        dropNeutralElements();
        break;
    default:
        break;
    }
    // A number that overflowed its exact parts is held as undefined; the tree has no value then.
    if (kind != Illegal && holdsUndefinedNumber(*this))
        clear();
    setPrintStyle(enteringAngleUnit, false);
}

// ---------------------------------------------------------------- measures and state

int MExpression::complexity() const
{
    if (kind == Leaf) {
        int n = term.variables().count();
        if (!(term.coefficient() == MNumber::one()))
            ++n;
        return n < 1 ? 1 : n;
    }
    int total = childCount() - 1;
    for (const MExpression* c : children)
        total += c->complexity();
    return total;
}

void MExpression::setNormalFormState(int state, bool markTerms)
{
    normalFormState = state;
    if (markTerms && kind == Leaf)
        term.markNormalized(state == Expanded || state == Factored);
    for (MExpression* c : children)
        c->setNormalFormState(state, markTerms);
}

// ---------------------------------------------------------------- passes of single modes

void MExpression::normalizeTerms()
{
    if (kind == Illegal)
        return;
    for (MExpression* c : children)
        c->normalizeTerms();
    if (kind == Leaf)
        term.normalize(605);
}

void MExpression::tidyProducts()
{
    for (MExpression* c : children)
        c->tidyProducts();
    if (kind != Product)
        return;
    flatten();
    mergeLeafFactors();
    dropUnitFactors();
    collapseSingleChild();
    if (kind != Product || childCount() < 2)
        return;
    moveFirstLeafToFront();
    moveRootsSumsLogsLast();
    moveVectorsLast();
}

namespace {

// Moves the factors that match to the end of the product, keeping their order.
template <typename Match> bool moveToEnd(MExpressionList& list, Match match)
{
    MExpressionList kept;
    MExpressionList moved;
    for (MExpression* c : list) {
        if (match(*c))
            moved.push(c);
        else
            kept.push(c);
    }
    if (moved.isEmpty())
        return false;
    const bool alreadyLast = [&] {
        for (int i = 0; i < moved.size(); ++i) {
            if (list.at(list.size() - moved.size() + i) != moved.at(i))
                return false;
        }
        return true;
    }();
    kept.appendAll(moved);
    list = kept;
    return !alreadyLast;
}

} // namespace

bool MExpression::moveFirstLeafToFront()
{
    if (kind != Product || childCount() < 2)
        return false;
    for (int i = 0; i < childCount(); ++i) {
        if (childAt(i)->kind != Leaf)
            continue;
        if (i == 0)
            return false;
        children.moveToFront(i);
        invalidateLayout();
        return true;
    }
    return false;
}

bool MExpression::moveRootsSumsLogsLast()
{
    if (kind != Product)
        return false;
    bool changed = false;
    for (int k : { int(Root), int(Sum), int(Log) })
        changed = moveToEnd(children, [k](const MExpression& e) { return e.kind == k; }) || changed;
    if (changed)
        invalidateLayout();
    return true;
}

bool MExpression::moveVectorsLast()
{
    if (kind != Product)
        return false;
    const bool changed = moveToEnd(
        children, [](const MExpression& e) { return e.kind == VectorVar || e.kind == Vector2D || e.kind == Vector3D; });
    if (changed)
        invalidateLayout();
    return changed;
}

bool MExpression::groupQuotientFactors()
{
    if (kind != Product)
        return false;
    int last = -1;
    for (int i = 0; i < childCount(); ++i) {
        if (childAt(i)->kind == Quotient)
            last = i;
    }
    if (last < 0 || last < childCount() - 2)
        return true;
    MExpressionList quotients;
    MExpressionList others;
    for (MExpression* c : children) {
        if (c->kind == Quotient)
            quotients.push(c);
        else
            others.push(c);
    }
    quotients.appendAll(others);
    children = quotients;
    invalidateLayout();
    return true;
}

void MExpression::dropNeutralElements()
{
    for (MExpression* c : children)
        c->dropNeutralElements();
    switch (kind) {
    case Sum:
        flatten();
        while (kind == Sum && dropZero()) { }
        collapseSingleChild();
        break;
    case Product: {
        collapseSingleChild();
        if (kind != Product)
            break;
        flatten();
        while (kind == Product && dropUnitFactors()) { }
        if (kind == Product && childCount() == 2) {
            MExpression* a = childAt(0);
            MExpression* b = childAt(1);
            if (a->kind == Leaf && !a->term.hasVariables(false) && b->kind == Leaf
                && b->term.coefficient() == MNumber::one()) {
                a->term *= b->term;
                a->markChanged();
                replaceByChild(0);
                break;
            }
        }
        collapseSingleChild();
        break;
    }
    case Quotient:
        if (childCount() == 2 && isUnitLeaf(*childAt(1)))
            replaceByChild(0);
        break;
    case Power:
        if (childCount() == 2 && isUnitLeaf(*childAt(1)))
            replaceByChild(0);
        break;
    default:
        break;
    }
}
