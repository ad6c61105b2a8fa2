/*
 * Turns a column subtraction into the digits of the difference, a written layout with crossed-out
 * digits, and base-ten block diagrams. Borrows are worked out from the right and pass over a
 * decimal point column unchanged. For the diagrams, subtractionBlocks finds which columns must
 * borrow, carries out or marks some of those borrows and draws one panel; subtractionBlockDiagram
 * stacks the panels and links them with arrows. The arrows depend on the element names UnbundleMe
 * and IAmUnbundled ending in the same place number.
 */
#include "kit/diagrams/MVerticalCalculation.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/drawing/TextMeasure.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimpleRoundedRect.h"
#include "graphs/MMathList.h"

#include <QtCore/QString>

#include <algorithm>
#include <vector>

namespace {

constexpr int kSubtractionMinusSymbol = 12;
constexpr unsigned kSubtractionDashed = 1;
constexpr double kSubtractionPanelScale = 1.8;

// Base-ten block sizes by place, 0 ones to 4 ten-thousandths.
struct SubtractionBlockKind
{
    const char* name;
    int width;
    int height;
    int crossOutHalf;
};

// The cross extends crossOutHalf each way from the centre: 525 reaches 25 beyond a ones block,
// while 60 marks just the middle of a tenths block.
constexpr SubtractionBlockKind kSubtractionBlocks[] = {
    { "ones", 1000, 1000, 525 },
    { "tenths", 1000, 100, 60 },
    { "hundredths", 100, 100, 60 },
    { "thousdandths", 100, 10, 60 },
    { "tenthousandths", 10, 10, 60 },
};
constexpr int kSubtractionPlaces = int(std::size(kSubtractionBlocks));

bool isSubtractionBlank(const CString& operand, int i)
{
    const int length = operand.GetLength();
    return i >= 0 && i < length && operand.GetAt(length - 1 - i) == ' ';
}

CString subtractionElementName(const char* stem, int number)
{
    CString text;
    text.Format("%s%d", stem, number);
    return text;
}

void addSubtractionBlockArrow(MShape& target, MGeometryElement* marked, MGeometryElement* column)
{
    const MIntRect from = marked->boundingRect(MIntPoint(0, 0));
    const MIntRect to = column->boundingRect(MIntPoint(0, 0));
    auto* arrow = new MLineSegment(
        MPoint((from.left + from.right) / 2, from.bottom), MPoint(to.left + 50, to.top + 50), CString());
    arrow->addEndArrow(1, 0);
    target.addElement(arrow);
}

// An arrow from every block marked for unbundling in one panel to the column of the panel
// where it arrived; the names carry the lender's place on both ends.
void addSubtractionBlockArrows(MShape& target, MShape* marking, MShape* receiving)
{
    for (int k = 0; k < kSubtractionPlaces; ++k) {
        MGeometryElement* marked = MShape::findElement(marking, subtractionElementName("UnbundleMe", k), 1);
        MGeometryElement* column = MShape::findElement(receiving, subtractionElementName("IAmUnbundled", k), 1);
        if (marked && column)
            addSubtractionBlockArrow(target, marked, column);
    }
}

MSimpleLineSegment* subtractionBlockSeparator(int width)
{
    return new MSimpleLineSegment(0, 125, width, 125, CString());
}

} // namespace

// For 5.02 - 1.37 the columns leave 5, 6 and 3, giving 3.65. Two columns lend, so borrows grows by
// 2, and borrowedAcrossZero is true because the lending tenths digit is 0. borrows is added to and
// needs a starting value, while the flag is overwritten; either pointer may be null.
void MVerticalCalculation::differenceDigits(CString& result, int* borrows, bool* borrowedAcrossZero) const
{
    result = CString();
    bool acrossZero = false;
    bool borrow = false;
    int taken = 0;
    const int n = std::max(m_top.GetLength(), m_bottom.GetLength());
    for (int i = 0; i < n; ++i) {
        const int t = topDigit(i);
        const int b = bottomDigit(i);
        if (t == kDecimalPoint || b == kDecimalPoint) {
            result.Insert(0, '.');
            continue;
        }
        int d = t - b;
        if (borrow) {
            ++taken;
            --d;
            acrossZero = acrossZero || t == 0;
        }
        result.Insert(0, char('0' + (d < 0 ? d + 10 : d)));
        borrow = d < 0;
    }
    // A borrow left over means the bottom operand is larger. The text becomes 0, yet the borrows
    // counted so far are still reported.
    if (borrow)
        result = CString("0");
    if (borrows)
        *borrows += taken;
    if (borrowedAcrossZero)
        *borrowedAcrossZero = acrossZero;
}

