/*
 * Holds an expression together with the value it is taken at, or with a lower and an optional
 * upper limit, and can draw it, write it as text, store it and work out the difference between the
 * limits. The expression and the limits are separately owned, and the limits are lists, so a limit
 * may be a plain value or an equation such as x = 3. An object lacking its expression or first
 * list is incomplete, and the text, drawing and storing code tests for that before using the
 * pointers. Drawing writes a text size and weight into the lists, which stay there afterwards, so
 * the text forms work on copies with the size reset.
 */
#include "math/objects/MEvaluation.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/StretchedDelimiters.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/TextPredicates.h"
#include "core/util/TextUtils.h"
#include "graphs/MMathList.h"
#include "core/model/ArchiveChecks.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "math/numbers/MVariableFactor.h"
#include "math/printing/MathText.h"

#include <QtGui/QFont>
#include <QtGui/QPen>
#include <algorithm>

ZV_IMPLEMENT_SERIAL(MEvaluation, "CObject", 1)

namespace {

constexpr qint32 kSchema = 1;
constexpr int kBoldList = 700;
constexpr int kNormalWeight = 400;
constexpr char kDefaultVariable = 'x';
constexpr int kLightTidy = 605;
constexpr int kLimitListWidth = 8640;

// Terms, powers and derivatives read unambiguously before the value; anything else is
// bracketed first.
bool needsParentheses(const MExpression& e)
{
    switch (e.kind) {
    case MExpression::Leaf:
    case MExpression::Power:
    case MExpression::Lagrange:
    case MExpression::Leibniz:
        return false;
    // A kind not named above gets brackets, so a newly added kind is bracketed until it is listed
    // here.
    default:
        return true;
    }
}

std::unique_ptr<MMathList> listOf(const MExpression& value)
{
    return std::make_unique<MMathList>(MMathObject(value));
}

// A copy whose text size is the default again, so that the size a drawing gave it does not
// suppress its plain text.
CString resetListText(const MMathList& list, int notation)
{
    // The list itself must keep its size, because the layout relies on it. Notation 2 is asked of
    // the lists as notation 0, while the expression beside them still gets 2.
    MMathList copy(list);
    copy.setTextSize(0);
    return copy.text(notation == 2 ? 0 : notation);
}

bool hasText(const MMathList& list, int notation)
{
    return !resetListText(list, notation).IsEmpty();
}

CString description(const MExpression& e, bool brackets)
{
    MExpression copy(e);
    CString out;
    copy.toDescriptionText(out, brackets, 0);
    return out;
}

CString inputText(const MExpression& e)
{
    CString out;
    e.toInputText(out);
    return out;
}

// Lays the list out in measuring mode with a copy of the pen, so the caller's position stays where
// it was and can be used for the real drawing.
MLayoutBox measureList(MMathList& list, MDrawContext& context, const MIntPoint& position)
{
    MIntPoint scratch(position);
    MLayoutBox box;
    list.layout(&box, &context, &scratch, 1);
    return box;
}

// The expression with the pattern replaced by the value; false when the pattern is not there.
bool substituted(const MExpression& expression, const MExpression& pattern, const MExpression& value, MExpression& out)
{
    // The copy is made before the search, so out is overwritten even when the answer is false.
    // Callers pass a local and drop it on failure.
    out = expression;
    return out.replaceAll(pattern, value);
}

void firstVariableOf(const MExpression& e, MExpression& out)
{
    e.firstVariable(out, MVariableFactor(kDefaultVariable, 1, nullptr));
}

} // namespace

MEvaluation::MEvaluation() = default;

MEvaluation::MEvaluation(const MExpression& expression, const MExpression& a, const MExpression& b)
    : m_kind(FromTo)
    , m_expression(std::make_unique<MExpression>(expression))
    , m_fromList(listOf(a))
    , m_toList(listOf(b))
{
}

// The kind is kept as given and no upper list is made. With FromTo this gives a bar that has only
// its lower limit.
MEvaluation::MEvaluation(const MExpression& expression, const MExpression& value, int kind)
    : m_kind(kind)
    , m_expression(std::make_unique<MExpression>(expression))
    , m_fromList(listOf(value))
{
}

