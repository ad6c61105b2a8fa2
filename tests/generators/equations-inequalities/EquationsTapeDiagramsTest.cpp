/*
 * Reads generated tape diagram questions back from their text and shapes, solves them with exact
 * fractions, and compares what the equation says with what the tape shows. Equation text goes
 * through tapeText and TapeSideReader into a tree of TapeTerm, which tapeLinear reduces so that
 * tapeEquationOf can solve it, while a shape goes through tapeFigureOf. The two paths meet as
 * TapeReading values, which checkTapeQuestion compares. The letter of the unknown must be found
 * before either path is taken, as both readers need it. Readers return nullopt for what they can't
 * read; checks return an empty QString for success and a failure text otherwise. The tests at the
 * end also cover the dialog, the stored record, the directions, the signatures and the spacing.
 */
#include "core/model/MException.h"
#include "core/drawing/MIntRect.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "generators/equations-inequalities/MEquationsTapeDiagramsGenerator.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <optional>

namespace equations_tape_diagrams_test {

using namespace zvtest;

// Adds nothing to TopicTest; the derived name gives these tests a suite of their own.
class EquationsTapeDiagrams : public TopicTest
{
};

// ---- reading a question back, with arithmetic of its own (exact fractions)

// A side of an equation: a number, the variable, or an operation on operands.
struct TapeTerm
{
    // With op 0 only variable and value count and operands is empty. With an operation only
    // operands counts, and TapeSideReader puts at least two in it.
    char op = 0; // 0 leaf, '+', '-', '*', '/'
    bool variable = false;
    ExactRational value;
    std::vector<TapeTerm> operands;

    // Compares the written form and not the value: 3 + x and x + 3 differ, because vector equality
    // keeps the order of the operands and calls this operator again for each of them.
    bool operator==(const TapeTerm& o) const
    {
        return op == o.op && variable == o.variable && value == o.value && operands == o.operands;
    }
};

// Reads "7 + x", "3 ⋅ 4", "12 ÷ 3", "3x", "x/3", "x + x + x" (left to right, no precedence
// needed: each side holds one kind of operation).
class TapeSideReader
{
public:
    // The text must have been through tapeText, since the reader moves one byte at a time and
    // knows products and quotients as '*' and '/'.
    TapeSideReader(std::string text, char letter) : m_text(std::move(text)), m_letter(letter) {}

    // Alternates between a leaf and an operator until the text ends. An empty text or one that
    // ends in an operator fails, because readLeaf then finds nothing. A lone leaf is returned as
    // it is, so a result with op 0 means that the side carries no operation.
    std::optional<TapeTerm> read()
    {
        std::vector<TapeTerm> operands;
        char op = 0;
        for (;;) {
            std::optional<TapeTerm> leaf = readLeaf();
            if (!leaf)
                return std::nullopt;
            operands.push_back(*leaf);
            skipBlanks();
            if (m_at >= m_text.size())
                break;
            char next = m_text[m_at];
            // In "3x" no sign stands between the factors. The letter counts as a '*' here but is
            // not stepped over, so the next turn can still read it as a leaf.
            if (next == m_letter && !operands.back().variable) {
                next = '*'; // 3x
            } else {
                ++m_at;
            }
            // op is 0 until the first operator, which is taken as it comes; each later one must
            // repeat it. "x+x+x" is read, "7+x-2" is refused.
            if (op && next != op)
                return std::nullopt;
            op = next;
        }
        if (operands.size() == 1)
            return operands.front();
        return TapeTerm { op, false, {}, operands };
    }

private:
    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text[m_at] == ' ')
            ++m_at;
    }
    // Takes the letter or a run of digits. A sign is not part of a leaf, so "-3" gives nullopt.
    std::optional<TapeTerm> readLeaf()
    {
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == m_letter) {
            ++m_at;
            return TapeTerm { 0, true, {}, {} };
        }
        long long n = 0;
        const size_t start = m_at;
        // The cast is needed because std::isdigit is undefined for negative char values, which
        // bytes of UTF-8 text can be.
        while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
            n = n * 10 + (m_text[m_at++] - '0');
        if (m_at == start)
            return std::nullopt;
        return TapeTerm { 0, false, ExactRational(n), {} };
    }

    std::string m_text;
    char m_letter;
    size_t m_at = 0;
};

// Linear in the variable: k·v + c.
struct TapeLinear
{
    // An ExactRational left as {} stands for zero, so the leaf x is { 1, {} } and the leaf 7 is {
    // {}, 7 }.
    ExactRational k;
    ExactRational c;
};

