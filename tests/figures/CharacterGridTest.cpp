// The column-arithmetic grid: where each digit, decimal point, rule and cross-out lands, how
// they are named and styled, the rounded rectangles, the stored forms and a drawn sheet.

#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MPoint.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MRoundedRect.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimpleRoundedRect.h"
#include "graphs/MMathList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "tests/figures/FigureLegibility.h"
#include "tests/figures/FigureTestSupport.h"

#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace character_grid_test {

namespace {

// The grid the question kit builds: cells 210 wide and 360 high.
MFixedCharacterGrid kitGrid()
{
    // Column pitch is the character width plus a side margin on both sides, 150 + 2 * 30 = 210.
    // Row pitch is 200 + 2 * 80 = 360 in the same way. The expected coordinates in the grid tests
    // below rest on these two values, so changing an argument here means recomputing them.
    return MFixedCharacterGrid(150, 200, 30, 80, 16, 9, CString("Grid"));
}

// Looks only at item 0 of the label's content, which is where the grid is expected to put its
// text. The EXPECT reports a label built any other way.
const MFancyText& fancyOf(const MLabel& label)
{
    const MFancyText* text = label.content().itemAt(0)->fancyText();
    EXPECT_NE(text, nullptr);
    return *text;
}

// The comparison is directed: a segment with the right ends in swapped order fails.
void expectSegment(const MSimpleLineSegment& s, MPoint from, MPoint to)
{
    EXPECT_EQ(s.startPoint, from);
    EXPECT_EQ(s.endPoint, to);
}

} // namespace

// Each label is centred across its cell and hangs one vertical margin below the row's top edge, so
// x = col * 210 + 105 and y = row * 360 + 80. Row 0, column 2 gives (525, 80). A character placed
// before a cell sits on the cell's left edge instead: column 4 gives x = 4 * 210 = 840.
TEST(CharacterGrid, LabelsLandOnTheCharacterAnchorsWithTheirNamesAndFonts)
{
    MFixedCharacterGrid grid = kitGrid();
    EXPECT_EQ(grid.columnPitch, 210);
    EXPECT_EQ(grid.rowPitch, 360);
    EXPECT_EQ(grid.fontFamily, CString("Symbol"));

    // One expected label per call. The pointer is kept so the loop can also check that the call
    // returned the very element the grid stored.
    struct Row
    {
        MLabel* label;
        MPoint position;
        const char* name;
        const char* text;
        int points;
        int flags;
        const char* family;
    };
    // Braced initialisers are evaluated left to right, so the labels are added in the order
    // written and row i must be element i. The last argument of addNumber picks the role: 0
    // FirstAddend, 1 SecondAddend, 2 Regrouping in the small font, 3 Sum. The 9 in the fifth row
    // shows that a value outside that range is also named Sum.
    const Row rows[] = {
        { grid.addNumber(0, 2, 7, 3), MPoint(525, 80), "Sum at 0, 2", "7", 16, 0, "Symbol" },
        { grid.addNumber(2, 1, 1, 2), MPoint(315, 800), "Regrouping at 2, 1", "1", 9, 0, "Symbol" },
        { grid.addNumber(1, 0, 4, 0), MPoint(105, 440), "FirstAddend at 1, 0", "4", 16, 0, "Symbol" },
        { grid.addNumber(0, 0, 12, 1, CString("Arial")), MPoint(105, 80), "SecondAddend at 0, 0", "12", 16, 0,
            "Arial" },
        { grid.addNumber(0, 5, -3, 9), MPoint(1155, 80), "Sum at 0, 5", "-3", 16, 0, "Symbol" },
        { grid.addChar(3, 0, QChar('+')), MPoint(105, 1160), "Char at 3, 0", "+", 16, 0, "Symbol" },
        { grid.addCharBefore(1, 4), MPoint(840, 440), "Char before 1, 4", ".", 16, MFancyText::Bold, "Symbol" },
        // Any cell, negative ones included, is placed by the same formulas.
        { grid.addChar(-1, -2, QChar('x')), MPoint(-315, -280), "Char at -1, -2", "x", 16, 0, "Symbol" },
    };
    // Fatal on purpose: with a different count the index pairing in the loop would mean nothing.
    ASSERT_EQ(grid.elements.GetCount(), int(std::size(rows)));
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(grid.elementAt(i), r.label);
        EXPECT_EQ(r.label->position, r.position);
        EXPECT_EQ(r.label->name, CString(r.name));
        EXPECT_EQ(r.label->anchor, 20);
        const MFancyText& t = fancyOf(*r.label);
        EXPECT_EQ(t.text, CString(r.text));
        EXPECT_EQ(t.pointSize, r.points);
        EXPECT_EQ(t.styleFlags, r.flags);
        EXPECT_EQ(t.fontFamily, CString(r.family));
        EXPECT_EQ(t.textColor, 0);
    }
}