// Reads the keyword form, for example "[eval [x^2] from [1] to [3]]", with or without the outer
// brackets. Nothing is stored until the needed groups are found, so each early return leaves an
// incomplete object rather than a half-filled one.
MEvaluation::MEvaluation(const CString& source)
{
    CString text(source);
    text.Trim(' ');
    if (text.GetLength() >= 2 && text.GetAt(0) == '[' && text.GetAt(text.GetLength() - 1) == ']') {
        text = text.Mid(1, text.GetLength() - 2);
        text.Trim(' ');
    }
    if (!startsWith(text, CString("eval"), false))
        return;
    // The "at" inside "evaluate" must not be taken for the keyword.
    text.ReplaceNoCase("evaluate", "eval");

    struct Group
    {
        bool found = false;
        CString inside;
    };
    // Works on text by reference, so it has to run after the trimming and the keyword replacement.
    // The positions found are those of the brackets themselves: in "eval [x^2] from [1]" the first
    // group has start 5 and end 9, and Mid(6, 3) gives "x^2".
    auto group = [&text](const char* keyword) {
        Group g;
        int start = 0, end = 0;
        if (findBracketGroup(text, CString(keyword), start, end, 0)) {
            g.found = true;
            g.inside = text.Mid(start + 1, end - start - 1);
        }
        return g;
    };
    const Group from = group("from"), to = group("to"), eval = group("eval"), at = group("at");
    if (!eval.found)
        return;
    auto listFrom = [](const CString& inside) {
        auto list = std::make_unique<MMathList>();
        list->setText(inside, kLimitListWidth, nullptr);
        list->transformAll(kLightTidy, nullptr);
        return list;
    };
    // The two forms exclude each other: "at" next to "from" or "to" is refused. Without "at" a
    // "from" group is required, while "to" may be left out and m_toList then stays null.
    if (at.found) {
        if (from.found || to.found)
            return;
        m_fromList = listFrom(at.inside);
        m_kind = AtValue;
    } else {
        if (!from.found)
            return;
        m_fromList = listFrom(from.inside);
        m_kind = FromTo;
        if (to.found)
            m_toList = listFrom(to.inside);
    }
    m_expression = std::make_unique<MExpression>(eval.inside);
    m_expression->transform(kLightTidy, nullptr);
}

MEvaluation::MEvaluation(const MEvaluation& other)
    : CObject()
    , MPrintable()
{
    copyFrom(other);
}

MEvaluation& MEvaluation::operator=(const MEvaluation& other)
{
    // Without this test, assigning an object to itself would clear the source before it was
    // copied.
    if (this != &other) {
        clear();
        copyFrom(other);
    }
    return *this;
}

MEvaluation::~MEvaluation() = default;

// Makes deep copies, so the two objects share nothing. It expects the members to be empty: an
// incomplete source copies nothing and a missing upper list is not reset here, so anything held
// before would survive.
void MEvaluation::copyFrom(const MEvaluation& other)
{
    if (!other.isComplete())
        return;
    m_kind = other.m_kind;
    m_expression = std::make_unique<MExpression>(*other.m_expression);
    m_fromList = std::make_unique<MMathList>(*other.m_fromList);
    if (other.m_toList)
        m_toList = std::make_unique<MMathList>(*other.m_toList);
}

void MEvaluation::clear()
{
    m_expression.reset();
    m_fromList.reset();
    m_toList.reset();
    m_kind = AtValue;
}

void MEvaluation::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema;
        if (!isComplete()) {
            ar << qint32(0);
            return;
        }
        // Loading reads in this same order: presence flag, kind, expression, first list, flag for
        // the upper list, upper list. A change on one side needs the same change on the other.
        ar << qint32(1) << m_kind;
        ar << *m_expression;
        m_fromList->Serialize(ar);
        ar << qint32(m_toList ? 1 : 0);
        if (m_toList)
            m_toList->Serialize(ar);
        return;
    }

    // Each flag is asked for before it is read: a record cut short would otherwise read
    // as an incomplete bar, or as one without its upper limit, and load in silence.
    readSchema(ar, kSchema);
    // Runs before the presence flag is read, so a record stored as incomplete also replaces
    // whatever the object held.
    clear();
    requireArchiveBytes(ar, 4);
    qint32 present = 0;
    ar >> present;
    if (present != 1)
        return;
    // Read aside and put in place only when whole, so a failure leaves an empty object.
    requireArchiveBytes(ar, 4);
    qint32 kind = 0;
    ar >> kind;
    auto expression = std::make_unique<MExpression>();
    ar >> *expression;
    auto from = std::make_unique<MMathList>();
    from->Serialize(ar);
    requireArchiveBytes(ar, 4);
    qint32 hasTo = 0;
    ar >> hasTo;
    std::unique_ptr<MMathList> to;
    if (hasTo == 1) {
        to = std::make_unique<MMathList>();
        to->Serialize(ar);
    }
    m_kind = kind;
    m_expression = std::move(expression);
    m_fromList = std::move(from);
    m_toList = std::move(to);
}

