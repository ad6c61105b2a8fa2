/*
 * Reads a piecewise function from bracket text, evaluates it, plots it and writes it out as a
 * figure, LaTeX, AsciiMath or bracket text again. parse fills two parallel lists, and evaluation,
 * plotting and writing pair entry i of one with entry i of the other. Plotting runs in two stages:
 * the pieces draw their curves and put their end points into sets of open and closed points, and
 * then the sets of all pieces are compared before any dot is drawn.
 */
#include "graphs/MPiecewiseFunction.h"

#include "core/model/CString.h"
#include "core/drawing/MPoint.h"
#include "core/util/TextPredicates.h"
#include "core/util/TextUtils.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "figures/MShape.h"
#include "graphs/MCompoundInequality.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathSet.h"
#include "graphs/MMathList.h"
#include "graphs/MTable.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MMathObject.h"
#include "math/objects/MOrderedPair.h"
#include "math/objects/MSolutionSet.h"
#include "math/tree/MValueInterval.h"
#include "math/printing/MathText.h"

#include <algorithm>
#include <cmath>

namespace {

// The width the condition texts are read at, six inches.
constexpr int kConditionWidth = 8640;

// A condition may itself hold a piecewise function, and reading one reads its conditions:
// the nesting is capped so that text from a file cannot exhaust the stack.
constexpr int kMaxNesting = 16;
thread_local int t_nesting = 0;

// Raises the depth for as long as it lives, so every return from parse lowers it again. It is made
// after the depth check: the sixteenth nested call still runs and the seventeenth fails.
struct NestingGuard
{
    NestingGuard() { ++t_nesting; }
    ~NestingGuard() { --t_nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

// The condition group (after the keyword "if") and the expression group of the next piece,
// searched from the index. When no group stands before "if", the expression follows the
// condition.
bool findPiece(const CString& text, int from, int& condStart, int& condEnd, int& exprStart, int& exprEnd)
{
    if (!findBracketGroup(text, CString("if"), condStart, condEnd, from))
        return false;
    if (!findAnyBracketGroup(text, exprStart, exprEnd, from))
        return false;
    // The first group is the expression in [x] if [x<1], but the condition itself in if [x<1] [x].
    // In the second case the search restarts at the condition, steps over it and finds the group
    // behind.
    if (exprStart == condStart)
        return findAnyBracketGroup(text, exprStart, exprEnd, condStart);
    return true;
}

// Whether the one-item condition holds at the value; other conditions never hold.
bool conditionHolds(const MMathList& condition, const MExpression& value, const MExpression& variable)
{
    if (condition.count() != 1)
        return false;
    const MMathObject* item = condition.itemAt(0);
    // The two holdsAt methods take their arguments in opposite order: value first for an
    // inequality, variable first for a compound one.
    if (const MInequality* inequality = item->inequality())
        return inequality->holdsAt(value, variable);
    if (const MCompoundInequality* compound = item->compoundInequality())
        return compound->holdsAt(variable, value);
    if (item->type() == MMathObject::Equation) {
        const MEquation* equation = item->equation();
        return MExpression::isEqual(equation->left, variable) && MExpression::isEqual(equation->right, value);
    }
    return false;
}

} // namespace

MPiecewiseFunction::MPiecewiseFunction() = default;

MPiecewiseFunction::~MPiecewiseFunction()
{
    clear();
}

void MPiecewiseFunction::clear()
{
    m_pieces.clear();
    m_conditions.clear();
}

bool MPiecewiseFunction::parse(const CString& source)
{
    // Clearing first means that a failed read leaves an empty function, not the previous pieces.
    clear();
    if (t_nesting >= kMaxNesting)
        return false;
    const NestingGuard guard;

    CString text(source);
    text.Trim(' ');
    if (text.GetLength() >= 2 && text.GetAt(0) == '[' && text.GetAt(text.GetLength() - 1) == ']')
        text = text.Mid(1, text.GetLength() - 2);
    text.Trim(' ');
    while (text.Replace("  ", " ") > 0) { }
    // "piecewise function" begins with "piecewise", so one test covers both prefixes.
    if (!startsWith(text, CString("piecewise"), false))
        return false;

    int condStart = 0, condEnd = 0, exprStart = 0, exprEnd = 0;
    if (!findPiece(text, 0, condStart, condEnd, exprStart, exprEnd))
        return false;
    for (;;) {
        auto condition = std::make_unique<MMathList>();
        // The group positions are inclusive. The condition keeps its brackets and the expression
        // drops them: for a group from 10 to 14 the condition text has 5 characters, the
        // expression text 3.
        condition->setText(text.Mid(condStart, condEnd - condStart + 1), kConditionWidth, nullptr);
        auto piece = std::make_unique<MExpression>(text.Mid(exprStart + 1, exprEnd - exprStart - 1).data());
        piece->transform(605, nullptr);
        m_pieces.push_back(std::move(piece));
        m_conditions.push_back(std::move(condition));

        // The search steps over a group that begins where it starts, so pieces need a
        // separator between them.
        const int from = std::max(condEnd, exprEnd) + 1;
        if (!findPiece(text, from, condStart, condEnd, exprStart, exprEnd))
            break;
    }
    return !m_pieces.empty();
}

void MPiecewiseFunction::setPrintStyleAll(int style)
{
    for (auto& piece : m_pieces)
        piece->setTreePrintStyle(style);
}

bool MPiecewiseFunction::valueAt(const MExpression& value, const MExpression& variable, MExpression& out) const
{
    const char symbol = variable.singleVariable();
    if (!symbol)
        return false;
    // The first match wins: where x < 2 and x < 5 both hold, the piece that was read first gives
    // the value.
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        if (!conditionHolds(*m_conditions[i], value, variable))
            continue;
        out = *m_pieces[i];
        out.substitute(symbol, value);
        out.transform(600, nullptr);
        return true;
    }
    return false;
}

bool MPiecewiseFunction::isContinuousAt(const MExpression& value, const MExpression& variable) const
{
    // The function is sampled 0.01 to each side. With x below 1 and x + 1 from 1 on, the value at
    // 1 is 2 and the left sample 0.99, a difference of 1.01, so the answer is false.
    const MExpression step(0.01);
    MExpression left, right;
    value.difference(left, step);
    MExpression::makeSum(value, right, step);

    MExpression at, atLeft, atRight;
    if (!valueAt(value, variable, at) || !valueAt(left, variable, atLeft) || !valueAt(right, variable, atRight))
        return false;
    double v = 0, vLeft = 0, vRight = 0;
    if (!at.evaluate(v, 0, 0) || !atLeft.evaluate(vLeft, 0, 0) || !atRight.evaluate(vRight, 0, 0))
        return false;
    return std::fabs(vLeft - v) <= 0.1 && std::fabs(vRight - v) <= 0.1;
}

void MPiecewiseFunction::toMathList(MMathList& out) const
{
    MTable table;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        MMathList expression;
        expression.append(MMathObject(*m_pieces[i]));
        expression.append(MMathObject(","));
        table.setCell(int(i), 0, expression);
        table.setCell(int(i), 1, *m_conditions[i]);
    }
    // Puts the middle of the table at the height of the math axis, so the rows spread evenly above
    // and below it.
    table.verticalAnchor = MTable::AnchorMathAxis;