// Folds the operands from left to right into one k and c. For x + x + x, k goes 1, 2, 3 while c
// stays 0; for 12 - x the result is k = -1, c = 12. Operands that can't be reduced make the whole
// term nullopt.
std::optional<TapeLinear> tapeLinear(const TapeTerm& t)
{
    if (!t.op)
        return t.variable ? TapeLinear { ExactRational(1), {} } : TapeLinear { {}, t.value };
    std::optional<TapeLinear> acc = tapeLinear(t.operands.front());
    for (size_t i = 1; acc && i < t.operands.size(); ++i) {
        const std::optional<TapeLinear> o = tapeLinear(t.operands[i]);
        if (!o)
            return std::nullopt;
        switch (t.op) {
        case '+': acc = TapeLinear { acc->k + o->k, acc->c + o->c }; break;
        case '-': acc = TapeLinear { acc->k - o->k, acc->c - o->c }; break;
        case '*':
            // Two factors that both hold the variable would give a square. Once that is ruled out
            // one k is zero, and the cross products give the right k: for 3 · x that is 0 · 0 + 1
            // · 3 = 3, with c = 3 · 0 = 0.
            if (acc->k.num && o->k.num)
                return std::nullopt;
            acc = TapeLinear { acc->k * o->c + o->k * acc->c, acc->c * o->c };
            break;
        default:
            // The default case is division. A divisor that holds the variable is not linear, and a
            // zero divisor has to be turned away before the fractions are divided. x/3 gives k =
            // 1/3.
            if (o->k.num || !o->c.num)
                return std::nullopt;
            acc = TapeLinear { acc->k / o->c, acc->c / o->c };
            break;
        }
    }
    return acc;
}

// The parts and the whole a tape of the equation shows: the terms of a sum and the other
// side; for Z = X - Y the parts Y and Z of the whole X; X · Y is X boxes of Y (or Y of X);
// X ÷ Y = Z is Y boxes of Z making X. Parts are kept sorted, as a tape's order is free.
struct TapeReading
{
    // Repeats are kept, so 3x = 12 has the parts "v", "v", "v" and the whole "12".
    std::vector<std::string> parts;
    std::string whole;
    bool operator==(const TapeReading& o) const { return parts == o.parts && whole == o.whole; }
};

// The unknown becomes "v" whichever letter the question uses, matching the labels tapeFigureOf
// reads. A nested operation becomes "?", which no consistent figure can carry as a label.
std::string tapeLeafText(const TapeTerm& t)
{
    if (t.op)
        return "?";
    return t.variable ? std::string("v") : std::to_string(t.value.num) + (t.value.den == 1 ? "" : "/" + std::to_string(t.value.den));
}

// side must be the one with the operation and other the bare one; a side without an operation
// gives no readings. A product gives two readings because 3 ⋅ 4 = x may be drawn as three boxes of
// 4 or as four boxes of 3, and either is a right tape.
std::vector<TapeReading> tapeReadingsOf(const TapeTerm& side, const TapeTerm& other)
{
    std::vector<std::string> parts;
    std::string whole = tapeLeafText(other);
    std::vector<TapeReading> readings;
    const auto copies = [](const TapeTerm& count, const TapeTerm& item) {
        std::vector<std::string> boxes;
        // Only a known whole number from 1 to 10 can count boxes. Otherwise the list stays empty,
        // and such a reading matches no figure, since tapeFigureOf refuses a shape without boxes.
        // For 3 ⋅ 40 = x only the three boxes of 40 remain.
        if (!count.op && !count.variable && count.value.den == 1 && count.value.num > 0 && count.value.num <= 10)
            boxes.assign(size_t(count.value.num), tapeLeafText(item));
        return boxes;
    };
    switch (side.op) {
    case '+':
        for (const TapeTerm& t : side.operands)
            parts.push_back(tapeLeafText(t));
        readings.push_back({ parts, whole });
        break;
    case '-':
        // For 12 - x = 5 the parts are "v" and "5" and the whole is "12".
        readings.push_back({ { tapeLeafText(side.operands[1]), whole }, tapeLeafText(side.operands[0]) });
        break;
    case '*':
        readings.push_back({ copies(side.operands[0], side.operands[1]), whole });
        readings.push_back({ copies(side.operands[1], side.operands[0]), whole });
        break;
    case '/':
        // For x ÷ 3 = 4 this gives three boxes of "4" with the whole "v".
        readings.push_back({ copies(side.operands[1], other), tapeLeafText(side.operands[0]) });
        break;
    default: break;
    }
    // The sort is by text, so "10" comes before "4". That does no harm as long as tapeReadingOf
    // sorts the figure's labels in the same way.
    for (TapeReading& r : readings)
        std::sort(r.parts.begin(), r.parts.end());
    return readings;
}

// The solution stays a fraction, so checkTapeQuestion can tell a solution that is not whole from
// one that is.
struct TapeEquation
{
    TapeTerm left;
    TapeTerm right;
    ExactRational solution;
};