TEST(CharacterGrid, RulesAndCrossOutsForAColumnSubtraction)
{
    // 52 - 17: the tens digit 5 is crossed out and regrouped to 4, the ones get a small 1.
    MFixedCharacterGrid grid = kitGrid();
    // Row 2 holds the number on top, row 3 the small regrouped digits above it, row 1 the number
    // taken away and row 0 the result, because y grows upwards with the row.
    grid.addNumber(2, 1, 5, 0);
    grid.addNumber(2, 2, 2, 0);
    // The stroke stays inside cell (2, 1), which spans 210 to 420 across and 720 to 1080 up. It is
    // inset by 12 at both sides, by 21 at the bottom and by 24 at the top, giving (222, 741) to
    // (408, 1056).
    MSimpleLineSegment* cross = grid.makeCrossOut(2, 1);
    grid.addNumber(3, 1, 4, 2);
    grid.addNumber(3, 2, 1, 2);
    grid.addChar(1, 0, QChar(0x2212));
    grid.addNumber(1, 1, 1, 1);
    grid.addNumber(1, 2, 7, 1);
    // A rule covers its first to its last column inclusive and lies near the bottom of its row.
    // Columns 0 to 2 span 0 to 630, less 12 at each end, so it runs from 12 to 618 at y = 360 + 21
    // = 381.
    MSimpleLineSegment* rule = grid.addLine(1, 0, 2);
    // Without a last column the rule covers the one cell, and its name still gives the range as 1
    // to 1.
    MSimpleLineSegment* single = grid.addLine(3, 1);
    grid.addNumber(0, 1, 3, 3);
    grid.addNumber(0, 2, 5, 3);

    EXPECT_EQ(cross->name, CString("Cross out in row 2 and col 1"));
    expectSegment(*cross, MPoint(222, 741), MPoint(408, 1056));
    EXPECT_EQ(rule->name, CString("Line in row 1 from col 0 to 2"));
    expectSegment(*rule, MPoint(12, 381), MPoint(618, 381));
    EXPECT_EQ(single->name, CString("Line in row 3 from col 1 to 1"));
    expectSegment(*single, MPoint(222, 1101), MPoint(408, 1101));
    // Cross-outs and rules share one pen. The masks leave out the colour's top byte and the style
    // bits above the low four, so only the colour itself and the line pattern are compared.
    for (const MSimpleLineSegment* s : { cross, rule, single }) {
        EXPECT_EQ(s->style.packedColor() & 0xFFFFFF, 0x323232);
        EXPECT_EQ(s->style.width, 10);
        EXPECT_EQ(s->style.styleBits & 0xF, 0u);
    }
    EXPECT_NE(MShape::findElement(&grid, CString("Regrouping at 3, 1"), 0), nullptr);
    EXPECT_EQ(grid.altText(), CString());

    // Drawn into a sheet for a person to look at.
    const double scale = 4.0;
    // A pixel stands for 15 / 4 = 3.75 units, so the sheet is 240 by 400 pixels.
    QImage image(int(900 / (15 / scale)), int(1500 / (15 / scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the context, and with it the painting, before the pixels are read
        // back below.
        MDrawContext context(&image);
        context.setTwipsMapping(0, scale);
        MIntSize size;
        const MIntPoint topLeft(100, -100);
        grid.drawAtTopLeft(&size, &context, &topLeft, 0);
        EXPECT_GT(size.cx, 600);
    }
    // Adds one for each pixel darker than mid grey. On a white sheet this proves that something
    // was drawn, without tying the test to the exact rendering of a font.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += QColor(image.pixel(x, y)).lightness() < 128;
    EXPECT_GT(dark, 200);
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("character-grid.png")));
}

