// Column difference and the written subtraction: borrows, borrows across zeros, regrouping
// marks, the renamed leading digits, and a fixed-seed sample checked against integers.

#include "figures/MSimpleLineSegment.h"
#include "kit/diagrams/MVerticalCalculation.h"
#include "tests/kit/diagrams/KitDiagramTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <set>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace subtraction_layout_test {

using namespace kittest;

namespace {

MVerticalCalculation calculation(const char* top, const char* bottom)
{
    MVerticalCalculation calc;
    calc.setOperands(CString(top), CString(bottom));
    return calc;
}

std::string cellText(const std::map<int, std::vector<GridCell>>& cells, int row, int column)
{
    const auto found = cells.find(row);
    if (found != cells.end())
        for (const GridCell& cell : found->second)
            if (cell.column == column)
                return cell.text;
    return std::string();
}

std::string cellText(const MFixedCharacterGrid& grid, int row, int column)
{
    return cellText(gridCells(grid, ""), row, column);
}

std::set<std::pair<int, int>> crossedCells(const MFixedCharacterGrid& grid)
{
    std::set<std::pair<int, int>> crossed;
    for (const MSimpleLineSegment* s : all<MSimpleLineSegment>(grid)) {
        int row = 0, column = 0;
        if (std::sscanf(s->name.data(), "Cross out in row %d and col %d", &row, &column) == 2)
            crossed.insert({ row, column });
    }
    return crossed;
}

std::string differenceRow(const MFixedCharacterGrid& grid)
{
    return rowText(gridCells(grid, "Difference")[0]);
}

} // namespace

TEST(SubtractionDifference, BorrowsAndBorrowsAcrossZero)
{
    struct Row
    {
        const char* top;
        const char* bottom;
        const char* difference;
        int borrows;
        bool acrossZero;
    };
    const Row rows[] = {
        { "5.03", "2.18", "2.85", 2, true },
        { "12.5", " 3.1", "09.4", 1, false },
        { "5.3", "2.8", "2.5", 1, false },
        { "100.00", " 99.99", "000.01", 4, true },
        { "9.99", "0.00", "9.99", 0, false },
        { "0.0", "0.0", "0.0", 0, false },
        // The top smaller than the bottom: the borrow left over is never taken.
        { "2.5", "3.1", "0", 0, false },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.top) + " - " + r.bottom);
        CString result;
        int borrows = 5;
        bool acrossZero = !r.acrossZero;
        calculation(r.top, r.bottom).differenceDigits(result, &borrows, &acrossZero);
        EXPECT_STREQ(result.data(), r.difference);
        EXPECT_EQ(borrows, 5 + r.borrows);
        EXPECT_EQ(acrossZero, r.acrossZero);
    }
}

TEST(SubtractionLayout, RegroupingAcrossAZero)
{
    const std::unique_ptr<MFixedCharacterGrid> grid(calculation("5.03", "2.18").subtractionLayout());
    // Columns: 0 the sign, 1 blank, 2 ones, 3 point, 4 tenths, 5 hundredths.
    EXPECT_EQ(cellText(*grid, 2, 5), "3");
    EXPECT_EQ(cellText(*grid, 3, 5), "13");
    EXPECT_EQ(cellText(*grid, 2, 4), "0");
    EXPECT_EQ(cellText(*grid, 3, 4), "10");
    EXPECT_EQ(cellText(*grid, 4, 4), "9");
    EXPECT_EQ(cellText(*grid, 3, 2), "4");
    const std::set<std::pair<int, int>> crossed { { 2, 5 }, { 2, 4 }, { 3, 4 }, { 2, 2 } };
    EXPECT_EQ(crossedCells(*grid), crossed);
    EXPECT_EQ(differenceRow(*grid), "2.85");
    for (const char* name :
        { "MinuendDecimal", "SubtrahendDecimal", "DifferenceDecimal", "Minus Symbol", "Subtraction Line" })
        EXPECT_EQ(named<MGeometryElement>(*grid, name).size(), 1u) << name;
    // Only the leading digit is renamed: it is not a zero.
    EXPECT_EQ(named<MLabel>(*grid, "DifferenceDigitDeleteMe").size(), 1u);
    EXPECT_EQ(named<MLabel>(*grid, "DifferenceDigit1").size(), 1u);
    EXPECT_EQ(named<MLabel>(*grid, "DifferenceDigit2").size(), 1u);
    EXPECT_EQ(grid->descriptionText, CString("A vertical subtraction layout: 5.03 minus 2.18."));
}

