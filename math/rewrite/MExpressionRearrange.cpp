// Exponent and quotient rearrangement: negative exponents written as fractions or fractions
// written with negative exponents, with equal and opposite bases cancelled between the two
// sides of a quotient. The internal transform modes built from these passes live here too.
#include "math/tree/MExpression.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/tree/MTransformOptions.h"
#include "math/numbers/MVariableFactor.h"
#include "math/numbers/MVariableList.h"

#include <cstdlib>
#include <memory>
#include <vector>

using namespace exprrules;

namespace {

using Owned = std::unique_ptr<MExpression>;
using FactorList = std::vector<Owned>;

// The loop of mode 672 ends when nothing cancels; this cap bounds it regardless.
constexpr int kMaxRearrangeRounds = 64;

// The child count is part of the test, so callers may read childAt(0) and childAt(1) without
// checking again.
bool isPower(const MExpression& e)
{
    return e.kind == MExpression::Power && e.childCount() == 2;
}

bool isQuotient(const MExpression& e)
{
    return e.kind == MExpression::Quotient && e.childCount() == 2;
}

// Builds -b in a temporary and leaves the comparison to isEqual; neither argument is altered.
// Callers that cancel an opposite pair must account for the sign themselves.
bool isOpposite(const MExpression& a, const MExpression& b)
{
    MExpression negated;
    MExpression::makeNegation(b, negated);
    return MExpression::isEqual(a, negated);
}

// Follows first children through sums, products and quotients to a leaf.
bool hasNegativeLead(const MExpression& e)
{
    const MExpression* p = &e;
    // Only the leading leaf decides. An exponent held as -n + 2 counts as negative, while the same
    // exponent held as 2 - n does not. A node without children has no lead and gives false.
    while (p->kind == MExpression::Sum || p->kind == MExpression::Product || p->kind == MExpression::Quotient) {
        if (p->childCount() == 0)
            return false;
        p = p->childAt(0);
    }
    return p->kind == MExpression::Leaf && p->term.coefficient() < MNumber::zero();
}

bool hasNegativeExponentForm(const MExpression& e)
{
    if (!isPower(e))
        return false;
    const MExpression& x = *e.childAt(1);
    // A symbolic exponent counts too: -n is a leaf with coefficient -1, so x^(-n) is treated like
    // x^-2. Exponents of kinds not tested here, such as a power, are reported as not negative and
    // their factor stays where it is.
    if (x.kind == MExpression::Leaf)
        return x.term.coefficient() < MNumber::zero();
    if (x.kind == MExpression::Sum || x.kind == MExpression::Product || x.kind == MExpression::Quotient)
        return hasNegativeLead(x);
    return false;
}

void tidyExponent(MExpression& exponent, int mode)
{
    exponent.markChanged();
    exponent.applyTransform(mode, nullptr);
}

// exponent := exponent - amount, tidied with the mode.
void lowerExponent(MExpression& power, const MExpression& amount, int mode)
{
    // The result may be 0 or 1, as in x^3/x^2 with 3 - 2 = 1. The node stays a power even then;
    // cleanUp unwraps or drops it later.
    power.childAt(1)->subtractInPlace(amount);
    tidyExponent(*power.childAt(1), mode);
    power.markChanged();
}

void negateExponent(MExpression& power, int mode)
{
    power.childAt(1)->appendFactor(MExpression::minusOne());
    tidyExponent(*power.childAt(1), mode);
    power.markChanged();
}

// n is meaningful only when this returns true. The cancelling of opposite bases needs it because
// (-1)^n has a known sign only for a whole n.
bool integerConstant(const MExpression& e, int& n)
{
    return isRealConstantLeaf(e) && e.asInteger(n);
}

// Takes the factors of a side out of the tree: a product gives its children, anything
// else itself.
void takeFactors(MExpression* side, FactorList& out)
{
    // The caller gives up ownership of side. A product is emptied before it is deleted, so that it
    // no longer refers to the factors now owned by out. Only one level is opened: a product nested
    // inside a product arrives as a single factor.
    if (side->kind == MExpression::Product) {
        for (MExpression* c : side->children)
            out.emplace_back(c);
        side->children.clear();
        delete side;
    } else {
        out.emplace_back(side);
    }
}

void cleanUp(FactorList& list)
{
    // Closes the gaps left by cancelled factors and removes neutral ones. Surviving factors keep
    // their order.
    FactorList kept;
    for (Owned& f : list) {
        if (!f)
            continue;
        // Unwrapping comes before the unit test, so a factor 1^1 first becomes 1 and is then
        // dropped as well.
        if (isPower(*f) && isUnitLeaf(*f->childAt(1)))
            f->replaceByChild(0);
        // A power with exponent 0 counts as 1 and disappears, except when its base is the leaf 0:
        // 0^0 has no agreed value and is kept.
        const bool neutralPower = isPower(*f) && isZeroLeaf(*f->childAt(1)) && !isZeroLeaf(*f->childAt(0));
        if (isUnitLeaf(*f) || neutralPower)
            continue;
        kept.push_back(std::move(f));
    }
    list = std::move(kept);
}

void negateFactors(FactorList& list)
{
    // Changes the sign of the whole product exactly once: 3x becomes -3x, while a list that is
    // empty or starts with a compound factor gets a separate -1 in front. The front entry must not
    // be null, so the list has to be cleaned up first.
    if (!list.empty() && list.front()->kind == MExpression::Leaf) {
        list.front()->term.negate();
        list.front()->markChanged();
        return;
    }
    list.insert(list.begin(), std::make_unique<MExpression>(-1));
}

// The product of the factors (1 when there are none, the factor itself when alone).
Owned productOf(FactorList& list)
{
    // The factors are moved out, which leaves null or released entries behind; the list must not
    // be read afterwards.
    if (list.empty())
        return std::make_unique<MExpression>(1);
    if (list.size() == 1)
        return std::move(list.front());
    auto p = std::make_unique<MExpression>(MExpression::Product, nullptr, nullptr);
    for (Owned& f : list)
        p->appendChild(f.release());
    p->markChanged();
    return p;
}

} // namespace

