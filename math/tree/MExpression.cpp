/*
 * Creates, copies, moves, rebuilds, compares and restyles the nodes of an expression tree. A node
 * owns its children through plain pointers and deletes them in its destructor, so restructuring
 * relinks the pointers and empties the list they came from. The builders copy their operands and
 * then overwrite an output node, while the in-place forms move the old node down to become an
 * operand. A normal form state travels with each node, and isEqual reads it to decide whether to
 * simplify copies before it compares by kind.
 */
#include "math/tree/MExpression.h"

#include "core/model/CString.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/NumericUtils.h"
#include "math/objects/MEvaluation.h"
#include "math/objects/MExpVector.h"
#include "math/tree/MExpressionKinds.h"
#include "math/objects/MIntegral.h"
#include "math/objects/MMatrix.h"
#include "math/objects/MSummation.h"
#include "math/numbers/MVariableFactor.h"
#include "math/objects/MVectorVar.h"
#include "math/rewrite/RewriteBudget.h"

#include <QtCore/QDebug>
#include <cmath>
#include <memory>
#include <vector>

// ---------------------------------------------------------------- construction

MExpression::MExpression()
    : term(0)
{
}

MExpression::MExpression(int value)
    : term(value)
{
}

// An infinite or NaN value gives an Illegal node in place of a number leaf, and isIdentical then
// finds it unequal even to itself.
MExpression::MExpression(double value)
{
    if (!std::isfinite(value)) {
        kind = Illegal;
        normalFormState = NotNormalized;
        return;
    }
    term = MTerm(MNumber(value));
}

MExpression::MExpression(const char* text)
{
    buildFromText(text ? std::string(text) : std::string());
}

MExpression::MExpression(const CString& text)
{
    // The stated length is used, so a zero character inside the text does not end it, as it does
    // in the const char* form.
    buildFromText(std::string(text.data() ? text.data() : "", size_t(text.GetLength())));
}

MExpression::MExpression(const MTerm& value)
    : term(value)
{
    normalFormState = NotNormalized;
}

MExpression::MExpression(const MNumber& number)
    : term(number)
{
    normalFormState = NotNormalized;
}

namespace {

// Per thread, as the rewrites run on workers.
thread_local long t_nodesCopied = 0;

} // namespace

long MExpression::nodesCopied()
{
    return t_nodesCopied;
}

// Copies the whole subtree and counts each node, so copying x + 1 adds 3 to the counter. Layout
// and embedded objects are copied by their own helpers, as a side part is owned by one node alone.
MExpression::MExpression(const MExpression& other)
    : MPrintable(other)
    , term(other.term)
    , kind(other.kind)
{
    ++t_nodesCopied;
    copyLayoutFrom(other);
    copyStylesFrom(other);
    normalFormState = other.normalFormState;
    copyEmbeddedFrom(other);
    children.reserve(other.childCount());
    for (MExpression* c : other.children)
        children.push(new MExpression(*c));
}

// other keeps its kind but gives up its children and side part, so it should only be destroyed or
// refilled, as wrapInPlace does. Its list is cleared in case the move left pointers in it, which
// both nodes would then delete.
MExpression::MExpression(MExpression&& other) noexcept
    : MPrintable(other)
    , term(std::move(other.term))
    , children(std::move(other.children))
    , kind(other.kind)
    , m_side(std::move(other.m_side))
{
    copyStylesFrom(other);
    normalFormState = other.normalFormState;
    other.children.clear();
}

// Takes ownership of the operands, which must come from new; a null one is skipped, which gives
// nodes with one child or none.
MExpression::MExpression(int nodeKind, MExpression* first, MExpression* second)
    : kind(nodeKind)
{
    normalFormState = NotNormalized;
    if (first)
        children.push(first);
    if (second)
        children.push(second);
}

MExpression& MExpression::operator=(const MExpression& other)
{
    if (this != &other)
        copyFrom(*this, other);
    return *this;
}

MExpression::~MExpression()
{
    deleteChildren();
}

void MExpression::deleteChildren()
{
    for (int i = children.size() - 1; i >= 0; --i)
        delete children.at(i);
    children.clear();
}

void MExpression::setDefaultStyles()
{
    quotientStyle = QuotientStacked;
    productSignStyle = ProductDot;
    negativeStyle = NegativePlain;
    imaginaryStyle = ImaginaryPlain;
    angleUnit = Degrees;
}

