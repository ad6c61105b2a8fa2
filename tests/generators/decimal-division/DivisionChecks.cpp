/*
 * Reads division questions back from their text and drawn labels and checks them against
 * arithmetic done here. A question's text becomes whole-number digits with a count of decimal
 * places, so that values compare exactly. The long division check puts the labels of the work and
 * answer shapes on one character grid, groups them by name and step, and compares each line with
 * the product or difference it should show. Checks that return a string give the first fault
 * found, and an empty string when nothing is wrong. Further functions check multiple-choice slips
 * and save answered questions as a picture to look at.
 */
#include "tests/generators/decimal-division/DivisionChecks.h"

#include "core/drawing/MIntRect.h"
#include "document/MExpQuestion.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/kit/diagrams/GridReading.h"

#include "core/drawing/MDrawContext.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <set>

namespace divisioncheck {

namespace {

// A list with any other count than one, or whose item has no text, reads as an empty string. The
// number pattern does not match that, so callers report a fault instead of reading part of a list.
QString onlyText(const MMathList& list)
{
    if (list.count() != 1 || !list.itemAt(0)->text())
        return {};
    return list.itemAt(0)->text()->ToQString();
}

QString wideText(Wide v)
{
    QString s;
    // The body runs once even for 0, which gives "0", so digitCount(0) is 1 and a zero still takes
    // up one column.
    do {
        s.prepend(QChar('0' + int(v % 10)));
        v /= 10;
    } while (v);
    return s;
}

int digitCount(Wide v) { return wideText(v).size(); }

// Digit i from the right of v.
int digitOf(Wide v, int i) { return int((v / power10(i)) % 10); }

struct ReadLabel
{
    // Points at a label that the question's shapes hold, so a ReadLabel must not outlive them.
    const MLabel* label;
    QString name;
    int row;
    int column;
    bool point; // a decimal point, standing before `column`
    char ch;
    bool inAnswer;
};

QList<ReadLabel> readLabels(const MFixedCharacterGrid& grid, const MShape* shape, bool inAnswer, int pointColumn)
{
    QList<ReadLabel> out;
    if (!shape)
        return out;
    for (MLabel* label : shape->labelList()) {
        const kitgrid::GridPlace place = kitgrid::gridPlace(grid, *label, pointColumn);
        out << ReadLabel { label, label->name.ToQString(), place.row, place.column, place.point,
            kitgrid::readableChar(*label), inAnswer };
    }
    return out;
}

// The labels named `base` followed by a step number, by step.
std::map<int, QList<ReadLabel>> byStep(const QList<ReadLabel>& labels, const QString& base)
{
    std::map<int, QList<ReadLabel>> steps;
    // The pattern is escaped and anchored at both ends, so a base name only collects labels that
    // are exactly that name, a space and a number.
    const QRegularExpression pattern(QStringLiteral("^%1 (\\d+)$").arg(QRegularExpression::escape(base)));
    for (const ReadLabel& r : labels) {
        const auto m = pattern.match(r.name);
        if (m.hasMatch())
            steps[m.captured(1).toInt()] << r;
    }
    return steps;
}

// The labels of one line show the value's digits, each in the column of its place (place i
// in column right - i), with every place from `low` up to the value's first digit shown.
QString checkLine(const QList<ReadLabel>& line, Wide value, int right, int low, const QString& what)
{
    std::set<int> places;
    for (const ReadLabel& r : line) {
        // Places count from 0 at the ones digit, so with right = 4 a label in column 2 is in place
        // 2, the hundreds.
        const int place = right - r.column;
        // Beyond the value's first digit digitOf gives 0, so a leading zero such as the one in
        // 0.15 passes here. Callers that care how many digits are shown compare the count
        // themselves.
        if (r.ch != char('0' + digitOf(value, place)))
            return QStringLiteral("%1: '%2' in place %3 of %4").arg(what).arg(QChar(r.ch)).arg(place).arg(wideText(value));
        places.insert(place);
    }
    // The bound is at least low + 1, so place `low` is required even when the value has fewer
    // digits. For 420 with low 1, places 1 and 2 must be there and the zero in place 0 may be left
    // out.
    for (int i = low; i < std::max(digitCount(value), low + 1); ++i) {
        if (!places.count(i) && (value != 0 || i == low))
            return QStringLiteral("%1: place %2 of %3 not shown").arg(what).arg(i).arg(wideText(value));
    }
    return {};
}

// Red as drawn: the label's colour and that of the text run it shows.
bool isRed(const MLabel& label)
{
    const MMathObject* item = label.content().itemAt(0);
    // A label whose item has no text run is judged by its style colour alone.
    const MFancyText* run = item ? item->fancyText() : nullptr;
    return label.style.packedColor() == 255 && (!run || run->textColor == 255);
}

struct Box
{
    // The vertical axis runs upwards, so top is the larger number; the overlap tests below depend
    // on it.
    int left = 0, right = 0, bottom = 0, top = 0;
};

bool boxOf(const MLabel& label, Box& box)
{
    return label.getBounds(MIntPoint(0, 0), box.left, box.right, box.bottom, box.top, 1);
}

// A decimal point reads as one only with room of its own: its box, widened by twice the least
// clearance a label keeps, meets no other text's box, and its box meets no dashed guide.
QString pointCrowding(const QList<ReadLabel>& labels, std::initializer_list<const MShape*> shapes)
{
    int dividendRow = -1;
    for (const ReadLabel& r : labels)
        if (r.name == QLatin1String("Dividend Digit"))
            dividendRow = r.row;
    // Stays hugely negative when the dividend has no point. Every point then lies to the right of
    // it and is skipped, so whole-number divisions report no crowding.
    double dividendPointX = -1e300;
    for (const ReadLabel& r : labels)
        if (r.point && r.row == dividendRow)
            dividendPointX = r.label->position.x;
    for (const ReadLabel& p : labels) {
        Box point;
        // The points of the dividend's column; the sum of partial quotients at the right
        // still writes its point between two columns.
        if (!p.point || p.label->position.x > dividendPointX + 0.5 || !boxOf(*p.label, point))
            continue;
        for (const ReadLabel& r : labels) {
            Box other;
            if (r.label == p.label || !boxOf(*r.label, other))
                continue;
            // The extra room counts sideways only; above and below, the boxes just must not
            // overlap. The comparisons are strict, so a box exactly `room` away passes.
            constexpr int room = 2 * MShape::kLeastLabelClearance;
            if (other.left < point.right + room && point.left - room < other.right && other.bottom < point.top
                && point.bottom < other.top)
                return QStringLiteral("the point in row %1 meets '%2'").arg(p.row).arg(QChar(r.ch));
        }
        for (const MShape* shape : shapes) {
            for (const MSimpleLineSegment* s : shape->simpleSegmentList()) {
                if (s->name != "Decimal Line")
                    continue;
                // A segment may be stored from either end, so its coordinates are put in order
                // first. Here merely touching the point's box counts as meeting it.
                const double lowX = std::min(s->startPoint.x, s->endPoint.x);
                const double highX = std::max(s->startPoint.x, s->endPoint.x);
                const double lowY = std::min(s->startPoint.y, s->endPoint.y);
                const double highY = std::max(s->startPoint.y, s->endPoint.y);
                if (lowX <= point.right && highX >= point.left && lowY <= point.top && highY >= point.bottom)
                    return QStringLiteral("the point in row %1 meets the line '%2'").arg(p.row).arg(s->name.ToQString());
            }
        }
    }
    return {};
}

} // namespace

Wide power10(int n)
{
    // Zero or a negative n leaves the product at 1.
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Keeps the digits without their point: "0.50" gives digits 50, places 2, significant 2, and
// "0.05" gives digits 5, places 2, significant 1. Trailing zeros count as significant, leading
// ones do not. Forms such as "05", ".5" and "5." are refused.
bool readPlainNumber(const QString& text, Scaled& out)
{
    static const QRegularExpression plain(QStringLiteral("^(0|[1-9][0-9]*)(\\.([0-9]+))?$"));
    const auto m = plain.match(text);
    // The limit on length bounds how large the digits built up below can grow.
    if (!m.hasMatch() || text.size() > 30)
        return false;
    const QString whole = m.captured(1);
    const QString decimals = m.captured(3);
    out = {};
    for (QChar c : whole + decimals)
        out.digits = out.digits * 10 + Wide(c.unicode() - '0');
    out.places = int(decimals.size());
    out.significant = digitCount(out.digits);
    // A plain "0" is accepted, but a zero written with decimals, such as "0.0", is not. `out` has
    // already been overwritten by then, so use it only after true.
    return out.digits != 0 || out.places == 0;
}

QString answerText(const MExpQuestion& q) { return onlyText(q.choice(q.answerIndex())); }

bool readDivisionQuestion(const MExpQuestion& q, Scaled& dividend, Scaled& divisor)
{
    const QString text = onlyText(q.getQuestion());
    // The question must end in one space after the divisor, as in "4.5 ÷ 0.6 ". Unreadable content
    // arrives here as an empty string and fails too.
    if (!text.endsWith(QLatin1Char(' ')))
        return false;
    const QStringList parts = text.chopped(1).split(QStringLiteral(" \u00F7 "));
    return parts.size() == 2 && readPlainNumber(parts[0], dividend) && readPlainNumber(parts[1], divisor);
}

// Works on whole numbers, with the point placed afterwards. For 4.5 ÷ 0.6 = 7.5 the arguments are
// quotient digits 75, divisor digits 6 and places 1, so the layout shows 45.0 divided by 6, with
// 450 as the dividend's digits. Steps are numbered by place, so step 0 is the last subtraction.
QString checkLongDivision(const MExpQuestion& q, Wide quotientDigits, Wide divisorDigits, int places,
    int strategy, int complexity, bool showRightZeros, bool dashLine, Wide remainder)
{
    MShape* work = q.workShape();
    MShape* answer = q.answerShape();
    // Strategy 3 has no layout, so neither shape may exist and nothing else is checked.
    if (strategy == 3)
        return work || answer ? QStringLiteral("shapes without a layout") : QString();
    if (!work || !answer || !q.alwaysShowWorkShape() || !q.stillShowAnswerWithWorkShape())
        return QStringLiteral("no work and answer shapes, or their flags unset");
    // With complexity 0 the grid is the work shape and the answer adds only the last step.
    // Otherwise the whole layout is the answer, and the work shape exists but stays empty.
    auto* grid = dynamic_cast<MFixedCharacterGrid*>(complexity == 0 ? work : answer);
    if (!grid)
        return QStringLiteral("the layout is not where the complexity puts it");
    if (complexity != 0 && work->elementCount() != 0)
        return QStringLiteral("finding the quotient leaves something in the work");

    // Labels from both shapes are placed on the same grid, so a layout split between work and
    // answer is read as one.
    const int pointColumn = kitgrid::ownPointColumn(*grid, work->labelList() + answer->labelList());
    QList<ReadLabel> labels
        = readLabels(*grid, work, false, pointColumn) + readLabels(*grid, answer, true, pointColumn);
    // These names make up the answer when complexity is 0: the labels of step 0 and the
    // remainder's digits. The "remainder r" label does not match, so it has to stand in the work.
    static const QRegularExpression lastStep(QStringLiteral(
        "^(Top Quotient Digit|Right Quotient Digit|Partial Quotient Top|Partial Quotient Right|Long Division Minuend|"
        "Long Division Subtrahend) 0$|^Remainder Digit"));
    for (const ReadLabel& r : labels) {
        if (r.inAnswer != isRed(*r.label))
            return QStringLiteral("'%1' is %2red").arg(r.name, r.inAnswer ? "not " : "");
        if (complexity == 0 && r.inAnswer != lastStep.match(r.name).hasMatch())
            return QStringLiteral("'%1' is %2 the answer").arg(r.name, r.inAnswer ? "in" : "not in");
    }

    const Wide dividend = quotientDigits * divisorDigits + remainder;
    const int n = digitCount(quotientDigits);
    // A dividend below one needs a zero before its point. For 0.15 the digits 15 fill two columns,
    // but places + 1 asks for three.
    const int length = std::max(digitCount(dividend), places + 1);
    // The last column of the dividend, after the columns of the divisor's digits. For 45.0 over 6
    // it is 1 + 3 = 4, and lines of the work are measured from it.
    const int right = digitCount(divisorDigits) + length;

    QList<ReadLabel> dividendRow;
    int dividendRowIndex = -1;
    for (const ReadLabel& r : labels) {
        if (r.name == QLatin1String("Dividend Digit")) {
            dividendRow << r;
            dividendRowIndex = r.row;
        }
    }
    QString fault = checkLine(dividendRow, dividend, right, 0, QStringLiteral("dividend"));
    if (!fault.isEmpty())
        return fault;
    // checkLine lets extra leading zeros and doubled labels through, so the number of labels is
    // compared as well.
    if (dividendRow.size() != length)
        return QStringLiteral("the dividend shows %1 digits, not %2").arg(dividendRow.size()).arg(length);

    const auto quotientRow = byStep(labels, QStringLiteral("Top Quotient Digit"));
    const auto subtrahends = byStep(labels, QStringLiteral("Long Division Subtrahend"));
    const auto minuends = byStep(labels, QStringLiteral("Long Division Minuend"));
    if (int(quotientRow.size()) != n || int(subtrahends.size()) != n || int(minuends.size()) != n)
        return QStringLiteral("not one quotient digit, subtraction and difference per step");
    int quotientRowIndex = -1;
    // For 450 ÷ 6 = 75, step 1 has quotient digit 7, subtracts 420 and leaves 30; step 0 has digit
    // 5, subtracts 30 and leaves 0.
    for (int k = 0; k < n; ++k) {
        const int digit = digitOf(quotientDigits, k);
        const QString step = QStringLiteral(" of step %1").arg(k);
        fault = checkLine(quotientRow.at(k), Wide(digit) * power10(k), right, k, QStringLiteral("quotient digit") + step);
        // Without right zeros a subtrahend needs to show only places k and up, so 420 in step 1
        // may stand as 42.
        if (fault.isEmpty())
            fault = checkLine(subtrahends.at(k), Wide(digit) * divisorDigits * power10(k), right,
                showRightZeros ? 0 : k, QStringLiteral("subtrahend") + step);
        // The difference above which step k subtracts, with the digits brought down so far.
        if (fault.isEmpty())
            fault = checkLine(minuends.at(k), (quotientDigits % power10(k)) * divisorDigits + remainder, right,
                showRightZeros ? 0 : std::max(k - 1, 0), QStringLiteral("difference") + step);
        if (!fault.isEmpty())
            return fault;
        quotientRowIndex = quotientRow.at(k).first().row;
    }
    // Strategy 0 has partial quotients on top; strategy 1 has them at the right together with the
    // quotient's digits there. For other strategies none of the three may appear.
    for (const char* side : { "Partial Quotient Top", "Partial Quotient Right", "Right Quotient Digit" }) {
        const auto partials = byStep(labels, QLatin1String(side));
        const bool top = QLatin1String(side).endsWith(QLatin1String("Top"));
        const bool expected = strategy == (top ? 0 : 1);
        if (partials.empty() == expected)
            return QStringLiteral("%1 labels %2").arg(QLatin1String(side), expected ? "missing" : "unexpected");
        std::set<int> offsets;
        for (const auto& [k, line] : partials) {
            if (line.size() != 1 || line.first().ch != char('0' + digitOf(quotientDigits, k)))
                return QStringLiteral("%1 %2 is not the quotient's digit").arg(QLatin1String(side)).arg(k);
            // Column plus step is the same for digits lined up by place: step 0 in column 9 and
            // step 1 in column 8 both give 9. Only this alignment is checked, not which column the
            // stack starts in.
            offsets.insert(line.first().column + k);
        }
        if (offsets.size() > 1)
            return QStringLiteral("%1 digits out of their places").arg(QLatin1String(side));
    }
    // Leading zeros of a quotient below one stand in the quotient row up to the ones place.
    int zeros = 0;
    for (const ReadLabel& r : labels) {
        if (r.name == QLatin1String("Top Quotient Zero")) {
            ++zeros;
            // The zeros fill places n to `places`. For a quotient of 0.05 the digits are 5, so n
            // is 1 and the zeros belong in places 1 and 2.
            if (r.ch != '0' || r.row != quotientRowIndex || right - r.column < n || right - r.column > places)
                return QStringLiteral("a leading quotient zero out of place");
        }
    }
    // The same 0.05 gives 2 - 1 + 1 = 2 zeros; a quotient of one or more gives none.
    if (zeros != std::max(0, places - n + 1))
        return QStringLiteral("%1 leading quotient zeros").arg(zeros);

    // The remainder stands in the row right above the dividend, after an "r" right of the
    // dividend's last column, its ones digit furthest right.
    int rColumn = -1;
    for (const ReadLabel& r : labels) {
        if (r.name == QLatin1String("remainder r"))
            rColumn = r.column;
    }
    if ((rColumn >= 0) != (remainder != 0))
        return QStringLiteral("an \"r\" %1").arg(remainder != 0 ? "missing" : "without a remainder");
    QList<ReadLabel> remainderRow;
    for (const ReadLabel& r : labels) {
        if (r.name.startsWith(QLatin1String("Remainder Digit"))) {
            // Row numbers grow upwards, so one more than the dividend's row is the row above it.
            // Without an "r" rColumn is -1, and any remainder digit fails here.
            if (r.row != dividendRowIndex + 1 || r.column <= rColumn || rColumn <= right)
                return QStringLiteral("a remainder digit out of place");
            remainderRow << r;
        }
    }
    if (remainder != 0) {
        // One column stays blank after the "r". With "r" in column 8 and remainder 12, the last
        // digit is in column 11 and the first in column 10.
        const int last = rColumn + 1 + digitCount(remainder);
        fault = checkLine(remainderRow, remainder, last, 0, QStringLiteral("remainder"));
        if (!fault.isEmpty())
            return fault;
    }
    if (remainderRow.size() != (remainder != 0 ? digitCount(remainder) : 0))
        return QStringLiteral("the remainder shows %1 digits").arg(remainderRow.size());

    // The point: in the dividend and quotient rows before the `places` last digits; in every
    // row of the work as well when no dashed line marks the place.
    std::set<int> pointRows;
    for (const ReadLabel& r : labels) {
        if (!r.point)
            continue;
        if (places == 0)
            return QStringLiteral("a point in a whole-number division");
        // A point is recorded under the column of the digit after it. For 45.0, with right 4 and
        // places 1, that is column 4.
        const int column = right - places + 1;
        // Strategy 1 also writes the quotient at the right of the layout, so a second point is
        // accepted n + 2 columns further on.
        if (r.column != column && !(strategy == 1 && r.column == column + n + 2))
            return QStringLiteral("a point in row %1 out of place").arg(r.row);
        pointRows.insert(r.row);
    }
    // Partial quotients on top stack above the bracket; there the dashed line that runs up
    // through them marks the quotient's point.
    const bool quotientPointDashed = strategy == 0 && dashLine;
    if (places > 0
        && (!pointRows.count(dividendRowIndex) || (!quotientPointDashed && !pointRows.count(quotientRowIndex))))
        return QStringLiteral("the dividend or the quotient has no point");
    // Row 1 stands in for all rows of the work here.
    if (places > 0 && !dashLine && !pointRows.count(1))
        return QStringLiteral("the work rows have no points");
    return pointCrowding(labels, { work, answer });
}

QString checkLastDigitSlips(const MExpQuestion& q)
{
    const QString answer = answerText(q);
    Scaled right;
    if (!readPlainNumber(answer, right))
        return QStringLiteral("answer '%1' is not a plain number").arg(answer);
    // Starts with the right answer, so a choice equal in value to it is reported just like one
    // that repeats another choice.
    QList<Scaled> seen { right };
    for (int i = 0; i < q.choiceCount(); ++i) {
        if (i == q.answerIndex())
            continue;
        const QString text = onlyText(q.choice(i));
        Scaled wrong;
        // The length test comes first, so back() is not reached with an empty text: the answer has
        // been read as a number and has at least one character. A last digit of 0 is refused.
        if (text.size() != answer.size() || text.chopped(1) != answer.chopped(1) || text.back() < QLatin1Char('1')
            || !readPlainNumber(text, wrong))
            return QStringLiteral("choice '%1' is not a slip in the last digit of %2").arg(text, answer);
        for (const Scaled& s : seen) {
            // Multiplying each side by the other's power of ten compares values without fractions:
            // 0.5 and 0.50 give 5 × 100 and 50 × 10.
            if (s.digits * power10(wrong.places) == wrong.digits * power10(s.places))
                return QStringLiteral("choice '%1' repeats a value").arg(text);
        }
        seen << wrong;
    }
    return {};
}

// Goes through the questions twice, first to add up their heights and then to draw them, since the
// image needs its size beforehand. The questions are left with their answers revealed. Returns
// false when the picture cannot be saved.
bool saveAnsweredSheet(const QList<MExpQuestion*>& questions, const QString& fileName)
{
    int height = 0;
    for (MExpQuestion* q : questions) {
        q->setAnswersRevealed(true);
        MDrawContext measure;
        measure.setTwipsMapping(0, 1.0);
        MIntSize size;
        q->printQuestion(size, measure, MIntPoint(0, 0), true, true, false);
        height += size.cy + 400;
    }
    // A twip is 1/1440 inch and the picture has 96 pixels to the inch, so the page width of 12240
    // twips is 8.5 inches.
    const double pixelsPerTwip = 96.0 / 1440;
    QImage page(int(12240 * pixelsPerTwip), int(height * pixelsPerTwip) + 40, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    MDrawContext dc(&page);
    dc.setTwipsMapping(0, 1.0);
    int top = -200;
    for (MExpQuestion* q : questions) {
        MIntSize size;
        q->printQuestion(size, dc, MIntPoint(720, top), false, true, false);
        // Positions go down the page as negative numbers. The gap of 400 must match the one in the
        // measuring loop, or the last questions could run off the image.
        top -= size.cy + 400;
    }
    // Painting on the image has to end before it is saved.
    dc.end();
    return page.save(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/') + fileName);
}

} // namespace divisioncheck