// Splits both sides of a quotient into factor lists, compares each numerator factor with the
// denominator factors, and rebuilds this node from what is left. An empty slot marks a factor that
// is used up. Sign changes from opposite bases are only counted on the way and applied once at the
// end. The result is 1 if a pair cancelled at this node; what happened in the children is not
// included.
int MExpression::cancelQuotientPowers(int mode, int style, MTransformOptions* options)
{
    (void)options;
    for (MExpression* c : children)
        c->cancelQuotientPowers(mode, style, nullptr);
    if (!isQuotient(*this))
        return 0;
    MExpression* top = childAt(0);
    MExpression* bottom = childAt(1);
    // From here the two sides belong to takeFactors and the lists, so this node must be refilled
    // on every path below.
    children.clear();
    FactorList n;
    FactorList d;
    takeFactors(top, n);
    takeFactors(bottom, d);
    int signFlips = 0;
    bool cancelled = false;
    // The size is read afresh each time because a joined power may be appended to n below; it then
    // gets its own turn against the remaining denominator factors.
    for (size_t i = 0; i < n.size(); ++i) {
        for (size_t j = 0; j < d.size() && n[i]; ++j) {
            if (!d[j])
                continue;
            // These refer to the nodes and not to the list slots, so they survive a push_back on
            // n. They are dead once their slot is reset or overwritten.
            MExpression& a = *n[i];
            MExpression& b = *d[j];
            if (isPower(a) && isPower(b)) {
                if (isEqual(*a.childAt(0), *b.childAt(0))) {
                    // The difference stays upstairs even when it is negative: x^2/x^5 becomes
                    // x^-3, and rearrangeNegativeExponents decides later on which side it is
                    // written.
                    lowerExponent(a, *b.childAt(1), mode);
                    d[j].reset();
                    cancelled = true;
                } else if (isOpposite(*a.childAt(0), *b.childAt(0))) {
                    int q = 0;
                    int p = 0;
                    // With b = (-G)^q the quotient is G^(p-q) times (-1)^q, so q must be whole.
                    // For (x-y)^5/(y-x)^3 the exponent becomes 2 and three flips are counted,
                    // giving -(x-y)^2.
                    if (integerConstant(*b.childAt(1), q)) {
                        lowerExponent(a, *b.childAt(1), mode);
                        d[j].reset();
                        signFlips += std::abs(q);
                        cancelled = true;
                    } else if (integerConstant(*a.childAt(1), p)) {
                        lowerExponent(b, *a.childAt(1), mode);
                        n[i].reset();
                        signFlips += std::abs(p);
                        cancelled = true;
                    }
                }
            } else if (isPower(a) && a.childAt(0)->kind == Leaf && b.kind == Leaf) {
                // The leaf below gives up k copies of the base and the power above loses as many:
                // with k = 2, x^n/(3x^2) becomes x^(n-2)/3.
                const int k = b.term.extractPower(a.childAt(0)->term);
                if (k > 0) {
                    b.markChanged();
                    lowerExponent(a, MExpression(k), mode);
                    cancelled = true;
                }
            } else if (a.kind == Leaf && isPower(b) && b.childAt(0)->kind == Leaf) {
                // The mirror case: with k = 2, 3x^2/x^n leaves 3 in the leaf and adds x^(2-n) as a
                // new numerator factor. The exponent of b is read before d[j] is reset, since that
                // destroys b.
                const int k = a.term.extractPower(b.childAt(0)->term);
                if (k > 0) {
                    a.markChanged();
                    auto joined = std::make_unique<MExpression>(b);
                    MExpression count(k);
                    joined->childAt(1)->moveFrom(count);
                    joined->childAt(1)->subtractInPlace(*b.childAt(1));
                    tidyExponent(*joined->childAt(1), mode);
                    joined->markChanged();
                    n.push_back(std::move(joined));
                    d[j].reset();
                    cancelled = true;
                }
            } else if (isPower(b) && !isPower(a)) {
                const bool equal = isEqual(a, *b.childAt(0));
                // When a is -G, one sign is left over, because -G/G^q = -G^(1-q).
                if (equal || isOpposite(a, *b.childAt(0))) {
                    signFlips += equal ? 0 : 1;
                    // G/G^q = G^(1-q), upstairs.
                    MExpression exponent(1);
                    exponent.subtractInPlace(*b.childAt(1));
                    b.childAt(1)->moveFrom(exponent);
                    tidyExponent(*b.childAt(1), mode);
                    b.markChanged();
                    // The rewritten power takes the place of a, which is destroyed here. The inner
                    // loop goes on with this power as n[i], so it can still cancel against later
                    // denominator factors.
                    n[i] = std::move(d[j]);
                    cancelled = true;
                }
            } else if (isPower(a) && !isPower(b)) {
                const bool equal = isEqual(b, *a.childAt(0));
                if (equal || isOpposite(b, *a.childAt(0))) {
                    signFlips += equal ? 0 : 1;
                    lowerExponent(a, one(), mode);
                    d[j].reset();
                    cancelled = true;
                }
            } else if (!isPower(a) && !isPower(b)) {
                const bool equal = isEqual(a, b);
                if (equal || isOpposite(a, b)) {
                    signFlips += equal ? 0 : 1;
                    n[i].reset();
                    d[j].reset();
                    cancelled = true;
                }
            }
        }
    }
    // This must precede negateFactors, which looks at the first entry: that slot is null if the
    // first numerator factor was cancelled.
    cleanUp(n);
    if (signFlips % 2 != 0)
        negateFactors(n);
    cleanUp(d);
    markChanged();
    // An odd number of flips has already put a -1 into n, so this case is a plain 1. For
    // (x+y)/(-x-y) the list n holds -1 and the last branch yields it.
    if (n.empty() && d.empty()) {
        MExpression unit(1);
        moveFrom(unit);
    } else if (!d.empty()) {
        children.push(productOf(n).release());
        children.push(productOf(d).release());
    } else {
        Owned single = productOf(n);
        takeOver(*single);
    }
    if (signFlips % 2 != 0 && isQuotient(*this) && childAt(1)->kind == Leaf)
        tidyQuotientCoefficients();
    return cancelled ? 1 : 0;
}

