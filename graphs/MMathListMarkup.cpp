#include "graphs/MMathList.h"

#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/NamedPointText.h"
#include "core/util/TextPredicates.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MPiecewiseFunction.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <cstring>
#include <deque>
#include <initializer_list>
#include <memory>

namespace {

// A backslash before either bracket writes the bracket itself, as the description text
// writes both.
MMathObject* plainTextItem(CString text)
{
    text.Replace("\\[", "[");
    text.Replace("\\]", "]");
    return new MMathObject(text);
}

int flowedWidth(MMathObject& item, MDrawContext* context)
{
    MLayoutBox box;
    return item.measure(&box, context)->width();
}

// How an item opens with coordinates: 0 when it is an ordered pair or tuple, n when it is a
// text run whose first n bytes are a coordinate group (blanks before it included), -1 when it
// opens otherwise.
int openingCoordinatesLength(const MMathObject& item)
{
    if (item.type() == MMathObject::OrderedPair || item.type() == MMathObject::OrderedNTuple)
        return 0;
    const CString* text = item.runText();
    if (!text)
        return -1;
    int open = 0;
    while (open < text->GetLength() && text->GetAt(open) == ' ')
        ++open;
    const int close = coordinateGroupEnd(*text, open);
    return close < 0 ? -1 : close + 1;
}

// Where the name of a point begins in an item followed by the point's coordinates, when the
// name and the coordinates do not fit the room together: a text run ending in the name
// ("Vertices: A"), or the name alone (a letter as text or as an expression); -1 when they fit
// or the item names no point.
int namedPointOverflow(
    MMathObject& item, const std::deque<std::unique_ptr<MMathObject>>& pending, int room, MDrawContext* context)
{
    if (pending.empty())
        return -1;
    MMathObject& next = *pending.front();
    const int opening = openingCoordinatesLength(next);
    if (opening < 0)
        return -1;
    int nameAt = -1;
    if (const CString* text = item.runText()) {
        nameAt = trailingPointNameStart(*text, text->GetLength());
    } else if (item.type() == MMathObject::Expression) {
        const CString input = item.toInputText();
        nameAt = trailingPointNameStart(input, input.GetLength()) == 0 ? 0 : -1;
    }
    if (nameAt < 0)
        return -1;
    const int coordinates
        = opening == 0 ? flowedWidth(next, context) : flowedWidth(*next.runPiece(next.runText()->Left(opening)), context);
    return flowedWidth(item, context) + coordinates < room ? -1 : nameAt;
}

// How many bytes of punctuation open a text run that follows the line's last item with no
// blank between them (0 when it opens otherwise): a break there would open a line with them.
int gluedPunctuationLength(const MMathObject& item, const MMathList& line)
{
    const CString* text = item.runText();
    if (!text || text->IsEmpty() || line.isEmpty())
        return 0;
    if (const CString* before = line.itemAt(line.count() - 1)->runText(); before && !before->IsEmpty()
        && (before->GetAt(before->GetLength() - 1) == ' ' || before->GetAt(before->GetLength() - 1) == '\n'))
        return 0;
    int n = 0;
    while (n < text->GetLength() && strchr(".,;:!?)", text->GetAt(n)) && text->GetAt(n) != '\0')
        ++n;
    return n;
}

// Moves the line's last item, and a point's name before it when that item is the point's
// coordinates, to the front of what waits, followed by ITEM (the punctuation that closes
// them). False, with nothing changed, when that would leave the line empty.
bool movePunctuatedTail(MMathList& line, CObList& lineItems, std::deque<std::unique_ptr<MMathObject>>& pending,
    std::unique_ptr<MMathObject>& item)
{
    const auto takeLast = [&] {
        line.clearLayoutCache(0);
        return std::unique_ptr<MMathObject>(static_cast<MMathObject*>(lineItems.RemoveTail()));
    };
    const int count = line.count();
    MMathObject* last = line.itemAt(count - 1);
    int nameAt = -1;
    const MMathObject* before = count > 1 ? line.itemAt(count - 2) : nullptr;
    if (before && openingCoordinatesLength(*last) >= 0) {
        if (const CString* text = before->runText())
            nameAt = trailingPointNameStart(*text, text->GetLength());
        else if (before->type() == MMathObject::Expression) {
            const CString input = before->toInputText();
            nameAt = trailingPointNameStart(input, input.GetLength()) == 0 ? 0 : -1;
        }
    }
    if (nameAt == 0 && count == 2)
        return false;
    pending.push_front(std::move(item));
    pending.push_front(takeLast());
    if (nameAt >= 0) {
        std::unique_ptr<MMathObject> named = takeLast();
        if (nameAt > 0) {
            const CString text = *named->runText();
            pending.push_front(named->runPiece(text.Mid(nameAt)));
            line.appendOwned(named->runPiece(text.Left(nameAt)).release());
        } else {
            pending.push_front(std::move(named));
        }
    }
    return true;
}

// As the width ends a line: an opening bracket that ends it, with the word it is glued to,
// goes down to open the next line (as CARRIED, ahead of what was carried), so that no line
// ends in "(" with what it encloses on the next. Nothing moves when that would leave the
// line empty.
void moveOpeningBracketDown(MMathList& line, CObList& lineItems, std::deque<std::unique_ptr<MMathObject>>& pending,
    std::unique_ptr<MMathObject>& carried)
{
    const int count = line.count();
    const MMathObject* last = count > 0 ? line.itemAt(count - 1) : nullptr;
    const CString* text = last ? last->runText() : nullptr;
    if (!text || text->IsEmpty() || !std::strchr("([{", text->GetAt(text->GetLength() - 1)))
        return;
    const CString whole = *text;
    const int wordAt = whole.ReverseFind(' ') + 1;
    if (wordAt == 0 && count == 1)
        return;
    line.clearLayoutCache(0);
    std::unique_ptr<MMathObject> removed(static_cast<MMathObject*>(lineItems.RemoveTail()));
    if (carried)
        pending.push_front(std::move(carried));
    carried = removed->runPiece(whole.Mid(wordAt));
    if (wordAt > 0)
        line.appendOwned(removed->runPiece(whole.Left(wordAt)).release());
}

// The halves of a mixed number written as math with a blank between ("[5] [1/3]").
bool isWholeNumberItem(const MMathObject* item)
{
    return item && item->expression() && item->expression()->isInteger();
}

bool isFractionItem(const MMathObject* item)
{
    return item && item->expression() && item->expression()->isConstantFraction();
}

bool isBlankRun(const MMathObject* item)
{
    const CString* text = item ? item->runText() : nullptr;
    if (!text || text->IsEmpty())
        return false;
    for (int i = 0; i < text->GetLength(); ++i) {
        if (text->GetAt(i) != ' ')
            return false;
    }
    return true;
}

// As the width ends a line: a whole number that ends it (with the blank after it) goes down
// when the fraction of its mixed number opens the next line, so that "5" and "1/3" are never
// read apart. Nothing moves when that would leave the line empty.
void keepMixedNumberTogether(MMathList& line, CObList& lineItems, std::deque<std::unique_ptr<MMathObject>>& pending,
    std::unique_ptr<MMathObject>& carried)
{
    const auto upcoming = [&](size_t k) -> const MMathObject* {
        if (carried)
            return k == 0 ? carried.get() : (k - 1 < pending.size() ? pending[k - 1].get() : nullptr);
        return k < pending.size() ? pending[k].get() : nullptr;
    };
    const int count = line.count();
    int moving = 0;
    if (count > 2 && isBlankRun(line.itemAt(count - 1)) && isWholeNumberItem(line.itemAt(count - 2))
        && isFractionItem(upcoming(0)))
        moving = 2;
    else if (count > 1 && isWholeNumberItem(line.itemAt(count - 1)) && isBlankRun(upcoming(0))
        && isFractionItem(upcoming(1)))
        moving = 1;
    if (moving == 0)
        return;
    line.clearLayoutCache(0);
    if (carried)
        pending.push_front(std::move(carried));
    for (int i = 0; i < moving; ++i)
        pending.emplace_front(static_cast<MMathObject*>(lineItems.RemoveTail()));
    carried = std::move(pending.front());
    pending.pop_front();
}

} // namespace