void MExpression::copyStylesFrom(const MExpression& other)
{
    quotientStyle = other.quotientStyle;
    productSignStyle = other.productSignStyle;
    negativeStyle = other.negativeStyle;
    imaginaryStyle = other.imaginaryStyle;
    angleUnit = other.angleUnit;
}

// ---------------------------------------------------------------- shared constants

namespace {

MExpression makeConstant(const MTerm& t, int state)
{
    MExpression e(t);
    e.normalFormState = state;
    return e;
}

} // namespace

// Built on the first call and shared from then on. A tree deletes its children, so a constant must
// be copied into it, as the builders do, and not linked in.
const MExpression& MExpression::zero()
{
    static const MExpression c(0);
    return c;
}
const MExpression& MExpression::one()
{
    static const MExpression c(1);
    return c;
}
const MExpression& MExpression::two()
{
    static const MExpression c(2);
    return c;
}
const MExpression& MExpression::three()
{
    static const MExpression c(3);
    return c;
}
const MExpression& MExpression::four()
{
    static const MExpression c(4);
    return c;
}
const MExpression& MExpression::ten()
{
    static const MExpression c(10);
    return c;
}
const MExpression& MExpression::minusOne()
{
    static const MExpression c(-1);
    return c;
}
const MExpression& MExpression::eulerE()
{
    static const MExpression c = makeConstant(MTerm('e', 1), NotNormalized);
    return c;
}
const MExpression& MExpression::imaginaryUnit()
{
    static const MExpression c = makeConstant(MTerm(MNumber(1, 1)), NotNormalized);
    return c;
}

// ---------------------------------------------------------------- restructuring

// Restructuring often hands a node one of its own descendants: the old children are
// deleted only after the other node's content has been taken, so that never reads freed
// memory. A descendant left behind as an empty shell goes with the old subtree.
void MExpression::moveFrom(MExpression& other)
{
    if (&other == this)
        return;
    MExpressionList old(std::move(children));
    children.clear();
    kind = other.kind;
    normalFormState = other.normalFormState;
    copyLayoutFrom(other);
    copyStylesFrom(other);
    children = std::move(other.children);
    other.children.clear();
    if (kind == Leaf)
        term = other.term;
    // The other node may be a descendant of an old embedded object's cells: that object
    // goes only after everything has been taken.
    std::unique_ptr<MExpression> oldEmbedded;
    // Entered when either node owns an object, so that the old one also goes when the new content
    // has none.
    if (ownsEmbedded() || other.ownsEmbedded()) {
        oldEmbedded = std::make_unique<MExpression>();
        oldEmbedded->takeEmbeddedFrom(*this);
        takeEmbeddedFrom(other);
    }
    old.deleteAll();
}

MExpression& MExpression::copyFrom(MExpression& destination, const MExpression& source)
{
    if (&destination == &source)
        return destination;
    // source may lie inside destination, so it is copied to a separate node before destination
    // lets go of its old subtree.
    MExpression copy;
    copy.clear();
    source.copyTo(copy);
    destination.moveFrom(copy);
    return destination;
}

// Takes the content of other and leaves it without children. other may be a descendant: the old
// children are deleted last, and other with them, so a caller must not use it afterwards. An other
// outside the tree stays the caller's to delete.
void MExpression::takeOver(MExpression& other)
{
    if (&other == this)
        return;
    MExpressionList old(std::move(children));
    children.clear();
    kind = other.kind;
    if (kind == Leaf)
        term = other.term;
    normalFormState = other.normalFormState;
    copyLayoutFrom(other);
    copyStylesFrom(other);
    children.appendAll(other.children);
    other.children.clear();
    std::unique_ptr<MExpression> oldEmbedded;
    if (exprkind::isEmbedded(kind)) {
        oldEmbedded = std::make_unique<MExpression>();
        oldEmbedded->takeEmbeddedFrom(*this);
        takeEmbeddedFrom(other);
    }
    old.deleteAll();
}

void MExpression::replaceByChild(int index)
{
    MExpression* c = children.at(index);
    if (!c)
        return;
    // The child leaves the list first, or takeOver would delete it with its siblings and owned
    // would delete it again. Replacing x + y by child 1 leaves y and frees x.
    children.removeAt(index);
    std::unique_ptr<MExpression> owned(c);
    takeOver(*owned);
}

