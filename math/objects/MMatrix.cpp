/*
 * Stores a rectangular table of expressions, reads it from typed text or an archive, calculates
 * with it, draws it and writes it as text. The cells lie row by row in one vector, whose length
 * has to equal rows times columns. Typed text, the archive, the sum and the product set that size
 * through resize and then fill the cells. The determinant and augmented flags change the brackets,
 * the divider and the written forms, not the cells. Drawing first measures the cells to find the
 * row and column sizes, then draws from those sizes.
 */
#include "math/objects/MMatrix.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/model/MSerializeHelper.h"
#include "core/drawing/MathFonts.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/TextPredicates.h"
#include "math/tree/MExpression.h"
#include "math/tree/TextNesting.h"

#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <algorithm>
#include <string>

ZV_IMPLEMENT_SERIAL(MMatrix, "CObject", 1)

namespace {

// Records of schema 2 carry a keyed block after the cells; those below it end with the last cell.
constexpr qint32 kSchema = 2;
// This name is part of the stored format: under another one, the flag of matrices already stored
// would not be found.
constexpr const char* kAugmentedKey = "printAsAugmentedMatrix";
// The smallest expression record: marker-less styles, kind and state.
constexpr qint64 kMinCellBytes = 5 * 4;

// Where a comma separates cells: outside square brackets, and outside the parentheses and
// quotes of a cell, so that a call with several arguments (log(2, 8), root(3, x)) or a quoted
// subscript stays one cell.
bool separatesCells(const TextNesting& nesting, char c, int squareDepth)
{
    return c == ',' && !nesting.quoted && nesting.parens == 0 && nesting.squares == squareDepth;
}

// There is always one piece more than there are separators, so empty text gives one empty piece.
// "[1,2],[3,log(2,8)]" gives "[1,2]" and "[3,log(2,8)]".
std::vector<std::string> splitOutsideBrackets(const std::string& text)
{
    std::vector<std::string> pieces;
    TextNesting nesting;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        nesting.step(text[i]);
        if (separatesCells(nesting, text[i], 0)) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Cells of the row whose first cell starts at pos (depth 2); pos ends on the character
// after the row's closing bracket.
int countRowCells(const std::string& text, size_t& pos)
{
    TextNesting nesting;
    // The caller has already passed the table's bracket and the row's own, hence depth 2 at the
    // start.
    nesting.squares = 2;
    int cells = 1;
    while (pos < text.size()) {
        const char c = text[pos++];
        nesting.step(c);
        // A drop to depth 1 is the row's own end; a bracket group inside a cell closes back to
        // depth 2. If the text runs out first, pos ends at its size and the constructor refuses
        // it.
        if (c == ']' && !nesting.quoted && nesting.squares == 1)
            break;
        if (separatesCells(nesting, c, 2))
            ++cells;
    }
    return cells;
}

} // namespace

MMatrix::MMatrix() = default;

// A size beyond the caps leaves the matrix empty without a report, so isNonEmpty has to be asked
// afterwards.
MMatrix::MMatrix(int rowCount, int columnCount)
{
    resize(rowCount, columnCount);
}

MMatrix::MMatrix(const MMatrix& other)
    : CObject()
    , MPrintable(other)
{
    copyFrom(other);
}

MMatrix& MMatrix::operator=(const MMatrix& other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

MMatrix::~MMatrix() = default;

// Copy construction and assignment both rely on this, so a new member has to be added here or
// copies lose it.
void MMatrix::copyFrom(const MMatrix& other)
{
    m_rows = other.m_rows;
    m_columns = other.m_columns;
    m_cells = other.m_cells;
    m_isDeterminant = other.m_isDeterminant;
    m_printAsAugmentedMatrix = other.m_printAsAugmentedMatrix;
}

void MMatrix::clear()
{
    m_cells.clear();
    m_rows = m_columns = 0;
    m_isDeterminant = 0;
    m_printAsAugmentedMatrix = 0;
}

bool MMatrix::resize(int rowCount, int columnCount)
{
    m_cells.clear();
    m_printAsAugmentedMatrix = 0;
    m_rows = m_columns = 0;
    // A count of zero or less is a request for the empty matrix and answers true; a size beyond
    // the caps answers false. A stored empty matrix loads this way.
    if (rowCount <= 0 || columnCount <= 0)
        return true;
    // The product is taken in 64 bits. 100 by 100 is exactly the cell cap, while 1000 by 1000
    // passes both side limits and is refused for its million cells.
    if (rowCount > kMaxSide || columnCount > kMaxSide || qint64(rowCount) * columnCount > kMaxCells)
        return false;
    m_rows = rowCount;
    m_columns = columnCount;
    m_cells.resize(size_t(qint64(rowCount) * columnCount));
    return true;
}

// In a table of 4 columns, cell(2, 3) is index(1, 2) = 1 * 4 + 2 = 6. The pointer is good until
// the matrix is resized, cleared or assigned.
MExpression* MMatrix::cell(int row, int column)
{
    if (row < 1 || row > m_rows || column < 1 || column > m_columns || m_cells.empty())
        return nullptr;
    return &m_cells[size_t(index(row - 1, column - 1))];
}

const MExpression* MMatrix::cell(int row, int column) const
{
    return const_cast<MMatrix*>(this)->cell(row, column);
}

// Fills the first two rows of the column; further rows keep their cells. A bad column or too few
// rows changes nothing.
void MMatrix::setColumn(int column, const MExpression& a, const MExpression& b)
{
    if (column < 1 || column > m_columns || m_rows < 2)
        return;
    *cell(1, column) = a;
    *cell(2, column) = b;
}

void MMatrix::setColumn(int column, const MExpression& a, const MExpression& b, const MExpression& c)
{
    // This test is what lets the results of cell be dereferenced below, since cell answers null
    // outside the table.
    if (column < 1 || column > m_columns || m_rows < 3)
        return;
    *cell(1, column) = a;
    *cell(2, column) = b;
    *cell(3, column) = c;
}

// ---------------------------------------------------------------- archive

void MMatrix::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The reading branch takes the values in this same order, so a change here needs the same
        // change there and a new schema.
        ar << kSchema << m_rows << m_columns << m_isDeterminant;
        for (const MExpression& c : m_cells)
            ar << c;
        MSerializeHelper keyed;
        keyed.addInt(kAugmentedKey, m_printAsAugmentedMatrix);
        keyed.store(ar);
        return;
    }
    qint32 schema = 0, rowCount = 0, columnCount = 0, determinant = 0;
    schema = readSchema(ar, kSchema);
    // Three 32-bit values follow, 12 bytes in all.
    if (ar.IsBuffered() && ar.BytesRemaining() < 12)
        MArchiveCorruptData().raise();
    ar >> rowCount >> columnCount >> determinant;
    // Set ahead of resize, which leaves this flag alone. The augmented flag is reset by resize and
    // so is read after it.
    m_isDeterminant = determinant;
    // Both counts come from the file: their product is taken in 64 bits and checked
    // against the caps and the bytes left before anything is allocated.
    const qint64 cellCount = (rowCount > 0 && columnCount > 0) ? qint64(rowCount) * columnCount : 0;
    // Dividing the bytes left avoids another product. With 1000 bytes left there is room for at
    // most 1000 / 20 = 50 cells, so a 10 by 10 table is refused.
    if (ar.IsBuffered() && cellCount > ar.BytesRemaining() / kMinCellBytes)
        MArchiveCorruptData().raise();
    if (!resize(rowCount, columnCount))
        MArchiveCorruptData().raise();
    for (MExpression& c : m_cells)
        ar >> c;
    if (schema < 2)
        return;
    MSerializeHelper keyed;
    keyed.load(ar);
    // A record without the key leaves the flag off.
    m_printAsAugmentedMatrix = 0;
    int augmented = 0;
    if (keyed.getInt(kAugmentedKey, augmented))
        m_printAsAugmentedMatrix = augmented;
}