// ---------------------------------------------------------------- queries

bool MEvaluation::isComplete() const
{
    // The kind is tested as well as the pointers, because the constructor and the loading code
    // store whatever number they are given.
    return m_expression && m_fromList && (m_kind == AtValue || m_kind == FromTo);
}

bool MEvaluation::isValid() const
{
    // isComplete comes first because the tests after it dereference the expression and the first
    // list. A missing upper list is no fault.
    return isComplete() && m_expression->isWellFormed() && !m_fromList->hasInvalidItem()
        && (!m_toList || !m_toList->hasInvalidItem());
}

bool MEvaluation::operator==(const MEvaluation& other) const
{
    if (!isComplete() || !other.isComplete())
        return true;
    if (MExpression::isNotEqual(*m_expression, *other.m_expression) || !m_fromList->isEqual(*other.m_fromList))
        return false;
    // Reached when at least one upper list is missing: two missing ones match, one missing does
    // not.
    if (!m_toList || !other.m_toList)
        return !m_toList && !other.m_toList;
    return m_toList->isEqual(*other.m_toList);
}

quint32 MEvaluation::hash() const
{
    if (!isComplete())
        return 0;
    // The lists get different weights so that exchanging the limits normally changes the result.
    // List hashes of 2 and 3 add 60600 one way round and 90400 the other.
    quint32 h = MExpression::hash(*m_expression) + m_fromList->hash() * 30000u;
    if (m_toList)
        h += m_toList->hash() * 200u;
    return h;
}

bool MEvaluation::containsKind(int kind) const
{
    return (m_expression && m_expression->containsKind(kind)) || (m_fromList && m_fromList->containsKind(kind))
        || (m_toList && m_toList->containsKind(kind));
}

// Takes the largest value reported by the parts that have one; with 3 from the expression, none
// from the first list and 7 from the second, the result is 7. When no part reports a value, out is
// left untouched.
bool MEvaluation::largestMagnitude(double& out) const
{
    bool found = false;
    double best = 0;
    auto consider = [&](bool has, double v) {
        if (!has)
            return;
        // The first value is taken as it is, so the starting 0 never competes with a real one.
        best = found ? std::max(best, v) : v;
        found = true;
    };
    double v = 0;
    if (m_expression) {
        // The call that fills v stands in a statement of its own. Inside the argument list of
        // consider, v could be read before it was filled, as C++ does not fix the order in which
        // arguments are evaluated.
        const bool has = m_expression->largestMagnitude(v);
        consider(has, v);
    }
    if (m_fromList) {
        const bool has = m_fromList->largestMagnitude(v);
        consider(has, v);
    }
    if (m_toList) {
        const bool has = m_toList->largestMagnitude(v);
        consider(has, v);
    }
    if (found)
        out = best;
    return found;
}

// Needs exactly one item of the four listed types; an empty list, several items or another type
// count as not flat. The answer also picks between plain and growing parentheses in text().
bool MEvaluation::isValueFlat() const
{
    if (!m_fromList || m_fromList->count() != 1)
        return false;
    const MMathObject* item = m_fromList->itemAt(0);
    switch (item->type()) {
    case MMathObject::Expression:
        return item->expression()->isFlat();
    case MMathObject::Equation:
        return item->equation()->isFlat();
    case MMathObject::Inequality:
        return item->inequality()->isFlat();
    case MMathObject::Approximation:
        return item->approximation()->isFlat();
    default:
        return false;
    }
}