// Leaves an Illegal node, not zero; isIdentical rejects it until it is refilled.
bool MExpression::clear()
{
    deleteChildren();
    kind = Illegal;
    markChanged();
    return true;
}

void MExpression::copyTo(MExpression& target) const
{
    target.kind = kind;
    if (kind == Leaf)
        target.term = term;
    target.normalFormState = normalFormState;
    target.copyLayoutFrom(*this);
    target.copyStylesFrom(*this);
    if (exprkind::isEmbedded(kind))
        target.copyEmbeddedFrom(*this);
    // Children are added after those target already has, so copyFrom clears its node beforehand.
    target.children.reserve(target.childCount() + childCount());
    for (MExpression* c : children)
        target.children.push(new MExpression(*c));
}

// ---------------------------------------------------------------- builders

MExpression& MExpression::makeBinary(int nodeKind, const MExpression& a, MExpression& out, const MExpression& b)
{
    // Both operands are copied before out loses its children, as a or b may be out or a part of
    // it: passing the same node x as a and out, with 1 as b, turns it into x + 1.
    auto first = std::make_unique<MExpression>(a);
    auto second = std::make_unique<MExpression>(b);
    out.deleteChildren();
    out.kind = nodeKind;
    out.setDefaultStyles();
    out.markChanged();
    out.children.push(first.release());
    out.children.push(second.release());
    return out;
}

MExpression& MExpression::makeSum(const MExpression& a, MExpression& out, const MExpression& b)
{
    return makeBinary(Sum, a, out, b);
}

MExpression& MExpression::makeProduct(const MExpression& a, MExpression& out, const MExpression& b)
{
    return makeBinary(Product, a, out, b);
}

MExpression& MExpression::makeQuotient(const MExpression& a, MExpression& out, const MExpression& b)
{
    return makeBinary(Quotient, a, out, b);
}

MExpression& MExpression::makePower(const MExpression& a, MExpression& out, const MExpression& b)
{
    return makeBinary(Power, a, out, b);
}

// The factor -1 comes first, and an existing sign is not folded: negating -3 gives (-1)·(-3) until
// something simplifies it.
MExpression& MExpression::makeNegation(const MExpression& a, MExpression& out)
{
    return makeBinary(Product, minusOne(), out, a);
}

MExpression& MExpression::difference(MExpression& out, const MExpression& b) const
{
    MExpression negated;
    makeNegation(b, negated);
    return makeSum(*this, out, negated);
}

MExpression& MExpression::makeFunction(MExpression& out, int nodeKind, const MExpression& a)
{
    auto argument = std::make_unique<MExpression>(a);
    out.deleteChildren();
    out.kind = nodeKind;
    out.setDefaultStyles();
    out.markChanged();
    out.children.push(argument.release());
    return out;
}

MExpression& MExpression::makeAbs(MExpression& out, const MExpression& a)
{
    return makeFunction(out, Abs, a);
}

MExpression& MExpression::makeArcsin(MExpression& out, const MExpression& a)
{
    return makeFunction(out, Asin, a);
}

MExpression& MExpression::makeCos(MExpression& out, const MExpression& a)
{
    return makeFunction(out, Cos, a);
}

namespace {

// Rebuilds out as a node of the kind with copies of the given parts, nulls skipped.
MExpression& makeNode(MExpression& out, int kind, std::initializer_list<const MExpression*> parts)
{
    // The parts may belong to out, so they are copied before moveFrom replaces its content. The
    // unique_ptrs hold the copies until each is handed to appendChild.
    std::vector<std::unique_ptr<MExpression>> copies;
    for (const MExpression* p : parts) {
        if (p)
            copies.push_back(std::make_unique<MExpression>(*p));
    }
    MExpression fresh(kind, nullptr, nullptr);
    out.moveFrom(fresh);
    for (auto& c : copies)
        out.appendChild(c.release());
    return out;
}

} // namespace

MExpression& MExpression::makeCompose(MExpression& out, const MExpression& f, const MExpression& g)
{
    return makeNode(out, Compose, { &f, &g });
}

MExpression& MExpression::makeLagrangeDerivative(
    MExpression& out, const MExpression& function, const MExpression& variable, const MExpression& order)
{
    // A variable equal to 0 stands for none and is left out: the second derivative of f then has
    // just the children 2 and f. isEqual allows for the missing child.
    const bool noVariable = isEqual(variable, zero());
    return makeNode(out, Lagrange, { &order, &function, noVariable ? nullptr : &variable });
}

