// Digit-string arithmetic and the condensed and expanded multiplication layouts: rows read
// back from the grid, element names, and a fixed-seed sample checked against integers.

#include "kit/diagrams/MDiagramMaker.h"
#include "tests/kit/diagrams/KitDiagramTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace kittest;

namespace {

// Keeps the two results of one layout call together: the grid, owned here, and the product string
// the call writes through its last argument.
struct Layout
{
    std::unique_ptr<MFixedCharacterGrid> grid;
    CString product;
};

// The maker is gone when this returns, so the grid has to stand on its own afterwards.
Layout layOut(const char* top, const char* bottom, bool expanded)
{
    MDiagramMaker maker;
    Layout out;
    out.grid.reset(expanded ? maker.expandedMultiplicationLayout(CString(top), CString(bottom), out.product)
                            : maker.condensedMultiplicationLayout(CString(top), CString(bottom), out.product));
    return out;
}

// The shown partial rows from the top (grid row m) down to row 1.
std::vector<std::string> partialRows(const MFixedCharacterGrid& grid)
{
    std::vector<std::string> rows;
    // The cells come grouped by grid row in ascending order, and rows count from the bottom, so
    // walking backwards reads the page from the top.
    const auto cells = gridCells(grid, "Partial Product");
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        rows.push_back(rowText(it->second));
    return rows;
}

// The product lies in grid row 0, and its text includes the point as well as the digits.
std::string productRow(const MFixedCharacterGrid& grid)
{
    auto cells = gridCells(grid, "Product D");
    return rowText(cells[0]);
}

// A factor as the callers write it: value / 10^decimals with trailing zeros and a trailing
// point removed, and a leading 0 below 1.
std::string factorText(long long value, int decimals)
{
    std::string digits = std::to_string(value);
    // Whole numbers leave here, before the zeros are stripped, so 120 stays 120.
    if (decimals == 0)
        return digits;
    // Padding ensures a digit in front of the point: 5 with two decimals grows to 005 and becomes
    // 0.05.
    while (int(digits.size()) <= decimals)
        digits.insert(digits.begin(), '0');
    digits.insert(digits.end() - decimals, '.');
    // The loop stops at the point, so zeros of the whole part survive: 100 with one decimal goes
    // from 10.0 to 10. and then to 10.
    while (digits.back() == '0')
        digits.pop_back();
    if (digits.back() == '.')
        digits.pop_back();
    return digits;
}

// Skips the point and blanks, so "7.14" reads as 714 and ".  04" as 4. Values read this way can be
// compared or added only when their texts have the same number of decimals.
long long digitsValue(const std::string& text)
{
    long long value = 0;
    for (char c : text)
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
    return value;
}

// A trailing point counts as no decimals: "36." gives 3 - 2 - 1 = 0, the same as "36".
int decimalsOf(const std::string& text)
{
    const size_t point = text.find('.');
    return point == std::string::npos ? 0 : int(text.size() - point - 1);
}

} // namespace

TEST(DigitStrings, DigitAtAndColumnAddition)
{
    struct DigitRow
    {
        const char* digits;
        int position;
        int expected;
    };
    // Positions count from the right and the point takes one, reading as -99. A blank or a
    // position outside the string reads 0, so callers can run past either end.
    for (const DigitRow& r : std::initializer_list<DigitRow> { { "4.5", 0, 5 }, { "4.5", 1, -99 }, { "4.5", 2, 4 },
             { "4.5", 3, 0 }, { "4.5", -1, 0 }, { " 7", 1, 0 }, { "", 0, 0 } })
        EXPECT_EQ(MDiagramMaker::digitAt(CString(r.digits), r.position), r.expected) << r.digits << " @" << r.position;

    struct SumRow
    {
        const char* a;
        const char* b;
        const char* sum;
    };
    // The sum is as wide as the longer input, keeping its leading zeros (007 + 5 = 012), and grows
    // by one column only for a final carry (999 + 1 = 1000). Two empty strings give an empty sum.
    for (const SumRow& r : std::initializer_list<SumRow> { { "95", "7", "102" }, { "", "", "" }, { "0", "0", "0" },
             { "999", "1", "1000" }, { "007", "5", "012" }, { "", "42", "42" } })
        EXPECT_STREQ(MDiagramMaker::addDecimalDigitStrings(CString(r.a), CString(r.b)).data(), r.sum)
            << r.a << " + " << r.b;
}

TEST(DigitStrings, MultiplicationPlacesThePoint)
{
    struct Row
    {
        const char* top;
        const char* bottom;
        const char* product;
    };
    // The product has as many decimals as both factors together and keeps its trailing zeros, so
    // 0.5 x 0.2 is 0.10. With no decimals the point still ends the string, as in "36.".
    for (const Row& r : std::initializer_list<Row> { { "3.4", "2.1", "7.14" }, { "0.34", "0.21", "0.0714" },
             { "12", "3", "36." }, { "0.5", "0.2", "0.10" }, { "9.99", "9.99", "99.8001" }, { "7", "0", "0." } }) {
        CString product;
        MDiagramMaker::multiplyDigitStrings(CString(r.top), CString(r.bottom), product);
        EXPECT_STREQ(product.data(), r.product) << r.top << " x " << r.bottom;
    }
}