MFixedCharacterGrid* MVerticalCalculation::subtractionLayout() const
{
    auto* grid = new MFixedCharacterGrid(150, 200, 30, 80, 16, 9, CString("TheSubtractionGrid"));
    const int n = std::max(m_top.GetLength(), m_bottom.GetLength());
    const int topLength = m_top.GetLength();
    const int bottomLength = m_bottom.GetLength();
    // A worked difference is written as the number it is: the zeros left of its first
    // significant digit are not written, down to the one digit before the point.
    CString difference;
    differenceDigits(difference, nullptr, nullptr);
    int unwritten = 0;
    // 10.25 - 09.75 gives 00.50 and loses one zero, the other being kept by the point after it;
    // 105 - 102 gives 003 and loses two. The length test leaves a longer layout whole when the
    // difference was replaced by a single 0.
    if (difference.GetLength() == n) {
        while (unwritten + 1 < n && difference.GetAt(unwritten) == '0' && difference.GetAt(unwritten + 1) != '.')
            ++unwritten;
    }
    int k = 0;
    bool borrow = false;
    for (int i = 0; i < n; ++i) {
        const int t = topDigit(i);
        const int b = bottomDigit(i);
        // A blank column between the sign and the digits, as addition leaves: a sign against
        // the first digit reads as the number's own.
        const int column = topLength + 1 - i;
        const int bottomColumn = bottomLength + 1 - i;
        if (t == kDecimalPoint || b == kDecimalPoint) {
            grid->addChar(2, column, QChar('.'))->setName(CString("MinuendDecimal"));
            grid->addChar(1, bottomColumn, QChar('.'))->setName(CString("SubtrahendDecimal"));
            grid->addChar(0, column, QChar('.'))->setName(CString("DifferenceDecimal"));
            continue;
        }
        int d = t - b;
        // A lender is crossed out and rewritten one lower in row 3. A 0 has nothing to lend, so it
        // is first rewritten as 10; d is then below zero, and the next step turns the 10 into 9 in
        // row 4.
        if (borrow) {
            --d;
            grid->makeCrossOut(2, column);
            grid->addNumber(3, column, t == 0 ? 10 : t - 1, 2);
        }
        if (d < 0) {
            d += 10;
            if (!borrow) {
                grid->makeCrossOut(2, column);
                grid->addNumber(3, column, t + 10, 2);
            } else {
                // This column has already lent, so its value is t + 10 - 1, written above the
                // first rewrite: 3 becomes 2 and then 12.
                grid->makeCrossOut(3, column);
                grid->addNumber(4, column, t + 9, 2);
            }
            borrow = true;
        } else {
            borrow = false;
        }
        grid->addNumber(2, column, t, 0);
        if (!isSubtractionBlank(m_bottom, i))
            grid->addNumber(1, bottomColumn, b, 1);
        // The borrow marks are already drawn; just the digit is left out, and k goes on counting
        // written digits.
        if (n - 1 - i < unwritten)
            continue;
        ++k;
        grid->addNumber(0, column, d, 3)->setName(subtractionElementName("DifferenceDigit", k));
    }

    // The zeros still written ahead of the first significant digit (the one before the point
    // and those after it) and that digit are renamed, so the caller can tell them from the
    // digits that are always written.
    for (int number = n; number >= 1; --number) {
        auto* digit
            = dynamic_cast<MLabel*>(MShape::findElement(grid, subtractionElementName("DifferenceDigit", number), 0));
        if (!digit)
            continue;
        digit->setName(CString("DifferenceDigitDeleteMe"));
        const CString text = digit->content().toInputText();
        if (text.IsEmpty() || text.GetAt(0) != '0')
            break;
    }

    const QString minus = symbolToUnicode(kSubtractionMinusSymbol);
    grid->addChar(1, 0, minus.isEmpty() ? QChar('-') : minus.at(0))->setName(CString("Minus Symbol"));
    grid->addLine(1, 0, n + 1)->setName(CString("Subtraction Line"));
    grid->descriptionText = CString("A vertical subtraction layout: ") + m_top + " minus " + m_bottom + ".";
    return grid;
}