    auto* cases = new MVerticalList;
    cases->setDelimiterKind(MVerticalList::BRACE_LEFT);
    cases->addLine(table.toMathList());
    const MMathObject casesItem(cases);

    auto shape = std::make_unique<MShape>();
    shape->addElement(new MLabel(casesItem, MPoint(0, 0), MLabel::AnchorLeft | MLabel::AnchorBaseline, CString()));
    shape->verticalAlignment = 3;
    CString description;
    toDescriptionText(description);
    shape->setManualEdit(description);

    out.clear();
    out.appendShape(shape.release());
}

bool MPiecewiseFunction::canWriteText(int notation) const
{
    const int n = (notation == 0 || notation == 2) ? 0 : 1;
    // One empty text among the pieces or conditions is enough to refuse, because toText would join
    // it into an incomplete row. A function without pieces passes.
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        if (m_pieces[i]->text(n).IsEmpty() || m_conditions[i]->text(n).IsEmpty())
            return false;
    }
    return true;
}

void MPiecewiseFunction::toText(CString& out, int notation) const
{
    const int n = notation == 0 ? 0 : 1;
    CString text(n == 0 ? "\\begin{cases}" : "{");
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        const CString expression = m_pieces[i]->text(n);
        const CString condition = m_conditions[i]->text(n);
        if (n == 0) {
            if (i > 0)
                text = joinMathText(n, text, CString("\\\\"));
            text = joinMathText4(n, text, expression, CString(",&"), condition);
        } else {
            if (i > 0)
                text = joinMathText(n, text, CString(","));
            // The comma inside text(,) is printed, while the plain comma after it separates the
            // two cells of the row. The :} written at the end closes the brace without drawing a
            // right-hand one.
            text = joinMathText6(n, text, CString("("), expression, CString("text(,),"), condition, CString(")"));
        }
    }
    out = joinMathText(n, text, CString(n == 0 ? "\\end{cases}" : ":}"));
}