// The lines of a list: itself when it has one.
std::vector<MMathList*> tapeLinesOf(const MMathList& list)
{
    // The returned pointers are not owned by the caller and lead into the list, so the list has to
    // outlive them. The result has at least one entry when the list is not a vertical one.
    const MMathObject* item = list.count() == 1 ? list.itemAt(0) : nullptr;
    if (!item || !item->verticalList())
        return { const_cast<MMathList*>(&list) };
    std::vector<MMathList*> lines;
    // The loop ends at the null that lineAt gives after the last line.
    for (int i = 0; MMathList* line = item->verticalList()->lineAt(i); ++i)
        lines.push_back(line);
    return lines;
}

// Brings the text of a list into the plain form TapeSideReader reads: one ASCII character for each
// operation, no spaces, and differences written with a minus.
std::string tapeText(const MMathList& list)
{
    std::string s = list.toInputText().ToQString().toStdString();
    for (const auto& [from, to] : { std::pair<std::string, std::string> { "\xE2\x8B\x85", "*" },
             { "\xC3\xB7", "/" }, { "\xC2\xB7", "*" } }) {
        // None of the replacements contains the sign it replaces, so the search runs out.
        for (size_t at; (at = s.find(from)) != std::string::npos;)
            s.replace(at, from.size(), to);
    }
    // The engine writes a difference as the sum with -1 times the subtrahend.
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    // "12+(-1*x)" becomes "12-x". Spaces must be gone by now, as the pattern has none. The closing
    // bracket is erased first because it lies behind the match, which leaves the position of the
    // match valid for the replacement.
    for (size_t at; (at = s.find("+(-1*")) != std::string::npos;) {
        const size_t close = s.find(')', at);
        if (close == std::string::npos)
            break;
        s.erase(close, 1);
        s.replace(at, 5, "-");
    }
    return s;
}

// Solves kl·v + cl = kr·v + cr as v = (cr - cl) / (kl - kr). For 12 - x = 5 that is (5 - 12) / (-1
// - 0) = 7. Both sides may hold the variable here; checkTapeQuestion narrows that down.
std::optional<TapeEquation> tapeEquationOf(const MMathList& line, char letter)
{
    const std::string text = tapeText(line);
    const size_t eq = text.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    std::optional<TapeTerm> l = TapeSideReader(text.substr(0, eq), letter).read();
    std::optional<TapeTerm> r = TapeSideReader(text.substr(eq + 1), letter).read();
    if (!l || !r)
        return std::nullopt;
    const std::optional<TapeLinear> ll = tapeLinear(*l);
    const std::optional<TapeLinear> rl = tapeLinear(*r);
    // Equal factors of v on both sides, which includes an equation without the variable, leave no
    // single solution and would make the divisor below zero.
    if (!ll || !rl || (ll->k - rl->k).num == 0)
        return std::nullopt;
    return TapeEquation { *l, *r, (rl->c - ll->c) / (ll->k - rl->k) };
}

// A tape figure read back: the box labels left to right with their widths, and the label
// under the bracket.
struct TapeFigure
{
    // labels[i] and widths[i] belong to the same box. The two lists are sorted apart from each
    // other, so this holds because their counts agree and both run left to right.
    std::vector<std::string> labels;
    std::vector<int> widths;
    std::string whole;
};

std::optional<TapeFigure> tapeFigureOf(const MShape& shape, char letter)
{
    std::vector<std::pair<int, int>> boxes;
    std::vector<const MLabel*> labels;
    // Elements that are neither a rectangle nor a label are passed over. The order in which the
    // shape holds its elements doesn't matter, as boxes and labels are sorted by position
    // afterwards.
    for (int i = 0; i < shape.elements.GetCount(); ++i) {
        const MGeometryElement* e = shape.elementAt(i);
        if (auto* box = dynamic_cast<const MRectangle*>(e)) {
            const MIntRect r = box->boundingRect(MIntPoint(0, 0));
            boxes.push_back({ r.left, r.right - r.left });
        } else if (auto* label = dynamic_cast<const MLabel*>(e)) {
            labels.push_back(label);
        }
    }
    // Each box has one label and the bracket has one more: three boxes need four labels.
    if (boxes.empty() || labels.size() != boxes.size() + 1)
        return std::nullopt;
    // The bracket's label stands lowest; the others sit in the boxes.
    std::sort(labels.begin(), labels.end(), [](const MLabel* p, const MLabel* q) {
        // The label with the smallest y ends up last and is taken as the whole. Labels at the same
        // height are ordered left to right, which is what pairs them with the boxes.
        return p->position.y > q->position.y || (p->position.y == q->position.y && p->position.x < q->position.x);
    });
    // A label that is just the letter becomes "v"; other labels keep their text.
    const auto read = [letter](const MLabel* label) {
        std::string t = label->content().toInputText().ToQString().toStdString();
        return t.size() == 1 && t[0] == letter ? std::string("v") : t;
    };
    TapeFigure figure;
    figure.whole = read(labels.back());
    labels.pop_back();
    // Pairs compare by their first member, the left edge, so the widths come out left to right.
    std::sort(boxes.begin(), boxes.end());
    for (const MLabel* l : labels)
        figure.labels.push_back(read(l));
    for (const auto& b : boxes)
        figure.widths.push_back(b.second);
    return figure;
}