// ---------------------------------------------------------------- parsing

MMatrix::MMatrix(const char* source)
{
    // Text that is refused, here or further down, leaves an empty matrix, which isNonEmpty tells
    // the caller.
    if (!source || !isValidExpressionText(source))
        return;
    std::string text;
    for (const char* p = source; *p; ++p) {
        if (*p != ' ')
            text += *p;
    }
    // The shortest table, "[[1]]", has five characters.
    if (text.size() < 5 || text[0] != '[' || text[1] != '[')
        return;
    size_t pos = 2;
    // The first row sets the width for the rest. In "[[1,2],[3,4]]" it counts 2 cells and leaves
    // pos at 6, on the comma; the second row starts at 8 and leaves pos at 12, on the outer
    // bracket.
    const int perRow = countRowCells(text, pos);
    int rowCount = 1;
    while (pos < text.size()) {
        if (text[pos] != ',') {
            // After a row comes either a comma or the outer bracket as the very last character;
            // anything else refuses the text.
            if (pos + 1 != text.size() || text[pos] != ']')
                return;
            break;
        }
        if (pos + 1 >= text.size() || text[pos + 1] != '[')
            return;
        pos += 2;
        // Rows of unequal length, as in "[[1,2],[3]]", make no table.
        if (countRowCells(text, pos) != perRow)
            return;
        ++rowCount;
    }
    // The text ended before its outer bracket, as "[[1,2]" does.
    if (pos >= text.size())
        return;
    // The table is sized before it is filled, since the row parser writes straight into the cells.
    // A cell that fails empties the matrix again, so no half-filled table remains.
    if (!resize(rowCount, perRow) || !parseRows(text.c_str()))
        clear();
}

