// Digit-string sums and products and the long-division layouts: the arithmetic against exact
// integers on a fixed-seed sample, and whole rows of each layout read back from the grid.

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleLineSegment.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "tests/kit/diagrams/GridReading.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mdiagram_maker_long_division_test {

namespace {

using kitgrid::gridRow;

std::string digitsOf(quint64 v)
{
    return std::to_string(v);
}

// The value of a digit string; blanks read 0.
quint64 valueOf(const CString& digits)
{
    quint64 v = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        const char c = digits.GetAt(i);
        EXPECT_TRUE(c == ' ' || (c >= '0' && c <= '9')) << digits.data();
        v = v * 10 + (c >= '0' && c <= '9' ? quint64(c - '0') : 0);
    }
    return v;
}

// The number a grid row holds in the columns from first to last, ignoring anything that is
// not a digit (points, signs, empty cells).
using GridCells = std::map<int, std::map<int, kitgrid::GridCell>>;

quint64 rowValue(const GridCells& cells, int row, int firstColumn, int lastColumn)
{
    quint64 v = 0;
    const auto found = cells.find(row);
    if (found == cells.end())
        return v;
    for (const auto& [column, cell] : found->second)
        if (column >= firstColumn && column <= lastColumn && cell.ch >= '0' && cell.ch <= '9')
            v = v * 10 + quint64(cell.ch - '0');
    return v;
}

quint64 randomWithDigits(std::mt19937_64& rng, int digits)
{
    quint64 low = 1;
    for (int i = 1; i < digits; ++i)
        low *= 10;
    return std::uniform_int_distribution<quint64>(digits == 1 ? 0 : low, low * 10 - 1)(rng);
}

std::unique_ptr<MFixedCharacterGrid> divide(int method, bool lines, bool full, const char* quotient,
    const char* divisor, const char* remainder, CString& dividend, int places)
{
    MDiagramMaker maker;
    return std::unique_ptr<MFixedCharacterGrid>(maker.longDivision(
        method, lines, full, CString(quotient), CString(divisor), CString(remainder), dividend, places));
}

int namedCount(const MShape& shape, const char* name)
{
    int count = 0;
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next)
        count += static_cast<MGeometryElement*>(pos->data)->name == name ? 1 : 0;
    return count;
}

} // namespace

TEST(DigitStrings, SumsAndProductsMatchExactArithmetic)
{
    MDiagramMaker maker;
    EXPECT_EQ(maker.addDigitStrings(CString("999"), CString("1")), CString("1000"));
    EXPECT_EQ(maker.addDigitStrings(CString(""), CString("12")), CString("12"));
    EXPECT_EQ(maker.addDigitStrings(CString("  7"), CString("5")), CString("012")) << "blanks count as 0 digits";

    std::mt19937_64 rng(20261214);
    for (int n = 0, runs = zvtest::sampleRuns(1000, 10000); n < runs; ++n) {
        // Up to 18 digits, so sums stay inside 64 bits; a blank now and then in front.
        const quint64 a = randomWithDigits(rng, 1 + int(rng() % 18));
        const quint64 b = randomWithDigits(rng, 1 + int(rng() % 18));
        const std::string blanks(rng() % 3, ' ');
        const CString sum
            = maker.addDigitStrings(CString((blanks + digitsOf(a)).c_str()), CString(digitsOf(b).c_str()));
        ASSERT_EQ(valueOf(sum), a + b) << a << " + " << b;

        const quint64 x = randomWithDigits(rng, 1 + int(rng() % 9));
        const quint64 y = randomWithDigits(rng, 1 + int(rng() % 9));
        const quint64 c = randomWithDigits(rng, 1 + int(rng() % 9));
        CString out("stale");
        maker.multiplyAdd(
            CString(digitsOf(x).c_str()), CString(digitsOf(y).c_str()), CString(digitsOf(c).c_str()), out);
        ASSERT_EQ(valueOf(out), x * y + c) << x << " x " << y << " + " << c;
    }
}