CString normalizeBracketText(const CString& text)
{
    CString t(text);
    t.Trim(' ');
    if (t.GetLength() > 2 && t.GetAt(0) == '[' && t.GetAt(t.GetLength() - 1) == ']') {
        CString inner = t.Mid(1, t.GetLength() - 2);
        inner.Trim(' ');
        t = CString("[") + inner + "]";
    }
    return t;
}

namespace {

// Where a notation keyword leaves off: after a fixed number of bytes, or after the first
// occurrence of a word.
struct NameStart
{
    int skip;
    const char* word;
};

// The recognisers' common steps: the group must begin with one of the prefixes (any case);
// then NAME is what follows the keyword, trimmed. -1 when no prefix matches or NAME is
// empty, else the index of the matching prefix.
int notationName(const CString& group, std::initializer_list<const char*> prefixes, NameStart start, CString& name)
{
    CString g = normalizeBracketText(group);
    int matched = -1;
    int index = 0;
    for (const char* prefix : prefixes) {
        if (startsWith(g, CString(prefix), false)) {
            matched = index;
            break;
        }
        ++index;
    }
    if (matched < 0)
        return -1;
    g.Remove('\n');
    g.Trim(' ');
    if (g.GetAt(0) == '[' && g.GetAt(g.GetLength() - 1) == ']')
        g = g.Mid(1, g.GetLength() - 2);
    g.Trim(' ');
    if (start.word) {
        const int at = findText(g, CString(start.word), 0, false);
        if (at < 0)
            return -1;
        name = g.Mid(at + int(qstrlen(start.word)));
    } else {
        name = g.Mid(start.skip);
    }
    name.Trim(' ');
    return name.IsEmpty() ? -1 : matched;
}

} // namespace