// Sorts a copy of the labels. The figure keeps its left to right order, which
// tapeFigureConsistency needs to match labels with widths.
TapeReading tapeReadingOf(const TapeFigure& figure)
{
    TapeReading r { figure.labels, figure.whole };
    std::sort(r.parts.begin(), r.parts.end());
    return r;
}

std::optional<ExactRational> tapeNumber(const std::string& text)
{
    // all_of is true for an empty text, so that case is tested first; std::stoll would throw on
    // it. Signs and fractions such as "7/2" are refused as well.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return ExactRational(std::stoll(text));
}

// The variable's value the figure stands for (the parts make the whole), and whether the
// boxes are as wide as their values say; a failure text otherwise.
QString tapeFigureConsistency(const TapeFigure& figure, ExactRational& v)
{
    ExactRational parts;
    int unknownParts = 0;
    // Adds up the known boxes and counts the unknown ones. After this loop each label is known to
    // be "v" or a number, and the width check below relies on that.
    for (const std::string& l : figure.labels) {
        if (l == "v")
            ++unknownParts;
        else if (const auto n = tapeNumber(l))
            parts = parts + *n;
        else
            return QStringLiteral("box label %1").arg(QString::fromStdString(l));
    }
    if (figure.whole == "v") {
        if (unknownParts)
            return QStringLiteral("the variable is both a part and the whole");
        // With boxes 4, 4, 4 under an unknown whole, v is 12.
        v = parts;
    } else {
        const auto w = tapeNumber(figure.whole);
        // The count of unknown boxes is the divisor below, so a tape with neither an unknown part
        // nor an unknown whole has to stop here.
        if (!w || !unknownParts)
            return QStringLiteral("whole %1 with %2 unknown parts").arg(QString::fromStdString(figure.whole)).arg(unknownParts);
        // Boxes 5 and x under the whole 12 give (12 - 5) / 1 = 7; three boxes of x under 12 give
        // 12 / 3 = 4.
        v = (*w - parts) / ExactRational(unknownParts);
    }
    if (v.num <= 0)
        return QStringLiteral("the tape stands for a variable of %1/%2").arg(v.num).arg(v.den);
    // A tape of a single box counts as equal boxes too.
    const bool equalBoxes = std::all_of(figure.labels.begin(), figure.labels.end(),
        [&](const std::string& l) { return l == figure.labels.front(); });
    for (size_t i = 0; i < figure.labels.size(); ++i) {
        if (figure.widths[i] <= 0)
            return QStringLiteral("box %1 has no width").arg(i);
        const ExactRational value = figure.labels[i] == "v" ? v : *tapeNumber(figure.labels[i]);
        // Widths are compared with the first box by cross-multiplying, which keeps the test exact.
        // Boxes 5 and x with x = 7 pass with widths 50 and 70, since 70 · 5 = 50 · 7.
        const ExactRational first = figure.labels[0] == "v" ? v : *tapeNumber(figure.labels[0]);
        // Equal boxes are all one unit wide, whatever their label.
        if (!equalBoxes && !(ExactRational(figure.widths[i]) * first == ExactRational(figure.widths[0]) * value))
            return QStringLiteral("box %1 is not as wide as its value").arg(i);
        if (equalBoxes && figure.widths[i] != figure.widths[0])
            return QStringLiteral("equal boxes of different widths");
    }
    return {};
}

// Returns the first of x, y and z that occurs anywhere in the text, or 0. Words would be searched
// too, so it should be given the line of the equation and not the directions or an answer.
char tapeLetterOf(const MMathList& line)
{
    const std::string text = tapeText(line);
    for (char c : { 'x', 'y', 'z' }) {
        if (text.find(c) != std::string::npos)
            return c;
    }
    return 0;
}

// "x=7" or "Yes, x = 7": the number after the equals sign.
std::optional<ExactRational> tapeValueAfterEquals(const MMathList& list, char letter)
{
    // The letter must stand before the equals sign, so "7=x" gives nullopt. So does a value that
    // is negative or a fraction, as tapeNumber takes only digits.
    std::string text = tapeText(list);
    const size_t eq = text.find('=');
    if (eq == std::string::npos || text.find(letter) == std::string::npos || text.find(letter) > eq)
        return std::nullopt;
    std::string value = text.substr(eq + 1);
    value.erase(std::remove(value.begin(), value.end(), ' '), value.end());
    return tapeNumber(value);
}

std::optional<TapeFigure> tapeFigureOfList(const MMathList& list, char letter)
{
    // The first shape found decides. If it can't be read as a tape the result is nullopt, even
    // when another shape follows.
    for (MMathList* line : tapeLinesOf(list)) {
        for (int i = 0; i < line->count(); ++i) {
            if (const MShape* s = line->itemAt(i)->shape())
                return tapeFigureOf(*s, letter);
        }
    }
    return std::nullopt;
}