MExpression& MExpression::makeLagrangeDerivativeOfOrder(
    MExpression& out, const MExpression& function, const MExpression& variable, int order)
{
    return makeLagrangeDerivative(out, function, variable, MExpression(order));
}

MExpression& MExpression::makeLeibnizDerivative(
    MExpression& out, const MExpression& function, const MExpression& variable, const MExpression& order)
{
    return makeNode(out, Leibniz, { &order, &function, &variable });
}

MExpression& MExpression::makeLeibnizDerivativeOfOrder(
    MExpression& out, const MExpression& function, const MExpression& variable, int order)
{
    return makeLeibnizDerivative(out, function, variable, MExpression(order));
}

namespace {

// The node becomes the binary node of its old self and the given right operand, as the
// builders make it. Its old self moves down rather than being copied: a loop that
// accumulates into one expression (an exponent summed factor by factor, a quotient built
// term by term) then costs what it adds, where a copy cost the whole result so far at every
// step.
void wrapInPlace(MExpression& node, int nodeKind, std::unique_ptr<MExpression> right)
{
    // The move leaves node an empty shell with its old kind, and takeOver below fills it again
    // with the two operands.
    auto left = std::make_unique<MExpression>(std::move(node));
    // A copy would have left the node's term as it was.
    node.term = left->term;
    // A new node has the default styles and is marked changed, as the builders' is.
    MExpression result(nodeKind, left.release(), right.release());
    result.markChanged();
    node.takeOver(result);
}

} // namespace

void MExpression::addInPlace(const MExpression& b)
{
    // b is copied before the node moves: it may be a part of the node.
    wrapInPlace(*this, Sum, std::make_unique<MExpression>(b));
}

// b is negated into a separate node before the left side moves, so b may be this node: x minus
// itself gives x + (-1)·x.
void MExpression::subtractInPlace(const MExpression& b)
{
    auto negated = std::make_unique<MExpression>();
    makeNegation(b, *negated);
    wrapInPlace(*this, Sum, std::move(negated));
}

void MExpression::divideInPlace(const MExpression& b)
{
    wrapInPlace(*this, Quotient, std::make_unique<MExpression>(b));
}

// A product grows by one factor, so 2·pi with n appended is one node with three children; a node
// of another kind first moves down to become the first factor. b is copied before that, so it may
// be this node.
void MExpression::appendFactor(const MExpression& b)
{
    auto factor = std::make_unique<MExpression>(b);
    if (kind != Product) {
        auto first = std::make_unique<MExpression>();
        first->takeOver(*this);
        kind = Product;
        children.push(first.release());
    }
    children.push(factor.release());
    markChanged();
}

// ---------------------------------------------------------------- equality

bool MExpression::isIdentical(const MExpression& a, const MExpression& b)
{
    // Illegal nodes match nothing, themselves included. Beyond that, order counts and nothing is
    // simplified: x + 1 and 1 + x differ here but not in isEqual.
    if (a.kind != b.kind || a.kind == Illegal)
        return false;
    if (a.kind == Leaf)
        return a.term == b.term;
    if (a.kind == Integral)
        return a.integral() && b.integral() && a.integral()->isIdentical(*b.integral());
    if (exprkind::isEmbedded(a.kind))
        return a.embeddedEqual(b);
    if (a.childCount() != b.childCount())
        return false;
    for (int i = 0; i < a.childCount(); ++i) {
        if (!isIdentical(*a.childAt(i), *b.childAt(i)))
            return false;
    }
    return true;
}

// Children are paired by position, but each pair is compared by isEqual, so 1 + x matches x + 1
// inside an argument.
bool MExpression::childrenEqual(const MExpression& other) const
{
    if (childCount() != other.childCount())
        return false;
    for (int i = 0; i < childCount(); ++i) {
        if (!isEqual(*childAt(i), *other.childAt(i)))
            return false;
    }
    return true;
}

// A fourth child of -1 or 1 gives the side; three children, or a fourth with another value, mean
// two-sided.
bool MExpression::isTwoSidedLimit() const
{
    if (kind != Limit)
        return false;
    if (childCount() == 3)
        return true;
    return childCount() == 4 && !childAt(3)->isLeafEqualTo(-1) && !childAt(3)->isLeafEqualTo(1);
}