bool MMatrix::parseRows(const char* source)
{
    const std::string text(source);
    const std::vector<std::string> pieces = splitOutsideBrackets(text.substr(1, text.size() - 2));
    // The table was sized from a count made by another scan, so the pieces are counted again
    // before they are used as rows.
    if (int(pieces.size()) != m_rows)
        return false;
    for (int i = 0; i < m_rows; ++i) {
        if (!parseRow(i, pieces[size_t(i)].c_str()))
            return false;
    }
    return true;
}

// Rows count from 0 here, unlike in the public accessors.
bool MMatrix::parseRow(int row, const char* source)
{
    const std::string text(source);
    // Without this test, size() - 2 would wrap round to a huge unsigned length.
    if (text.size() < 2)
        return false;
    const std::vector<std::string> pieces = splitOutsideBrackets(text.substr(1, text.size() - 2));
    if (int(pieces.size()) != m_columns)
        return false;
    for (int j = 0; j < m_columns; ++j) {
        MExpression& target = m_cells[size_t(index(row, j))];
        target = MExpression(pieces[size_t(j)].c_str());
        // Parentheses keep their commas now, so f(1, 2), which is no call, is one cell: an
        // illegal part anywhere refuses it, as the split pieces used to be refused.
        if (!target.isWellFormed())
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- queries

bool MMatrix::sameSize(const MMatrix& other) const
{
    // Two empty matrices are not of the same size here, although the comparison below calls them
    // equal if their determinant flags agree.
    return m_rows == other.m_rows && m_columns == other.m_columns && isNonEmpty() && other.isNonEmpty();
}

bool MMatrix::canMultiply(const MMatrix& other) const
{
    // A 2 by 3 table can be multiplied by a 3 by 4 one and gives 2 by 4.
    return m_columns == other.m_rows && isNonEmpty() && other.isNonEmpty();
}

bool MMatrix::operator==(const MMatrix& other) const
{
    // The flag is compared as on or off, because a stored value other than 1 also means on. The
    // augmented flag plays no part in equality.
    if (m_rows != other.m_rows || m_columns != other.m_columns
        || (m_isDeterminant == 0) != (other.m_isDeterminant == 0))
        return false;
    if (!isNonEmpty() || !other.isNonEmpty())
        return true;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (!MExpression::isEqual(m_cells[i], other.m_cells[i]))
            return false;
    }
    return true;
}

bool MMatrix::isValid() const
{
    // The test over no cells would answer true, so the empty matrix is refused first.
    if (!isNonEmpty())
        return false;
    return std::all_of(m_cells.begin(), m_cells.end(), [](const MExpression& c) { return c.isWellFormed(); });
}

bool MMatrix::containsKind(int kind) const
{
    return std::any_of(m_cells.begin(), m_cells.end(), [kind](const MExpression& c) { return c.containsKind(kind); });
}

// A cell without a magnitude makes the whole query fail, and out then keeps its old value.
bool MMatrix::largestMagnitude(double& out) const
{
    if (!isNonEmpty())
        return false;
    double best = 0.0;
    bool first = true;
    for (const MExpression& c : m_cells) {
        double value = 0.0;
        if (!c.largestMagnitude(value))
            return false;
        if (first || value > best)
            best = value;
        first = false;
    }
    out = best;
    return true;
}

void MMatrix::hashParts(quint32& a, quint32& b, quint32& c) const
{
    a = b = c = 0;
    if (!isNonEmpty())
        return;
    a = quint32(m_rows);
    b = quint32(m_columns);
    c = m_isDeterminant ? 1u : 0u;
    for (int i = 0; i < m_rows; ++i) {
        for (int j = 0; j < m_columns; ++j) {
            const quint32 h = MExpression::hash(m_cells[size_t(index(i, j))]);
            // The diagonal picks the sum: in a 2 by 2 table the first cell goes to a, the two on
            // the other diagonal to b and the last to c. Cells that swap places within one sum
            // leave the parts unchanged.
            switch ((i + j) % 3) {
            case 0:
                a += h;
                break;
            case 1:
                b += h;
                break;
            default:
                c += h;
                break;
            }
        }
    }
}

quint32 MMatrix::hash() const
{
    quint32 a = 0, b = 0, c = 0;
    hashParts(a, b, c);
    // Adding the three parts drops the positions altogether, so equal hashes still need a
    // comparison of the matrices.
    return a + b + c;
}

// A plain table comes out as "[[1, 2], [3, 4]]", a form the text constructor takes. "[Empty
// Matrix]" lacks the second bracket and reads back as empty. The augmented flag is not written.
CString MMatrix::toInputText() const
{
    CString out = m_isDeterminant ? "det([" : "[";
    if (!isNonEmpty()) {
        out += "Empty Matrix";
    } else {
        for (int i = 0; i < m_rows; ++i) {
            if (i > 0)
                out += ", ";
            out += "[";
            for (int j = 0; j < m_columns; ++j) {
                if (j > 0)
                    out += ", ";
                CString cellText;
                m_cells[size_t(index(i, j))].toInputText(cellText);
                out += cellText;
            }
            out += "]";
        }
    }
    out += m_isDeterminant ? "])" : "]";
    return out;
}

// ---------------------------------------------------------------- arithmetic

bool MMatrix::add(const MMatrix& other, MMatrix& result) const
{
    if (m_rows != other.m_rows || m_columns != other.m_columns)
        return false;
    // The sum is built apart, so result may be one of the two operands. It starts with both flags
    // off, whatever the operands have. Two empty matrices add up to an empty one.
    MMatrix sum;
    sum.resize(m_rows, m_columns);
    for (size_t i = 0; i < sum.m_cells.size(); ++i)
        MExpression::makeSum(m_cells[i], sum.m_cells[i], other.m_cells[i]);
    result = std::move(sum);
    return true;
}

bool MMatrix::multiplyInto(const MMatrix& other, MMatrix& result) const
{
    if (!canMultiply(other))
        return false;
    MMatrix product;
    // The product can pass the caps though both factors are within them: 1000 by 1 times 1 by 1000
    // would need a million cells.
    if (!product.resize(m_rows, other.m_columns))
        return false;
    for (int i = 0; i < m_rows; ++i) {
        for (int j = 0; j < other.m_columns; ++j) {
            MExpression& target = product.m_cells[size_t(product.index(i, j))];
            for (int k = 0; k < m_columns; ++k) {
                MExpression term;
                MExpression::makeProduct(m_cells[size_t(index(i, k))], term, other.m_cells[size_t(other.index(k, j))]);
                // The first term replaces the cell's starting value, so no needless zero heads the
                // sum. [[1, 2]] times [[3], [4]] gives the one cell 1 * 3 + 2 * 4, not yet worked
                // out.
                if (k == 0)
                    target = std::move(term);
                else
                    target.addInPlace(term);
            }
        }
    }
    result = std::move(product);
    return true;
}

// The factor stands first in each product, whereas scaleBy appends it to the cell. Working on a
// copy keeps the flags as well.
MMatrix MMatrix::scaledFromLeft(const MExpression& factor, const MMatrix& matrix)
{
    MMatrix copy(matrix);
    for (MExpression& c : copy.m_cells) {
        MExpression product;
        MExpression::makeProduct(factor, product, c);
        c = std::move(product);
    }
    return copy;
}

MMatrix MMatrix::scaled(const MExpression& factor) const
{
    MMatrix copy(*this);
    copy.scaleBy(factor);
    return copy;
}

MMatrix& MMatrix::scaleBy(const MExpression& factor)
{
    for (MExpression& c : m_cells)
        c.appendFactor(factor);
    return *this;
}

void MMatrix::transform(int mode)
{
    for (MExpression& c : m_cells)
        c.transform(mode, nullptr);
}

bool MMatrix::foldNegativeFactors()
{
    bool changed = false;
    // The call stands on the left of the ||, so it runs for each cell even after an earlier one
    // has changed.
    for (MExpression& c : m_cells)
        changed = c.foldNegativeFactors() || changed;
    return changed;
}

void MMatrix::setPrintStyle(int code)
{
    for (MExpression& c : m_cells)
        c.setPrintStyle(code, false);
}

// The changes are made to a copy; this matrix keeps its numbers.
MMatrix MMatrix::perturbNumbers(int range, int percent, bool keepPositive) const
{
    MMatrix copy(*this);
    for (MExpression& c : copy.m_cells)
        c.perturbNumbers(range, percent, keepPositive, false);
    return copy;
}

void MMatrix::clearLayoutCache()
{
    for (MExpression& c : m_cells)
        c.clearLayoutCache();
}

// ---------------------------------------------------------------- printable

MLayoutBox* MMatrix::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    return draw(result, context, position, defaultMathFont(), measureOnly);
}