bool MEvaluation::isFlat() const
{
    // A bar with limits is never flat, however simple its parts, since the limits are stacked
    // beside it.
    return m_kind == AtValue && m_expression && m_expression->isFlat() && isValueFlat();
}

void MEvaluation::clearLayoutCache()
{
    if (m_expression)
        m_expression->clearLayoutCache();
    if (m_fromList)
        m_fromList->clearLayoutCache(1);
    if (m_toList)
        m_toList->clearLayoutCache(1);
}

// ---------------------------------------------------------------- evaluation

bool MEvaluation::extractBound(const MMathList* list, MExpression& variable, MExpression& value)
{
    // A null list or one that is not a single equation gives false. Only the left side is looked
    // at for the variable, so x = 3 yields x and 3, while 3 = x is refused. Both outputs are
    // written only on success.
    const MEquation* equation = list ? list->singleEquation() : nullptr;
    if (!equation || !equation->left.isSingleVariable(false, false))
        return false;
    firstVariableOf(equation->left, variable);
    value = equation->right;
    return true;
}

bool MEvaluation::bothLimitsAreExpressions() const
{
    return m_fromList && m_toList && m_fromList->singleExpression() && m_toList->singleExpression();
}

// Looks only at the form of the limits: both single expressions, or both equations with a variable
// on the left. evaluateInto can still fail afterwards, when a limit's variable does not occur in
// the expression.
bool MEvaluation::canEvaluate() const
{
    if (m_kind != FromTo || !m_expression)
        return false;
    if (bothLimitsAreExpressions())
        return true;
    MExpression variable, value;
    return extractBound(m_fromList.get(), variable, value) && extractBound(m_toList.get(), variable, value);
}

bool MEvaluation::evaluateInto(MExpression& out) const
{
    if (m_kind != FromTo || !m_expression)
        return false;
    const bool expressions = bothLimitsAreExpressions();
    MExpression lowVariable, low, highVariable, high;
    // Mixed limits, such as a plain 1 below and x = 3 above, fail here, as does a bar without an
    // upper limit.
    if (!expressions
        && !(extractBound(m_fromList.get(), lowVariable, low) && extractBound(m_toList.get(), highVariable, high)))
        return false;

    if (expressions) {
        // With e and pi left out of the count, an expression like 2pi is constant. It has the same
        // value at both limits, so the answer is 0, and replaceAll is not asked for a variable
        // that is not there.
        if (m_expression->countVariables(true, true) == 0) {
            out = MExpression(0);
            return true;
        }
        // Plain limits name no variable, so the first one in the expression serves for both.
        firstVariableOf(*m_expression, lowVariable);
        highVariable = lowVariable;
        low = *m_fromList->singleExpression();
        high = *m_toList->singleExpression();
    }
    // Each limit goes into its own copy of the expression, which stays unchanged. For x^2 from 1
    // to 3 the copies are 3^2 and 1^2, and their difference is worth 8. Should either replacement
    // fail, out is not touched.
    MExpression atHigh, atLow;
    if (!substituted(*m_expression, highVariable, high, atHigh) || !substituted(*m_expression, lowVariable, low, atLow))
        return false;
    atHigh.difference(out, atLow);
    return true;
}

bool MEvaluation::evaluate(double& out, char variable, double value) const
{
    MExpression difference;
    // The difference can still contain other variables, which is why the caller's variable and
    // value are passed on to it.
    return evaluateInto(difference) && difference.evaluate(out, variable, value);
}

// ---------------------------------------------------------------- text forms

bool MEvaluation::canWriteText(int notation) const
{
    // text() returns an empty string for this pair, so the two must be kept in step.
    if (notation == 1 && m_kind == FromTo)
        return false;
    if (!isValid() || !m_expression->canWriteText(notation))
        return false;
    if (!hasText(*m_fromList, notation))
        return false;
    // An upper list without items is treated as no upper limit, just as text() leaves out the "^"
    // for it.
    return !m_toList || m_toList->count() == 0 || hasText(*m_toList, notation);
}

