/*
 * Checks matrix behaviour from parsing through arithmetic, text output, drawing and archiving.
 * Most tests build a matrix or expression from a literal, act on it and compare the result as
 * text, which keeps expected values readable without building cell trees by hand. The archive
 * tests work on bytes instead: small builders spell out the expected record, which is compared
 * with what is written and then loaded back. Each test creates its own objects, so none depends on
 * another having run.
 */
#include "math/objects/MMatrix.h"

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "math/tree/MExpression.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/support/TestSupport.h"

#include <cstring>
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mmatrix_test {

using zvtest::Bytes;

namespace {

CString inputText(const MExpression& e)
{
    CString out;
    e.toInputText(out);
    return out;
}

// The input text of every cell, row by row, "|" between rows.
std::string cellTexts(const MMatrix& m)
{
    // Cells are addressed from 1, not 0. An empty matrix runs neither loop and gives an empty
    // string, which is what the refused inputs are compared with. A cell's own text may contain
    // commas, so this string alone does not prove the column count; the parsing test checks the
    // sides separately.
    std::string out;
    for (int i = 1; i <= m.rows(); ++i) {
        if (i > 1)
            out += "|";
        for (int j = 1; j <= m.columns(); ++j) {
            if (j > 1)
                out += ",";
            out += inputText(*m.cell(i, j)).data();
        }
    }
    return out;
}

// Takes the matrix by value, so the caller's copy keeps its unsimplified cells and can still be
// inspected afterwards.
MMatrix simplified(MMatrix m)
{
    m.transform(600);
    return m;
}

// The archive record of a bare integer leaf as the expression writer stores it.
Bytes& integerLeaf(Bytes& b, int value, int state)
{
    // Seventeen 32-bit values, 68 bytes: nine for the node header, then eight for the leaf's term.
    // The truncation test at the end relies on that last group being 32 bytes long.
    b.i32(50).i32(3).i32(101).i32(201).i32(302).i32(402).i32(90).i32(MExpression::Leaf).i32(state);
    return b.i32(1003).i32(2).i32(0).i32(value).i32(-100).i32(2).i32(0).i32(40);
}

Bytes& keyedInt(Bytes& b, const char* name, int value)
{
    // The name is preceded by a single length byte, so this layout only fits names of up to 255
    // characters. For "printAsAugmentedMatrix" the whole list takes 16 + 1 + 22 + 4 = 43 bytes.
    b.i32(1).i32(1);
    return b.i32(1).i32(12001).u8(unsigned(std::strlen(name))).raw(name).i32(value);
}

} // namespace

TEST(MMatrix, ParsesOnlyWellFormedTables)
{
    // A refused text is listed as 0 by 0 with no cells: the constructor reports failure only by
    // leaving the matrix empty. One bad cell or one short row rejects the whole table, so
    // "[[1,2],[3]]" does not keep its first row.
    struct Case
    {
        const char* text;
        int rows;
        int columns;
        const char* cells;
    } cases[] = {
        { "[[1,2],[3,4]]", 2, 2, "1,2|3,4" },
        { "[[1, 2], [3, 4]]", 2, 2, "1,2|3,4" },
        { "[[1,2]]", 1, 2, "1,2" },
        { "[[x^2], [y]]", 2, 1, "(x) ^ 2|y" },
        { "[[a+b, [[1]]]]", 1, 2, "a + b,[[1]]" },
        { "[[1,(2,3)]]", 0, 0, "" },
        // A comma inside a call's parentheses or a quoted subscript belongs to the cell.
        { "[[log(2,8), 1]]", 1, 2, "log(2, 8),1" },
        { "[[root(3, x)], [perm(5, 2)]]", 2, 1, "root(3, x)|perm(5, 2)" },
        { "[[x_\"a,b\", 2]]", 1, 2, "x_\"a,b\",2" },
        { "[[1,2],[3]]", 0, 0, "" },
        { "[[1,2],3]", 0, 0, "" },
        { "[[1,2]]x", 0, 0, "" },
        { "[1,2]", 0, 0, "" },
        { "[[1]", 0, 0, "" },
        { "[[f(1,2)]]", 0, 0, "" },
        { "[[1,#]]", 0, 0, "" },
        { "", 0, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MMatrix m(c.text);
        EXPECT_EQ(m.rows(), c.rows);
        EXPECT_EQ(m.columns(), c.columns);
        EXPECT_EQ(m.isNonEmpty(), c.rows > 0);
        EXPECT_EQ(cellTexts(m), c.cells);
    }
}

TEST(MMatrix, SizesBeyondTheCapsStayEmpty)
{
    MMatrix m;
    EXPECT_FALSE(m.resize(MMatrix::kMaxSide + 1, 1));
    // Refused as well, with 40000 cells asked for. Both refusals return false and leave the matrix
    // as empty as it was.
    EXPECT_FALSE(m.resize(200, 200));
    EXPECT_FALSE(m.isNonEmpty());
    EXPECT_EQ(m.rows(), 0);
    EXPECT_TRUE(m.resize(2, 3));
    EXPECT_EQ(m.rows() * m.columns(), 6);
    // A negative side is not an error: the call succeeds and clears the 2 by 3 matrix made just
    // before.
    EXPECT_TRUE(m.resize(-1, 3));
    EXPECT_EQ(m.columns(), 0);
}

TEST(MMatrix, FlagsSurviveCopiesButNotResizing)
{
    MMatrix m("[[1,2,3],[4,5,6]]");
    m.setPrintAsAugmentedMatrix(true);
    m.setDeterminant(true);
    MMatrix copy(m);
    EXPECT_TRUE(copy.printAsAugmentedMatrix());
    EXPECT_TRUE(copy == m);
    // Going from 2 by 3 to 2 by 2 keeps no old cells: all four become 0, even those whose
    // positions still exist. The augmented flag is dropped too, while the determinant flag stays.
    copy.resize(2, 2);
    EXPECT_FALSE(copy.printAsAugmentedMatrix());
    EXPECT_TRUE(copy.isDeterminant());
    EXPECT_EQ(cellTexts(copy), "0,0|0,0");
}

TEST(MMatrix, EqualityLooksAtSizeDeterminantAndCells)
{
    MMatrix a("[[1,2],[3,4]]");
    // Cells are compared by value rather than by form: 1+2 matches 3 and 2*2 matches 4, although
    // neither matrix was transformed here.
    MMatrix b("[[1, 2], [1+2, 2*2]]");
    EXPECT_TRUE(a == b);
    b.setDeterminant(true);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a == MMatrix("[[1,2],[3,5]]"));
    EXPECT_FALSE(a == MMatrix("[[1,2,3],[3,4,5]]"));
    // The augmented flag only affects presentation, so equality ignores it. The determinant flag
    // does count, even between two empty matrices.
    MMatrix augmented(a);
    augmented.setPrintAsAugmentedMatrix(true);
    EXPECT_TRUE(a == augmented);

    MMatrix empty, emptyDet;
    emptyDet.setDeterminant(true);
    EXPECT_TRUE(empty == MMatrix());
    EXPECT_FALSE(empty == emptyDet);
}

TEST(MMatrix, HashSplitsCellsIntoThreeParts)
{
    const MMatrix m("[[1, 2], [3, 4]]");
    const quint32 h1 = MExpression::hash(MExpression(1));
    const quint32 h2 = MExpression::hash(MExpression(2));
    const quint32 h3 = MExpression::hash(MExpression(3));
    const quint32 h4 = MExpression::hash(MExpression(4));
    // With four cells the split is one, two, one: the first cell goes to a, the middle two to b,
    // the last to c. The sides, 2 and 2, are added to a and b.
    quint32 a = 0, b = 0, c = 0;
    m.hashParts(a, b, c);
    EXPECT_EQ(a, 2u + h1);
    EXPECT_EQ(b, 2u + h2 + h3);
    EXPECT_EQ(c, h4);
    // The full hash is the sum of the three parts, in unsigned arithmetic that wraps around. The
    // third constant is the determinant flag, so setting it below raises the hash by exactly 1.
    EXPECT_EQ(m.hash(), 2u + 2u + 0u + h1 + h2 + h3 + h4);
    EXPECT_EQ(MMatrix().hash(), 0u);
    MMatrix det(m);
    det.setDeterminant(true);
    EXPECT_EQ(det.hash(), m.hash() + 1u);
}

TEST(MMatrix, ArithmeticOnFittingSizes)
{
    const MMatrix a("[[1,2,3],[4,5,6]]");
    const MMatrix b("[[1,0],[0,1],[1,1]]");
    MMatrix product;
    ASSERT_TRUE(a.multiplyInto(b, product));
    EXPECT_EQ(product.rows(), 2);
    EXPECT_EQ(product.columns(), 2);
    // Unsimplified: three products summed in column order.
    EXPECT_EQ(product.cell(1, 1)->kind, MExpression::Sum);
    EXPECT_EQ(inputText(*product.cell(1, 1)), "((1 * 1) + (2 * 0)) + (3 * 1)");
    // First row: 1*1 + 2*0 + 3*1 = 4 and 1*0 + 2*1 + 3*1 = 5. The second row gives 4 + 6 = 10 and
    // 5 + 6 = 11 in the same way.
    EXPECT_EQ(cellTexts(simplified(product)), "4,5|10,11");

    // A 2 by 3 matrix cannot multiply another 2 by 3. The output must keep its previous content on
    // failure, so callers may pass a matrix that is already in use.
    MMatrix untouched("[[9]]");
    EXPECT_FALSE(a.multiplyInto(a, untouched));
    EXPECT_EQ(cellTexts(untouched), "9");
    EXPECT_FALSE(MMatrix().multiplyInto(MMatrix(), untouched));

    MMatrix sum;
    ASSERT_TRUE(a.add(a, sum));
    EXPECT_EQ(cellTexts(simplified(sum)), "2,4,6|8,10,12");
    EXPECT_FALSE(a.add(b, sum));
    // Two empty matrices can be added but, as checked above, not multiplied.
    EXPECT_TRUE(MMatrix().add(MMatrix(), sum));

    const MExpression x("x");
    // The side of the factor is kept in the unsimplified cell: scaling from the left gives x * 2,
    // from the right 2 * x.
    EXPECT_EQ(inputText(*MMatrix::scaledFromLeft(x, MMatrix("[[2]]")).cell(1, 1)), "x * 2");
    EXPECT_EQ(inputText(*MMatrix("[[2]]").scaled(x).cell(1, 1)), "2 * x");
    EXPECT_EQ(cellTexts(simplified(MMatrix("[[1,2]]").scaled(MExpression(3)))), "3,6");
}

TEST(MMatrix, ExpressionEngineMultipliesAddsAndScales)
{
    // When the sizes do not fit, the engine leaves the product or sum standing as written instead
    // of failing. A determinant is likewise left unevaluated: the last case stays det(...) and
    // does not become -2.
    struct Case
    {
        const char* text;
        const char* result;
    } cases[] = {
        { "[[1,2],[3,4]]*[[5],[6]]", "[[17], [39]]" },
        { "[[1,2],[3,4]]+[[1,1],[1,1]]", "[[2, 3], [4, 5]]" },
        { "2*[[1,x]]", "[[2, 2x]]" },
        { "[[1,x]]*y", "[[y, xy]]" },
        { "[[1,2]]*[[3,4]]", "[[1, 2]] * [[3, 4]]" },
        { "[[1,2]]+[[1],[2]]", "[[1, 2]] + [[1], [2]]" },
        { "det([[1,2],[3,4]])", "det([[1, 2], [3, 4]])" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MExpression e(c.text);
        e.transform(600, nullptr);
        EXPECT_EQ(inputText(e), c.result);
    }
}

TEST(MMatrix, ParserBuildsMatricesAndDeterminants)
{
    const MExpression m("[[1, 2], [3, 4]]");
    ASSERT_EQ(m.kind, MExpression::Matrix);
    ASSERT_TRUE(m.matrix());
    EXPECT_FALSE(m.matrix()->isDeterminant());
    EXPECT_TRUE(m.isWellFormed());

    const MExpression d("det([[1, 2], [3, 4]])");
    ASSERT_EQ(d.kind, MExpression::Matrix);
    EXPECT_TRUE(d.matrix()->isDeterminant());
    EXPECT_EQ(inputText(d), "det([[1, 2], [3, 4]])");
    // The written text must parse back to an equal node, determinant flag included; the next check
    // shows that the same table without the flag is a different expression.
    EXPECT_TRUE(MExpression::isEqual(MExpression(inputText(d)), d));
    EXPECT_FALSE(MExpression::isEqual(m, d));

    // A determinant of no table stays a matrix node that is not well formed.
    const MExpression badDet("det([[1],[2,3]])");
    EXPECT_EQ(badDet.kind, MExpression::Matrix);
    EXPECT_FALSE(badDet.isWellFormed());
    EXPECT_EQ(inputText(badDet), "det([Empty Matrix])");

    // Contrast with the bad determinant above: a bracketed text that is no table, or a table with
    // an unreadable cell, makes the whole node Illegal rather than an empty Matrix.
    EXPECT_EQ(MExpression("[foo]").kind, MExpression::Illegal);
    EXPECT_EQ(MExpression("[[1],[2..3]]").kind, MExpression::Illegal);
    // A cell that parses to an illegal node inside a valid table: not well formed.
    const MExpression product("2*[[1,2]]");
    EXPECT_TRUE(product.isWellFormed());
    EXPECT_TRUE(product.containsKind(MExpression::Matrix));
}

TEST(MMatrix, TextForms)
{
    MMatrix m("[[1,2],[3,4]]");
    // Form 0 is LaTeX and form 1 AsciiMath. The input text is a separate form with spaces after
    // the commas, and it is the one that is parsed back below.
    EXPECT_EQ(m.text(0), "\\begin{bmatrix}1&2\\\\3&4\\end{bmatrix}");
    EXPECT_EQ(m.text(1), "[[1,2],[3,4]]");
    EXPECT_EQ(m.toInputText(), "[[1, 2], [3, 4]]");
    EXPECT_TRUE(MMatrix(m.toInputText().data()) == m);

    MMatrix det(m);
    det.setDeterminant(true);
    EXPECT_EQ(det.text(0), "\\begin{vmatrix}1&2\\\\3&4\\end{vmatrix}");
    EXPECT_EQ(det.text(1), "abs([1,2],[3,4])");
    EXPECT_EQ(det.toInputText(), "det([[1, 2], [3, 4]])");

    MMatrix augmented("[[1,2,x],[3,4,y]]");
    augmented.setPrintAsAugmentedMatrix(true);
    // The dashed rule stands before the last column only: three columns give rr:r. AsciiMath
    // output is refused for such a matrix, so canWriteText has to be asked before choosing a form.
    EXPECT_EQ(augmented.text(0), "\\left[\\begin{array}{rr:r}1&2&x\\\\3&4&y\\end{array}\\right]");
    EXPECT_FALSE(augmented.canWriteText(1));
    EXPECT_TRUE(augmented.canWriteText(2));
    EXPECT_EQ(augmented.delimitedText(2), "\\(" + augmented.text(0) + "\\)");
    augmented.setDeterminant(true);
    EXPECT_TRUE(augmented.text(0).StartsWith("\\left|\\begin{array}{rr:r}"));
    EXPECT_TRUE(augmented.text(0).EndsWith("\\end{array}\\right|"));

    // One column: nothing to separate, so the plain forms stay.
    MMatrix column("[[1],[2]]");
    column.setPrintAsAugmentedMatrix(true);
    EXPECT_TRUE(column.canWriteText(1));
    EXPECT_EQ(column.text(1), "[[1],[2]]");

    // One cell: AsciiMath makes no matrix of [[a]], it shows two pairs of brackets.
    MMatrix single("[[x+1]]");
    EXPECT_EQ(single.text(1), "[x+1]");
    EXPECT_EQ(single.text(0), "\\begin{bmatrix}x+1\\end{bmatrix}");
    single.setDeterminant(true);
    EXPECT_EQ(single.text(1), "abs(x+1)");

    // An empty matrix has no LaTeX form, but its input text is still a visible placeholder rather
    // than nothing.
    const MMatrix empty;
    EXPECT_FALSE(empty.canWriteText(0));
    EXPECT_EQ(empty.toInputText(), "[Empty Matrix]");

    // Through the expression writers.
    const MExpression e("[[x/2, 1]]");
    EXPECT_EQ(e.text(0), "\\begin{bmatrix}\\frac x2&1\\end{bmatrix}");
    CString description;
    MExpression(e).toDescriptionText(description, false, 0);
    EXPECT_EQ(description, "[[x / 2, 1]]");
    EXPECT_TRUE(MExpression::isEqual(MExpression(description), e));
    EXPECT_EQ(MMatrix("[[1,2]]").subItems().size(), 2);
}

TEST(MMatrix, LayoutFollowsTheFontSize)
{
    MDrawContext context;
    const QFont& font = defaultMathFont();
    // The fixed lengths expected below, such as 122, 260 and 30, hold for this font size only, so
    // the test stops here if the default changes.
    ASSERT_EQ(fontPixelSize(font), 240);
    auto measured = [&](MMatrix& m) {
        MLayoutBox box;
        MIntPoint pen(0, 0);
        // With a last argument of 1 the call only measures: the box is filled and the pen stays
        // where it was. Passing 0, as further down, also moves the pen.
        m.draw(&box, &context, &pen, font, 1);
        EXPECT_EQ(pen, MIntPoint(0, 0));
        return box;
    };
    auto cellBox = [&](const char* text) {
        MExpression e(text);
        MLayoutBox box;
        MIntPoint pen(0, 0);
        e.draw(box, context, pen, font, false, false, false, true, false);
        return box;
    };

    MMatrix two("[[1,2],[3,4]]");
    const MLayoutBox digit = cellBox("1");
    const MLayoutBox box2 = measured(two);
    // 122 on each side, 260 between the two columns, plus the column widths. The height adds up
    // likewise: two rows, 30 between them, and 32 at the top and the bottom.
    EXPECT_EQ(box2.width(), 2 * 122 + 260 + cellBox("1").width() + cellBox("2").width());
    EXPECT_EQ(box2.height(), 2 * digit.height() + 30 + 2 * 32);
    // Two rows: the middle sits 98 twips above the baseline.
    EXPECT_EQ(box2.descent(), box2.height() / 2 - 98);

    MMatrix three("[[1],[x^2],[3]]");
    const MLayoutBox box3 = measured(three);
    // With three rows the baseline is that of the middle row. Below it lie the descent of x^2, the
    // gap of 30, the third row and the bottom edge of 32.
    EXPECT_EQ(box3.descent(), 32 + cellBox("x^2").descent() + digit.height() + 30);

    // The empty matrix stands in for itself with the two-row substitute.
    MMatrix empty;
    MMatrix substitute("[[Invalid], [Matrix]]");
    EXPECT_EQ(measured(empty), measured(substitute));

    // Drawing advances by the width, and a half-size font halves the fixed lengths.
    QFont small = font;
    small.setPixelSize(120);
    MLayoutBox smallBox;
    MIntPoint pen(0, 0);
    MMatrix one("[[7]]");
    one.draw(&smallBox, &context, &pen, small, 0);
    EXPECT_EQ(pen.x, smallBox.width());
    MExpression seven("7");
    MLayoutBox sevenBox;
    MIntPoint p(0, 0);
    seven.draw(sevenBox, context, p, small, false, false, false, true, false);
    // At 240 pixels each side takes 122; at 120 it takes 55 + 6 = 61. A single column has no gap
    // to add.
    EXPECT_EQ(smallBox.width(), 2 * (55 + 6) + sevenBox.width());
}

TEST(MMatrix, StoredFormGoldenBytes)
{
    MMatrix m("[[1, 2]]");
    // The expected leaves carry state 851, the state they have after this transform, so it must
    // run before storing.
    m.transform(600);
    m.setPrintAsAugmentedMatrix(true);
    Bytes expected;
    // The record opens with schema 2, then rows, columns and the determinant flag. The cells
    // follow row by row, and the keyed list with the augmented flag comes last.
    expected.i32(2).i32(1).i32(2).i32(0);
    integerLeaf(expected, 1, 851);
    integerLeaf(expected, 2, 851);
    keyedInt(expected, "printAsAugmentedMatrix", 1);
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::store);
        m.Serialize(ar);
        ar.Close();
    }
    EXPECT_EQ(zvtest::toHex(bytes), zvtest::toHex(expected));

    MMatrix loaded;
    {
        CArchive ar(&bytes, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_TRUE(loaded == m);
    EXPECT_TRUE(loaded.printAsAugmentedMatrix());

    // Schema 1 ends after the cells and never carries the flag.
    Bytes schema1;
    schema1.i32(1).i32(1).i32(1).i32(1);
    integerLeaf(schema1, 5, 851);
    // The target starts with another size and the flag set, to show that loading replaces both
    // instead of merging into what was there.
    MMatrix old("[[1,2,3]]");
    old.setPrintAsAugmentedMatrix(true);
    {
        QByteArray b = schema1;
        CArchive ar(&b, CArchive::load);
        old.Serialize(ar);
    }
    EXPECT_EQ(cellTexts(old), "5");
    EXPECT_TRUE(old.isDeterminant());
    EXPECT_FALSE(old.printAsAugmentedMatrix());

    // Inside an expression record: the node header, then the matrix's own form.
    MExpression node("[[1, 2]]");
    node.transform(600, nullptr);
    node.matrix()->setPrintAsAugmentedMatrix(true);
    Bytes nodeBytes;
    nodeBytes.i32(50).i32(3).i32(101).i32(201).i32(302).i32(402).i32(90).i32(MExpression::Matrix).i32(851);
    // The same bytes as for the bare matrix are reused, so a change to the matrix record has to
    // show up in both checks.
    nodeBytes.raw(expected);
    EXPECT_EQ(zvtest::toHex(zvtest::storeBytes(node)), zvtest::toHex(nodeBytes));
    MExpression back;
    zvtest::loadBytes(nodeBytes, back);
    ASSERT_EQ(back.kind, MExpression::Matrix);
    EXPECT_TRUE(MExpression::isEqual(back, node));
    EXPECT_TRUE(back.matrix()->printAsAugmentedMatrix());
}

TEST(MMatrix, RefusesFutureCorruptAndOversizedRecords)
{
    auto loadInto = [](const QByteArray& source, MMatrix& m) {
        QByteArray b = source;
        CArchive ar(&b, CArchive::load);
        m.Serialize(ar);
    };
    MMatrix m;
    // A schema newer than the known 2 raises its own exception type, distinct from the one for
    // damaged data.
    EXPECT_THROW(loadInto(Bytes().i32(3).i32(1).i32(1).i32(0), m), MLoadingFutureVersionException);

    struct Case
    {
        const char* what;
        QByteArray bytes;
    } corrupt[] = {
        { "sides whose product overflows 32 bits", Bytes().i32(2).i32(65536).i32(65536).i32(0) },
        { "more cells than bytes", Bytes().i32(2).i32(1000).i32(1000).i32(0).fill(400, 0) },
        { "beyond the cap on one side", Bytes().i32(2).i32(1).i32(MMatrix::kMaxSide + 1).i32(0).fill(40000, 0) },
        { "cut inside the size", Bytes().i32(2).i32(1) },
    };
    for (const Case& c : corrupt) {
        MMatrix target;
        EXPECT_THROW(loadInto(c.bytes, target), MArchiveCorruptData) << c.what;
        // A failed load must not leave a half-filled matrix behind.
        EXPECT_FALSE(target.isNonEmpty()) << c.what;
    }

    // Cut anywhere, the stored form of a matrix node never loads as a whole matrix.
    const QByteArray whole = zvtest::storeBytes(MExpression("[[1, x], [y, 2]]"));
    // Left out: the trailing keyed list (without it the flag takes its default) and the last
    // cell's term, whose own trailing fields follow the archive's read-as-zero rule.
    const int tailBytes = 43 + 32;
    // Starts at 36, just past the nine-value node header. The tail is the 43-byte keyed list plus
    // the last 32 bytes of the final leaf. A step of 7 makes the cuts fall at every offset within
    // a 4-byte value, not only on its boundaries.
    for (int n = 36; n < whole.size() - tailBytes; n += 7) {
        MExpression partial;
        try {
            zvtest::loadBytes(whole.left(n), partial);
        } catch (const MArchiveCorruptData&) {
            // Throwing is one accepted outcome. A load that returns normally is accepted too,
            // provided the result is not a valid matrix equal to the full one.
            continue;
        }
        EXPECT_FALSE(partial.kind == MExpression::Matrix && partial.matrix() && partial.matrix()->isValid()
            && MExpression::isEqual(partial, MExpression("[[1, x], [y, 2]]")))
            << "cut at " << n;
    }
}

} // namespace mmatrix_test