TEST(LongDivision, DividendAndEveryStepMatchExactArithmetic)
{
    MDiagramMaker maker;
    std::mt19937_64 rng(39);
    for (int n = 0, runs = zvtest::sampleRuns(1000, 10000); n < runs; ++n) {
        // Quotients up to 7 digits and divisors up to 4 give dividends of up to 11 digits.
        const quint64 divisor = std::max<quint64>(1, randomWithDigits(rng, 1 + int(rng() % 4)));
        const quint64 quotient = randomWithDigits(rng, 1 + int(rng() % 7));
        const quint64 remainder = rng() % divisor;
        const int places = int(rng() % 4);
        const int method = int(rng() % 3);
        // Every tenth layout writes the steps in full, so each one can be checked; the
        // others still show the dividend, the quotient and the remainder whole.
        const bool full = n % 10 == 0;
        CString dividend;
        std::unique_ptr<MFixedCharacterGrid> grid(
            maker.longDivision(method, rng() % 2 == 0, full, CString(digitsOf(quotient).c_str()),
                CString(digitsOf(divisor).c_str()), CString(digitsOf(remainder).c_str()), dividend, places));
        ASSERT_EQ(valueOf(dividend), quotient * divisor + remainder);
        ASSERT_GT(dividend.GetLength(), places) << "a digit stands before the point";

        const int q = int(digitsOf(quotient).size());
        const int m = int(digitsOf(divisor).size());
        const int right = m + dividend.GetLength();
        const GridCells cells = kitgrid::gridCells(*grid);
        ASSERT_EQ(rowValue(cells, 2 * q + 1, m + 1, right), valueOf(dividend));
        ASSERT_EQ(rowValue(cells, 1, m + 1, right), remainder);
        const int quotientRow = method == 0 ? 3 * q + 2 : 2 * q + 2;
        ASSERT_EQ(rowValue(cells, quotientRow, m + 1, right), quotient);
        // Reading down, every minuend less its subtrahend is the minuend below.
        for (int k = 0; full && k < q; ++k) {
            ASSERT_EQ(rowValue(cells, 2 * k + 3, m + 1, right) - rowValue(cells, 2 * k + 2, m + 1, right),
                rowValue(cells, 2 * k + 1, m + 1, right))
                << quotient << " x " << divisor << " + " << remainder << " step " << k;
        }
    }
}

TEST(LongDivision, SignaturesOfLongDividendsWrapInsteadOfOverflowing)
{
    EXPECT_EQ(MDiagramMaker::digitStringSignature(CString(" 93")), 93);
    EXPECT_EQ(MDiagramMaker::digitStringSignature(CString("2147483647")), 2147483647);
    // Eleven digits: the value modulo 2^32, the same on every machine.
    EXPECT_EQ(
        MDiagramMaker::digitStringSignature(CString("99999999999")), qint32(quint32(99999999999ULL % (1ULL << 32))));
    EXPECT_NE(MDiagramMaker::digitStringSignature(CString("12345678901")),
        MDiagramMaker::digitStringSignature(CString("12345678902")));
}

TEST(LongDivision, StandardLayoutRows)
{
    struct Case
    {
        const char* quotient;
        const char* divisor;
        const char* remainder;
        int places;
        bool full;
        const char* dividend;
        std::vector<std::string> rowsFromTop;
    };
    // clang-format off
    const Case cases[] = {
        // Brought-down digits only: the first subtrahend is 8 under the 9.
        { "23", "4", "1", 0, false, "93", { "  23 r 1", "4 93", " -8", "  13", " -12", "   1" } },
        { "23", "4", "1", 0, true, "93", { "  23 r 1", "4 93", " -80", "  13", " -12", "   1" } },
        // A zero in the quotient subtracts zeros, written from its own place only.
        { "204", "3", "2", 0, false, "614", { "  204 r 2", "3 614", " -6", "   1", "  -0", "   14", "  -12", "    2" } },
        // Decimal places: the dividend is padded to "010" and the quotient gets its zeros.
        { "5", "2", "0", 2, false, "010", { "  0.05", "2 0.10", "  -.10", "   . 0" } },
        // A two-digit divisor and remainder; every row below the dividend keeps the point.
        { "12", "35", "17", 1, false, "437", { "    1.2 r 17", "35 43.7", "  -35. ", "    8.7", "   -7.0", "    1.7" } },
    };
    // clang-format on
    for (const Case& c : cases) {
        CString dividend;
        auto grid = divide(2, false, c.full, c.quotient, c.divisor, c.remainder, dividend, c.places);
        EXPECT_EQ(dividend, CString(c.dividend)) << c.quotient;
        const int top = int(c.rowsFromTop.size());
        for (int i = 0; i < top; ++i) {
            EXPECT_EQ(gridRow(*grid, top - i), c.rowsFromTop[i])
                << c.quotient << " / " << c.divisor << " row " << top - i;
        }
        EXPECT_EQ(grid->name, CString("TheMultiplicationGrid"));
        // The division is said as drawn: the dividend's row after the divisor, with its point.
        const std::string drawn = c.rowsFromTop[1].substr(std::strlen(c.divisor) + 1);
        EXPECT_EQ(grid->descriptionText,
            CString("A long division layout: ") + drawn.c_str() + " divided by " + c.divisor + ".");
    }
}