// position is the left end of the baseline, and y grows upwards. A measuring call fills result but
// neither draws nor moves position.
MLayoutBox* MMatrix::draw(
    MLayoutBox* result, MDrawContext* context, MIntPoint* position, const QFont& font, int measureOnly)
{
    if (!isNonEmpty()) {
        // The substitute has to parse to a non-empty matrix, or this call would repeat without
        // end.
        MMatrix substitute("[[Invalid], [Matrix]]");
        return substitute.draw(result, context, position, font, measureOnly);
    }
    // The spacings are given for a font size of 240 and scale with it: at 120 the pad is 55 and
    // the column gap 130.
    const int s = fontPixelSize(font);
    const int pad = mulDiv(110, s, 240);
    const int vpad = mulDiv(20, s, 240);
    const int rowGap = mulDiv(30, s, 240);
    const int colGap = mulDiv(260, s, 240);
    const int hook = mulDiv(90, s, 240);
    const int line = mulDiv(12, s, 240);

    std::vector<MLayoutBox> rowBoxes(static_cast<size_t>(m_rows));
    std::vector<int> colWidths(static_cast<size_t>(m_columns), 0);
    for (int i = 0; i < m_rows; ++i) {
        for (int j = 0; j < m_columns; ++j) {
            MLayoutBox box;
            // Each cell is measured from its own copy of the point, so position stays put until
            // the end.
            MIntPoint pen = *position;
            m_cells[size_t(index(i, j))].draw(box, *context, pen, font, false, false, false, true, false);
            rowBoxes[size_t(i)] += box;
            colWidths[size_t(j)] = std::max(colWidths[size_t(j)], box.width());
        }
    }
    // At size 240, two columns 100 and 150 wide give 2 * (110 + 12) + 260 + 250 = 754.
    int width = 2 * (pad + line) + (m_columns - 1) * colGap;
    for (int w : colWidths)
        width += w;
    int height = 2 * (vpad + line) + (m_rows - 1) * rowGap;
    for (const MLayoutBox& b : rowBoxes)
        height += b.height();
    int descent = 0;
    // With an odd number of rows the middle row sits on the baseline. Three rows 300 high with a
    // descent of 60 give, at size 240, 20 + 12 + 60 + (300 + 30) = 422.
    if (m_rows % 2 == 1) {
        const int middle = m_rows / 2;
        descent = vpad + line + rowBoxes[size_t(middle)].descent();
        for (int i = middle + 1; i < m_rows; ++i)
            descent += rowBoxes[size_t(i)].height() + rowGap;
    } else {
        // With an even number there is no middle row, so half the height is taken and lowered,
        // which lifts the centre of the table above the baseline.
        descent = height / 2 - (3 * threeFifthsLineHeight(font)) / 5;
    }
    *result = MLayoutBox(width, height, descent);
    if (measureOnly)
        return result;

    const int x = position->x;
    const int y = position->y;
    // The rows are laid from the top down, starting just inside the upper stroke and its padding.
    int top = y + (height - descent) - line - vpad;
    for (int i = 0; i < m_rows; ++i) {
        const int baseline = top - rowBoxes[size_t(i)].ascent();
        int column = x + pad + line;
        for (int j = 0; j < m_columns; ++j) {
            MExpression& c = m_cells[size_t(index(i, j))];
            MLayoutBox box;
            MIntPoint measurePen(column, baseline);
            // The cell is measured again because its own width is needed to centre it: 100 wide in
            // a column of 150 starts 25 further right.
            c.draw(box, *context, measurePen, font, false, false, false, true, false);
            MIntPoint pen(column + (colWidths[size_t(j)] - box.width()) / 2, baseline);
            c.draw(box, *context, pen, font, false, false, false, false, false);
            column += colWidths[size_t(j)] + colGap;
        }
        top = baseline - rowBoxes[size_t(i)].descent() - rowGap;
    }

    QPen pen(context->pen().color(), line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    // A stroke spreads to both sides of its path, so the path runs half a line width inside the
    // box and the ink ends at the box edge.
    const int strokeTop = y + (height - descent) - line / 2;
    const int strokeBottom = strokeTop + line - height;
    const int leftX = x + line / 2;
    const int rightX = x + width - line / 2;
    QPainterPath left, right;
    // A determinant gets straight bars; the other tables get bars with a hook at each end, turned
    // inwards.
    if (m_isDeterminant) {
        left.moveTo(leftX, strokeTop);
        left.lineTo(leftX, strokeBottom);
        right.moveTo(rightX, strokeTop);
        right.lineTo(rightX, strokeBottom);
    } else {
        left.moveTo(leftX + hook, strokeTop);
        left.lineTo(leftX, strokeTop);
        left.lineTo(leftX, strokeBottom);
        left.lineTo(leftX + hook, strokeBottom);
        right.moveTo(rightX - hook, strokeTop);
        right.lineTo(rightX, strokeTop);
        right.lineTo(rightX, strokeBottom);
        right.lineTo(rightX - hook, strokeBottom);
    }
    context->strokePath(left, pen);
    context->strokePath(right, pen);

    if (m_printAsAugmentedMatrix) {
        int dividerX = x + line + pad;
        for (int j = 0; j < m_columns - 1; ++j)
            dividerX += colWidths[size_t(j)] + colGap;
        // The loop ends where the last column starts, and half a gap back is the middle of the
        // last gap. With columns 100 and 150 at size 240 that is x + 12 + 110 + 100 + 260 - 130 =
        // x + 352.
        dividerX -= colGap / 2;
        QPen dotted(pen);
        dotted.setStyle(Qt::DotLine);
        // Saved and restored so that the dotted pen does not stay on for whatever is drawn next.
        context->save();
        context->setPen(dotted);
        // The insets are fixed lengths: they keep the dots clear of the bracket hooks.
        context->drawLine(QLineF(dividerX, y + (height - descent) - 40, dividerX, y - descent + 40));
        context->restore();
    }
    // Moves past the matrix so that the next item starts at its right edge; y stays on the
    // baseline.
    position->x += width;
    return result;
}

bool MMatrix::canWriteText(int notation) const
{
    if (!isNonEmpty())
        return false;
    // Notation 1 has no form for the divider here, and notation 2 falls back to 0. The cells must
    // be asked about the notation that text really uses, so this choice and the one there have to
    // change together.
    if (m_printAsAugmentedMatrix && m_columns > 1) {
        if (notation == 1)
            return false;
        if (notation == 2)
            notation = 0;
    }
    return std::all_of(
        m_cells.begin(), m_cells.end(), [notation](const MExpression& c) { return c.canWriteText(notation); });
}

// An augmented matrix in notation 1 is written without its divider, so canWriteText has to be
// asked first.
CString MMatrix::text(int notation) const
{
    const bool augmented = m_printAsAugmentedMatrix && m_columns > 1;
    if (augmented && notation == 2)
        notation = 0;
    // Separators go only between cells and between rows, so neither a row nor the table ends with
    // one.
    auto rowsText
        = [&](const char* rowOpen, const char* cellSeparator, const char* rowClose, const char* rowSeparator) {
              CString out;
              for (int i = 0; i < m_rows; ++i) {
                  if (i > 0)
                      out += rowSeparator;
                  out += rowOpen;
                  for (int j = 0; j < m_columns; ++j) {
                      if (j > 0)
                          out += cellSeparator;
                      out += m_cells[size_t(index(i, j))].text(notation);
                  }
                  out += rowClose;
              }
              return out;
          };
    if (notation == 1) {
        // AsciiMath makes a matrix only of two rows or a row with two cells; one cell in rows
        // of its own would show two pairs of brackets, so it is written in one.
        const bool single = m_rows == 1 && m_columns == 1;
        return CString(m_isDeterminant ? "abs(" : "[")
            + (single ? rowsText("", "", "", "") : rowsText("[", ",", "]", ",")) + CString(m_isDeterminant ? ")" : "]");
    }
    CString open, close;
    if (augmented) {
        // The colon puts the divider before the last column: three columns give "{rr:r}".
        CString columnFormat("{");
        for (int j = 0; j < m_columns - 1; ++j)
            columnFormat += "r";
        columnFormat += ":r}";
        open = CString(m_isDeterminant ? "\\left|\\begin{array}" : "\\left[\\begin{array}") + columnFormat;
        close = m_isDeterminant ? "\\end{array}\\right|" : "\\end{array}\\right]";
    } else {
        open = m_isDeterminant ? "\\begin{vmatrix}" : "\\begin{bmatrix}";
        close = m_isDeterminant ? "\\end{vmatrix}" : "\\end{bmatrix}";
    }
    return open + rowsText("", "&", "", "\\\\") + close;
}

// The list points at the matrix's own cells, row by row, and owns none of them. The pointers end
// with the next resize, clear or assignment.
QList<MPrintable*> MMatrix::subItems() const
{
    QList<MPrintable*> items;
    for (const MExpression& c : m_cells)
        items.append(const_cast<MExpression*>(&c));
    return items;
}