// A digit crossed out for a borrow is struck on purpose; the same stroke anywhere else, or
// any other line through a digit, still makes the digit unreadable.
TEST(CharacterGrid, ACrossOutStrikesOnlyTheDigitOfItsCell)
{
    // Builds the same subtraction each time and varies only the stroke: a non-null name replaces
    // the one makeCrossOut gave it, and shift moves it sideways. Any difference in the reported
    // faults therefore comes from the name or the place of the stroke.
    const auto layout = [](const char* strokeName, double shift) {
        auto grid = std::make_unique<MFixedCharacterGrid>(150, 200, 30, 80, 16, 9, CString("Grid"));
        grid->addNumber(2, 1, 5, 0);
        grid->addNumber(2, 2, 2, 0);
        MSimpleLineSegment* cross = grid->makeCrossOut(2, 1);
        if (strokeName)
            cross->setName(CString(strokeName));
        cross->translate(shift, 0);
        grid->addNumber(3, 1, 4, 2);
        grid->addNumber(3, 2, 12, 2);
        grid->addNumber(1, 1, 1, 1);
        grid->addNumber(1, 2, 7, 1);
        grid->addLine(1, 0, 2);
        return grid;
    };
    EXPECT_TRUE(zvtest::figurelegibility::faults(*layout(nullptr, 0)).isEmpty());
    // The stroke has not moved, only lost its cross-out name, and the 5 is now reported. The
    // exemption thus depends on the name as well as on the position.
    const QStringList plain = zvtest::figurelegibility::faults(*layout("Line", 0));
    ASSERT_EQ(plain.size(), 1);
    EXPECT_TRUE(plain.front().startsWith(QStringLiteral("\"5\" is crossed"))) << plain.front().toStdString();
    // Half a cell to the right, the stroke runs from x = 327 to 513, between the 5 centred at 315
    // and the 2 centred at 525. It keeps its cross-out name but no longer fits the cell named
    // there, and two faults are expected.
    const QStringList missed = zvtest::figurelegibility::faults(*layout(nullptr, 105));
    EXPECT_EQ(missed.size(), 2) << missed.join(QStringLiteral("; ")).toStdString();
}

TEST(CharacterGrid, ExtremeCellsAndMetricsStayFinite)
{
    // Huge indices are formed in doubles; absurd metrics are held to the cap.
    MFixedCharacterGrid grid(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 7, -5, 1 << 30, CString("g"));
    // The three oversized metrics are cut to the cap before the pitches are formed. The column
    // pitch is then cap + 2 * cap, and the row pitch is cap + 2 * 7 because the vertical margin of
    // 7 is within range.
    EXPECT_EQ(grid.charWidth, int(MFixedCharacterGrid::kMaxMetric));
    EXPECT_EQ(grid.columnPitch, 3 * int(MFixedCharacterGrid::kMaxMetric));
    EXPECT_EQ(grid.rowPitch, int(MFixedCharacterGrid::kMaxMetric) + 14);
    // Font sizes are held at both ends: -5 must come up to at least 1, and 1 << 30 must come down
    // to at most 1000.
    EXPECT_GE(grid.fontSize, 1);
    EXPECT_LE(grid.smallFontSize, 1000);
    // The columns run over the whole int range, so a width worked out in int would overflow. The
    // end must still lie to the right of the start.
    MSimpleLineSegment* line = grid.addLine(INT_MAX, INT_MIN, INT_MAX);
    EXPECT_TRUE(std::isfinite(line->endPoint.x));
    EXPECT_GT(line->endPoint.x, line->startPoint.x);
    EXPECT_EQ(grid.cellPoint(INT_MIN, 0).y, double(INT_MIN) * grid.rowPitch);
}