void MPiecewiseFunction::toDescriptionText(CString& out) const
{
    // Emptied before the conditions are checked, so the early return hands back an empty text and
    // not part of a function.
    out = CString();
    for (const auto& condition : m_conditions)
        if (!condition->canEditAsText(1))
            return;
    CString pieces;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        // Writing the description may rewrite the tree, so it works on a copy.
        MExpression piece(*m_pieces[i]);
        CString expression;
        piece.toDescriptionText(expression, true, 0);
        if (i > 0)
            pieces += ", ";
        pieces += expression + " if " + m_conditions[i]->toDescriptionText();
    }
    out = "[piecewise function " + pieces + "]";
}

// ---------------------------------------------------------------- plotting

namespace {

// What pieceValueAt found. For the two kinds other than NoPieceValue the point has been filled in;
// for PieceGap it is where the piece would pass if its gap were closed.
enum PieceValue
{
    NoPieceValue = 0,
    PieceGap = 1,
    PieceHasValue = 2
};

// The value the other coordinate of a dot is given: computed values of two pieces that meet
// must compare equal, so the last bits of rounding are cut off.
double dotCoordinate(double y)
{
    // At 1e6 the product below reaches 1e15, near the limit of about 9e15 up to which a double
    // holds every whole number, so larger values stay as computed. Below that, 0.1 + 0.2, computed
    // as 0.30000000000000004, becomes 0.3.
    if (std::fabs(y) >= 1e6)
        return y;
    return std::round(y * 1e9) / 1e9;
}

// The piece at the value: a removable gap (the point it would have), an ordinary value, or
// nothing.
PieceValue pieceValueAt(const MExpression& piece, const MExpression& value, MOrderedPair& point)
{
    MSolutionSet holes, asymptotes;
    if (!MExpression::findDiscontinuities(piece, holes, asymptotes, nullptr))
        return NoPieceValue;
    double x = 0, y = 0;
    if (!value.evaluate(x, 0, 0) || !std::isfinite(x))
        return NoPieceValue;
    // Gaps are looked for before any plain evaluation. For (x^2-1)/(x-1) at 1, a canonical form of
    // x + 1 gives the point (1, 2).
    if (holes.state() == MSolutionSet::List) {
        for (int i = 0; i < holes.count(); ++i) {
            MExpression hole;
            if (!holes.solutionAt(i, hole) || !MExpression::isEqual(hole, value))
                continue;
            MExpression canonical(piece);
            canonical.transform(600, nullptr);
            if (!canonical.evaluateAt(x, y, 0) || !std::isfinite(y)) {
                // The canonical form may keep the cancelling factor: the point the two sides
                // approach stands in for it.
                double left = 0, right = 0;
                // In the same example the samples are 1.999999 and 2.000001 and their mean is 2.
                // Sides more than 0.001 apart do not approach one point, so nothing is reported.
                if (!piece.evaluateAt(x - 1e-6, left, 0) || !piece.evaluateAt(x + 1e-6, right, 0)
                    || !std::isfinite(left) || !std::isfinite(right) || std::fabs(right - left) > 1e-3)
                    return NoPieceValue;
                y = (left + right) / 2;
            }
            point = MOrderedPair(value, MExpression(dotCoordinate(y)));
            return PieceGap;
        }
    }
    if (!piece.evaluateAt(x, y, 0) || !std::isfinite(y))
        return NoPieceValue;
    point = MOrderedPair(value, MExpression(dotCoordinate(y)));
    return PieceHasValue;
}

// The inequality as variable, relation, value; false when neither side is a single variable.
bool variableOnLeft(MInequality& inequality)
{
    // Works in place, so callers hand in a copy. With the variable on the left, isLess and
    // isGreater describe the variable: 3 > x has to be read as x < 3.
    if (inequality.left.isSingleVariable(false, false))
        return true;
    if (!inequality.right.isSingleVariable(false, false))
        return false;
    inequality.swapSides();
    return true;
}

} // namespace