TEST(LongDivision, NamedPiecesOfEachMethod)
{
    CString dividend;
    // Method 0: partial quotients stacked above the quotient.
    auto top = divide(0, false, false, "23", "4", "1", dividend, 0);
    EXPECT_EQ(gridRow(*top, 8), "  23");
    EXPECT_EQ(gridRow(*top, 7), "   3") << "partial quotient 0";
    EXPECT_EQ(gridRow(*top, 6), "  20 r 1") << "partial quotient 1 with its zero, beside the remainder";
    EXPECT_NE(kitgrid::namedLabel(*top, "Partial Quotient Top 1"), nullptr);
    EXPECT_NE(kitgrid::namedLabel(*top, "Top Quotient Digit 0"), nullptr);
    EXPECT_EQ(kitgrid::namedLabel(*top, "Partial Quotient Right 0"), nullptr);

    // Method 1: partial quotients at the right, added up under a rule.
    auto right = divide(1, false, false, "23", "4", "1", dividend, 0);
    EXPECT_EQ(gridRow(*right, 6), "  23 r 1");
    EXPECT_EQ(gridRow(*right, 4), " -8   20");
    EXPECT_EQ(gridRow(*right, 2), " -12 + 3");
    EXPECT_EQ(gridRow(*right, 1), "   1  23") << "the partial quotients add up to the quotient";
    EXPECT_NE(kitgrid::namedLabel(*right, "Right Quotient Digit 1"), nullptr);
    EXPECT_NE(kitgrid::namedLabel(*right, "Plus Symbol"), nullptr);
    // One rule and one sign for the whole sum: a copy per step would be drawn over itself.
    EXPECT_EQ(namedCount(*right, "Addition Line"), 1);
    EXPECT_EQ(namedCount(*right, "Plus Symbol"), 1);

    // The bracket is the last element: an arc down the left, then along the top; method 1
    // also runs down the right to fence off the partial quotients.
    for (int method : { 0, 1, 2 }) {
        auto grid = divide(method, false, false, "23", "4", "1", dividend, 0);
        auto* bracket = dynamic_cast<MSimpleBezierFigure*>(grid->elementAt(int(grid->elements.GetCount()) - 1));
        ASSERT_NE(bracket, nullptr);
        EXPECT_EQ(bracket->name, CString("Division Symbol"));
        EXPECT_EQ(bracket->style.width, 15);
        const MPoint a = grid->cellPoint(5, 2);
        EXPECT_EQ(bracket->startPoint(), MPoint(a.x - 97.5, a.y));
        MPoint last;
        ASSERT_TRUE(bracket->lastPoint(last));
        if (method == 1) {
            EXPECT_EQ(last, MPoint(grid->cellPoint(2, 4).x + 90, grid->cellPoint(2, 4).y + 7.5));
        } else {
            EXPECT_EQ(last, MPoint(grid->cellPoint(6, 3).x + 180, grid->cellPoint(6, 3).y + 7.5));
        }
    }
}

TEST(LongDivision, DecimalLinesReplaceThePointsBelowTheDividend)
{
    CString dividend;
    auto points = divide(1, false, false, "12", "35", "17", dividend, 1);
    auto lines = divide(1, true, false, "12", "35", "17", dividend, 1);
    const auto isPoint = [](const MLabel* label) {
        return label->name.StartsWith("Point at") || label->name.StartsWith("Char before");
    };
    int pointsWithout = 0, pointsWith = 0;
    for (MLabel* label : points->labelList())
        pointsWithout += isPoint(label);
    for (MLabel* label : lines->labelList())
        pointsWith += isPoint(label);
    EXPECT_EQ(pointsWith, 2) << "only the dividend and the quotient keep their points";
    EXPECT_EQ(pointsWithout, 2 + 4 + 2 + 1);
    // The guide under the dividend's point runs down the middle of the point's own column
    // (5) from row 1 to row 7, broken only where the dividend's and the quotient's points
    // stand on it; the guide at the right, between two columns, is whole.
    const int right = 2 + 3;
    const double guideX = lines->charAnchor(1, right).x;
    std::vector<std::pair<double, double>> pieces;
    int whole = 0;
    for (MSimpleLineSegment* s : lines->simpleSegmentList()) {
        if (s->name != "Decimal Line")
            continue;
        EXPECT_EQ(s->style.styleBits & 0xF, 1u);
        if (s->startPoint.x == guideX && s->endPoint.x == guideX)
            pieces.emplace_back(s->startPoint.y, s->endPoint.y);
        else
            whole += s->startPoint == lines->cellPoint(1, right + 2 + 2 + 1)
                && s->endPoint == lines->cellPoint(7, right + 2 + 2 + 1);
    }
    EXPECT_EQ(whole, 1);
    ASSERT_FALSE(pieces.empty());
    std::sort(pieces.begin(), pieces.end());
    EXPECT_EQ(pieces.front().first, lines->cellPoint(1, right).y);
    EXPECT_EQ(pieces.back().second, lines->cellPoint(7, right).y);
    for (MLabel* label : lines->labelList()) {
        if (!isPoint(label))
            continue;
        int left = 0, rightEdge = 0, bottom = 0, top = 0;
        ASSERT_TRUE(label->getBounds(MIntPoint(0, 0), left, rightEdge, bottom, top, 1));
        for (const auto& [from, to] : pieces)
            EXPECT_TRUE(to < bottom || from > top) << "a piece from " << from << " to " << to << " runs through a point";
    }
    double covered = 0;
    for (const auto& [from, to] : pieces)
        covered += to - from;
    EXPECT_GT(covered, 0.8 * (lines->cellPoint(7, right).y - lines->cellPoint(1, right).y))
        << "broken only at the points";
}

} // namespace mdiagram_maker_long_division_test
