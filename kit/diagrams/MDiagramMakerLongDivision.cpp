#include "kit/diagrams/MDiagramMaker.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/drawing/TextMeasure.h"
#include "core/model/CString.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleLineSegment.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Digit i from the right of a digit string: a blank, any other non-digit or a position
// outside the text reads 0.
int divisionDigitAt(const CString& digits, int i)
{
    const int length = digits.GetLength();
    if (i < 0 || i >= length)
        return 0;
    const char c = digits.GetAt(length - 1 - i);
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

CString divisionZeros(int count)
{
    CString zeros;
    for (int i = 0; i < count; ++i)
        zeros += '0';
    return zeros;
}

// "%d" of the product of two digits, shifted left by the given number of places.
CString shiftedDigitProduct(int a, int b, int shift)
{
    CString text;
    text.Format("%d", a * b);
    return text + divisionZeros(shift);
}

QChar divisionSymbolChar(int code)
{
    const QString text = symbolToUnicode(code);
    return text.isEmpty() ? QChar('?') : text.at(0);
}

void nameLabel(MLabel* label, const char* format, int k)
{
    CString labelName;
    labelName.Format(format, k);
    label->setName(labelName);
}

// The dashed guide the points line up on, broken where a point stands on it, so that
// the point reads as a point and not as one more dash.
void addDecimalLine(MFixedCharacterGrid& grid, double x, int fromRow, int toRow)
{
    const MPoint from(x, grid.cellPoint(fromRow, 0).y);
    const MPoint to(x, grid.cellPoint(toRow, 0).y);
    constexpr int kRoom = 2 * MShape::kLeastLabelClearance;
    std::vector<std::pair<double, double>> gaps;
    for (MLabel* label : grid.labelList()) {
        int left = 0, right = 0, bottom = 0, top = 0;
        if (!label->getBounds(MIntPoint(0, 0), left, right, bottom, top, 1) || left > from.x || right < from.x)
            continue;
        const double low = std::min(bottom, top) - kRoom;
        const double high = std::max(bottom, top) + kRoom;
        if (high > from.y && low < to.y)
            gaps.emplace_back(low, high);
    }
    std::sort(gaps.begin(), gaps.end());
    double y = from.y;
    const auto addPiece = [&](double end) {
        if (end <= y)
            return;
        auto* line = new MSimpleLineSegment(MPoint(from.x, y), MPoint(from.x, end), CString("Decimal Line"));
        line->style.setLineStyle(1);
        grid.addElement(line);
    };
    for (const auto& [low, high] : gaps) {
        addPiece(std::min(low, to.y));
        y = std::max(y, high);
    }
    addPiece(to.y);
}

} // namespace

MFixedCharacterGrid* MDiagramMaker::newPointedColumnGrid()
{
    // A digit of the grid's 16 points is about 150 twips of ink: 45 twips on each side
    // leave a bold point 25 twips clear of the digits on both sides.
    return new MFixedCharacterGrid(150, 200, 45, 80, 16, 9, CString("TheMultiplicationGrid"));
}

CString MDiagramMaker::addDigitStrings(const CString& a, const CString& b) const
{
    const int n = std::max(a.GetLength(), b.GetLength());
    QByteArray digits;
    digits.reserve(n + 1);
    int carry = 0;
    for (int i = 0; i < n; ++i) {
        const int s = divisionDigitAt(a, i) + divisionDigitAt(b, i) + carry;
        digits.prepend(char('0' + (s > 9 ? s - 10 : s)));
        carry = s > 9 ? 1 : 0;
    }
    if (carry)
        digits.prepend('1');
    return CString(digits.constData(), int(digits.size()));
}

void MDiagramMaker::multiplyAdd(const CString& a, const CString& b, const CString& c, CString& out) const
{
    out = CString();
    for (int i = 0; i < a.GetLength(); ++i)
        for (int j = 0; j < b.GetLength(); ++j)
            out = addDigitStrings(out, shiftedDigitProduct(divisionDigitAt(a, i), divisionDigitAt(b, j), i + j));
    out = addDigitStrings(out, c);
}