namespace {

bool limitSideIs(const MExpression& e, int side)
{
    return e.kind == MExpression::Limit && e.childCount() == 4 && e.childAt(3)->isLeafEqualTo(side);
}

} // namespace

// Goes from cheap tests to costly ones: leaf terms, identical structure, embedded objects, numeric
// powers, then simplified copies of both sides, and last a comparison by kind. The arguments are
// not changed. False can also mean that equality was not established, as when a numeric power has
// no value.
bool MExpression::isEqual(const MExpression& first, const MExpression& second)
{
    // Both sides may be simplified, the parts of a pair compared again: one budget for all.
    const RewriteBudget budget = RewriteBudget::forOperation(first, &second);
    const MExpression* a = &first;
    const MExpression* b = &second;
    // Normalised copies live here while the comparison continues on them.
    std::unique_ptr<MExpression> normalA, normalB;
    for (;;) {
        if (a->kind == Leaf && b->kind == Leaf)
            return a->term == b->term;
        if (isIdentical(*a, *b))
            return true;
        if (exprkind::isEmbedded(a->kind) && a->kind == b->kind
            && a->normalFormState == Expanded && b->normalFormState == Expanded)
            return a->embeddedEqual(*b);
        // Powers without variables are settled by value before any simplifying: 2^(1/2) and
        // 4^(1/4) both come to 1.41421 and are equal although their children differ.
        if (a->kind == Power && b->kind == Power && a->countVariables(true, true) == 0
            && b->countVariables(true, true) == 0) {
            double va = 0, vb = 0;
            if (!a->evaluate(va, 0, 0) || !b->evaluate(vb, 0, 0))
                return false;
            return nearlyEqual(va, vb, 4);
        }
        // Normalised once: a simplify refused by the rewrite budget (or one that cannot
        // reach the normal form) leaves the state as it was, and comparing again would
        // copy and simplify for ever.
        if (!normalA && (a->normalFormState != Expanded || b->normalFormState != Expanded)) {
            // Both sides are copied even when one is already expanded, and the loop starts over,
            // so a sum that simplifies to a number is met by the leaf test.
            auto na = std::make_unique<MExpression>(*a);
            auto nb = std::make_unique<MExpression>(*b);
            na->simplify(nullptr);
            nb->simplify(nullptr);
            normalA = std::move(na);
            normalB = std::move(nb);
            a = normalA.get();
            b = normalB.get();
            continue;
        }
        // This comes before the child count test, as one side may lack the variable: f' without a
        // variable equals f' with respect to x when order and function agree.
        if (a->kind == Lagrange && b->kind == Lagrange) {
            if (!isEqual(*a->childAt(0), *b->childAt(0)) || !isEqual(*a->childAt(1), *b->childAt(1)))
                return false;
            if (a->childCount() == 3 && b->childCount() == 3)
                return isEqual(*a->childAt(2), *b->childAt(2));
            return true;
        }
        if (a->childCount() != b->childCount() || a->kind != b->kind || a->kind == Illegal)
            return false;
        switch (a->kind) {
        case Sum:
        case Product: {
            // Order does not matter, but a match leaves the pool, so repeats count: x + x + y
            // against x + y + y uses up the only x on the first term and fails on the second.
            std::vector<const MExpression*> pool(b->children.begin(), b->children.end());
            for (const MExpression* c : a->children) {
                auto it = pool.begin();
                while (it != pool.end() && !isEqual(*c, **it))
                    ++it;
                if (it == pool.end())
                    return false;
                pool.erase(it);
            }
            return true;
        }
        case Quotient:
        case Power:
        case Root:
        case Log:
            return isEqual(*a->childAt(0), *b->childAt(0)) && isEqual(*a->childAt(1), *b->childAt(1));
        case Abs:
            return isEqual(*a->childAt(0), *b->childAt(0));
        case Limit: {
            if (limitSideIs(*a, -1)) {
                if (!limitSideIs(*b, -1))
                    return false;
            } else if (limitSideIs(*a, 1)) {
                if (!limitSideIs(*b, 1))
                    return false;
            } else if (!a->isTwoSidedLimit() || !b->isTwoSidedLimit()) {
                return false;
            }
            if (a->childCount() < 3 || !isEqual(*a->childAt(0), *b->childAt(0))
                || !isEqual(*a->childAt(1), *b->childAt(1)))
                return false;
            return isEqual(*a->childAt(2), *b->childAt(2));
        }
        case Comb: {
            if (!isEqual(*a->childAt(0), *b->childAt(0)))
                return false;
            if (isEqual(*a->childAt(1), *b->childAt(1)))
                return true;
            // C(n, k) equals C(n, n - k). For C(5, 2) and C(5, 3) the complement is 5 - 3, which
            // the nested isEqual simplifies to 2.
            MExpression complement;
            b->childAt(0)->difference(complement, *b->childAt(1));
            return isEqual(*a->childAt(1), complement);
        }
        default:
            if (exprkind::comparesChildByChild(a->kind))
                return a->childrenEqual(*b);
            return false;
        }
    }
}

