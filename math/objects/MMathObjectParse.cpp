// Typed text into math items, and the text-run services of the holder: functions to graph,
// line breaking and newline splitting.

#include "math/objects/MMathObject.h"

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/NamedPointText.h"
#include "core/util/TextPredicates.h"
// Replacing the payload may destroy one of any kind.
#include "figures/MShape.h"
#include "graphs/MCompoundInequality.h"
#include "graphs/MGraph.h"
#include "graphs/MLineGraph.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MOrderedPair.h"
#include "math/objects/MSolutionSet.h"

#include <QtGui/QFont>
#include <vector>

namespace {

constexpr int kLightTidy = 605;

// The expression of the text after the light tidy, or null when it is not well formed.
// Whether every node has the children its kind is drawn and written from. A derivative typed
// without its variable draws only as an illegal expression and has no text at all.
bool hasEveryPart(const MExpression& e)
{
    if (!e.hasRequiredChildren())
        return false;
    for (int i = 0; i < e.childCount(); ++i) {
        if (!hasEveryPart(*e.childAt(i)))
            return false;
    }
    return true;
}

// The typed text as an expression; null when it is none, and then it is kept as typed.
std::unique_ptr<MExpression> tidyExpression(const CString& text)
{
    auto e = std::make_unique<MExpression>(text);
    // The parts are checked before the transform, so the tidy runs just on a complete tree.
    if (!e->isWellFormed() || !hasEveryPart(*e))
        return nullptr;
    e->transform(kLightTidy, nullptr);
    // The transform rewrites the tree in place, so a result that is no longer well formed has to
    // be refused here as well.
    if (!e->isWellFormed())
        return nullptr;
    return e;
}

// The whole side has to be the bare variable: for "y" the side y matches, while 2y or y + 1 does
// not.
bool isVariable(const MExpression& e, const char* name)
{
    return MExpression::isIdentical(e, MExpression(name));
}

// An '=' inside a bracket group is a summation's index or an evaluation bar's value, never
// the sign of an equation; -1 when there is none outside.
int firstEqualsOutsideBrackets(const CString& text)
{
    // Round parentheses do not count towards the depth. In "[n=1]+x=3" the '=' at 2 is met at
    // depth 1 and skipped, and the answer is 7.
    int depth = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text.GetAt(i);
        if (c == '[')
            ++depth;
        else if (c == ']')
            --depth;
        else if (c == '=' && depth == 0)
            return i;
    }
    return -1;
}

// The bytes are decoded as UTF-8 before the layout, so a width never follows from the byte count.
// The origin is a throwaway start point for the call.
int measuredWidth(MDrawContext& context, const QFont& font, const CString& text)
{
    MIntPoint origin(0, 0);
    return layoutText(context, font, QString::fromUtf8(text.data(), text.GetLength()), origin, true).width();
}

// The word break before which the text fits the width: 0 when none does (or, with forceWord,
// the first break whatever its width). A blank inside a named point ("B (3, -2)") is no break.
int fittingBreak(const CString& text, const QFont& font, int width, bool forceWord)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    const std::vector<std::pair<int, int>> unbreakable = namedPointSpans(text);
    // A break that lands inside a named point moves to the first one after it. The moved break is
    // then tested against the spans that follow in the list.
    const auto nextBreak = [&](int from) {
        int at = text.NextWordBreak(from);
        for (const auto& [first, last] : unbreakable) {
            if (at >= first && at <= last)
                at = text.NextWordBreak(last + 1);
        }
        return at;
    };
    // From here on kept is the last break accepted. With breaks at 3, 8 and 14, texts 30, 70 and
    // 120 wide and a width of 80, it goes 0, 3, 8 and stays there.
    int kept = forceWord ? std::max(nextBreak(0), 0) : 0;
    for (;;) {
        const int next = nextBreak(kept + 1);
        // A break at the end of the text would split nothing, so it ends the search without being
        // kept.
        if (measuredWidth(context, font, text.Left(next)) > width || next >= text.GetLength())
            break;
        kept = next;
    }
    return kept;
}

} // namespace