void MPiecewiseFunction::plot(MGeometryGraph* plane, int color, int swapped) const
{
    if (!plane)
        return;
    MMathSet open, closed;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        const MMathList& condition = *m_conditions[i];
        if (condition.count() != 1)
            continue;
        MMathSet pieceOpen, pieceClosed;
        plotPiece(*plane, *m_pieces[i], *condition.itemAt(0), color, swapped, pieceOpen, pieceClosed);
        open.unionWith(pieceOpen);
        closed.unionWith(pieceClosed);
    }

    // A point both open and closed is where one piece fills another's end. With x for x < 1 and 2
    // - x for x >= 1 both give (1, 1): it leaves the open set, and as the samples beside it are
    // both 0.99 it leaves the closed set as well, so no dot is drawn.
    const MMathSet shared(open, closed);
    open.subtract(shared);
    const MExpression x("x");
    for (int i = 0; i < shared.count(); ++i) {
        const MOrderedPair* point = shared.at(i)->orderedPair();
        // shared holds its own copies, so removing from closed does not shift the indexes of this
        // loop.
        if (point && isContinuousAt(point->x, x))
            closed.remove(*shared.at(i));
    }
    for (int i = 0; i < open.count(); ++i)
        if (const MOrderedPair* point = open.at(i)->orderedPair())
            plane->plotOpenCircleAt(*point, color, swapped);
    for (int i = 0; i < closed.count(); ++i)
        if (const MOrderedPair* point = closed.at(i)->orderedPair())
            if (MPointElement* dot = plane->plotOrderedPair(*point, swapped))
                dot->style.setColor(color, 255);
}