// Crosses out the first crossOut blocks, outlines the last one when markLast is set, and moves *x
// to the start of the next column. With a count of 0 or less no block is drawn and *x keeps its
// value.
void MVerticalCalculation::addSubtractionBlockColumn(
    int count, int crossOut, int place, bool receivedUnbundled, bool markLast, MShape* target, int* x)
{
    if (!target || !x || place < 0 || place >= kSubtractionPlaces)
        return;
    const SubtractionBlockKind& kind = kSubtractionBlocks[place];
    auto* column = new MShape(CString());
    int bx = *x;
    int by = 0;
    for (int j = 1; j <= count; ++j) {
        auto* block = new MShape(new MSimpleRoundedRect(kind.height, kind.width, 0, CString(kind.name)), CString());
        if (markLast && j == count) {
            auto* outline = new MSimpleRoundedRect(
                kind.height + 80, kind.width + 80, 50, subtractionElementName("UnbundleMe", place));
            outline->style.setLineStyle(kSubtractionDashed);
            outline->translate(-40, -40);
            block->addElement(outline);
        }
        if (j <= crossOut) {
            const double cx = kind.width / 2.0;
            const double cy = kind.height / 2.0;
            const double h = kind.crossOutHalf;
            block->addElement(new MSimpleLineSegment(cx - h, cy - h, cx + h, cy + h, CString("CrossOut")));
            block->addElement(new MSimpleLineSegment(cx - h, cy + h, cx + h, cy - h, CString("CrossOut")));
        }
        // The outline and the cross were placed relative to the block's own corner, so the three
        // must move as one group.
        block->translate(bx, by);
        column->addElement(block);
        switch (place) {
        case 0:
            bx += 1100;
            *x = bx;
            break;
        case 1:
            if (j % 5 == 0) {
                bx += 1100;
                by = 0;
            } else {
                by += 200;
            }
            *x = bx + 1100;
            break;
        default:
            *x = std::max(*x, bx + 200);
            if (j % 5 == 0) {
                by += place == 4 ? 290 : 200;
                bx -= 800;
            } else {
                bx += 200;
            }
            break;
        }
    }
    // The lender's place is one less than this one: tenths that received blocks become
    // IAmUnbundled0, to match UnbundleMe0 on the ones.
    if (receivedUnbundled)
        column->setName(subtractionElementName("IAmUnbundled", place - 1));
    target->addElement(column);
}