// Style 1 removes negative exponents by moving powers across the fraction bar; style 2 instead
// lifts powers and variables out of the denominator with negated exponents. Other styles change
// nothing.
void MExpression::rearrangeNegativeExponents(int mode, int style, MTransformOptions* options)
{
    (void)options;
    // A quotient's sides are not visited first. In style 1 a factor x^-2 would otherwise turn into
    // 1/x^2 on its own, a fraction within the fraction, instead of crossing this quotient's bar.
    if (kind != Quotient) {
        for (MExpression* c : children)
            c->rearrangeNegativeExponents(mode, style, nullptr);
    }
    if (style == 1 && kind == Product) {
        Owned denominator;
        for (int i = 0; i < childCount();) {
            MExpression* f = childAt(i);
            if (!hasNegativeExponentForm(*f)) {
                ++i;
                continue;
            }
            children.removeAt(i);
            Owned owned(f);
            negateExponent(*owned, mode);
            if (!denominator)
                denominator = std::move(owned);
            else
                denominator->appendFactor(*owned);
        }
        if (!denominator)
            return;
        markChanged();
        if (childCount() == 0) {
            MExpression q(Quotient, new MExpression(1), denominator.release());
            moveFrom(q);
        } else {
            collapseSingleChild();
            divideInPlace(*denominator);
        }
        markChanged();
        return;
    }
    if (style == 1 && isPower(*this)) {
        if (!hasNegativeExponentForm(*this))
            return;
        negateExponent(*this, mode);
        auto power = std::make_unique<MExpression>();
        // The node itself has to become the quotient, so its power is first moved into a new node
        // that can serve as the denominator.
        power->takeOver(*this);
        MExpression q(Quotient, new MExpression(1), power.release());
        moveFrom(q);
        markChanged();
        return;
    }
    if (!isQuotient(*this))
        return;
    if (style == 1) {
        FactorList top;
        FactorList bottom;
        MExpression* a = childAt(0);
        MExpression* b = childAt(1);
        children.clear();
        takeFactors(a, top);
        takeFactors(b, bottom);
        bool moved = false;
        // For x^-2·y / z^-3, z^-3 goes up as z^3 and x^-2 goes down as x^2, which gives y·z^3 /
        // x^2.
        auto moveNegative = [&](FactorList& from, FactorList& to) {
            FactorList kept;
            for (Owned& f : from) {
                if (hasNegativeExponentForm(*f)) {
                    negateExponent(*f, mode);
                    to.push_back(std::move(f));
                    moved = true;
                } else {
                    kept.push_back(std::move(f));
                }
            }
            from = std::move(kept);
        };
        const size_t topCount = top.size();
        moveNegative(bottom, top);
        // Only the numerator's own factors move down, not those that just came up.
        FactorList original(
            std::make_move_iterator(top.begin()), std::make_move_iterator(top.begin() + long(topCount)));
        FactorList arrived(std::make_move_iterator(top.begin() + long(topCount)), std::make_move_iterator(top.end()));
        moveNegative(original, bottom);
        for (Owned& f : arrived)
            original.push_back(std::move(f));
        top = std::move(original);
        children.push(productOf(top).release());
        // If all denominator factors went up, the quotient has only its numerator left and is
        // replaced by it.
        if (!bottom.empty())
            children.push(productOf(bottom).release());
        else
            replaceByChild(0);
        if (moved)
            markChanged();
        return;
    }
    if (style != 2)
        return;
    // Style 2: every denominator factor moves up with a negated exponent.
    MExpression* numerator = childAt(0);
    // Noted now because multiplying factors into the numerator changes its kind.
    const bool numeratorWasSum = numerator->kind == Sum;
    FactorList bottom;
    MExpression* b = childAt(1);
    children.removeAt(1);
    takeFactors(b, bottom);
    bool moved = false;
    auto multiplyUp = [&](const MExpression& f) {
        // A numerator of 1 is replaced rather than multiplied, so 1/x^2 becomes x^-2 without a
        // leftover factor 1.
        if (isUnitLeaf(*numerator)) {
            MExpression copy(f);
            numerator->moveFrom(copy);
        } else {
            numerator->appendFactor(f);
        }
        moved = true;
    };
    FactorList kept;
    for (Owned& f : bottom) {
        if (isPower(*f)) {
            negateExponent(*f, mode);
            multiplyUp(*f);
            continue;
        }
        // A leaf is taken apart: from 3x^2·y the powers x^-2 and y^-1 go up and 3 stays below. The
        // term is cut down to its number only after the loop has read its variables, and a
        // remaining 1 is dropped.
        if (f->kind == Leaf && f->term.countVariables(false, false) > 0) {
            const MVariableList& vars = f->term.variables();
            for (int k = 0; k < vars.count(); ++k) {
                MExpression power(Power, new MExpression(MTerm(MVariableFactor(vars[k].symbol, 1, nullptr))),
                    new MExpression(-vars[k].exponent));
                power.markChanged();
                multiplyUp(power);
            }
            MTerm numberOnly(f->term.coefficient());
            f->term = numberOnly;
            f->markChanged();
            if (isUnitLeaf(*f))
                continue;
        }
        // Numbers and compound factors that are not powers, such as a bare sum, stay in the
        // denominator.
        kept.push_back(std::move(f));
    }
    if (kept.empty()) {
        replaceByChild(0);
    } else {
        children.push(productOf(kept).release());
    }
    if (moved)
        markChanged();
    // A sum times the powers that came up is written out term by term, each term with
    // its powers joined.
    if (numeratorWasSum) {
        // The node is examined afresh because replaceByChild may have made it the product itself.
        // If nothing came up, the numerator is still a sum and neither branch applies.
        if (kind == Product)
            expandAndArrange(mode);
        else if (isQuotient(*this) && childAt(0)->kind == Product)
            childAt(0)->expandAndArrange(mode);
    }
}