bool MMathList::appendLineNotation(const CString& group)
{
    CString name;
    if (notationName(group, { "[line " }, { 5, nullptr }, name) < 0)
        return false;
    appendList(makeLineNotation(name));
    return true;
}

bool MMathList::appendRayNotation(const CString& group)
{
    CString name;
    if (notationName(group, { "[ray " }, { 4, nullptr }, name) < 0)
        return false;
    appendList(makeRayNotation(name));
    return true;
}

bool MMathList::appendSegmentNotation(const CString& group)
{
    CString name;
    const int form = notationName(
        group, { "[measure of segment ", "[measure segment ", "[m segment ", "[segment " }, { 0, "segment " }, name);
    if (form < 0)
        return false;
    if (form < 3)
        append(makeSegmentMeasureNotation(name));
    else
        appendList(makeSegmentNotation(name));
    return true;
}

bool MMathList::appendArcNotation(const CString& group)
{
    CString name;
    const int form = notationName(group,
        { "[measure of arc ", "[measure arc ", "[m arc ", "[length of arc ", "[length arc ", "[l arc ", "[arc " },
        { 0, "arc " }, name);
    if (form < 0)
        return false;
    appendList(makeArcNotation(name, CString(form < 3 ? "m" : form < 6 ? "l" : "")));
    return true;
}

bool MMathList::appendAngleNotation(const CString& group)
{
    CString name;
    const int form = notationName(
        group, { "[measure of angle ", "[measure angle ", "[m angle ", "[angle " }, { 0, "angle " }, name);
    if (form < 0)
        return false;
    appendList(makeAngleNotation(name, form < 3));
    return true;
}

bool MMathList::appendCircleNotation(const CString& group)
{
    CString name;
    if (notationName(group, { "[circle " }, { 7, nullptr }, name) < 0)
        return false;
    appendList(makeCircleNotation(name));
    return true;
}

bool MMathList::appendTriangleNotation(const CString& group)
{
    CString name;
    if (notationName(group, { "[triangle " }, { 9, nullptr }, name) < 0)
        return false;
    appendList(makeTriangleNotation(name));
    return true;
}

