/*
 * Multiplies decimal factors digit by digit on strings and draws the written working on a
 * character grid. Both layouts share one builder, which strips the points, adds the shifted digit
 * products into rows and into the product, draws everything, and only then puts the point back.
 * Digits are counted from the right through digitAt, so position k of a string lands in column l -
 * k and place values line up. The product argument is both input and result: partial products are
 * added to whatever it holds on entry, so it must start empty to give the plain product.
 */
#include "kit/diagrams/MDiagramMaker.h"

#include "core/drawing/TextMeasure.h"
#include "core/model/CString.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <algorithm>
#include <vector>

namespace {

constexpr int kMultiplicationTimesSymbol = 17;
constexpr int kMultiplicationPlusSymbol = 11;

// The decimal count of a factor and its digits without points.
struct MultiplicationFactor
{
    CString digits;
    int decimals = 0;
};

// The decimals are the characters after the first point: 1.25 has length 4 and its point at index
// 1, so 4 - 1 - 1 gives 2, and the digits become 125. Text without a point has 0 decimals.
MultiplicationFactor multiplicationFactor(const CString& text)
{
    MultiplicationFactor factor;
    const int point = text.Find('.');
    if (point >= 0)
        factor.decimals = text.GetLength() - point - 1;
    factor.digits = text;
    factor.digits.Remove('.');
    return factor;
}

// The digit product of top digit j and bottom digit i, shifted by i + j places.
CString multiplicationPartial(const MultiplicationFactor& top, const MultiplicationFactor& bottom, int i, int j)
{
    CString partial;
    // A zero product still gives a digit plus its shift zeros, which keeps leading places: 0.2
    // times 0.3 adds 6, 00, 00 and 000 to 006, long enough for two decimals.
    partial.Format("%d", MDiagramMaker::digitAt(top.digits, j) * MDiagramMaker::digitAt(bottom.digits, i));
    return partial + CString(QString(i + j, QLatin1Char('0')));
}

void insertMultiplicationPoint(CString& product, int decimals)
{
    // Counts from the right end: 408 with 2 decimals gets its point at index 1 and becomes 4.08.
    // With 0 decimals the point ends the text.
    const int at = std::clamp(product.GetLength() - decimals, 0, product.GetLength());
    product.Insert(at, '.');
}

QChar multiplicationSign(int code)
{
    const QString text = symbolToUnicode(code);
    return text.isEmpty() ? QChar('?') : text.at(0);
}

// Both layouts: the rows are the partial products, one per bottom digit (condensed) or one
// per pair of digits (expanded). The rows are held in a vector sized from the digit counts,
// so factors of any length fit.
MFixedCharacterGrid* buildMultiplicationLayout(
    const CString& topText, const CString& bottomText, CString& product, bool expanded)
{
    MFixedCharacterGrid* grid = MDiagramMaker::newPointedColumnGrid();
    const MultiplicationFactor top = multiplicationFactor(topText);
    const MultiplicationFactor bottom = multiplicationFactor(bottomText);
    const int t = top.digits.GetLength();
    const int b = bottom.digits.GetLength();

    std::vector<CString> rows(expanded ? size_t(t) * size_t(b) : size_t(b));
    for (int i = 0; i < b; ++i)
        for (int j = 0; j < t; ++j) {
            const CString partial = multiplicationPartial(top, bottom, i, j);
            // In the expanded layout a row receives a single partial product at index i * t + j;
            // in the condensed one all t partials of bottom digit i add up in row i.
            CString& row = rows[expanded ? size_t(i) * t + j : size_t(i)];
            row = MDiagramMaker::addDecimalDigitStrings(row, partial);
            product = MDiagramMaker::addDecimalDigitStrings(product, partial);
        }

    const int l = product.GetLength();
    const int decimals = top.decimals + bottom.decimals;
    CString itemName;
    for (int k = 0; k < l; ++k) {
        itemName.Format("Product Digit%d", k);
        grid->addNumber(0, l - k, MDiagramMaker::digitAt(product, k), 3)->setName(itemName);
    }

    auto shown = [l](const CString& row) {
        for (int k = 0; k < l; ++k)
            if (MDiagramMaker::digitAt(row, k) != 0)
                return true;
        return false;
    };
    // Rows of zeros are skipped, so m counts just the rows drawn. They fill grid rows m down to 1,
    // above the product in row 0, and the factors take m + 1 and m + 2.
    const int m = int(std::count_if(rows.begin(), rows.end(), shown));
    int gridRow = m;
    for (size_t n = 0; n < rows.size(); ++n) {
        const CString& row = rows[n];
        if (!shown(row))
            continue;
        const CString rowName(gridRow == 1 ? "Last Partial Product" : "Partial Product");
        // Condensed rows hold bottom digit n times the whole top factor; expanded rows one
        // digit product, which has at most two digits.
        const int shift = expanded ? int(n / size_t(t) + n % size_t(t)) : int(n);
        // Highest position a row can need. In 12 times 34 the condensed row for the 3 has shift 1
        // and t = 2, so last is 3, but l = 3 stops it at position 2. Positions past the row's own
        // digits read 0 and are drawn as leading zeros.
        const int last = expanded ? shift + 1 : t + shift;
        for (int k = 0; k < l && k <= last; ++k) {
            const int digit = k < shift ? 0 : MDiagramMaker::digitAt(row, k);
            grid->addNumber(gridRow, l - k, digit, 3)->setName(rowName);
        }
        // The point stands before the column of the first decimal digit. For 1.2 times 3.4, l is 3
        // and decimals is 2, so it goes before column 2, between the 4 and the 08 of 408.
        grid->addCharBefore(gridRow, l - decimals + 1)->setName(rowName + " Decimal");
        --gridRow;
    }

    for (int i = 0; i < t; ++i)
        grid->addNumber(m + 2, l - i, MDiagramMaker::digitAt(top.digits, i), 0)->setName(CString("TopMultiplicand"));
    for (int i = 0; i < b; ++i)
        grid->addNumber(m + 1, l - i, MDiagramMaker::digitAt(bottom.digits, i), 1)
            ->setName(CString("BottomMultiplicand"));
    grid->addChar(m + 1, 0, multiplicationSign(kMultiplicationTimesSymbol))->setName(CString("Multiplication Symbol"));
    grid->addLine(m + 1, 0, l)->setName(CString("Multiplication Line"));
    grid->addChar(1, 0, multiplicationSign(kMultiplicationPlusSymbol))->setName(CString("Plus Symbol"));
    grid->addLine(1, 0, l)->setName(CString("Addition Line"));

    if (top.decimals > 0)
        grid->addCharBefore(m + 2, l - top.decimals + 1)->setName(CString("Top Decimal"));
    if (bottom.decimals > 0)
        grid->addCharBefore(m + 1, l - bottom.decimals + 1)->setName(CString("Bottom Decimal"));
    grid->addCharBefore(0, l - decimals + 1)->setName(CString("Product Decimal"));

    // Must follow the drawing, because digitAt would read the inserted point as -99 and every
    // digit left of it would move one position.
    insertMultiplicationPoint(product, decimals);
    grid->descriptionText = CString("A vertical multiplication layout: ") + topText + " times " + bottomText + ".";
    return grid;
}

} // namespace