CString MEvaluation::text(int notation) const
{
    if (!isComplete())
        return CString();
    CString e;
    m_expression->toMathText(e, notation, needsParentheses(*m_expression) ? 1 : 0, 0, 0, 0, 0);
    CString v = resetListText(*m_fromList, notation);
    if (m_kind == AtValue) {
        if (notation == 1 || isValueFlat())
            return joinMathText4(notation, e, "(", v, ")");
        return joinMathText4(notation, e, "\\left(", v, "\\right)");
    }
    if (notation == 1)
        return CString();
    // In TeX "_" and "^" take only the next token, so without braces "_12" would lower just the 1.
    if (!isAtomicLatex(v))
        v = "{" + v + "}";
    // "\right|" needs a "\left" partner, and "\left." supplies one that prints nothing.
    CString out = joinMathText(notation, "\\left.", e + "\\right|_" + v);
    if (m_toList && m_toList->count() > 0) {
        CString u = resetListText(*m_toList, notation);
        if (!isAtomicLatex(u))
            u = "{" + u + "}";
        out = joinMathText3(notation, out, "^", u);
    }
    return out;
}

QList<MPrintable*> MEvaluation::subItems() const
{
    if (!isComplete())
        return {};
    // The pointers still belong to this object, so clearing it or assigning to it makes them
    // invalid. The order is expression, first list, upper list.
    QList<MPrintable*> items { m_expression.get() };
    items += m_fromList->subItems();
    if (m_toList)
        items += m_toList->subItems();
    return items;
}

CString MEvaluation::toDescriptionText() const
{
    const MExpression* value = m_fromList ? m_fromList->singleExpression() : nullptr;
    // The temporary strings behind data() last until formatString has returned. Anything that does
    // not fit a call form, incomplete objects included, drops through to the keyword form.
    if (m_expression && value && m_kind == AtValue)
        return formatString(
            "eval(%s, %s)", description(*m_expression, false).data(), description(*value, false).data());
    const MExpression* upper = m_toList ? m_toList->singleExpression() : nullptr;
    if (m_expression && value && upper && m_kind == FromTo)
        return formatString("eval(%s, %s, %s)", description(*m_expression, false).data(),
            description(*value, false).data(), description(*upper, false).data());
    return "[" + keywordDescription() + "]";
}

// The call form where the value or limits are single expressions, else the keyword form as
// one bracket group, which is how the expression reader takes it; each part in its input
// text, so that the text reads back to this very bar.
CString MEvaluation::toInputText() const
{
    if (!isComplete())
        return "Invalid Evaluation";
    const CString e = inputText(*m_expression);
    const MExpression* value = m_fromList->singleExpression();
    const MExpression* upper = m_toList ? m_toList->singleExpression() : nullptr;
    if (value && m_kind == AtValue)
        return "eval(" + e + ", " + inputText(*value) + ")";
    if (value && upper && m_kind == FromTo)
        return "eval(" + e + ", " + inputText(*value) + ", " + inputText(*upper) + ")";
    CString out = "[eval [" + e + "] " + (m_kind == AtValue ? "at [" : "from [") + m_fromList->toInputMarkup() + "]";
    if (m_toList)
        out += " to [" + m_toList->toInputMarkup() + "]";
    return out + "]";
}

CString MEvaluation::keywordDescription() const
{
    if (!isComplete())
        return "Invalid Evaluation";
    const CString e = description(*m_expression, true);
    if (m_kind == AtValue)
        return "eval " + e + " at [" + m_fromList->toDescriptionText() + "]";
    CString out = "eval " + e + " from [" + m_fromList->toDescriptionText() + "]";
    if (m_toList)
        out += " to [" + m_toList->toDescriptionText() + "]";
    return out;
}

// ---------------------------------------------------------------- layout

MLayoutBox* MEvaluation::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    *result = draw(*context, *position, defaultMathFont(), measureOnly != 0);
    return result;
}

