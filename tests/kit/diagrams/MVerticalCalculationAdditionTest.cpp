// Column addition: the sum against exact integers, the base-ten block stages read back as
// columns of named blocks, the arrows of the stacked diagram and the vertical layout rows.

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimpleRoundedRect.h"
#include "kit/diagrams/MVerticalCalculation.h"
#include "tests/kit/diagrams/GridReading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mvertical_calculation_addition_test {

namespace {

MVerticalCalculation calculation(const char* top, const char* bottom)
{
    MVerticalCalculation calc;
    calc.setOperands(CString(top), CString(bottom));
    return calc;
}

MGeometryElement* child(const MShape& shape, int index)
{
    return shape.elementAt(index);
}

// A stage read left to right: "tenths7" for a column of seven tenth rods, with the names of
// any named block wrappers in brackets, and "[CarryMe1]" for a regrouping ring.
std::string stageText(const MShape& stage)
{
    auto* blocks = dynamic_cast<MShape*>(child(stage, 0));
    if (!blocks)
        return "?";
    std::string text;
    for (ListPosition pos = blocks->elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* e = static_cast<MGeometryElement*>(pos->data);
        if (auto* ring = dynamic_cast<MSimpleRoundedRect*>(e)) {
            text += std::string(" [") + ring->name.data() + "]";
            continue;
        }
        auto* column = dynamic_cast<MShape*>(e);
        if (!column || column->elements.GetCount() == 0)
            continue;
        auto* first = dynamic_cast<MShape*>(child(*column, 0));
        text += std::string(" ") + child(*first, 0)->name.data() + std::to_string(column->elements.GetCount());
        for (ListPosition b = column->elements.GetHeadPosition(); b; b = b->next) {
            auto* wrapper = static_cast<MGeometryElement*>(b->data);
            if (!wrapper->name.IsEmpty())
                text += std::string("(") + wrapper->name.data() + ")";
        }
    }
    return text.empty() ? text : text.substr(1);
}

std::string stageOf(const char* top, const char* bottom, int stage)
{
    std::unique_ptr<MShape> shape(calculation(top, bottom).additionBlocks(stage));
    return stageText(*shape);
}

std::string decimalText(quint64 scaled, int places, int width)
{
    std::string digits = std::to_string(scaled);
    while (int(digits.size()) <= places)
        digits.insert(digits.begin(), '0');
    if (places > 0)
        digits.insert(digits.end() - places, '.');
    while (int(digits.size()) < width)
        digits.insert(digits.begin(), ' ');
    return digits;
}

} // namespace

TEST(VerticalAddition, SumDigitsMatchExactArithmetic)
{
    int carries = 0;
    EXPECT_EQ(calculation("9.9", "0.1").sumDigits(carries), CString("10.0"));
    EXPECT_EQ(carries, 2);

    std::mt19937_64 rng(1110);
    for (int n = 0; n < 10000; ++n) {
        const int places = int(rng() % 4);
        const quint64 a = rng() % 100000000000ULL;
        const quint64 b = rng() % 100000000000ULL;
        const int width = int(std::max(decimalText(a, places, 0).size(), decimalText(b, places, 0).size()));
        MVerticalCalculation calc
            = calculation(decimalText(a, places, width).c_str(), decimalText(b, places, width).c_str());
        int count = 0;
        const CString sum = calc.sumDigits(count);
        ASSERT_EQ(std::string(sum.data()), decimalText(a + b, places, 0)) << a << " + " << b;
        // Every carry is a column whose digits reach ten with the carry in.
        int expected = 0;
        quint64 x = a, y = b, carry = 0;
        for (; x || y || carry; x /= 10, y /= 10) {
            carry = (x % 10 + y % 10 + carry) > 9;
            expected += int(carry);
        }
        ASSERT_EQ(count, expected) << a << " + " << b;
    }
}