TEST(CharacterGrid, StoredFormKeepsElementsButNotMetrics)
{
    MFixedCharacterGrid grid = kitGrid();
    grid.addLine(0, 0);
    const QByteArray bytes = figtest::stored(grid);

    // The shape part (schema 2, one element, alignment mode), then the grid's schema.
    zvtest::Bytes expected = figtest::elementPart("Grid");
    // Shape schema 2 and an element count of 1 come first. 0xFFFF then announces a class not yet
    // seen in the archive, followed by its schema 1, the length of its name, 18, and the name
    // itself.
    expected.i32(2).u16(1).u16(0xFFFF).u16(1).u16(18).raw("MSimpleLineSegment");
    expected.i32(1);
    figtest::text(expected, "Line in row 0 from col 0 to 0");
    // Line style 0 (solid), with the round cap and join every style word gets.
    figtest::style(expected, 0x323232, 10, 0x2200, 255);
    // The segment's own schema, then its ends: for cell (0, 0) these are 0 + 12 and 210 - 12 =
    // 198, both at height 21.
    expected.i32(1);
    figtest::point(expected, 12, 21);
    figtest::point(expected, 198, 21);
    expected.i32(1).i32(1);
    EXPECT_EQ(zvtest::toHex(bytes), zvtest::toHex(expected));

    // Created through the runtime class, as an archive does when it reads an object, so the
    // metrics seen after loading are the defaults.
    std::unique_ptr<CObject> object(MFixedCharacterGrid::classMFixedCharacterGrid.CreateObject());
    auto* loaded = dynamic_cast<MFixedCharacterGrid*>(object.get());
    ASSERT_NE(loaded, nullptr);
    figtest::load(*loaded, bytes);
    EXPECT_EQ(loaded->elements.GetCount(), 1);
    EXPECT_EQ(loaded->name, CString("Grid"));
    // The factory's metrics, not those the grid was built with.
    EXPECT_EQ(loaded->columnPitch, 151);
    EXPECT_EQ(loaded->rowPitch, 258);
    EXPECT_EQ(loaded->charWidth, 121);
    EXPECT_EQ(loaded->margins.left, 15);
    EXPECT_EQ(loaded->margins.bottom, 40);
    EXPECT_EQ(loaded->fontSize, 12);
    EXPECT_EQ(loaded->smallFontSize, 8);
    EXPECT_EQ(loaded->fontFamily, CString("Times New Roman"));
    // Storing again gives identical bytes although the metrics differ from the first grid's, which
    // shows that no metric is written.
    EXPECT_EQ(figtest::stored(*loaded), bytes);

    QByteArray future = bytes;
    // The last four bytes are the grid's schema, low byte first, so this turns 1 into 2 and leaves
    // the rest readable.
    future[future.size() - 4] = 2;
    MFixedCharacterGrid again;
    EXPECT_THROW(figtest::load(again, future), MLoadingFutureVersionException);
    // Tries every proper prefix, the empty one included. Each must end in an archive exception,
    // whichever field the cut falls in.
    for (int cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        MFixedCharacterGrid partial;
        EXPECT_THROW(figtest::load(partial, bytes.left(cut)), MArchiveException);
    }
}