TEST(MultiplicationLayout, RowsProductAndNamesOfEachForm)
{
    struct Row
    {
        const char* top;
        const char* bottom;
        bool expanded;
        std::vector<std::string> partials;
        std::string product;
        const char* productText;
    };
    // Condensed rows take one bottom digit each: 34 * 1 = 34 and 34 * 20 = 680 read as 0.34 and
    // 6.80. Expanded rows take one pair of digits each: 4, 30, 80 and 600. Both sets add up to
    // 714, or 7.14.
    const Row rows[] = {
        { "3.4", "2.1", false, { "0.34", "6.80" }, "7.14", "7.14" },
        { "3.4", "2.1", true, { ".04", "0.30", "0.80", "6.00" }, "7.14", "7.14" },
        // The bottom digit 0 gives a row of zeros that takes no grid row.
        { "3.4", "2.05", false, { ".170", "6.800" }, "6.970", "6.970" },
        // Leading zeros stay: the factors read as 034 and 021.
        { "0.34", "0.21", false, { ".0034", "0.0680" }, "0.0714", "0.0714" },
        { "0.34", "0.21", true, { ".  04", ". 030", ". 080", ".0600" }, "0.0714", "0.0714" },
        // Whole factors put the point after the last digit.
        { "12", "3", false, { "36." }, "36.", "36." },
        { "12", "3", true, { "06.", "30." }, "36.", "36." },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.top) + " x " + r.bottom + (r.expanded ? " expanded" : " condensed"));
        const Layout layout = layOut(r.top, r.bottom, r.expanded);
        EXPECT_STREQ(layout.product.data(), r.productText);
        EXPECT_EQ(productRow(*layout.grid), r.product);
        EXPECT_EQ(partialRows(*layout.grid), r.partials);
        // Only the last shown row is the last partial product, and it lies in row 1.
        const auto last = gridCells(*layout.grid, "Last Partial Product");
        ASSERT_EQ(last.size(), 1u);
        EXPECT_EQ(last.begin()->first, 1);
        // With m partial rows the product is row 0, the partials are rows 1 to m, the bottom
        // factor is m + 1 and the top factor m + 2. For 3.4 x 2.05 m is 2, because the zero row is
        // left out.
        const int m = int(r.partials.size());
        // These appear once in each layout, even for 12 x 3 condensed, where a single partial row
        // leaves nothing to add.
        for (const char* name :
            { "Multiplication Symbol", "Multiplication Line", "Plus Symbol", "Addition Line", "Product Decimal" })
            EXPECT_EQ(named<MGeometryElement>(*layout.grid, name).size(), 1u) << name;
        EXPECT_EQ(gridCells(*layout.grid, "TopMultiplicand").begin()->first, m + 2);
        EXPECT_EQ(gridCells(*layout.grid, "BottomMultiplicand").begin()->first, m + 1);
        EXPECT_EQ(named<MGeometryElement>(*layout.grid, "Top Decimal").size(),
            std::string(r.top).find('.') != std::string::npos ? 1u : 0u);
        EXPECT_EQ(layout.grid->descriptionText,
            CString("A vertical multiplication layout: ") + r.top + " times " + r.bottom + ".");
    }
}

// Both layouts on a fixed-seed sample: the product string is the exact product with its
// decimals, the shown rows add up to it, and the product row shows the same digits.
TEST(MultiplicationLayout, SampleAgreesWithIntegerArithmetic)
{
    // The seed fixes the engine, but the distributions are implementation-defined, so another
    // standard library may draw other pairs; the trace below names the pair that failed.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> digitCount(1, 4);
    std::uniform_int_distribution<int> decimalCount(0, 3);
    // The digit count only sets an upper limit: three digits draw from 1 to 999. Zero is never
    // drawn.
    auto draw = [&] {
        const int digits = digitCount(random);
        long long limit = 1;
        for (int i = 0; i < digits; ++i)
            limit *= 10;
        return factorText(std::uniform_int_distribution<long long>(1, limit - 1)(random), decimalCount(random));
    };
    for (int n = 0, runs = zvtest::sampleRuns(1000, 10000); n < runs; ++n) {
        const std::string top = draw();
        const std::string bottom = draw();
        // The factors are multiplied as integers and the decimals counted apart, which avoids
        // floating point: 3.4 x 2.1 is 34 * 21 = 714 with 1 + 1 decimals. The largest case, 9999 *
        // 9999, fits easily.
        const long long exact = digitsValue(top) * digitsValue(bottom);
        const int decimals = decimalsOf(top) + decimalsOf(bottom);
        // Even runs check the condensed form and odd runs the expanded one, each with a new pair
        // of factors.
        const bool expanded = n % 2 == 1;
        SCOPED_TRACE(top + " x " + bottom + (expanded ? " expanded" : " condensed"));
        const Layout layout = layOut(top.c_str(), bottom.c_str(), expanded);
        const std::string product = layout.product.data();
        ASSERT_EQ(digitsValue(product), exact);
        ASSERT_EQ(decimalsOf(product), decimals);
        ASSERT_EQ(productRow(*layout.grid), product);
        // Adding the rows as plain integers is valid only because each row is first shown to have
        // the same number of decimals as the product.
        long long sum = 0;
        for (const std::string& row : partialRows(*layout.grid)) {
            ASSERT_EQ(decimalsOf(row), decimals) << row;
            sum += digitsValue(row);
        }
        ASSERT_EQ(sum, exact);
    }
}