TEST(SubtractionLayout, LeadingBlankAndLeadingZero)
{
    const std::unique_ptr<MFixedCharacterGrid> grid(calculation("12.5", " 3.1").subtractionLayout());
    // Columns: 0 the sign, 1 blank, 2 tens, 3 ones, 4 point, 5 tenths. The tens lend to
    // the ones.
    EXPECT_EQ(cellText(*grid, 3, 3), "12");
    EXPECT_EQ(cellText(*grid, 3, 2), "0");
    EXPECT_EQ(crossedCells(*grid), (std::set<std::pair<int, int>> { { 2, 3 }, { 2, 2 } }));
    // No bottom digit under a blank.
    EXPECT_EQ(cellText(*grid, 1, 2), "");
    // A worked difference has no leading zero: 9.4, never 09.4.
    EXPECT_EQ(differenceRow(*grid), "9.4");
    EXPECT_EQ(cellText(*grid, 0, 2), "");
    EXPECT_EQ(named<MLabel>(*grid, "DifferenceDigit1").size(), 1u);
    EXPECT_EQ(text(*named<MLabel>(*grid, "DifferenceDigit1")[0]), "4");
    std::multiset<std::string> renamed;
    for (const MLabel* label : named<MLabel>(*grid, "DifferenceDigitDeleteMe"))
        renamed.insert(text(*label));
    EXPECT_EQ(renamed, (std::multiset<std::string> { "9" }));
    EXPECT_EQ(grid->descriptionText, CString("A vertical subtraction layout: 12.5 minus  3.1."));

    // Zeros before the ones go; the ones' zero stays before the point, and with the zeros
    // after it the complete form still hides every digit up to the first significant one.
    const std::unique_ptr<MFixedCharacterGrid> small(calculation("100.00", " 99.99").subtractionLayout());
    EXPECT_EQ(differenceRow(*small), "0.01");
    EXPECT_EQ(named<MLabel>(*small, "DifferenceDigitDeleteMe").size(), 3u);
}

// The sign stands as far from the first digit of the number under it as addition's does: a
// sign against the digit would read as a negative number.
TEST(SubtractionLayout, TheSignKeepsTheGapAdditionKeeps)
{
    const auto gap = [](const MFixedCharacterGrid& grid, const char* sign) {
        const std::vector<const MLabel*> signs = named<MLabel>(grid, sign);
        EXPECT_EQ(signs.size(), 1u) << sign;
        double first = 1e9;
        const auto cells = gridCells(grid, "");
        for (const GridCell& cell : cells.at(1))
            if (cell.text != text(*signs.at(0)))
                first = std::min(first, cell.column);
        return first;
    };
    const std::pair<const char*, const char*> operands[] = { { "5.03", "2.18" }, { "0.70000", "0.61241" }, { "12.5", "03.1" } };
    for (const auto& [top, bottom] : operands) {
        SCOPED_TRACE(std::string(top) + " and " + bottom);
        MVerticalCalculation calc = calculation(top, bottom);
        const std::unique_ptr<MFixedCharacterGrid> difference(calc.subtractionLayout());
        const std::unique_ptr<MFixedCharacterGrid> sum(calc.additionLayout());
        EXPECT_EQ(gap(*difference, "Minus Symbol"), gap(*sum, "Plus Symbol"));
        EXPECT_EQ(gap(*difference, "Minus Symbol"), 2);
    }
}

// Aligned operands as the generators write them; the difference, the borrows counted from
// the integers, and in the layout every column's last regrouped digit minus the bottom
// digit gives the difference digit.
TEST(SubtractionLayout, SampleAgreesWithIntegerArithmetic)
{
    std::mt19937 random(1214);
    std::uniform_int_distribution<int> decimalCount(1, 3);
    for (int n = 0, runs = zvtest::sampleRuns(1000, 10000); n < runs; ++n) {
        const int decimals = decimalCount(random);
        long long scale = 1;
        for (int i = 0; i < decimals; ++i)
            scale *= 10;
        const long long top = std::uniform_int_distribution<long long>(0, 1000 * scale - 1)(random);
        const long long bottom = std::uniform_int_distribution<long long>(0, top)(random);
        auto format = [&](long long v) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%lld.%0*lld", v / scale, decimals, v % scale);
            return std::string(buffer);
        };
        std::string topText = format(top);
        std::string bottomText = format(bottom);
        bottomText.insert(0, topText.size() - bottomText.size(), ' ');
        SCOPED_TRACE(topText + " - " + bottomText);

        int borrows = 0;
        bool acrossZero = false;
        long long power = 1;
        for (int k = 0; k < int(topText.size()) - 1; ++k) {
            power *= 10;
            if (top % power < bottom % power) {
                ++borrows;
                acrossZero = acrossZero || (top / power) % 10 == 0;
            }
        }
        const MVerticalCalculation calc = calculation(topText.c_str(), bottomText.c_str());
        CString result;
        int counted = 0;
        bool zero = false;
        calc.differenceDigits(result, &counted, &zero);
        std::string difference = format(top - bottom);
        difference.insert(0, topText.size() - difference.size(), '0');
        ASSERT_EQ(std::string(result.data()), difference);
        ASSERT_EQ(counted, borrows);
        ASSERT_EQ(zero, acrossZero);

        // The layout writes the difference without the zeros ahead of its ones.
        const std::unique_ptr<MFixedCharacterGrid> grid(calc.subtractionLayout());
        std::string written = result.data();
        while (written.size() > 1 && written[0] == '0' && written[1] != '.')
            written.erase(0, 1);
        ASSERT_EQ(differenceRow(*grid), written);
        const int length = int(topText.size());
        const auto regrouping = gridCells(*grid, "Regrouping");
        for (int i = 0; i < length; ++i) {
            const int t = calc.topDigit(i);
            if (t == MVerticalCalculation::kDecimalPoint)
                continue;
            const int column = length + 1 - i;
            std::string regrouped = cellText(regrouping, 4, column);
            if (regrouped.empty())
                regrouped = cellText(regrouping, 3, column);
            const int effective = regrouped.empty() ? t : std::stoi(regrouped);
            ASSERT_EQ(effective - calc.bottomDigit(i), result.GetAt(length - 1 - i) - '0') << "column " << column;
        }
    }
}

} // namespace subtraction_layout_test