TEST(VerticalAddition, BlockStagesRegroupColumnByColumn)
{
    struct Case
    {
        const char* top;
        const char* bottom;
        const char* stages[5];
    };
    // clang-format off
    const Case cases[] = {
        { "0.35", "0.48", { "tenths3 hundredths5", "tenths4 hundredths8", "tenths7 hundredths13 [CarryMe1]",
                            "tenths8(IAmCarried1) hundredths3", "tenths8(IAmCarried1) hundredths3" } },
        { "0.65", "0.48", { "tenths6 hundredths5", "tenths4 hundredths8", "tenths10 hundredths13 [CarryMe1]",
                            "tenths11(IAmCarried1) [CarryMe0] hundredths3",
                            "ones1(IAmCarried0) tenths1(IAmCarried1) hundredths3" } },
        // The carry out of the ones has no column to go to; its ring has no arrow.
        { "5.5", "6.7", { "ones5 tenths5", "ones6 tenths7", "ones11 tenths12 [CarryMe0]",
                          "ones12(IAmCarried0) [CarryMe-1] tenths2", "ones2(IAmCarried0) tenths2" } },
        { "1.2050", "0.0009", { "ones1 tenths2 thousdandths5", "tenthousandths9", "ones1 tenths2 thousdandths5 tenthousandths9",
                               "ones1 tenths2 thousdandths5 tenthousandths9", "ones1 tenths2 thousdandths5 tenthousandths9" } },
    };
    // clang-format on
    for (const Case& c : cases)
        for (int stage = 0; stage < 5; ++stage) {
            EXPECT_EQ(stageOf(c.top, c.bottom, stage), c.stages[stage])
                << c.top << " + " << c.bottom << " stage " << stage;
        }

    // Stages from 2 on are the answer; all are mirrored down and scaled so a one is 1800 square.
    for (int stage = 0; stage < 5; ++stage) {
        std::unique_ptr<MShape> shape(calculation("1.05", "2.03").additionBlocks(stage));
        EXPECT_EQ(child(*shape, 0)->name, CString(stage >= 2 ? "PartOfAnswerShape" : ""));
    }
    std::unique_ptr<MShape> first(calculation("1.05", "2.03").additionBlocks(0));
    auto* blocks = dynamic_cast<MShape*>(child(*first, 0));
    const MIntRect one = child(*blocks, 0)->boundingRect(MIntPoint());
    EXPECT_EQ(one.right - one.left, 1800);
    EXPECT_EQ(one.top, 0) << "mirrored below y = 0";
    // The empty tenths column takes no room: the hundredths start where the ones ended.
    const MIntRect hundredth = child(*blocks, 3)->boundingRect(MIntPoint());
    EXPECT_EQ(hundredth.left, 1100 * 18 / 10);
}