TEST(RoundedRect, BothFormsSpanTheirRectangleAndStoreTheirSchema)
{
    // The edges are given as left, right, top, bottom, with y upwards. The shorter form takes
    // height before width and puts its lower left corner at the origin, so 300 and 800 span 0 to
    // 800 across and 0 to 300 up.
    const MSimpleRoundedRect simple(100, 900, 700, 200, 50, CString("s"));
    const MSimpleRoundedRect heightFirst(300, 800, 0, CString("h"));
    const MRoundedRect figure(100, 900, 700, 200, 0, CString("box"));
    struct Case
    {
        const MGeometryElement* element;
        int left, right, bottom, top;
    };
    for (const Case& c : { Case { &simple, 100, 900, 200, 700 }, Case { &heightFirst, 0, 800, 0, 300 },
             Case { &figure, 100, 900, 200, 700 } }) {
        SCOPED_TRACE(c.element->name.data());
        int l = 0, r = 0, b = 0, t = 0;
        ASSERT_TRUE(c.element->getBounds(MIntPoint(0, 0), l, r, b, t, 0));
        EXPECT_EQ(l, c.left);
        EXPECT_EQ(r, c.right);
        EXPECT_EQ(b, c.bottom);
        EXPECT_EQ(t, c.top);
    }
    // The figure is a shape around its curve: the plain name goes to the curve and the shape adds
    // " Group".
    EXPECT_EQ(figure.name, CString("box Group"));
    ASSERT_NE(figure.curve(), nullptr);
    EXPECT_EQ(figure.curve()->name, CString("box"));

    // Each is its base's stored form followed by schema 1.
    MSimpleBezierFigure simpleBase(simple);
    zvtest::Bytes simpleExpected;
    simpleExpected.raw(figtest::stored(simpleBase)).i32(1);
    MSimpleRoundedRect simpleCopy(simple);
    EXPECT_EQ(zvtest::toHex(figtest::stored(simpleCopy)), zvtest::toHex(simpleExpected));

    MBezierFigure figureBase(figure);
    zvtest::Bytes figureExpected;
    figureExpected.raw(figtest::stored(figureBase)).i32(1);
    MRoundedRect figureCopy(figure);
    const QByteArray figureBytes = figtest::stored(figureCopy);
    EXPECT_EQ(zvtest::toHex(figureBytes), zvtest::toHex(figureExpected));

    MRoundedRect loaded;
    figtest::load(loaded, figureBytes);
    EXPECT_EQ(figtest::stored(loaded), figureBytes);
    QByteArray future = figureBytes;
    future[future.size() - 4] = 2;
    MRoundedRect refused;
    EXPECT_THROW(figtest::load(refused, future), MLoadingFutureVersionException);
    // Samples every seventh length from 0 up; each is shorter than the full form and must be
    // refused.
    for (int cut = 0; cut < figureBytes.size(); cut += 7) {
        MRoundedRect partial;
        EXPECT_THROW(figtest::load(partial, figureBytes.left(cut)), MArchiveException);
    }
}

TEST(RoundedRect, AFigureWhoseOutlineWasTakenStaysSafeToUseCopyAndStore)
{
    // The box is handed to the holder, and moveBezierFigures then takes the outline out of it. The
    // box itself stays in the holder with the label as its one remaining element, so every later
    // call has to cope with a rounded rectangle that has no curve.
    MShape holder;
    auto* box = new MRoundedRect(0, 500, 0, -500, 0, CString());
    box->addElement(new MLabel("3", MPoint(250, -400), 36, CString()));
    holder.addElement(box);
    holder.moveBezierFigures(nullptr);

    EXPECT_EQ(box->curve(), nullptr);
    EXPECT_EQ(box->pieceCount(), 0);
    // With no outline to reshape this must do nothing, and in particular must not add a new one:
    // the element count below is still 1.
    box->setRoundedRect(0, 1, 1, 0, 0);
    EXPECT_EQ(box->addEndArrow(1), nullptr);
    EXPECT_EQ(box->elements.GetCount(), 1);

    const MShape copy(holder);
    auto* copied = dynamic_cast<const MRoundedRect*>(copy.elementAt(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->curve(), nullptr);

    // The label is now the first stored element. Loading must accept that and leave curve() null
    // instead of taking the label for an outline.
    const QByteArray bytes = figtest::stored(*box);
    MRoundedRect loaded;
    figtest::load(loaded, bytes);
    EXPECT_EQ(loaded.elements.GetCount(), 1);
    EXPECT_EQ(loaded.curve(), nullptr);
}

} // namespace character_grid_test