qint32 MDiagramMaker::digitStringSignature(const CString& digits)
{
    quint32 code = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        const char c = digits.GetAt(i);
        if (c >= '0' && c <= '9')
            code = code * 10u + quint32(c - '0');
    }
    return static_cast<qint32>(code);
}

MFixedCharacterGrid* MDiagramMaker::longDivision(int method, bool decimalLines, bool fullPartialProducts,
    const CString& quotient, const CString& divisor, const CString& remainder, CString& dividend,
    int decimalPlaces) const
{
    const int v = std::max(decimalPlaces, 0);
    dividend = CString();
    multiplyAdd(quotient, divisor, remainder, dividend);
    while (dividend.GetLength() <= v)
        dividend.Insert(0, '0');

    const int n = quotient.GetLength();
    const int m = divisor.GetLength();
    const int L = dividend.GetLength();
    const int R = m + L;
    const int dividendRow = 2 * n + 1;
    const int bracketRow = 2 * n + 2;
    const int quotientRow = method == 0 ? 3 * n + 2 : bracketRow;
    // The columns are counted as if the point took no room; the dividend's point has a
    // column of its own (D), so every column from its first decimal place on, in every row,
    // stands one further right.
    const int D = R - v + 1;
    const auto at = [&](int column) { return v != 0 && column >= D ? column + 1 : column; };
    MFixedCharacterGrid* grid = newPointedColumnGrid();

    for (int i = 0; i < m; ++i)
        grid->addNumber(dividendRow, at(m - 1 - i), divisionDigitAt(divisor, i), 3);
    for (int i = 0; i < L; ++i)
        grid->addNumber(dividendRow, at(R - i), divisionDigitAt(dividend, i), 3)->setName(CString("Dividend Digit"));

    // Each step subtracts one partial product from the running value above it; read from
    // the bottom up, the running value grows from the remainder back to the dividend.
    CString running = remainder;
    const QChar minus = divisionSymbolChar(12);
    const QChar plus = divisionSymbolChar(11);
    for (int k = 0; k < n; ++k) {
        const int qk = divisionDigitAt(quotient, k);
        CString partial;
        for (int j = 0; j < m; ++j)
            partial = addDigitStrings(partial, shiftedDigitProduct(qk, divisionDigitAt(divisor, j), k + j));

        const int subtrahendRow = 2 * k + 2;
        const int minuendRow = 2 * k + 1;
        for (int j = fullPartialProducts ? 0 : k; j < partial.GetLength(); ++j)
            nameLabel(grid->addNumber(subtrahendRow, at(R - j), divisionDigitAt(partial, j), 3),
                "Long Division Subtrahend %d", k);
        for (int j = fullPartialProducts ? 0 : std::max(k - 1, 0); j < running.GetLength(); ++j)
            nameLabel(grid->addNumber(minuendRow, at(R - j), divisionDigitAt(running, j), 3),
                "Long Division Minuend %d", k);
        running = addDigitStrings(running, partial);

        grid->addLine(subtrahendRow, at(R - partial.GetLength()), at(R));
        grid->addChar(subtrahendRow, at(R - partial.GetLength()), minus);

        nameLabel(grid->addNumber(quotientRow, at(R - k), qk, 3), "Top Quotient Digit %d", k);
        if (method == 0) {
            grid->addLine(quotientRow, at(m + 1), at(R));
            nameLabel(grid->addNumber(3 * n + 1 - k, at(R - k), qk, 3), "Partial Quotient Top %d", k);
            for (int c = R - k + 1; c <= R; ++c)
                grid->addNumber(3 * n + 1 - k, at(c), 0, 3);
        } else if (method == 1) {
            const int column = R + n + 2 - k;
            nameLabel(grid->addNumber(subtrahendRow, at(column), qk, 3), "Partial Quotient Right %d", k);
            for (int c = column + 1; c <= R + n + 2; ++c)
                grid->addNumber(subtrahendRow, at(c), 0, 3);
            nameLabel(grid->addNumber(1, at(column), qk, 3), "Right Quotient Digit %d", k);
        }
    }
    if (method == 1) {
        grid->addLine(2, at(R + 2), at(R + 2 + n))->setName(CString("Addition Line"));
        grid->addChar(2, at(R + 2), plus)->setName(CString("Plus Symbol"));
    }

    if (v != 0) {
        grid->addPoint(dividendRow, D);
        grid->addPoint(bracketRow, D);
        if (!decimalLines) {
            for (int row = 2 * n; row >= 1; --row)
                grid->addPoint(row, D);
            if (method == 0)
                for (int row = 2 * n + 3; row <= 3 * n + 2; ++row)
                    grid->addPoint(row, D);
            // The sum of the partial quotients keeps its point between two of its columns.
            if (method == 1) {
                for (int row = 2 * n; row >= 2; row -= 2)
                    grid->addCharBefore(row, at(D + n + 2));
                grid->addCharBefore(1, at(D + n + 2));
            }
        }
    }

    if (n <= v)
        for (int c = R - v; c <= R - n; ++c)
            grid->addNumber(quotientRow, at(c), 0, 3)->setName(CString("Top Quotient Zero"));

    if (remainder != "0") {
        grid->addChar(bracketRow, at(R + 2), QChar('r'), CString("Times"))->setName(CString("remainder r"));
        const int c = remainder.GetLength();
        for (int i = 0; i < c; ++i)
            nameLabel(grid->addNumber(bracketRow, at(R + c + 3 - i), divisionDigitAt(remainder, i), 3),
                "Remainder Digit %d", i);
    }

    auto* bracket = new MSimpleBezierFigure(CString("Division Symbol"));
    bracket->style = MElementStyle(0, 15, 0x2200);
    const MPoint a = grid->cellPoint(dividendRow, at(m + 1));
    const MPoint b = grid->cellPoint(bracketRow, at(m + 1));
    bracket->addSmoothPoint(MVector(0, 0), MPoint(a.x - 7.5, a.y), MVector(20, 100));
    bracket->addSmoothPoint(MVector(20, -100), MPoint(b.x - 7.5, b.y + 7.5), MVector(0, 0));
    if (method == 1) {
        const MPoint corner = grid->cellPoint(bracketRow, at(R + 1));
        bracket->lineTo(MPoint(corner.x + 180, corner.y + 7.5));
        const MPoint foot = grid->cellPoint(2, at(R + 1));
        bracket->lineTo(MPoint(foot.x + 180, foot.y + 7.5));
    } else {
        const MPoint corner = grid->cellPoint(bracketRow, at(R));
        bracket->lineTo(MPoint(corner.x + 270, corner.y + 7.5));
    }
    bracket->translate(-90, 0);

    if (decimalLines) {
        // The dividend's guide runs down the middle of the point's own column; the right
        // sum's guide runs between two of its columns, where its point would stand.
        const double middle = grid->charAnchor(0, D).x;
        addDecimalLine(*grid, middle, 1, 2 * n + 3);
        if (method == 0)
            addDecimalLine(*grid, middle, 2 * n + 3, 3 * n + 3);
        if (method == 1)
            addDecimalLine(*grid, grid->cellPoint(0, at(D + n + 2)).x, 1, 2 * n + 3);
    }

    grid->addElement(bracket);
    // Said as drawn: the dividend with its decimal point.
    CString drawnDividend = dividend;
    if (v > 0)
        drawnDividend.Insert(L - v, '.');
    grid->descriptionText = CString("A long division layout: ") + drawnDividend + " divided by " + divisor + ".";
    return grid;
}