// Carries out the first unbundleCount borrows. Among the later ones it outlines a block of the
// lender for borrow number markBorrow, or for each of them when markBorrow is 3. fromLeft numbers
// the borrows from the largest place down.
MShape* MVerticalCalculation::subtractionBlocks(
    bool crossOutBottom, int unbundleCount, int markBorrow, bool fromLeft) const
{
    // Sized from the operands, so no operand length can write past an end.
    const int n = std::max(m_top.GetLength(), m_bottom.GetLength());
    std::vector<int> counts(size_t(n), 0);
    std::vector<int> crossed(size_t(n), 0);
    std::vector<char> needsBorrow(size_t(n), 0);
    std::vector<char> received(size_t(n), 0);
    std::vector<char> marked(size_t(n), 0);

    int p = 0;
    bool borrow = false;
    // The leftmost column is left out because it has no neighbour to borrow from.
    for (int i = 0; i < n - 1; ++i) {
        const int t = topDigit(i);
        const int b = bottomDigit(i);
        if (t == kDecimalPoint || b == kDecimalPoint) {
            p = i;
            continue;
        }
        const int d = t - b - (borrow ? 1 : 0);
        needsBorrow[size_t(i)] = d < 0;
        borrow = d < 0;
    }
    for (int i = 0; i < n; ++i) {
        counts[size_t(i)] = topDigit(i);
        crossed[size_t(i)] = crossOutBottom ? bottomDigit(i) : 0;
    }

    int c = 0;
    for (int step = 0; step < n; ++step) {
        const int i = fromLeft ? n - 1 - step : step;
        if (!needsBorrow[size_t(i)])
            continue;
        ++c;
        int lender = i + 1;
        if (lender < n && (topDigit(lender) == kDecimalPoint || bottomDigit(lender) == kDecimalPoint))
            ++lender;
        // A point in the leftmost column leaves nothing to lend.
        if (lender >= n)
            continue;
        if (c <= unbundleCount) {
            // For 5.02 - 1.37 the hundredths become 12 and the tenths -1, then the tenths 9 and
            // the ones 4. A panel that stops after the first borrow draws the -1 as no blocks.
            // From the left, the tenths become 10 first and then 9.
            counts[size_t(i)] += 10;
            received[size_t(i)] = 1;
            counts[size_t(lender)] -= 1;
        } else if (markBorrow == c || markBorrow == 3) {
            // A lender without blocks has none to outline, so no arrow starts there.
            marked[size_t(lender)] = 1;
        }
    }

    auto* columns = new MShape(CString());
    int x = 0;
    for (int i = n - 1; i >= 0; --i) {
        // With the point at p = 2, position 3 is ones, 1 tenths and 0 hundredths. The point column
        // and places above ones are passed over without moving x.
        int place = -1;
        if (i == p + 1)
            place = 0;
        else if (i < p && i >= p - 4)
            place = p - i;
        if (place < 0)
            continue;
        addSubtractionBlockColumn(counts[size_t(i)], crossed[size_t(i)], place, received[size_t(i)] != 0,
            marked[size_t(i)] != 0, columns, &x);
    }
    auto* panel = new MShape(columns, CString());
    panel->reflectInXAxis();
    panel->scale(kSubtractionPanelScale);
    return panel;
}

// Layout 0 or below gives one panel with crossed-out blocks. Layout 1 shows one borrow in two
// panels; layout 2 marks them all and carries out at most two. Layout 3 takes two borrows one by
// one over three panels, and larger values do the same from the left.
MShape* MVerticalCalculation::subtractionBlockDiagram(int layout) const
{
    const CString description = CString("A base-ten block diagram for ") + m_top + " minus " + m_bottom + ".";
    if (layout <= 0) {
        MShape* panel = subtractionBlocks(true, 0, 0, false);
        panel->descriptionText = description;
        return panel;
    }
    if (layout <= 2) {
        MShape* p1 = subtractionBlocks(false, 0, layout == 1 ? 1 : 3, false);
        MShape* p3 = subtractionBlocks(true, layout == 1 ? 1 : 2, 0, false);
        p3->addElement(subtractionBlockSeparator(std::max(p1->size().cx, p3->size().cx)));
        // The separator is already part of p3 and moves with it, ending in the middle of the 250
        // gap. p1 joins after the move and so keeps its place above.
        p3->translate(0, -250 - p1->size().cy);
        p3->addElement(p1);
        addSubtractionBlockArrows(*p3, p1, p3);
        p3->descriptionText = description;
        return p3;
    }
    const bool fromLeft = layout > 3;
    MShape* p1 = subtractionBlocks(false, 0, 1, fromLeft);
    MShape* p2 = subtractionBlocks(false, 1, 2, fromLeft);
    MShape* p3 = subtractionBlocks(true, 2, 0, fromLeft);
    const int w = std::max({ p1->size().cx, p2->size().cx, p3->size().cx });
    const int h1 = p1->size().cy;
    const int h2 = p2->size().cy;
    p2->addElement(subtractionBlockSeparator(w));
    p3->addElement(subtractionBlockSeparator(w));
    // Heights of 1800 and 2000 put p2 at -2050 and p3 at -4300. They were measured before the
    // separators were added, which would have enlarged them.
    p2->translate(0, -250 - h1);
    p3->translate(0, -250 - h1 - h2 - 250);
    p3->addElement(p2);
    p3->addElement(p1);
    addSubtractionBlockArrows(*p3, p1, p2);
    addSubtractionBlockArrows(*p3, p2, p3);
    p3->descriptionText = description;
    return p3;
}