// Position 0 is the rightmost character, and positions outside the text read 0, which lets strings
// of unequal length be added. A point reads -99 rather than a digit, so points have to be removed
// before any arithmetic.
int MDiagramMaker::digitAt(const CString& digits, int i)
{
    const int length = digits.GetLength();
    if (i < 0 || i >= length)
        return 0;
    const char c = digits.GetAt(length - 1 - i);
    if (c == '.')
        return -99;
    if (c == ' ')
        return 0;
    return c - '0';
}

CString MDiagramMaker::addDecimalDigitStrings(const CString& a, const CString& b)
{
    const int n = std::max(a.GetLength(), b.GetLength());
    // One place more than the longer input, for a final carry; without one the extra leading place
    // is cut off. For 95 plus 7 the sums are 12 and 10, each leaving a carry, so the spare place
    // becomes 1 and the result is 102. Two empty strings give an empty string.
    QByteArray sum(n + 1, '0');
    int carry = 0;
    for (int i = 0; i < n; ++i) {
        const int s = digitAt(a, i) + digitAt(b, i) + carry;
        sum[n - i] = char('0' + (s >= 10 ? s - 10 : s));
        carry = s > 9 ? 1 : 0;
    }
    if (carry)
        sum[0] = '1';
    else
        sum.remove(0, 1);
    return CString(sum.constData(), int(sum.size()));
}

// Finds the same product as the layouts without building a grid, again adding to what product
// already holds.
void MDiagramMaker::multiplyDigitStrings(const CString& topText, const CString& bottomText, CString& product)
{
    const MultiplicationFactor top = multiplicationFactor(topText);
    const MultiplicationFactor bottom = multiplicationFactor(bottomText);
    for (int i = 0; i < bottom.digits.GetLength(); ++i)
        for (int j = 0; j < top.digits.GetLength(); ++j)
            product = addDecimalDigitStrings(product, multiplicationPartial(top, bottom, i, j));
    insertMultiplicationPoint(product, top.decimals + bottom.decimals);
}

void MDiagramMaker::describeWrittenDigits(MShape& digits, const CString& what)
{
    // A description that is already set is kept.
    if (digits.descriptionText.IsEmpty())
        digits.descriptionText = "The " + what + ", written in the layout.";
}

MFixedCharacterGrid* MDiagramMaker::condensedMultiplicationLayout(
    const CString& top, const CString& bottom, CString& product) const
{
    return buildMultiplicationLayout(top, bottom, product, false);
}

// Each nonzero pair of digits gets its own row here, while the condensed layout has one row per
// nonzero bottom digit.
MFixedCharacterGrid* MDiagramMaker::expandedMultiplicationLayout(
    const CString& top, const CString& bottom, CString& product) const
{
    return buildMultiplicationLayout(top, bottom, product, true);
}