// Modes not listed leave the expression untouched. Modes 641 to 647 write to options, so it must
// not be null there, and the two settings they clear stay cleared for the caller.
void MExpression::applyRearrangement(int mode, MTransformOptions* options)
{
    switch (mode) {
    case 641:
    case 642:
    case 643:
    case 644:
    case 646:
    case 647: {
        options->rationalizeDenominators = 0;
        options->absOnEvenRoots = 0;
        // Read before simplify, which may change the kind of this node.
        const bool wasSum = kind == Sum;
        simplify(options);
        // Modes 644 and 647 split in any case, 641 and 642 only when the input was a sum, 643 and
        // 646 not at all.
        const bool split = mode == 644 || mode == 647 || ((mode == 641 || mode == 642) && wasSum);
        if (split)
            splitQuotientOverSum(mode);
        evaluateDecimalQuotient();
        rewriteRoots(mode, nullptr, 1);
        combinePowersInProducts(mode, nullptr);
        // Cancelling comes before the choice of side: it can leave negative exponents in the
        // numerator, which the next pass then places according to the style.
        cancelQuotientPowers(mode, 1, nullptr);
        const int style = (mode == 642 || mode == 646 || mode == 647) ? 2 : 1;
        rearrangeNegativeExponents(mode, style, nullptr);
        setNormalFormState(NotNormalized, false);
        return;
    }
    case 670:
        rewriteRoots(643, nullptr, 1);
        combinePowersInProducts(643, nullptr);
        cancelQuotientPowers(643, 1, nullptr);
        rearrangeNegativeExponents(643, 1, nullptr);
        setNormalFormState(NotNormalized, false);
        basicTidy();
        foldNegativeFactors();
        pullOutCoefficients(true);
        productToQuotient();
        return;
    case 672:
        rewriteRoots(600, nullptr, 0);
        for (int round = 0; round < kMaxRearrangeRounds; ++round) {
            combinePowersInProducts(600, options);
            // The value is 1 only when this node was itself a quotient and lost a pair. It is
            // tested at the end of the round, so the remaining steps still run after the last
            // cancellation.
            const int changed = cancelQuotientPowers(600, 1, nullptr);
            rearrangeNegativeExponents(600, 1, nullptr);
            fractionalPowersToRoots();
            if (kind == Product) {
                // The kind is checked each time because a merge may turn the product into
                // something else.
                while (kind == Product && mergeQuotientFactors()) { }
                if (kind == Product) {
                    for (int i = 0; i < childCount(); ++i) {
                        // The first quotient factor absorbs all the others: x·y·(2/z) becomes
                        // 2·x·y/z. The rest must be multiplied into q before takeOver replaces
                        // this node's content, and the loop stops there because the node is no
                        // longer the product it was walking.
                        if (!isQuotient(*childAt(i)))
                            continue;
                        Owned q(childAt(i));
                        children.removeAt(i);
                        collapseSingleChild();
                        q->childAt(0)->appendFactor(*this);
                        q->markChanged();
                        takeOver(*q);
                        break;
                    }
                }
                basicTidy();
            }
            if (!changed)
                break;
        }
        return;
    default:
        return;
    }
}