// The kinds are tried in a fixed order and the first that accepts the text wins: approximation,
// inequality, then equation or tuple, then plain expression. A failed try leaves the type and
// payload alone, so the next one starts clean.
void MMathObject::parse(CString input)
{
    // The parameter is a copy, so text taken from this object's own payload outlives the clear.
    clear();
    // Whatever becomes of the text, it is held as a reloaded file would hold it.
    input.RepairEncoding();
    // A lone "[" would lose its only character to the bracket stripping below, so it is kept as
    // plain text, like empty input.
    if (input.IsEmpty() || input == "[") {
        m_type = Text;
        m_payload = std::make_unique<CString>(input);
        return;
    }

    CString tidied(input);
    if (tidied.GetLength() > 0 && tidied.GetAt(0) == '[')
        tidied.Delete(0);
    if (tidied.GetLength() > 0 && tidied.GetAt(tidied.GetLength() - 1) == ']')
        tidied.RemoveRight(1);
    // The pair goes first: removing '\n' before it would leave the '\r' of each pair behind in the
    // text.
    tidied.Replace("\r\n", "");
    tidied.Remove('\n');
    tidied.Remove('\t');
    // Two forms are used from here on: working has been through removeBlanks, tidied has not. The
    // input itself stays as it was for the fallback at the end.
    CString working(tidied);
    MExpression::removeBlanks(working);

    int approx = working.Find("~=");
    // Zero counts as not found, because a sign at the very start has no left side.
    if (approx <= 0)
        approx = working.Find("=~");
    // This comes before the equation step, since the sign holds an '=' too. In "pi~=3.14" it is
    // found at 2, so the sides are "pi" and, from 4 on, "3.14".
    if (approx > 0) {
        auto left = tidyExpression(working.Left(approx));
        auto right = tidyExpression(working.Mid(approx + 2));
        if (left && right) {
            m_type = Approximation;
            m_payload = std::make_unique<MApproximation>(*left, *right);
            return;
        }
    }

    // A text such as x<=3 reaches this test before the search for '=', which would otherwise cut
    // its sign in two.
    const int relation = working.FindOneOf("<>");
    if (relation > 0) {
        // "<>" is one "not equal" sign, never the two signs of a chain.
        auto compound = std::make_unique<MCompoundInequality>(tidied);
        if (compound->isValid() && tidied.Find("<>") <= 0 && !compound->hasInvalidSide()) {
            m_type = CompoundInequality;
            m_payload = std::move(compound);
            return;
        }
        auto inequality = std::make_unique<MInequality>(tidied.data());
        if (inequality->isValid() && !inequality->isInvalid()) {
            m_type = Inequality;
            m_payload = std::move(inequality);
            return;
        }
    }

    const int firstEquals = firstEqualsOutsideBrackets(working);
    if (firstEquals <= 0) {
        // A tuple is tried just when there is no usable '=' outside square brackets.
        if (working.Find(',') > 0 && parseTuple(working))
            return;
    } else {
        // Each '=' in turn is tried as the sign until both halves are expressions. The search for
        // the later ones takes no account of brackets; the test of the halves decides.
        for (int at = firstEquals; at > 0; at = working.Find('=', at + 1)) {
            auto left = tidyExpression(working.Left(at));
            auto right = tidyExpression(working.Mid(at + 1));
            if (left && right) {
                m_type = Equation;
                m_payload = std::make_unique<MEquation>(*left, *right);
                return;
            }
        }
    }

    if (auto expression = tidyExpression(tidied)) {
        m_type = Expression;
        m_payload = std::move(expression);
        return;
    }

    // The fallback is made from input, not from tidied, so outer brackets, line breaks and tabs
    // stay as typed.
    clear();
    m_type = FancyText;
    m_payload = std::make_unique<MFancyText>(MFancyText::makeUnparsed(input));
}

// Takes "(1,2)" and "1,2" alike. On failure the object is unchanged. "(log(2,8),5)" becomes
// "log(2,8),5", where the comma at 5 lies inside parentheses and the one at 8 splits it into two
// entries.
bool MMathObject::parseTuple(CString text)
{
    if (isEnclosedInParentheses(text.data())) {
        text.Delete(0);
        if (text.GetLength() > 0 && text.GetAt(text.GetLength() - 1) == ')')
            text.RemoveRight(1);
    }

    std::vector<int> commas;
    int parentheses = 0, brackets = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        switch (text.GetAt(i)) {
        case '(':
            ++parentheses;
            break;
        case ')':
            --parentheses;
            break;
        case '[':
            ++brackets;
            break;
        case ']':
            --brackets;
            break;
        case ',':
            if (parentheses == 0 && brackets == 0)
                commas.push_back(i);
            break;
        default:
            break;
        }
        // A closer ahead of its opener is refused at once: in "1),(2" the counts would be back at
        // zero by the end.
        if (parentheses < 0 || brackets < 0)
            return false;
    }
    if (commas.empty() || parentheses != 0 || brackets != 0)
        return false;

    const int count = int(commas.size()) + 1;
    std::vector<std::unique_ptr<MExpression>> entries;
    int start = 0;
    for (int i = 0; i < count; ++i) {
        const int end = i < int(commas.size()) ? commas[size_t(i)] : text.GetLength();
        auto entry = tidyExpression(text.Mid(start, end - start));
        if (!entry)
            return false;
        entries.push_back(std::move(entry));
        start = end + 1;
    }

    // The old payload goes only now, when the last entry has parsed, so that a refusal above costs
    // nothing.
    clear();
    if (count == 2) {
        m_type = OrderedPair;
        m_payload = std::make_unique<MOrderedPair>(*entries[0], *entries[1]);
        return true;
    }
    m_type = OrderedNTuple;
    m_payload = std::make_unique<MOrderedNTuple>();
    orderedNTuple()->resize(count);
    for (int i = 0; i < count; ++i)
        orderedNTuple()->setElement(i, *entries[size_t(i)]);
    return true;
}