// ---------------------------------------------------------------- styles, state

void MExpression::setPrintStyle(int code, bool nodeOnly)
{
    // The number range of the code selects which style it sets. An unknown code returns before the
    // layout is dropped and before the children are visited.
    if (code >= 101 && code <= 103)
        quotientStyle = code;
    else if (code >= 201 && code <= 203)
        productSignStyle = code;
    else if (code == 301 || code == 302)
        negativeStyle = code;
    else if (code == 401 || code == 402)
        imaginaryStyle = code;
    else if (code == 90 || code == 91)
        angleUnit = code;
    else
        return;
    invalidateLayout();
    if (!nodeOnly) {
        for (MExpression* c : children)
            c->setPrintStyle(code, false);
        embeddedSetPrintStyle(code);
    }
}

void MExpression::setTreePrintStyle(int code)
{
    setPrintStyle(code, false);
}

void MExpression::setNormalFormState(int state)
{
    normalFormState = state;
    if (state == NotNormalized)
        invalidateLayout();
}

MExpression::SidePart& MExpression::sidePart()
{
    if (!m_side)
        m_side = std::make_unique<SidePart>();
    return *m_side;
}

void MExpression::setLayoutBox(const MLayoutBox& box)
{
    SidePart& side = sidePart();
    side.layoutBox = box;
    side.layoutValid = true;
}

// An invalid box in other also clears this node's own, which belonged to the content being
// replaced.
void MExpression::copyLayoutFrom(const MExpression& other)
{
    if (other.layoutValid())
        setLayoutBox(other.m_side->layoutBox);
    else
        invalidateLayout();
}

void MExpression::clearLayoutCache()
{
    invalidateLayout();
    embeddedClearLayoutCache();
    for (MExpression* c : children)
        c->clearLayoutCache();
}

// Children are flattened first, so a nested sum is already one level deep when it is merged: a +
// (b + (c + d)) becomes a + (b + c + d), then a + b + c + d.
void MExpression::flattenSumsAndProducts()
{
    for (MExpression* c : children)
        c->flattenSumsAndProducts();
    if (kind != Sum && kind != Product)
        return;
    bool merged = false;
    for (int i = 0; i < childCount();) {
        MExpression* c = childAt(i);
        if (c->kind != kind) {
            ++i;
            continue;
        }
        // The nested node's children move up in its place, in order.
        std::unique_ptr<MExpression> owned(c);
        MExpressionList rebuilt;
        rebuilt.reserve(childCount() + owned->childCount());
        for (int j = 0; j < i; ++j)
            rebuilt.push(childAt(j));
        for (MExpression* g : owned->children)
            rebuilt.push(g);
        for (int j = i + 1; j < childCount(); ++j)
            rebuilt.push(childAt(j));
        // Skips the children just moved up: they are already flat, and none has this kind.
        i += owned->childCount();
        // Emptied before owned is destroyed, or the children now in rebuilt would be deleted with
        // it.
        owned->children.clear();
        children = std::move(rebuilt);
        merged = true;
    }
    if (merged)
        markChanged();
    if (childCount() == 1)
        replaceByChild(0);
}

// ---------------------------------------------------------------- debug output

QDebug operator<<(QDebug debug, const MExpression& expression)
{
    CString text;
    expression.toInputText(text);
    // Restores the caller's quoting when it goes out of scope, as noquote changes the stream
    // itself.
    QDebugStateSaver saver(debug);
    debug.noquote() << text.data();
    return debug;
}
