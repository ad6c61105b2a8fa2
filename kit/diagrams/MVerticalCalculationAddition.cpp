/*
 * Turns a column addition into the digits of the sum, a base-ten block diagram, and a written
 * layout on a character grid. Positions count from the right, starting at 0, and a carry passes
 * unchanged over a decimal point column. For the diagram, additionBlocks works out the count of
 * blocks per column, addBlockColumn draws them, and additionBlockDiagram stacks the stages and
 * joins them with arrows. Rings and carried blocks find each other through element names ending in
 * the place kind, so both sides must number them alike.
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

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kNoBlockKind = MVerticalCalculation::kDecimalPoint;

// Size in twips of one block of a place kind, before the stage is scaled.
struct BlockSize
{
    const char* name;
    int height;
    int width;
};

// The index is the place kind and the height comes before the width. A block has a tenth of the
// area of the one before it: 1000 x 1000, 100 x 1000, 100 x 100.
const BlockSize kBlockSizes[5] = {
    { "ones", 1000, 1000 },
    { "tenths", 100, 1000 },
    { "hundredths", 100, 100 },
    { "thousdandths", 10, 100 },
    { "tenthousandths", 10, 10 },
};

CString numberedName(const char* stem, int k)
{
    CString text;
    text.Format("%s%d", stem, k);
    return text;
}

// The block kind drawn at position i when the point stands at position p.
int blockKindAt(int i, int p)
{
    // With the point at p = 2, as in 3.47, position 3 gives 0 for ones, position 1 gives 1 for
    // tenths and position 0 gives 2 for hundredths.
    if (i == p - 4)
        return 4;
    if (i == p - 3)
        return 3;
    if (i == p - 2)
        return 2;
    if (i == p - 1)
        return 1;
    if (i == p + 1 && i != p)
        return 0;
    return kNoBlockKind;
}

struct StageColumn
{
    int value = 0;
    bool ring = false;
    bool carried = false;
};

MPoint bottomMiddle(const MGeometryElement& e)
{
    const MIntRect r = e.boundingRect(MIntPoint());
    return MPoint((r.left + r.right) / 2.0, r.bottom);
}

MPoint topMiddle(const MGeometryElement& e)
{
    const MIntRect r = e.boundingRect(MIntPoint());
    return MPoint((r.left + r.right) / 2.0, r.top);
}

} // namespace

// For 2.75 + 1.48 the columns give 13, then 7 + 4 + 1 = 12, then 2 + 1 + 1 = 4, so the text is
// 4.23 and carries grows by 2. The count is added to the caller's value, which must therefore be
// initialised.
CString MVerticalCalculation::sumDigits(int& carries) const
{
    const int n = std::max(m_top.GetLength(), m_bottom.GetLength());
    QByteArray text;
    int carry = 0;
    for (int i = 0; i < n; ++i) {
        const int a = topDigit(i);
        const int b = bottomDigit(i);
        if (a == kDecimalPoint || b == kDecimalPoint) {
            text.prepend('.');
            continue;
        }
        const int s = a + b + carry;
        if (s < 10) {
            text.prepend(char('0' + s));
            carry = 0;
        } else {
            text.prepend(char('0' + s - 10));
            carry = 1;
            ++carries;
        }
    }
    if (carry)
        text.prepend('1');
    return CString(text.constData(), int(text.size()));
}

// Draws the blocks upwards from y = 0 and moves x to the start of the next column. The ring's box
// grows with the first ten blocks, so in a column of 13 the last three stay outside it.
void MVerticalCalculation::addBlockColumn(
    int count, int kind, bool carriedIn, bool ringTen, MShape* target, int& x) const
{
    auto* column = new MShape();
    target->addElement(column);
    if (count < 1 || kind < 0 || kind > 4)
        return;
    const BlockSize& size = kBlockSizes[kind];
    double bx = x;
    double by = 0;
    double ringLeft = bx, ringRight = bx, ringTop = 0, ringBottom = 0;
    for (int k = 1; k <= count; ++k) {
        auto* block = new MSimpleRoundedRect(bx, bx + size.width, by + size.height, by, 0, CString(size.name));
        auto* wrapper = new MShape(block, CString());
        column->addElement(wrapper);
        // The carried block is the last of its column. A column brought to 0 by regrouping, such
        // as 9 + 0 + 1, has no block to name, and drawArrows then skips the arrow.
        if (carriedIn && k == count)
            wrapper->setName(numberedName("IAmCarried", kind));
        if (k <= 10) {
            if (k == 1) {
                ringLeft = bx;
                ringRight = bx + size.width;
                ringBottom = by;
                ringTop = by + size.height;
            } else {
                ringLeft = std::min(ringLeft, bx);
                ringRight = std::max(ringRight, bx + size.width);
                ringBottom = std::min(ringBottom, by);
                ringTop = std::max(ringTop, by + size.height);
            }
        }
        const bool fifth = k % 5 == 0;
        switch (kind) {
        case 0:
            bx += 1100;
            x = int(bx);
            break;
        case 1:
            // Tenths are stacked in fives. x is taken before bx moves, so after exactly five
            // blocks it equals the new bx and no room is left for an empty stack.
            x = int(bx + 1100);
            if (fifth) {
                bx += 1100;
                by = 0;
            } else {
                by += 200;
            }
            break;
        default:
            // Smaller kinds fill rows of five: bx runs through 0, 200, 400, 600, 800 and goes back
            // by 800. Without the max, a short second row would pull x back under the first.
            x = std::max(x, int(bx + 200));
            if (fifth) {
                bx -= 800;
                by += kind == 4 ? 290 : 200;
            } else {
                bx += 200;
            }
            break;
        }
    }
    if (ringTen) {
        // The name has the kind that receives the ten: ten ringed tenths are CarryMe0 and meet
        // IAmCarried0 among the ones. A ringed ones column becomes CarryMe-1, which drawArrows
        // does not look for.
        auto* ring = new MSimpleRoundedRect(
            ringLeft - 40, ringRight + 40, ringTop + 40, ringBottom - 40, 50, numberedName("CarryMe", kind - 1));
        ring->style.setLineStyle(1);
        target->addElement(ring);
    }
}

// Stage 0 shows the top operand, 1 the bottom one, 2 both together with the first column above
// nine ringed, 3 the result of one regrouping and 4 the result of them all.
MShape* MVerticalCalculation::additionBlocks(int stage) const
{
    const int n = std::max(m_top.GetLength(), m_bottom.GetLength());
    int p = 0;
    for (int i = 0; i < n - 1; ++i)
        if (topDigit(i) == kDecimalPoint || bottomDigit(i) == kDecimalPoint)
            p = i;

    std::vector<StageColumn> columns(std::max(n, 0));
    switch (stage) {
    case 0:
    case 1:
        for (int i = 0; i < n; ++i)
            columns[i].value = stage == 0 ? topDigit(i) : bottomDigit(i);
        break;
    case 2: {
        bool ringed = false;
        for (int i = 0; i < n; ++i) {
            columns[i].value = topDigit(i) + bottomDigit(i);
            if (!ringed && columns[i].value > 9)
                columns[i].ring = ringed = true;
        }
        break;
    }
    default: {
        // Stage 3 regroups once and rings the next column that still holds ten or more;
        // stage 4 regroups everywhere.
        const bool full = stage >= 4;
        bool pending = false;
        bool regrouped = false;
        bool ringed = false;
        for (int i = 0; i < n; ++i) {
            StageColumn& c = columns[i];
            if (topDigit(i) == kDecimalPoint) {
                c.value = kDecimalPoint;
                continue;
            }
            c.value = topDigit(i) + bottomDigit(i);
            if (pending) {
                c.value += 1;
                c.carried = true;
                pending = false;
            }
            // The carry has been added by now, so it can itself bring a column to ten. For 2.75 +
            // 1.48, stage 4 leaves 3 hundredths, 12 - 10 = 2 tenths and 4 ones; stage 3 stops
            // after the hundredths and rings the 12 tenths.
            if (c.value >= 10 && (full || !regrouped)) {
                c.value -= 10;
                pending = true;
                regrouped = true;
            }
            if (!full && !ringed && c.value > 9)
                c.ring = ringed = true;
        }
        break;
    }
    }

    auto* blocks = new MShape();
    int x = 0;
    for (int i = n - 1; i >= 0; --i)
        addBlockColumn(columns[i].value, blockKindAt(i, p), columns[i].carried, columns[i].ring, blocks, x);
    if (stage >= 2)
        blocks->setName(CString("PartOfAnswerShape"));
    auto* outer = new MShape();
    outer->addElement(blocks);
    // After the flip the blocks hang below y = 0, which the stacking in additionBlockDiagram
    // counts on.
    outer->reflectInXAxis();
    outer->scale(1.8);
    return outer;
}

// Layout 0 ends with the operands put together, layout 1 adds one regrouping, other values go on
// to the full sum. When fits comes back false the diagram is still complete and returned, so the
// caller decides whether to use it.
MShape* MVerticalCalculation::additionBlockDiagram(int layout, bool& fits) const
{
    fits = true;
    const int stageCount = layout == 0 ? 3 : layout == 1 ? 4 : 5;
    std::vector<MShape*> stages;
    for (int s = 0; s < stageCount; ++s)
        stages.push_back(additionBlocks(s));

    stages[1]->addSimpleLineSegmentCopy(MSimpleLineSegment(0, 200, 100, 200, CString()));
    stages[1]->addSimpleLineSegmentCopy(MSimpleLineSegment(50, 150, 50, 250, CString()));
    int widest = 0;
    for (MShape* stage : stages)
        widest = std::max(widest, stage->size().cx);
    stages[2]->addElement(new MSimpleLineSegment(0, 200, widest, 200, CString()));
    for (int s = 3; s < stageCount; ++s)
        stages[s]->addElement(new MSimpleLineSegment(0, 200, widest, 200, CString("PartOfAnswerShape")));

    int drop = 0;
    for (int s = 1; s < stageCount; ++s) {
        drop += stages[s - 1]->size().cy + 400;
        stages[s]->translate(0, -drop);
    }

    // The last stage serves as the container. The others join it after its own move, so that move
    // does not shift them as well.
    MShape* container = stages.back();
    for (int s = stageCount - 2; s >= 0; --s)
        container->addElement(stages[s]);

    // Arrows from each ring to the carried block it becomes in the next stage; returns the
    // last arrow drawn.
    auto drawArrows = [container](MShape* from, MShape* to, MLineSegment*& last) {
        for (int k = 0; k <= 4; ++k) {
            MGeometryElement* ring = MShape::findElement(from, numberedName("CarryMe", k), 0);
            MGeometryElement* carried = MShape::findElement(to, numberedName("IAmCarried", k), 0);
            if (!ring || !carried)
                continue;
            const MPoint start = bottomMiddle(*ring);
            const MPoint top = topMiddle(*carried);
            auto* arrow = new MLineSegment(start, MPoint(top.x, top.y + 50), CString("PartOfAnswerShape"));
            arrow->addEndArrow(1, 0);
            container->addElement(arrow);
            last = arrow;
        }
    };
    if (layout != 0) {
        MLineSegment* firstPass = nullptr;
        drawArrows(stages[2], layout == 1 ? container : stages[3], firstPass);
        if (stageCount == 5) {
            MLineSegment* secondPass = nullptr;
            // The container also holds stage 3 with its one carried block, but that block lies in
            // a smaller place than the one this ring feeds, so their names differ.
            drawArrows(stages[3], container, secondPass);
            if (firstPass && secondPass) {
                const MPoint a = firstPass->endPoint();
                const MPoint b = secondPass->startPoint();
                // Measures from the head of the first arrow to the tail of the second; either pass
                // may have drawn none.
                if (std::hypot(a.x - b.x, a.y - b.y) < 200)
                    fits = false;
            }
        }
    }

    container->descriptionText = CString("A base-ten block diagram for ") + m_top + " plus " + m_bottom + ".";
    return container;
}

// Row 0 holds the sum, 1 the bottom operand, 2 the top one and 3 the carries. Column 0 takes the
// plus and column 1 a final carry: in 345 the 5 stands in column 4 and the 3 in column 2.
MFixedCharacterGrid* MVerticalCalculation::additionLayout() const
{
    auto* grid = new MFixedCharacterGrid(150, 200, 30, 80, 16, 9, CString("TheAdditionGrid"));
    const int n = std::max(m_top.GetLength(), m_bottom.GetLength());
    const int topLength = m_top.GetLength();
    const int bottomLength = m_bottom.GetLength();
    // Sum digits by their count, so the leading ones can be marked afterwards.
    std::vector<std::pair<MLabel*, int>> sumLabels(n + 1, { nullptr, 0 });
    bool carry = false;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const int a = topDigit(i);
        const int b = bottomDigit(i);
        if (a == kDecimalPoint || b == kDecimalPoint) {
            grid->addChar(2, topLength + 1 - i, QChar('.'))->setName(CString("FirstAddendDecimal"));
            grid->addChar(1, bottomLength + 1 - i, QChar('.'))->setName(CString("SecondAddendDecimal"));
            grid->addChar(0, topLength + 1 - i, QChar('.'))->setName(CString("SumDecimal"));
            continue;
        }
        if (carry)
            grid->addNumber(3, topLength + 1 - i, 1, 2);
        const int s = a + b + (carry ? 1 : 0);
        grid->addNumber(2, topLength + 1 - i, a, 0);
        grid->addNumber(1, bottomLength + 1 - i, b, 1);
        const int digit = s > 9 ? s - 10 : s;
        MLabel* label = grid->addNumber(0, topLength + 1 - i, digit, 3);
        ++count;
        label->setName(numberedName("SumDigit", count));
        sumLabels[count] = { label, digit };
        carry = s > 9;
    }
    if (carry) {
        grid->addNumber(3, 1, 1, 2);
        grid->addNumber(0, 1, 1, 3);
    }
    // Goes from the leftmost digit inwards, renaming zeros and then the first digit that is not
    // zero. For 0.56 these are the 0 and the 5, while the 6 stays SumDigit1. A final carry is not
    // in the list.
    for (int k = n; k >= 1; --k) {
        if (!sumLabels[k].first)
            continue;
        sumLabels[k].first->setName(CString("SumDigitDeleteMe"));
        if (sumLabels[k].second != 0)
            break;
    }
    const QString plus = symbolToUnicode(11);
    grid->addChar(1, 0, plus.isEmpty() ? QChar('+') : plus.at(0))->setName(CString("Plus Symbol"));
    grid->addLine(1, 0, n + 1)->setName(CString("Addition Line"));
    grid->descriptionText = CString("A vertical addition layout: ") + m_top + " plus " + m_bottom + ".";
    return grid;
}