void MMathList::setText(const CString& text, int maxWidth, MDrawContext* context)
{
    clear();
    parseMarkup(text);
    wrapToWidth(maxWidth, context);
    clearLayoutCache(1);
}

void MMathList::parseMarkup(const CString& markup)
{
    CString text(markup);
    text.Replace("\r\n", "\n");
    const int n = text.GetLength();
    int depth = 0;
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const char c = text.GetAt(i);
        if (c == '[' && (i == 0 || text.GetAt(i - 1) != '\\')) {
            if (depth == 0 && start < i) {
                appendOwned(plainTextItem(text.Mid(start, i - start)));
                start = i;
            }
            ++depth;
        } else if (c == '[') {
            // An escaped bracket opens nothing outside a group but still nests inside one.
            if (depth > 0)
                ++depth;
        } else if (c == ']') {
            if (depth == 1) {
                appendBracketItem(text.Mid(start, i - start + 1));
                depth = 0;
                start = i + 1;
            } else if (depth > 0) {
                --depth;
            }
        }
    }
    if (start < n) {
        if (depth > 0)
            appendBracketItem(text.Mid(start));
        else
            appendOwned(plainTextItem(text.Mid(start)));
    }
}

void MMathList::appendBracketItem(const CString& group)
{
    MPiecewiseFunction piecewise;
    if (piecewise.parse(group)) {
        MMathList laidOut;
        piecewise.toMathList(laidOut);
        appendList(laidOut);
        return;
    }
    if (appendLineNotation(group) || appendRayNotation(group) || appendSegmentNotation(group)
        || appendArcNotation(group) || appendAngleNotation(group) || appendCircleNotation(group)
        || appendTriangleNotation(group))
        return;
    const CString g = normalizeBracketText(group);
    for (const char* congruent : { "[is congruent to]", "[congruent to]", "[congruent]" }) {
        if (g.CompareNoCase(congruent) == 0) {
            append(makeCongruentSign());
            return;
        }
    }
    auto item = std::make_unique<MMathObject>();
    item->parse(group);
    appendOwned(item.release());
}