// Looks at the Text items of the line itself and not at what lies inside its other items.
bool tapeTextItem(const MMathList& line, const char* text)
{
    for (int i = 0; i < line.count(); ++i) {
        const MMathObject* item = line.itemAt(i);
        if (item->type() == MMathObject::Text && item->toInputText().ToQString().contains(QString::fromUtf8(text)))
            return true;
    }
    return false;
}

// The operation of the question as the student reads it, against the dialog's flags.
QString tapeOperationAllowed(const EquationsTapeDiagramsFields& f, const TapeTerm& side, const MMathList& line)
{
    bool allowed = false;
    switch (side.op) {
    case '+':
        // A sum of two terms counts as addition, even x + x; three terms or more count as repeated
        // addition.
        allowed = side.operands.size() == 2 ? f.operationAddition : f.operationRepeatedAddition;
        break;
    case '-': allowed = f.operationSubtraction; break;
    case '*':
        // tapeText turns both ways of writing a product into the same '*', so the TapeTerm can't
        // tell them apart and the line itself is searched for the dot. Division below is told
        // apart in the same way by its sign.
        allowed = tapeTextItem(line, "\xE2\x8B\x85") ? f.operationMultiplicationDot
                                                      : f.operationMultiplicationWithoutDots;
        break;
    case '/': allowed = tapeTextItem(line, "\xC3\xB7") ? f.operationDivisionSign : f.operationDivisionFraction; break;
    default: return QStringLiteral("no operation");
    }
    return allowed ? QString() : QStringLiteral("operation %1 not chosen").arg(QLatin1Char(side.op));
}

// Works from the equation outwards: read and solve it, hold it against the settings, and only then
// judge the tapes. The later steps use the solution and the readings, so this order can't be
// changed.
QString checkTapeQuestion(const EquationsTapeDiagramsFields& f, MExpQuestion& q)
{
    // Kept in a variable because the pointers in lines lead into it for the rest of the function.
    const MMathList question = q.getQuestion();
    const std::vector<MMathList*> lines = tapeLinesOf(question);
    const char letter = tapeLetterOf(*lines[0]);
    if (!letter)
        return QStringLiteral("no variable");
    const std::optional<TapeEquation> eq = tapeEquationOf(*lines[0], letter);
    if (!eq)
        return QStringLiteral("unreadable equation");
    // If neither side has an operation, side becomes the right one and tapeOperationAllowed
    // reports "no operation".
    const bool leftCarries = eq->left.op != 0;
    const TapeTerm& side = leftCarries ? eq->left : eq->right;
    const TapeTerm& other = leftCarries ? eq->right : eq->left;
    if (other.op)
        return QStringLiteral("both sides carry an operation");
    QString failure = tapeOperationAllowed(f, side, *lines[0]);
    if (!failure.isEmpty())
        return failure;
    // Isolated means that the bare side is the variable. x = 3 ⋅ 4 passes with the settings 0 and
    // 1, 3x = 12 with 1 and 2; the setting 1 takes both.
    if ((f.xIsolated == 0 && !other.variable) || (f.xIsolated == 2 && other.variable))
        return QStringLiteral("x isolated %1 against setting %2").arg(other.variable).arg(f.xIsolated);
    if (eq->solution.den != 1 || eq->solution.num < 1)
        return QStringLiteral("solution %1/%2").arg(eq->solution.num).arg(eq->solution.den);
    const std::vector<TapeReading> readings = tapeReadingsOf(side, other);
    const auto represents = [&](const TapeFigure& figure) {
        return std::find(readings.begin(), readings.end(), tapeReadingOf(figure)) != readings.end();
    };

    const MMathList& answer = q.choice(q.answerIndex());
    const int count = q.choiceCount();
    failure = choicesDistinct(q, count);
    if (!failure.isEmpty())
        return failure;

    if (f.complexity == 0) {
        // A question with a tape to judge has the equation in its first line and the tape in its
        // third.
        if (lines.size() != 3)
            return QStringLiteral("%1 question lines").arg(lines.size());
        const std::optional<TapeFigure> shown = tapeFigureOfList(*lines[2], letter);
        if (!shown)
            return QStringLiteral("no tape shown");
        ExactRational v;
        failure = tapeFigureConsistency(*shown, v);
        if (!failure.isEmpty())
            return failure;
        if (shown->labels.size() > 9)
            return QStringLiteral("%1 boxes").arg(shown->labels.size());
        const bool matches = represents(*shown);
        // Two separate judgements must agree: comparing the parts and solving the tape. For x + 5
        // = 12 a tape of two boxes of x under 14 would miss the equation yet also stand for 7,
        // which would make "No" a doubtful answer, so it fails here.
        if (matches != (v == eq->solution))
            return QStringLiteral("a tape that %1 the equation stands for another value").arg(matches ? "matches" : "misses");
        const QString said = answer.toInputText().ToQString();
        if (!said.startsWith(matches ? QStringLiteral("Yes") : QStringLiteral("No")))
            return QStringLiteral("answer %1 for a tape that %2").arg(said, matches ? "matches" : "does not match");
        const std::optional<ExactRational> value = tapeValueAfterEquals(answer, letter);
        // The && binds before the ?:, so a value is required only when the tape matches and the
        // unknown is asked for. In the other cases the answer must not give one.
        if (f.alsoFindUnknown && matches ? !(value && *value == eq->solution) : value.has_value())
            return QStringLiteral("answer %1 with solution %2").arg(said).arg(eq->solution.num);
        // A wrong choice must not begin with the same word as the right answer, or two choices
        // would be right.
        for (int i = 0; i < count; ++i) {
            const QString c = q.choice(i).toInputText().ToQString();
            if (i != q.answerIndex() && c.startsWith(matches ? QStringLiteral("Yes") : QStringLiteral("No")))
                return QStringLiteral("wrong choice %1 says %2").arg(i).arg(c);
        }
        return {};
    }

    if (lines.size() != 1)
        return QStringLiteral("a draw question of %1 lines").arg(lines.size());
    // A choice count of 0 still gets one turn, so choice 0 is checked when no choices are offered.
    for (int i = 0; i < std::max(count, 1); ++i) {
        const MMathList& choice = q.choice(i);
        const bool isAnswer = i == q.answerIndex();
        const std::optional<TapeFigure> drawn = tapeFigureOfList(choice, letter);
        if (!drawn)
            return QStringLiteral("choice %1 has no tape").arg(i);
        ExactRational v;
        failure = tapeFigureConsistency(*drawn, v);
        if (!failure.isEmpty())
            return QStringLiteral("choice %1: %2").arg(i).arg(failure);
        // Fails in both directions: an answer that misses the equation, and a wrong choice that
        // would also be right, such as the second way of drawing a product.
        if (represents(*drawn) != isAnswer)
            return QStringLiteral("choice %1 %2 the equation").arg(i).arg(isAnswer ? "misses" : "matches");
        if (isAnswer && !(v == eq->solution))
            return QStringLiteral("the answer's tape stands for %1").arg(v.num);
        const std::vector<MMathList*> choiceLines = tapeLinesOf(choice);
        if (!f.alsoFindUnknown) {
            if (choiceLines.size() != 1)
                return QStringLiteral("choice %1 of %2 lines").arg(i).arg(choiceLines.size());
            continue;
        }
        // The value is read from the middle one of three lines; with another number of lines it
        // counts as missing.
        const std::optional<ExactRational> value
            = choiceLines.size() == 3 ? tapeValueAfterEquals(*choiceLines[1], letter) : std::nullopt;
        if (!value || value->num < 1 || value->den != 1)
            return QStringLiteral("choice %1 gives no value of at least 1").arg(i);
        if (isAnswer && !(*value == eq->solution))
            return QStringLiteral("answer value %1, solution %2").arg(value->num).arg(eq->solution.num);
    }
    return {};
}