// Kind 1 means out gives y, kind 0 means it gives x. On failure out and kind are untouched, and
// error is set only for an expression or an equation.
bool MMathObject::toGraphableFunction(MExpression& out, int& kind, CString* error) const
{
    if (m_type == Expression) {
        if (expression()->singleVariable() == 'y') {
            out = *expression();
            kind = 0;
            return true;
        }
        // A constant has no variable and passes too, so 5 is graphed as y = 5.
        if (expression()->countVariables(true, true) <= 1) {
            out = *expression();
            kind = 1;
            return true;
        }
        if (error)
            *error = "Too many variables";
        return false;
    }
    if (m_type != Equation)
        return false;

    const MExpression& l = equation()->left;
    const MExpression& r = equation()->right;
    struct Rule
    {
        const MExpression& side;
        const MExpression& other;
        const char* lower;
        const char* upper;
        int kind;
    };
    const Rule rules[] = {
        { l, r, "y", "Y", 1 },
        { r, l, "y", "Y", 1 },
        { l, r, "x", "X", 0 },
        { r, l, "x", "X", 0 },
    };
    // The first rule that fits wins, and y comes before x: both y = x and x = y give out = x with
    // kind 1. In y = y + 1 the other side still holds y, so it is refused.
    for (const Rule& rule : rules) {
        if ((isVariable(rule.side, rule.lower) && !rule.other.hasVariable(rule.lower[0]))
            || (isVariable(rule.side, rule.upper) && !rule.other.hasVariable(rule.upper[0]))) {
            out = rule.other;
            kind = rule.kind;
            return true;
        }
    }
    if (error)
        *error = "Isolate x or y on one side";
    return false;
}

// The caller owns both pieces. True with a null rest means that nothing is left over; false means
// that no split was made, and both are null.
bool MMathObject::splitToWidth(int width, MMathObject*& first, MMathObject*& rest, int forceWord) const
{
    first = nullptr;
    rest = nullptr;
    MLayoutBox whole;
    const_cast<MMathObject*>(this)->measure(&whole, nullptr);
    if (whole.width() < width) {
        first = new MMathObject(*this);
        return true;
    }

    const CString* text = runText();
    if (!text)
        return false;
    const QFont font = m_type == Text ? defaultMathFont() : fancyText()->font();
    const int at = fittingBreak(*text, font, width, forceWord != 0);
    if (at <= 0)
        return false;

    // The space (or newline) at the break belongs to neither piece.
    const CString tail = text->Mid(at + 1);
    first = runPiece(text->Left(at)).release();
    // Nothing remains when the break is the last character, and rest then stays null.
    if (!tail.IsEmpty())
        rest = runPiece(tail).release();
    return true;
}

// The pointer reaches into the payload, so it is good only until the payload is replaced. Null
// means that this object is no text run.
const CString* MMathObject::runText() const
{
    return m_type == Text ? text() : m_type == FancyText ? &fancyText()->text : nullptr;
}

std::unique_ptr<MMathObject> MMathObject::runPiece(const CString& part) const
{
    if (m_type == Text)
        return std::make_unique<MMathObject>(part);
    if (m_type != FancyText)
        return nullptr;
    // Copying the whole item and changing just its text lets the piece keep the font of the run.
    MFancyText copy(*fancyText());
    copy.text = part;
    return std::make_unique<MMathObject>(copy);
}

// Each newline becomes an item of its own and empty lines add no piece: "a\n\nb" gives "a",
// newline, newline, "b". An empty run adds nothing.
void MMathObject::addLinesToList(MMathList& list) const
{
    const CString* text = runText();
    if (!text) {
        list.append(*this);
        return;
    }
    auto appendPart = [&](const CString& part) { list.appendOwned(runPiece(part).release()); };
    int start = 0;
    for (int i = 0; i < text->GetLength(); ++i) {
        if (text->GetAt(i) != '\n')
            continue;
        if (i > start)
            appendPart(text->Mid(start, i - start));
        list.append(MMathObject("\n"));
        start = i + 1;
    }
    if (start < text->GetLength())
        appendPart(text->Mid(start));
}