TEST(VerticalAddition, StackedDiagramArrowsAndFit)
{
    bool fits = false;
    MVerticalCalculation calc = calculation("0.65", "0.48");
    std::unique_ptr<MShape> diagram(calc.additionBlockDiagram(2, fits));
    EXPECT_EQ(diagram->descriptionText, CString("A base-ten block diagram for 0.65 plus 0.48."));
    std::vector<MLineSegment*> arrows;
    for (ListPosition pos = diagram->elements.GetHeadPosition(); pos; pos = pos->next)
        if (auto* arrow = dynamic_cast<MLineSegment*>(static_cast<MGeometryElement*>(pos->data)))
            arrows.push_back(arrow);
    ASSERT_EQ(arrows.size(), 2u) << "one arrow per regrouping";
    for (MLineSegment* arrow : arrows) {
        EXPECT_EQ(arrow->segment()->name, CString("PartOfAnswerShape"));
        EXPECT_LT(arrow->endPoint().y, arrow->startPoint().y) << "from a ring down to the next stage";
    }
    // Stages stack top to bottom 400 twips apart: the container (stage 4) holds stages 3 to 0
    // after its own pieces, lowest first.
    std::vector<int> tops;
    for (ListPosition pos = diagram->elements.GetHeadPosition(); pos; pos = pos->next)
        if (auto* stage = dynamic_cast<MShape*>(static_cast<MGeometryElement*>(pos->data)))
            if (!dynamic_cast<MLineSegment*>(stage) && stage->name.IsEmpty())
                tops.push_back(stage->boundingRect(MIntPoint()).top);
    ASSERT_EQ(tops.size(), 4u);
    EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));

    // The five-stage layout is crowded when both arrows meet at one block column: 13
    // hundredths put the carried one right under the middle of the ring of the first ten. The shorter layouts
    // never clear the flag.
    struct FitCase
    {
        const char* top;
        const char* bottom;
        bool fits;
    };
    const FitCase fitCases[] = { { "0.65", "0.48", true }, { "0.065", "0.065", false }, { "0.35", "0.48", true } };
    for (const FitCase& c : fitCases) {
        fits = !c.fits;
        std::unique_ptr<MShape>(calculation(c.top, c.bottom).additionBlockDiagram(2, fits));
        EXPECT_EQ(fits, c.fits) << c.top << " + " << c.bottom;
        for (int layout : { 0, 1 }) {
            fits = false;
            std::unique_ptr<MShape>(calculation(c.top, c.bottom).additionBlockDiagram(layout, fits));
            EXPECT_TRUE(fits) << c.top << " + " << c.bottom << " layout " << layout;
        }
    }
}

TEST(VerticalAddition, LayoutRowsAndAnswerNames)
{
    struct Case
    {
        const char* top;
        const char* bottom;
        std::vector<std::string> rowsFromTop;
    };
    const Case cases[] = {
        { "3.5", "2.4", { "  3.5", "+ 2.4", "  5.9" } },
        { "9.9", "0.1", { " 11", "  9.9", "+ 0.1", " 10.0" } },
        // A leading blank is written as 0.
        { " 0.35", " 0.48", { "     1", "  00.35", "+ 00.48", "  00.83" } },
    };
    for (const Case& c : cases) {
        std::unique_ptr<MFixedCharacterGrid> grid(calculation(c.top, c.bottom).additionLayout());
        const int rows = int(c.rowsFromTop.size());
        for (int i = 0; i < rows; ++i) {
            EXPECT_EQ(kitgrid::gridRow(*grid, rows - 1 - i), c.rowsFromTop[i]) << c.top << " + " << c.bottom;
        }
        EXPECT_EQ(grid->name, CString("TheAdditionGrid"));
        EXPECT_NE(kitgrid::namedLabel(*grid, "Plus Symbol"), nullptr);
        EXPECT_NE(MShape::findElement(grid.get(), CString("Addition Line"), 0), nullptr);
        EXPECT_NE(kitgrid::namedLabel(*grid, "SumDecimal"), nullptr);
        EXPECT_EQ(grid->descriptionText, CString("A vertical addition layout: ") + c.top + " plus " + c.bottom + ".");
    }

    // The leading sum digits down to the first that is not 0 are the ones the answer fills.
    std::unique_ptr<MFixedCharacterGrid> grid(calculation("3.5", "2.4").additionLayout());
    EXPECT_EQ(kitgrid::readableChar(*kitgrid::namedLabel(*grid, "SumDigit1")), '9');
    EXPECT_EQ(kitgrid::namedLabel(*grid, "SumDigit2"), nullptr);
    EXPECT_EQ(kitgrid::readableChar(*kitgrid::namedLabel(*grid, "SumDigitDeleteMe")), '5');
    std::unique_ptr<MFixedCharacterGrid> zeros(calculation(" 0.35", " 0.48").additionLayout());
    int marked = 0;
    for (MLabel* label : zeros->labelList())
        marked += label->name == "SumDigitDeleteMe" ? 1 : 0;
    EXPECT_EQ(marked, 3) << "both leading zeros and the 8";
    EXPECT_NE(kitgrid::namedLabel(*zeros, "SumDigit1"), nullptr);
}

} // namespace mvertical_calculation_addition_test