// ---- the tests

TEST_F(EquationsTapeDiagrams, DialogExchangesItsFieldsAndPresetsResetTheOperations)
{
    MEquationsTapeDiagramsGenerator set;
    MEquationsTapeDiagramsOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Equations with Tape Diagrams"));
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 548);
    struct Caption
    {
        const char* name;
        const char* text;
    };
    for (const Caption& c : { Caption { "groupBox", "Operation in equation" },
             Caption { "groupBox_2", "x is isolated on one side" }, Caption { "groupBoxComplexity", "Complexity" },
             Caption { "groupBoxOptions", "Options" } })
        EXPECT_EQ(widget<QGroupBox>(d, c.name)->title(), QString::fromUtf8(c.text)) << c.name;
    for (const Caption& c : { Caption { "checkBoxOperationMultiplicationWithoutDots", "Multiplication (show dot if numbers)" },
             Caption { "checkBoxOperationDivisionFraction", "Division as fraction" },
             Caption { "checkBoxAlsoFindUnknown", "Also find the unknown value" } })
        EXPECT_EQ(widget<QCheckBox>(d, c.name)->text(), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonComplexityGivenEquationDrawTapeDiagram")->text(),
        QStringLiteral("Draw a tape diagram for an equation"));

    set.setMultipleChoice(true);
    // The values are seven operation flags, then xIsolated, alsoFindUnknown and complexity. The
    // four operations switched on here are the ones clicked off below, so the last of those clicks
    // leaves none.
    set.fields = { 0, 1, 0, 1, 0, 1, 1, 2, 1, 1 };
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxOperationAddition")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxOperationMultiplicationWithoutDots")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonXNotIsolated")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityGivenEquationDrawTapeDiagram")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAlsoFindUnknown")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAlsoFindUnknown")->isEnabled());

    // Taking away the last operation gives addition back at once.
    for (const char* name : { "checkBoxOperationSubtraction", "checkBoxOperationMultiplicationWithoutDots",
             "checkBoxOperationDivisionFraction", "checkBoxOperationRepeatedAddition" })
        clickIndicator(widget<QCheckBox>(d, name));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxOperationAddition")->isChecked());
    EXPECT_EQ(d->fields.operationAddition, 1);
    clickIndicator(widget<QRadioButton>(d, "radioButtonXIsolated"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityMatch"));
    EXPECT_EQ(d->fields.xIsolated, 0);
    EXPECT_EQ(d->fields.complexity, 0);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonXNotIsolated")->isEnabled()) << "nothing is disabled";

    struct Preset
    {
        const char* button;
        EquationsTapeDiagramsFields expected;
    };
    // Medium comes last because the checks after optionsFromDialog expect its settings: a tape to
    // draw and no unknown to find.
    for (const Preset& p : { Preset { "hard", { 1, 1, 1, 0, 1, 0, 0, 1, 1, 1 } },
             Preset { "easy", { 1, 1, 1, 0, 1, 0, 0, 1, 0, 0 } }, Preset { "medium", { 1, 1, 1, 0, 1, 0, 0, 1, 0, 1 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        // Compares the settings as one block of bytes, so a difference in a single field fails the
        // preset.
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << "presets keep the question type";
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonXEither")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    // The preview lays the new samples out on its next turn of the event loop.
    QTest::qWait(50);
    d->grab().save(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath()
        + QStringLiteral("/generators-equations-tape-dialog.png"));

    // Both alsoFindUnknown and operationMultiplicationWithoutDots were set to 1 in the set's
    // fields above, so reading 0 shows that the dialog's values were copied over.
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 1);
    EXPECT_EQ(set.fields.alsoFindUnknown, 0);
    EXPECT_EQ(set.fields.operationMultiplicationWithoutDots, 0);
}

TEST_F(EquationsTapeDiagrams, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MEquationsTapeDiagramsGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 0, 1, 0, 1, 1, 0, 1, 2, 1, 1 };
    // After two leading integers the settings follow in the order of the fields: seven flags of
    // one byte, xIsolated as an integer, alsoFindUnknown as a byte and complexity as an integer.
    const QByteArray tail = Bytes().i32(1).i32(1).u8(0).u8(1).u8(0).u8(1).u8(1).u8(0).u8(1).i32(2).u8(1).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Out of range values come back in range; a record without an operation gets addition.
    MEquationsTapeDiagramsGenerator clamped;
    // The replaced tail has the same layout and length. xIsolated 9 comes back as 2,
    // alsoFindUnknown 7 as 1 and complexity -4 as 0.
    loadSet(clamped,
        withTail(record, tail.size(), Bytes().i32(1).i32(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).i32(9).u8(7).i32(-4)));
    EXPECT_EQ(clamped.fields.operationAddition, 1);
    EXPECT_EQ(clamped.fields.operationSubtraction, 0);
    EXPECT_EQ(clamped.fields.xIsolated, 2);
    EXPECT_EQ(clamped.fields.alsoFindUnknown, 1);
    EXPECT_EQ(clamped.fields.complexity, 0);
    EXPECT_EQ(clamped.dialog()->fields.operationAddition, 1) << "the loaded settings reach the set's own dialog";

    expectNewerAndCutRecordsRefused<MEquationsTapeDiagramsGenerator>(record, tail);
}

TEST_F(EquationsTapeDiagrams, DirectionsFollowTheComplexityAndTheUnknown)
{
    MEquationsTapeDiagramsGenerator set;
    struct Case
    {
        int complexity;
        int alsoFind;
        const char* directions;
    };
    for (const Case& c : { Case { 0, 0, "State if the tape diagram matches the equation." },
             Case { 0, 1, "State if the tape diagram matches the equation.  If they match, find the unknown value." },
             Case { 1, 0, "Draw a tape diagram to represent the equation." },
             Case { 1, 1, "Draw a tape diagram to represent the equation.  Then find the unknown value." } }) {
        set.fields.complexity = c.complexity;
        set.fields.alsoFindUnknown = c.alsoFind;
        // The same generator serves all four cases, so the directions have to be set again after
        // its fields change.
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(c.directions));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Equations with Tape Diagrams"));
    }
}

// Each equation is read back from the page and solved here; each tape is read back into the
// parts and the whole it shows, and compared with the parts and the whole the equation
// names. A shown tape is said to match exactly when it does; a drawn answer is the tape of
// the equation and every wrong choice the tape of another; the values given are the solution
// (answers) or at least 1 (wrong choices).
TEST_F(EquationsTapeDiagrams, SweepTapesAndValuesAgreeWithTheEquations)
{
    MEquationsTapeDiagramsGenerator set;
    const auto combos = sampleSettings(kEquationsTapeDiagramsTable, 16, 757);
    // The settings change during the sweep, so checkTapeQuestion judges each question by the
    // fields handed to it.
    sweepQuestions<MEquationsTapeDiagramsGenerator, EquationsTapeDiagramsFields>(set, combos, 7571, checkTapeQuestion);
}

// The two sides make the signature, whichever is written first, whatever the tape and
// whichever letter stands for the unknown; a set of one kind holds each equation once, and
// then asking for another gives up.
TEST_F(EquationsTapeDiagrams, SidesMakeTheSignatureAndAFullSetEndsCleanly)
{
    MEquationsTapeDiagramsGenerator set;
    set.fields = { 0, 0, 1, 0, 0, 0, 0, 0, 0, 0 }; // a ⋅ b = v, a and b from 3 to 9 and different
    zvSrand(31);
    QHash<QString, QList<qint32>> bySides;
    // These questions are not accepted into the set, so they can repeat. With only 42 possible
    // equations, 80 questions are bound to repeat some, which gives the comparison of signatures
    // below something to work on.
    for (int i = 0; i < 80; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const QString text = q->getQuestion().line(0)->toInputText().ToQString();
        QStringList sides = text.split(QLatin1Char('='));
        ASSERT_EQ(sides.size(), 2) << text.toStdString();
        for (QString& side : sides) {
            side = side.trimmed();
            // Only a side that is a single letter is renamed, so x = 3 ⋅ 4 and y = 3 ⋅ 4 share a
            // key. Sorting the sides then does the same for 3 ⋅ 4 = x.
            if (side.size() == 1 && side.at(0).isLetter())
                side = QStringLiteral("v");
        }
        std::sort(sides.begin(), sides.end());
        const QString key = sides.join(QLatin1Char('|'));
        const auto& s = q->signature();
        const QList<qint32> sig(s.begin(), s.end());
        if (bySides.contains(key)) {
            EXPECT_EQ(bySides.value(key), sig) << key.toStdString();
        }
        bySides.insert(key, sig);
    }
    // The loop showed that equal sides give equal signatures; equal counts here show that
    // different sides give different ones.
    EXPECT_EQ(distinctSignatureCount(bySides), bySides.size());

    // Seven values for a and six others for b. 3 ⋅ 4 and 4 ⋅ 3 count as two equations.
    const int possible = 7 * 6;
    int held = 0;
    // The bound allows one attempt more than there are equations. A full set breaks off with held
    // at 42; a set that failed to give up would leave 43 and fail the test instead of looping on.
    for (; held <= possible; ++held) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        // Acceptance comes before release: a question that is refused is still deleted by the
        // unique_ptr, while an accepted one is left to the set.
        ASSERT_EQ(set.acceptQuestion(q.get()), 1) << held;
        q.release();
    }
    EXPECT_EQ(held, possible);
}

// Free response leaves room to draw the tape (its laid-out height and 400 twips); multiple
// choice 250. Match questions offer "Yes" and "No", draw questions up to five tapes.
TEST_F(EquationsTapeDiagrams, SpaceAfterAndChoiceCounts)
{
    MEquationsTapeDiagramsGenerator set;
    zvSrand(12);
    for (int complexity : { 0, 1 }) {
        for (int type : { 0, 1 }) {
            // The settings and the answer type must be in place before makeQuestion, as the
            // question is built from them.
            set.fields.complexity = complexity;
            set.setAnswerType(type);
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(set.spaceAfter(), usualSpaceAfter(*q, type == 1)) << complexity << type;
            // The same count is expected in free response and in multiple choice.
            EXPECT_EQ(set.choiceCount(), complexity == 0 ? 2 : 5);
        }
    }
}

// The answers in red under their questions, for the eye.
TEST_F(EquationsTapeDiagrams, AnswersDrawnUnderTheirQuestions)
{
    MEquationsTapeDiagramsGenerator set;
    zvSrand(5);
    // Owns the questions while the list below holds plain pointers to them. When the vector grows
    // it moves only the unique_ptrs, so those pointers stay valid.
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    QList<MExpQuestion*> questions;
    // The two settings differ only in the last value, the complexity, so the sheet shows four
    // questions with a tape to judge and four with a tape to draw.
    for (const EquationsTapeDiagramsFields& f : { EquationsTapeDiagramsFields { 1, 1, 1, 1, 1, 1, 1, 1, 1, 0 },
             EquationsTapeDiagramsFields { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } }) {
        set.fields = f;
        for (int i = 0; i < 4; ++i) {
            owned.emplace_back(set.makeQuestion());
            ASSERT_NE(owned.back(), nullptr);
            questions << owned.back().get();
        }
    }
    const QImage sheet = questionsWithAnswersShown(questions);
    // Only the presence of red is tested; whether the answers are well placed is left to whoever
    // looks at the saved picture.
    EXPECT_TRUE(hasRedInk(sheet));
    sheet.save(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath()
        + QStringLiteral("/generators-equations-tape-answers.png"));
}

} // namespace equations_tape_diagrams_test