void MPiecewiseFunction::plotPiece(MGeometryGraph& plane, const MExpression& piece, const MMathObject& condition,
    int color, int swapped, MMathSet& open, MMathSet& closed) const
{
    if (const MEquation* equation = condition.equation()) {
        if (!equation->left.isSingleVariable(false, false))
            return;
        MOrderedPair point;
        const PieceValue kind = pieceValueAt(piece, equation->right, point);
        if (kind == PieceGap)
            open.add(MMathObject(point));
        else if (kind == PieceHasValue)
            closed.add(MMathObject(point));
        return;
    }
    if (const MInequality* inequality = condition.inequality()) {
        plotInequalityPiece(plane, piece, *inequality, color, swapped, open, closed);
        return;
    }
    const MCompoundInequality* compound = condition.compoundInequality();
    if (!compound)
        return;
    // The halves of an or-condition may overlap or run opposite ways, so each is drawn as an
    // inequality of its own.
    if (compound->join() == MCompoundInequality::Or) {
        plotInequalityPiece(plane, piece, compound->first(), color, swapped, open, closed);
        plotInequalityPiece(plane, piece, compound->second(), color, swapped, open, closed);
        return;
    }
    if (compound->join() != MCompoundInequality::And)
        return;
    MInequality lower(compound->first());
    MInequality upper(compound->second());
    if (!variableOnLeft(lower) || !variableOnLeft(upper))
        return;
    // Puts the greater-than bound first: x < 5 and x > 1 is swapped, giving 1 as the lower and 5
    // as the upper bound.
    if (!lower.isGreater())
        std::swap(lower, upper);
    double lo = 0, hi = 0;
    // Two bounds facing the same way are refused, and so is an empty span such as x > 5 and x < 1.
    // Writing the comparison as !(lo < hi) also turns away a bound that is not a number.
    if (!lower.isGreater() || !upper.isLess() || !lower.right.evaluate(lo, 0, 0) || !upper.right.evaluate(hi, 0, 0)
        || !(lo < hi))
        return;
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    plane.getWindow(xmin, xmax, ymin, ymax);
    // Bounds -3 and 4 in a window from 0 to 10 give a domain from 0 to 4. The end points below are
    // gathered even when no curve is drawn.
    if (hi >= xmin && lo <= xmax) {
        const MValueInterval domain(std::max(lo, double(xmin)), 1, std::min(hi, double(xmax)), 1);
        plane.plotFunction(piece, color, color, swapped ? 0 : 1, 1, 1, 0, 0.01, &domain);
    }
    for (const MInequality* bound : { &lower, &upper }) {
        MOrderedPair point;
        if (pieceValueAt(piece, bound->right, point) == NoPieceValue)
            continue;
        (bound->isInclusive() ? closed : open).add(MMathObject(point));
    }
}

void MPiecewiseFunction::plotInequalityPiece(MGeometryGraph& plane, const MExpression& piece,
    const MInequality& condition, int color, int swapped, MMathSet& open, MMathSet& closed) const
{
    MInequality inequality(condition);
    if (!variableOnLeft(inequality))
        return;
    const MExpression& a = inequality.right;
    MOrderedPair point;
    // Relation 100 puts no limit on the curve; just the point at the value itself is marked, as
    // open.
    if (inequality.relation() == 100) {
        plane.plotFunction(piece, color, color, swapped ? 0 : 1, 1, 1, 0, 0.01, nullptr);
        if (pieceValueAt(piece, a, point) != NoPieceValue)
            open.add(MMathObject(point));
        return;
    }
    double bound = 0;
    if ((!inequality.isLess() && !inequality.isGreater()) || !a.evaluate(bound, 0, 0) || !std::isfinite(bound))
        return;
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    plane.getWindow(xmin, xmax, ymin, ymax);
    // The curve starts at the window's edge, so x < 3 in a window from -10 to 10 gives -10 to 3.
    // With the bound at or left of the window, neither curve nor dot results; the other branch
    // mirrors this.
    if (inequality.isLess()) {
        if (xmin >= bound)
            return;
        const MValueInterval domain(xmin, 1, bound, 1);
        plane.plotFunction(piece, color, color, swapped ? 0 : 1, 1, 1, 0, 0.01, &domain);
    } else {
        if (bound >= xmax)
            return;
        const MValueInterval domain(bound, 1, xmax, 1);
        plane.plotFunction(piece, color, color, swapped ? 0 : 1, 1, 1, 0, 0.01, &domain);
    }
    // A gap at the bound stays open even under x <= 3, since the piece has no point there to
    // reach. With an ordinary value, x <= 3 closes the dot and x < 3 leaves it open.
    const PieceValue kind = pieceValueAt(piece, a, point);
    if (kind == PieceGap || (kind == PieceHasValue && !inequality.isInclusive()))
        open.add(MMathObject(point));
    else if (kind == PieceHasValue)
        closed.add(MMathObject(point));
}