MLayoutBox MEvaluation::draw(MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly)
{
    if (!isComplete()) {
        MFancyText message(CString("Invalid Evaluation"), font);
        message.textColor = 255;
        MLayoutBox box;
        message.layout(&box, &context, &position, measureOnly);
        return box;
    }
    // Limits are set at 13/20 of the font size, so 40 pixels become 26; a value in parentheses
    // keeps the full size. This has to come before either drawing method, since both measure the
    // lists first.
    const int size = m_kind == AtValue ? fontPixelSize(font) : fontPixelSize(font) * 13 / 20;
    const int weight = font.weight() > 500 ? kBoldList : kNormalWeight;
    for (MMathList* list : { m_fromList.get(), m_toList.get() }) {
        if (!list)
            continue;
        list->setTextSize(size);
        list->setTextWeight(weight);
    }
    return m_kind == AtValue ? drawAtValue(context, position, font, measureOnly)
                             : drawFromTo(context, position, font, measureOnly);
}

MLayoutBox MEvaluation::drawAtValue(MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly)
{
    MLayoutBox box;
    m_expression->draw(box, context, position, font, needsParentheses(*m_expression), false, false, measureOnly, false);
    // Measured before the opening parenthesis is laid out, because both parentheses take their
    // size from the value. The pen itself moves through expression, parenthesis, value and closing
    // parenthesis in turn.
    const MLayoutBox value = measureList(*m_fromList, context, position);
    box += layoutParenthesis(context, position, font, value, true, measureOnly);
    MLayoutBox drawn;
    m_fromList->layout(&drawn, &context, &position, measureOnly);
    box += drawn;
    box += layoutParenthesis(context, position, font, value, false, measureOnly);
    return box;
}

MLayoutBox MEvaluation::drawFromTo(MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly)
{
    // Used for measuring and for drawing alike; if the two differed, the bar and limits would be
    // placed for an expression of another width.
    const bool parenthesise = needsParentheses(*m_expression);
    MIntPoint scratch(position);
    MLayoutBox e;
    m_expression->draw(e, context, scratch, font, parenthesise, false, false, true, false);
    const MLayoutBox lower = measureList(*m_fromList, context, position);
    // An empty box stands in for a missing upper limit, so the sums below need no separate case.
    const MLayoutBox upper = m_toList ? measureList(*m_toList, context, position) : MLayoutBox(0, 0, 0);

    const int space = measureSpaceWidth(context, font);
    const int line = thinLineWidth(font);
    MIntPoint xPen(position);
    // A small overlap that draws both limits towards the expression. It is cut to a whole number,
    // so an ascent of 40 gives 2 and one of 18 gives 0.
    const int a = layoutText(context, font, QStringLiteral("x"), xPen, true).ascent() / 20;

    const int x = position.x;
    const int y = position.y;
    const int limitX = x + e.width() + 2 * space + line;
    // Here y grows upwards. With a = 1, an expression of ascent 30 and descent 10, a lower limit
    // of ascent 12 and an upper limit of descent 4, the baselines are y - 21 and y + 33.
    const int lowerBaseline = y + a - e.descent() - lower.ascent();
    const int upperBaseline = y + upper.descent() + e.ascent() - a;

    MLayoutBox box;
    // Both limits start at the same x, so only the wider one counts. The two spaces and the line
    // thickness are the gap holding the bar, and limitX must use the same sum.
    box.setWidth(e.width() + 2 * space + line + std::max(lower.width(), upper.width()));
    box.setDescent(e.descent() + lower.height() - a);
    box.setHeight(box.descent() + e.ascent() + upper.height() - a);
    // When only measuring, the caller's pen is not moved; after drawing it advances by the full
    // width.
    if (measureOnly)
        return box;

    MIntPoint at(x, y);
    MLayoutBox ignored;
    m_expression->draw(ignored, context, at, font, parenthesise, false, false, false, false);
    MIntPoint lowerAt(limitX, lowerBaseline);
    m_fromList->layout(&ignored, &context, &lowerAt, 0);
    if (m_toList) {
        MIntPoint upperAt(limitX, upperBaseline);
        m_toList->layout(&ignored, &context, &upperAt, 0);
    }
    const int barX = x + e.width() + space + line / 2;
    const int barBottom = lowerBaseline - lower.descent() + space / 2;
    const int barTop = upperBaseline + upper.ascent() - space / 2;
    // The context is shared with whatever is drawn next, so its pen is put back after the bar.
    const QPen previous = context.pen();
    context.setPen(penForFont(context, font));
    context.drawLine(barX, barBottom, barX, barTop);
    context.setPen(previous);
    position.x += box.width();
    return box;
}