void MMathList::wrapToWidth(int maxWidth, MDrawContext* context)
{
    if (isEmpty())
        return;

    MMathList expanded;
    for (ListPosition pos = m_items.m_head; pos; pos = pos->next)
        static_cast<const MMathObject*>(pos->data)->addLinesToList(expanded);
    clear();
    std::deque<std::unique_ptr<MMathObject>> pending;
    while (!expanded.m_items.IsEmpty())
        pending.emplace_back(static_cast<MMathObject*>(expanded.m_items.RemoveHead()));

    MVerticalList lines;
    MMathList line;
    int room = maxWidth;
    bool firstOnLine = true;
    bool closedAny = false;
    std::unique_ptr<MMathObject> carried;
    // A line the width ended goes on without the blank at its break; one a newline ended
    // may open the next with blanks of its own.
    bool continues = false;
    auto closeLine = [&](bool byWidth) {
        if (continues)
            line.trimLeadingSpaces();
        // A blank line keeps its height through one blank.
        if (line.isEmpty())
            line.appendOwned(new MMathObject(" "));
        lines.addLine(line);
        line.clear();
        room = maxWidth;
        firstOnLine = true;
        closedAny = true;
        continues = byWidth;
    };

    while (carried || !pending.empty()) {
        std::unique_ptr<MMathObject> item;
        if (carried) {
            item = std::move(carried);
        } else {
            item = std::move(pending.front());
            pending.pop_front();
        }
        bool ended = false;
        bool newline = false;
        if (item->hasText(CString("\n"), 1)) {
            ended = true;
            newline = true;
        } else if (const int nameAt = namedPointOverflow(*item, pending, room, context); nameAt > 0) {
            // A point's name and its coordinates go on one line together: the words before
            // the name are placed on their own, and the name waits for its coordinates.
            const CString text = *item->runText();
            pending.push_front(item->runPiece(text.Mid(nameAt)));
            pending.push_front(item->runPiece(text.Left(nameAt)));
            continue;
        } else if (nameAt == 0 && !firstOnLine) {
            carried = std::move(item);
            ended = true;
        } else if (nameAt == 0) {
            // Too wide even for a line of their own: the coordinates follow the name as the
            // first thing on a line is placed, whatever its width.
            room -= flowedWidth(*item, context);
            line.appendOwned(item.release());
            continue;
        } else {
            MMathObject* head = nullptr;
            MMathObject* rest = nullptr;
            if (item->splitToWidth(room, head, rest, firstOnLine ? 1 : 0) && head) {
                line.appendOwned(head);
                if (rest) {
                    carried.reset(rest);
                    ended = true;
                } else {
                    room -= flowedWidth(*head, context);
                }
                firstOnLine = false;
            } else {
                delete head;
                delete rest;
                const int glued = firstOnLine ? 0 : gluedPunctuationLength(*item, line);
                if (firstOnLine) {
                    line.appendOwned(item.release());
                } else if (glued > 0 && line.count() > 1 && movePunctuatedTail(line, line.m_items, pending, item)) {
                    // A stop or comma never opens a line: what it closes went down with it.
                } else if (glued > 0) {
                    // The item alone fills the line: its stop stays beside it, a little past
                    // the width, rather than open the next line.
                    const CString text = *item->runText();
                    line.appendOwned(item->runPiece(text.Left(glued)).release());
                    if (glued < text.GetLength())
                        carried = item->runPiece(text.Mid(glued));
                } else {
                    carried = std::move(item);
                }
                ended = true;
            }
        }
        if (room <= 0)
            ended = true;
        if (ended && (carried || !pending.empty())) {
            if (!newline) {
                moveOpeningBracketDown(line, line.m_items, pending, carried);
                keepMixedNumberTogether(line, line.m_items, pending, carried);
            }
            closeLine(!newline);
        }
    }
    if (closedAny)
        closeLine(false);

    if (!closedAny) {
        *this = std::move(line);
        m_layoutValid = 0;
        return;
    }
    appendOwned(new MMathObject(lines));
}

MMathList::MMathList(const MVerticalList& lines, int maxWidth)
{
    MMathList row;
    // A list's width is the sum of its items' widths, so the row is never copied and measured
    // again to try the next line on it.
    int rowWidth = 0;
    MVerticalList rows;
    bool added = false;
    for (int i = 0; i < lines.lineCount(); ++i) {
        MMathList line;
        lines.copyLine(i, line);
        if (rowWidth + line.measure().width() > maxWidth && !row.isEmpty()) {
            rows.addLine(row);
            row.clear();
            rowWidth = 0;
            line.trimLeadingSpaces();
            added = true;
        } else if (i == 0) {
            line.trimLeadingSpaces();
        }
        rowWidth += line.measure().width();
        row.appendList(line);
    }
    if (!added) {
        appendList(row);
        return;
    }
    rows.addLine(row);
    appendOwned(new MMathObject(rows));
}

MMathList MMathList::joinWithAnd(const MVerticalList& lines, int maxWidth)
{
    const int c = lines.lineCount();
    if (c == 0)
        return MMathList();
    if (c == 1)
        return MMathList(lines, maxWidth);
    MVerticalList series;
    for (int i = 0; i < c; ++i) {
        MMathList line(*lines.lineAt(i));
        if (i <= c - 3)
            line.append(MMathObject(", "));
        else if (i == c - 2)
            line.append(MMathObject(" "));
        if (i == c - 1)
            series.addLine(MMathObject("and "));
        series.addLine(line);
    }
    return MMathList(series, maxWidth);
}

void MMathList::trimLeadingSpaces()
{
    MMathObject* first = itemAt(0);
    if (!first)
        return;
    if (first->type() == MMathObject::Text)
        static_cast<CString*>(first->payload())->TrimLeft(' ');
    else if (MFancyText* fancy = first->fancyText())
        fancy->text.TrimLeft(' ');
    m_layoutValid = 0;
}
