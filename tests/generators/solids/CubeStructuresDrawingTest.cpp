/*
 * Tests the isometric sketching generator and its options dialog, covering class registration,
 * control states, the stored record and the questions produced. The sweep doesn't take the
 * generator's word for its answers: sketchCollect gathers outlines and dots from a figure,
 * sketchRead turns the outlines into lattice spots, and sketchBoxOf turns the spots into box
 * sides. sketchCheckQuestion then compares that box with the sentence, the signature and the
 * choices. These readers report through a QString that is empty on success and otherwise names the
 * first mismatch, so each step runs only after the one before it has passed.
 */
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/model/CObject.h"
#include "core/model/MException.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MElementStyle.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimplePolygon.h"
#include "generators/solids/MCubeStructuresDrawingGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/NamedWidget.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QMetaMethod>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace cube_structures_drawing_test {

using namespace zvtest;

namespace {

using Fields = CubeStructuresDrawingFields;
using Generator = MCubeStructuresDrawingGenerator;

// Adds nothing to TopicTest; the derived name gives these tests a suite of their own.
class CubeStructuresDrawing : public TopicTest
{
};

// The downcast is unchecked, so it relies on the generator's options dialog being of exactly this
// kind.
MCubeStructuresDrawingOptions* sketchDialogOf(Generator& set)
{
    return static_cast<MCubeStructuresDrawingOptions*>(set.optionsDialog());
}

// Packs the three topic fields into one comparable value. The order is that of the Fields
// initialisers, so { 1, 0, 2 } means grid 1, no square prisms, complexity 2.
std::array<int, 3> sketchFieldsOf(const Fields& f)
{
    return { f.gridSize, f.allowSquarePrisms, f.complexity };
}

// Indexed by the complexity value: clicking entry 2 must leave fields.complexity at 2, so the
// order here can't change on its own.
const char* const kSketchComplexityRadios[]
    = { "radioButtonGivenSidesSketchRectangularPrism", "radioButtonGivenVolumeSketchCube",
          "radioButtonGivenSurfaceAreaSketchCube", "radioButtonGivenVolumeAndSurfaceAreaSketchRectangularPrism" };
// Indexed by gridSize, from 0 for the small paper to 2 for the large one.
const char* const kSketchSizeRadios[] = { "radioButtonGridSmall", "radioButtonGridMedium", "radioButtonGridLarge" };

TEST_F(CubeStructuresDrawing, RegisteredByNameWithItsDialogAndSlots)
{
    const CRuntimeClass* record = findRuntimeClass(CString("MCubeStructuresDrawingGenerator"));
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->GetBaseClassName().data(), "CObject");
    EXPECT_EQ(record->schema(), 1);

    // The unique_ptr owns the object made through the registry; the dynamic_cast below only gives
    // a typed view of it and yields null if the record creates another class.
    std::unique_ptr<CObject> made(record->CreateObject());
    auto* set = dynamic_cast<Generator*>(made.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetRuntimeClass(), record);
    EXPECT_EQ(set->kindCode(), Generator::kKindCode);
    MCubeStructuresDrawingOptions* d = set->dialog();
    ASSERT_NE(d, nullptr);
    // qt_metacast returns a void pointer, so the expected value is first cast to the same base
    // class: a base part may lie at another address than the whole object, and void pointers
    // compare by address alone.
    EXPECT_EQ(d->qt_metacast("MStandardQueryOptions"), static_cast<void*>(static_cast<MStandardQueryOptions*>(d)));
    EXPECT_EQ(d->qt_metacast("MCubeStructuresDrawingOptions"), static_cast<void*>(d));
    EXPECT_EQ(d->qt_metacast("MQueryOptions"), static_cast<void*>(static_cast<MQueryOptions*>(d)));
    EXPECT_EQ(d->qt_metacast("MMFCDialog"), static_cast<void*>(static_cast<MMFCDialog*>(d)));
    EXPECT_EQ(d->qt_metacast(nullptr), nullptr);

    // The class's own slots, in the order the window and the presets look them up.
    const QMetaObject* meta = d->metaObject();
    // methodOffset skips the inherited methods, so the list holds only what this class declares.
    // The comparison is exact and ordered, which means a slot added, renamed or moved fails here.
    QStringList ownSlots;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        ownSlots << QString::fromLatin1(meta->method(i).name());
    EXPECT_EQ(ownSlots, (QStringList { "optionsChanged", "setEasyOptions", "setMediumOptions", "setHardOptions" }));
    EXPECT_STREQ(meta->className(), "MCubeStructuresDrawingOptions");
}

TEST_F(CubeStructuresDrawing, DialogDefaultsEnablingPresetsAndExchange)
{
    Generator set;
    MCubeStructuresDrawingOptions* d = sketchDialogOf(set);
    // The fields go from the generator to the dialog first and from there to the controls; the
    // checks below look at both stages.
    set.optionsToDialog();
    d->updateData(false);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Isometric Sketching"));
    EXPECT_EQ(sketchFieldsOf(d->fields), (std::array<int, 3> { 1, 0, 0 }));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonGridMedium")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, kSketchComplexityRadios[0])->isChecked());
    auto* squares = widget<QCheckBox>(d, "checkBoxAllowSquarePrisms");
    EXPECT_FALSE(squares->isChecked());
    EXPECT_EQ(squares->text(), QStringLiteral("Allow square prisms"));
    EXPECT_EQ(widget<QRadioButton>(d, kSketchComplexityRadios[3])->text(),
        QStringLiteral("Given volume and surface area, sketch a rectangular prism"));

    // The cube forms grey the square-prism box out and leave its state for the prism forms.
    clickIndicator(squares);
    // The box was ticked just before the loop, so at complexity 1 and 2 it must be disabled yet
    // still ticked, with the field still 1. Clearing it while disabled would lose the user's
    // choice on returning to a prism form.
    for (int complexity = 0; complexity < 4; ++complexity) {
        clickIndicator(widget<QRadioButton>(d, kSketchComplexityRadios[complexity]));
        EXPECT_EQ(d->fields.complexity, complexity);
        EXPECT_EQ(squares->isEnabled(), complexity == 0 || complexity == 3) << complexity;
        EXPECT_TRUE(squares->isChecked()) << complexity;
        EXPECT_EQ(d->fields.allowSquarePrisms, 1) << complexity;
    }
    clickIndicator(widget<QRadioButton>(d, "radioButtonGridLarge"));
    EXPECT_EQ(d->fields.gridSize, 2);

    // Each preset sets the three topic fields and leaves the answer format alone.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    // The expected values follow the order of sketchFieldsOf, so expected[2] is the complexity and
    // also picks the radio button to look at.
    struct Preset
    {
        const char* button;
        std::array<int, 3> expected;
    };
    // The loop above left complexity 3, square prisms on and the large paper, so the first preset
    // pressed has to change all three fields. Going from hard down to easy then gives every press
    // a new complexity to set.
    for (const Preset& p :
        { Preset { "hard", { 1, 0, 2 } }, Preset { "medium", { 1, 0, 1 } }, Preset { "easy", { 1, 0, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(sketchFieldsOf(d->fields), p.expected) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, kSketchComplexityRadios[p.expected[2]])->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonGridMedium")->isChecked()) << p.button;
        EXPECT_FALSE(squares->isChecked()) << p.button;
        // Of the preset complexities 2, 1 and 0, only 0 is a prism form, so only the easy preset
        // may leave the box enabled.
        EXPECT_EQ(squares->isEnabled(), p.expected[2] == 0) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());

    // The generator takes the dialog's values over, and gives its own back.
    clickIndicator(widget<QRadioButton>(d, "radioButtonGridSmall"));
    // The easy preset left the box unticked and complexity 3 keeps it enabled, so the single click
    // that follows turns square prisms on.
    clickIndicator(widget<QRadioButton>(d, kSketchComplexityRadios[3]));
    clickIndicator(squares);
    set.optionsFromDialog();
    EXPECT_EQ(sketchFieldsOf(set.fields), (std::array<int, 3> { 0, 1, 3 }));
    EXPECT_TRUE(set.isMultipleChoice());
    // The way back uses values that differ from the dialog's in all three fields, so a field that
    // was not carried over shows up.
    set.fields = { 2, 0, 1 };
    set.optionsToDialog();
    d->updateData(false);
    // No control was clicked on this path, so the slot is called by hand before the enabled state
    // is checked; complexity 1 is a cube form and must disable the box.
    d->optionsChanged();
    EXPECT_TRUE(widget<QRadioButton>(d, kSketchSizeRadios[2])->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, kSketchComplexityRadios[1])->isChecked());
    EXPECT_FALSE(squares->isChecked());
    EXPECT_FALSE(squares->isEnabled());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(CubeStructuresDrawing, StoredRecordGoldenRoundTripClampedAndRefused)
{
    Generator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 1, 3 };
    // The square-prism flag is one byte; the rest are 32-bit ints.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).u8(1).i32(3);
    // The tail holds, in order, the schema, the answer type, the grid size, the one-byte flag and
    // the complexity: 4 + 4 + 4 + 1 + 4 = 17 bytes. Its length tells the cases below how much of
    // the record's end to replace.
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Values no control can hold come back in range, any nonzero byte reads as set, and
    // questions come.
    Generator clamped;
    // Grid size 7 comes down to 2, flag byte 9 reads as 1 and complexity -3 comes up to 0, while
    // answer type 0 turns multiple choice off.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(7).u8(9).i32(-3)));
    EXPECT_EQ(sketchFieldsOf(clamped.fields), (std::array<int, 3> { 2, 1, 0 }));
    EXPECT_FALSE(clamped.isMultipleChoice());
    // Clamped fields must also be usable: a generator loaded from such a record still has to
    // produce a question.
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    EXPECT_TRUE(q);

    // Schema 0 reads in the same layout.
    Generator older;
    // Here only the leading schema number is of another kind; the four values after it are in
    // range and must arrive unchanged.
    loadSet(older, withTail(record, tail.size(), Bytes().i32(0).i32(1).i32(0).u8(0).i32(2)));
    EXPECT_EQ(sketchFieldsOf(older.fields), (std::array<int, 3> { 0, 0, 2 }));
    EXPECT_TRUE(older.isMultipleChoice());

    expectNewerAndCutRecordsRefused<Generator>(record, tail);
}

TEST_F(CubeStructuresDrawing, DirectionsAndSpaceAfter)
{
    // A fixed seed makes the questions, and so the rendered sheet, repeatable from run to run.
    zvSrand(783);
    Generator set;
    set.setDirections();
    EXPECT_STREQ(set.getDescription().data(), "Isometric Sketching");
    EXPECT_STREQ(set.directions().data(), "Use the provided isometric grid for your sketch.");
    QList<MExpQuestion*> shown;
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    for (int complexity = 0; complexity < 4; ++complexity) {
        // The remainder takes the grid sizes through 0, 1, 2 and 0 again, so the four forms
        // between them cover all three papers.
        set.fields = { complexity % 3, 1, complexity };
        for (int mc : { 0, 1 }) {
            set.setAnswerType(mc);
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(q->spaceAfter(), 250);
            // The raw pointer is taken before the move below, which leaves q empty. The owned
            // vector keeps the questions alive until the sheet has been drawn from shown.
            shown << q.get();
            owned.push_back(std::move(q));
        }
    }
    expectAnsweredSheet(shown, QStringLiteral("cube-structures-drawing-answered.png"));
}

// --- reading the drawings back: the test's own count of the unit cubes in each direction

// One drawn cube's lowest corner on the drawing's lattice: col in half-column steps to the
// right, row in half-unit steps upward.
using SketchSpot = std::pair<int, int>;

// The dot paper is drawn with its question, so its last row of dots keeps the usual gap from
// where the next question's text begins, on every size of paper.
TEST_F(CubeStructuresDrawing, TheDotPaperKeepsClearOfTheNextQuestion)
{
    MCubeStructuresDrawingGenerator set;
    zvSrand(12);
    for (int grid = 0; grid < 3; ++grid) {
        // Only the paper's size varies here; the prism form is the same throughout, with square
        // prisms allowed.
        set.fields = { grid, 1, 0 };
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        MIntSize size;
        {
            // The first pass only measures, on a context without an image, because the image can't
            // be created until the question's size is known. The inner scope ends this context
            // before the one that draws is opened.
            MDrawContext measuring;
            measuring.setTwipsMapping(0, 1.0);
            q->printQuestion(size, measuring, MIntPoint(0, 0), true, true, false);
        }
        constexpr int kRoom = 20;
        // Sizes come back in twips and 15 twips make one pixel at 96 dots per inch. The 20 pixel
        // margin on every side leaves room for ink that strays outside the measured size, so it is
        // seen instead of cut off.
        QImage sheet(size.cx / 15 + 2 * kRoom, size.cy / 15 + 2 * kRoom, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        MDrawContext dc(&sheet);
        dc.setTwipsMapping(0, 1.0);
        MIntPoint origin(kRoom, kRoom);
        // The margin is given in pixels but printing takes logical units, so the origin is
        // converted after the mapping is set.
        dc.deviceToLogical(origin);
        MIntSize drawn;
        q->printQuestion(drawn, dc, origin, false, true, false);
        // Painting has to be finished before the pixels are read from the image.
        dc.end();
        // Rows are scanned from the top down, so the last one to hold a non-white pixel remains.
        // The mask drops the top byte, which carries no colour in this format.
        int lowestInk = -1;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                if ((sheet.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
                    lowestInk = y;
        // The measured height marks where the next question would begin. The integer division 200
        // / 15 asks for at least 13 pixels between the last ink and that row.
        const int nextQuestion = kRoom + size.cy / 15;
        // 200 twips: more than the leading above a line of text, so dots never touch it.
        EXPECT_GE(nextQuestion - lowestInk, 200 / 15) << "grid " << grid;
    }
}

// What one figure yields when read back. sketchCollect fills the dots and the count of other
// elements; sketchRead adds the corners, colours and spots. Spots form a set, so cubes that
// project onto one place count once.
struct SketchDrawing
{
    std::set<SketchSpot> spots;
    std::vector<MPoint> corners; // every outline's vertices
    std::vector<MPoint> dots; // the dot paper's centres
    QSet<int> outlineColours;
    // Counts elements that are neither nested shapes, circles nor polygons; the checks require 0
    // for the paper and the choices, so stray text or lines are noticed.
    int otherElements = 0;
};

// Walks nested shapes to any depth and adds to what the caller passes in. The outlines are
// borrowed pointers into the figure and are valid only as long as it lives.
void sketchCollect(const MShape& shape, std::vector<const MSimplePolygon*>& outlines, SketchDrawing& d)
{
    for (unsigned i = 0; i < shape.elementCount(); ++i) {
        MGeometryElement* e = shape.elementAt(int(i));
        if (auto* sub = dynamic_cast<MShape*>(e))
            sketchCollect(*sub, outlines, d);
        else if (auto* dot = dynamic_cast<MSimpleCircle*>(e))
            d.dots.push_back(dot->centre);
        else if (auto* face = dynamic_cast<MSimplePolygon*>(e)) {
            // A face's filled polygon is passed over without being counted as another element, so
            // faces are read from their unfilled four-cornered outlines alone.
            if (!face->filled && face->points.count() == 4)
                outlines.push_back(face);
        } else
            ++d.otherElements;
    }
}

// The drawn cubes of a figure, told by their left-face outlines: (X - h, Y + ½), (X, Y),
// (X, Y + 1), (X - h, Y + 1½), the second vertex the cube's lowest corner.
QString sketchRead(const MShape& shape, SketchDrawing& d)
{
    std::vector<const MSimplePolygon*> outlines;
    sketchCollect(shape, outlines, d);
    // Both steps are measured from the drawing instead of assumed, so the reading works at any
    // scale. The unit keeps its sign, which cancels in the row division, so it doesn't matter
    // whether y grows upward or downward.
    double unit = 0, half = 0;
    std::vector<MPoint> lowCorners;
    for (const MSimplePolygon* face : outlines) {
        // Colour and corners are recorded for every outline before the left-face test, so top and
        // right faces are also checked for colour and for lying on the dots.
        d.outlineColours.insert(face->style.packedColor());
        MPoint p[4];
        for (int k = 0; k < 4; ++k) {
            face->getPoint(k, p[k]);
            d.corners.push_back(p[k]);
        }
        // A right face has its vertical edge there too, but starts below its second vertex.
        const double rise = p[2].y - p[1].y;
        // A left face has a vertical edge from its second to its third vertex, and its first
        // vertex lies to the left and further along in the direction of that edge. With a rise of
        // 1 the first vertex is ½ up, the product is positive and the face is kept; top faces fail
        // for want of the vertical edge.
        if (rise == 0 || std::abs(p[2].x - p[1].x) > 1e-6 * std::abs(rise) || p[0].x >= p[1].x
            || (p[0].y - p[1].y) * rise <= 0)
            continue;
        unit = rise;
        half = p[1].x - p[0].x;
        lowCorners.push_back(p[1]);
    }
    if (lowCorners.empty())
        return QStringLiteral("no cube drawn");
    // Any cube can serve as the origin, since only differences matter later; columns and rows may
    // therefore be negative.
    const MPoint origin = lowCorners.front();
    for (const MPoint& c : lowCorners) {
        // A cube one place to the back-right is one half-column over and half a unit up, which
        // gives column 1 and row 1; a cube directly on top gives column 0 and row 2.
        const double col = (c.x - origin.x) / half;
        const double row = 2 * (c.y - origin.y) / unit;
        if (std::abs(col - std::round(col)) > 1e-3 || std::abs(row - std::round(row)) > 1e-3)
            return QStringLiteral("a cube off the lattice");
        // Rounding, not truncation: a column measured as 0.9999 has to become 1.
        d.spots.insert({ int(std::lround(col)), int(std::lround(row)) });
    }
    return {};
}

struct SketchBox
{
    int a = 0, b = 0, h = 0; // cubes back-left, back-right, upward
};

// The box the spots show: from the lowest cube, the cubes leftward along the front-left edge
// are the first base side, those rightward the second, and the leftmost column the height.
// Every cube of that box, projected, must be exactly the spots drawn.
QString sketchBoxOf(const SketchDrawing& d, SketchBox& box)
{
    // Requires at least one spot, which sketchRead ensures by failing when no cube was drawn. The
    // set is ordered by column, so its first entry is only a starting point for the search by row.
    SketchSpot lowest = *d.spots.begin();
    int minCol = lowest.first, maxCol = lowest.first;
    for (const SketchSpot& s : d.spots) {
        if (s.second < lowest.second)
            lowest = s;
        minCol = std::min(minCol, s.first);
        maxCol = std::max(maxCol, s.first);
    }
    // For a box of 2 by 3 by 2 with its lowest cube at column 0, the columns run from -1 to 2, so
    // a = 0 + 1 + 1 = 2 and b = 2 - 0 + 1 = 3. Only one stack stands in column -1, at rows 1 and
    // 3, so h = 2.
    box.a = lowest.first - minCol + 1;
    box.b = maxCol - lowest.first + 1;
    box.h = int(
        std::count_if(d.spots.begin(), d.spots.end(), [minCol](const SketchSpot& s) { return s.first == minCol; }));
    // Cubes hidden behind others share a spot: (0, 0, 1) and (1, 1, 0) both fall on column 0, row
    // 2. Comparing sets therefore accepts a drawing with or without its hidden cubes, but not one
    // with a gap or an extra cube.
    std::set<SketchSpot> expected;
    for (int i = 0; i < box.a; ++i)
        for (int j = 0; j < box.b; ++j)
            for (int k = 0; k < box.h; ++k)
                expected.insert({ lowest.first + j - i, lowest.second + i + j + 2 * k });
    if (expected != d.spots)
        return QStringLiteral("the cubes drawn are no box");
    return {};
}

int sketchDotCount(int n)
{
    // Two interleaved lattices of dots: for n = 5 that is 36 + 35 = 71, for n = 7 it is 64 + 63 =
    // 127.
    return (n + 1) * (n + 1) + (n + 2) * n;
}

// A figure among the choices: a blue box on its dot paper; gives the box.
QString sketchReadChoice(const MMathList& choice, int n, SketchBox& box)
{
    const QList<MShape*> figures = lineFigures(choice);
    if (figures.size() != 1)
        return QStringLiteral("%1 figures in a choice").arg(figures.size());
    // The box is worked out before paper and colour are checked, so the caller may use it only
    // when the returned text is empty.
    SketchDrawing d;
    QString failure = sketchRead(*figures.first(), d);
    if (failure.isEmpty())
        failure = sketchBoxOf(d, box);
    if (!failure.isEmpty())
        return failure;
    if (int(d.dots.size()) != sketchDotCount(n) || d.otherElements != 0)
        return QStringLiteral("a choice on other paper");
    // The packed colour keeps red in its low byte, so 0xFF0000 is blue, while the answer figure's
    // 255 is red.
    if (d.outlineColours != QSet<int> { 0xFF0000 })
        return QStringLiteral("a choice not drawn in blue");
    return {};
}

// Fits on paper of n dots: the box's height plus half its base diagonal in rows.
bool sketchBoxFits(const SketchBox& b, int n)
{
    // A 2 by 3 by 4 box needs 4 + (2 + 3 - 1) / 2 = 6, too much for 5 dots but not for 7.
    return b.h + (b.a + b.b - 1) / 2 <= n;
}

ExactRational sketchVolume(const SketchBox& b)
{
    return ExactRational(b.a) * ExactRational(b.b) * ExactRational(b.h);
}

ExactRational sketchSurfaceArea(const SketchBox& b)
{
    // The second base side is called c here because b is the box itself. For 2 by 3 by 4 the area
    // is 2 * (6 + 8 + 12) = 52.
    const ExactRational a(b.a), c(b.b), h(b.h);
    return ExactRational(2) * (a * c + a * h + c * h);
}

QString sketchUnit(int n)
{
    return n == 1 ? QStringLiteral("unit") : QStringLiteral("units");
}

QString sketchSentence(MExpQuestion& q)
{
    // Runs of white space are collapsed, since the patterns this text is matched against expect
    // single spaces from start to end.
    return joinedPageText(q.getQuestion().accessibleText(1).ToQString()).simplified();
}

// What the sentence asks for, checked against the box drawn in the key.
QString sketchCheckSentence(const Fields& f, const QString& text, const SketchBox& box)
{
    // The patterns are static so that they are built once for the many questions of the sweep.
    // They are anchored at both ends, so extra words before or after the sentence fail the match.
    static const QRegularExpression squareOne(QStringLiteral(
        "^Sketch a square prism with base side lengths of (\\d+) (units?) and a height of (\\d+) (units?)\\.$"));
    static const QRegularExpression twoBases(
        QStringLiteral("^Sketch a (square|rectangular) prism with base side lengths "
                       "of (\\d+) (units?) and (\\d+) (units?), and a height of (\\d+) (units?)\\.$"));
    static const QRegularExpression cubeVolume(
        QStringLiteral("^Sketch a cube that has a volume of (\\d+) cubic units\\.$"));
    static const QRegularExpression cubeArea(
        QStringLiteral("^Sketch a cube that has a surface area of (\\d+) square units\\.$"));
    static const QRegularExpression both(QStringLiteral("^Sketch a rectangular prism that has a volume of (\\d+) cubic "
                                                        "units and a surface area of (\\d+) square units\\.$"));
    const bool cube = box.a == box.b && box.b == box.h;
    // One distinct length means a cube, two a square prism, three a prism with all sides
    // different; both the naming check and the final check rest on this count.
    const int distinctSides = int(std::set<int> { box.a, box.b, box.h }.size());
    QRegularExpressionMatch m;
    switch (f.complexity) {
    case SketchCubeFromVolume:
        if (!(m = cubeVolume.match(text)).hasMatch())
            return QStringLiteral("sentence");
        // Being a cube and having the stated volume together fix the side: 27 cubic units leaves
        // only 3 by 3 by 3.
        if (!cube || !(ExactRational(m.captured(1).toLongLong()) == sketchVolume(box)))
            return QStringLiteral("not the cube of that volume");
        return {};
    case SketchCubeFromSurfaceArea:
        if (!(m = cubeArea.match(text)).hasMatch())
            return QStringLiteral("sentence");
        if (!cube || !(ExactRational(m.captured(1).toLongLong()) == sketchSurfaceArea(box)))
            return QStringLiteral("not the cube of that surface area");
        return {};
    case SketchPrismFromVolumeAndSurfaceArea:
        if (!(m = both.match(text)).hasMatch())
            return QStringLiteral("sentence");
        // The sentence names no sides here, so the box can be checked only through its two
        // measures; that no other choice shares them is checked in sketchCheckQuestion.
        if (!(ExactRational(m.captured(1).toLongLong()) == sketchVolume(box))
            || !(ExactRational(m.captured(2).toLongLong()) == sketchSurfaceArea(box)))
            return QStringLiteral("not the prism of those measures");
        break;
    default: {
        int a = 0, b = 0, h = 0;
        QStringList words;
        bool square = false;
        if ((m = squareOne.match(text)).hasMatch()) {
            // The common base length is stated once, so its number and its unit word are used
            // twice. A base of 3 units and a height of 1 unit becomes 3, 3, 1 with the words
            // units, units, unit.
            a = b = m.captured(1).toInt();
            h = m.captured(3).toInt();
            words << m.captured(2) << m.captured(2) << m.captured(4);
            square = true;
            if (a == h)
                return QStringLiteral("a cube called a square prism");
        } else if ((m = twoBases.match(text)).hasMatch()) {
            a = m.captured(2).toInt();
            b = m.captured(4).toInt();
            h = m.captured(6).toInt();
            words << m.captured(3) << m.captured(5) << m.captured(7);
            // The word square may also stand with two different base sides, as in 2 and 4 with
            // height 4, where two of the faces are the squares. Equal base sides belong to the
            // shorter wording and are refused here.
            square = m.captured(1) == QLatin1String("square");
            if (square && a == b)
                return QStringLiteral("equal base sides named twice");
        } else {
            return QStringLiteral("sentence");
        }
        if (words != QStringList { sketchUnit(a), sketchUnit(b), sketchUnit(h) })
            return QStringLiteral("unit words");
        // Sides are compared in order, so the first base length named must be the one running
        // back-left in the drawing.
        if (box.a != a || box.b != b || box.h != h)
            return QStringLiteral("the key sketches %1 by %2 by %3").arg(box.a).arg(box.b).arg(box.h);
        // The word must be square exactly when two different lengths occur, whichever pair of
        // sides is equal.
        if (square != (distinctSides == 2))
            return QStringLiteral("named a %1 prism with %2 different sides")
                .arg(square ? "square" : "rectangular")
                .arg(distinctSides);
        break;
    }
    }
    // Reached only by the two prism forms, as the cube forms have returned. A cube is refused in
    // any case, and a prism with two equal sides is refused unless the setting allows it.
    if (distinctSides == 1 || (distinctSides == 2 && !f.allowSquarePrisms))
        return QStringLiteral("a prism with %1 different sides").arg(distinctSides);
    return {};
}

QString sketchCheckQuestion(const Fields& f, MExpQuestion& q)
{
    // Grid sizes 0, 1 and 2 give n = 5, 7 and 9.
    const int n = 5 + 2 * f.gridSize;
    // The work figure is the blank dot paper, the answer figure the red prism on its dots.
    if (!q.workShape() || !q.answerShape())
        return QStringLiteral("no work or answer figure");
    if (q.workShape()->descriptionText != CString("A blank isometric dot grid.")
        || !q.answerShape()->descriptionText.StartsWith("An isometric drawing of "))
        return QStringLiteral("figure descriptions");
    SketchDrawing paper;
    std::vector<const MSimplePolygon*> none;
    // Uses the collector directly, because sketchRead treats a figure without cubes as a failure
    // and blank paper has none.
    sketchCollect(*q.workShape(), none, paper);
    if (int(paper.dots.size()) != sketchDotCount(n) || !none.empty() || paper.otherElements != 0)
        return QStringLiteral("the work figure is not blank paper of %1 dots").arg(n);
    SketchDrawing sketch;
    QString failure = sketchRead(*q.answerShape(), sketch);
    if (!failure.isEmpty())
        return failure;
    // The answer figure brings no dots of its own, which is why its corners are compared with
    // those of the work figure below.
    if (!sketch.dots.empty() || sketch.outlineColours != QSet<int> { 255 })
        return QStringLiteral("the answer figure is not red cubes alone");
    // A thousandth of the horizontal distance between the first and last dot listed, so the test
    // follows the drawing's scale instead of a fixed unit.
    const double tolerance = 1e-3 * std::abs(paper.dots.front().x - paper.dots.back().x);
    for (const MPoint& corner : sketch.corners) {
        if (std::none_of(paper.dots.begin(), paper.dots.end(),
                [&](const MPoint& dot) { return std::hypot(dot.x - corner.x, dot.y - corner.y) <= tolerance; }))
            return QStringLiteral("a corner of the sketch off the dots");
    }
    SketchBox box;
    if (!(failure = sketchBoxOf(sketch, box)).isEmpty())
        return failure;

    // The key's drawing among the choices shows the same box.
    SketchBox keyed;
    // Done for free response as well, so the keyed choice must exist even when no choices are
    // offered.
    if (!(failure = sketchReadChoice(q.choice(q.answerIndex()), n, keyed)).isEmpty())
        return QStringLiteral("answer: ") + failure;
    if (keyed.a != box.a || keyed.b != box.b || keyed.h != box.h)
        return QStringLiteral("the answer choice shows another box");
    // The shorter base side comes first, so 2 by 3 and its mirror image 3 by 2 can't both turn up
    // as separate keys. The fit is tested for the whole box: 3 by 4 by 3 needs 6 and is refused on
    // 5 dots.
    if (box.a > box.b || std::min({ box.a, box.b, box.h }) < 1 || !sketchBoxFits(box, n))
        return QStringLiteral("box %1 by %2 by %3 on %4 dots").arg(box.a).arg(box.b).arg(box.h).arg(n);
    if (!(failure = sketchCheckSentence(f, sketchSentence(q), box)).isEmpty())
        return failure;

    const auto& sig = q.signature();
    // The signature is the kind code, the three sides in drawing order and three zeros. Other
    // tests here take the sides straight from entries 1 to 3, relying on this check.
    if (sig.size() != 7 || sig[0] != Generator::kKindCode || sig[1] != box.a || sig[2] != box.b || sig[3] != box.h
        || sig[4] != 0 || sig[5] != 0 || sig[6] != 0)
        return QStringLiteral("the signature does not name the box");

    if (q.choiceCount() > 1) {
        if (!(failure = choicesDistinct(q, q.choiceCount())).isEmpty())
            return failure;
        // Starts with the key's measures and grows with each wrong choice, so every choice is
        // compared with all those before it. A box with the same volume and surface area would be
        // a second right answer; that also rules out the key merely turned round.
        std::vector<std::pair<ExactRational, ExactRational>> measures { { sketchVolume(box), sketchSurfaceArea(box) } };
        for (int i = 0; i < q.choiceCount(); ++i) {
            if (i == q.answerIndex())
                continue;
            SketchBox wrong;
            if (!(failure = sketchReadChoice(q.choice(i), n, wrong)).isEmpty())
                return QStringLiteral("choice %1: ").arg(i) + failure;
            // Wrong boxes have to fit the same paper, with no side above n - 1, so at most 4 on 5
            // dots. Unlike the key, they may have the longer base side first.
            if (std::max({ wrong.a, wrong.b, wrong.h }) > n - 1 || !sketchBoxFits(wrong, n))
                return QStringLiteral("wrong box %1 by %2 by %3 on %4 dots")
                    .arg(wrong.a)
                    .arg(wrong.b)
                    .arg(wrong.h)
                    .arg(n);
            const std::pair<ExactRational, ExactRational> m { sketchVolume(wrong), sketchSurfaceArea(wrong) };
            if (std::any_of(measures.begin(), measures.end(),
                    [&m](const auto& seen) { return seen.first == m.first && seen.second == m.second; }))
                return QStringLiteral("choice %1 repeats a volume and surface area").arg(i);
            measures.push_back(m);
        }
    }
    return {};
}

TEST_F(CubeStructuresDrawing, SweepKeysAndChoicesCountedFromTheDrawings)
{
    // The dialog allows 24 settings only: all of them, each form of each paper in free
    // response and in multiple choice (the sweep alternates by position).
    Generator set;
    // Three papers, four forms and two states of the flag make 3 * 4 * 2 = 24 combinations,
    // including the flag on cube forms, where it must have no effect on the checks.
    QList<Fields> combos;
    for (int grid = 0; grid < 3; ++grid)
        for (int complexity = 0; complexity < 4; ++complexity)
            for (int squares : { 0, 1 })
                combos << Fields { grid, squares, complexity };
    sweepQuestions<Generator, Fields>(set, combos, 784, sketchCheckQuestion);
}

// The cube sides each paper allows all come, and no other; square prisms come in about one
// question in five when allowed.
TEST_F(CubeStructuresDrawing, CubeSidesPerPaperAndShareOfSquarePrisms)
{
    zvSrand(785);
    Generator set;
    struct Row
    {
        int gridSize;
        std::set<int> sides;
    };
    // A cube of side s needs s + (2s - 1) / 2 = 2s - 1 in the fit rule, so 5, 7 and 9 dots allow
    // sides up to 3, 4 and 5. Side 1 must never appear.
    for (const Row& r : { Row { 0, { 2, 3 } }, Row { 1, { 2, 3, 4 } }, Row { 2, { 2, 3, 4, 5 } } }) {
        set.fields = { r.gridSize, 0, SketchCubeFromVolume };
        std::set<int> seen;
        for (int i = 0; i < 40; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            // Entry 1 is the first base side, which for a cube is the side itself.
            seen.insert(q->signature()[1]);
        }
        EXPECT_EQ(seen, r.sides) << r.gridSize;
    }
    // Without them the sweep finds none; with them about one question in five.
    set.fields = { 2, 1, SketchPrismFromSides };
    int squares = 0;
    const int draws = 200;
    for (int i = 0; i < draws; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const auto& s = q->signature();
        // Any equal pair counts, not just the two base sides, since a prism is also square when
        // its height matches one of them.
        squares += (s[1] == s[2] || s[1] == s[3] || s[2] == s[3]) ? 1 : 0;
    }
    // With 200 draws the count must lie from 21 to 59, a wide band around the 40 that one in five
    // would give.
    EXPECT_TRUE(squares > draws / 10 && squares < draws * 3 / 10) << squares;
}

// Those cube sides are all a cube set can hold (3 at the Medium and Hard presets): its short
// set names the prisms, which a larger paper (one more cube at most) would not match.
TEST_F(CubeStructuresDrawing, AShortSetNamesTheSettingThatWidensItMost)
{
    struct Case
    {
        Fields f;
        const char* setting;
    };
    // Both cube forms are pointed to the side-length form, even on papers that could still grow;
    // only the small prism setting is told to enlarge the paper, and the last case already has the
    // largest.
    const Case cases[] = {
        { { 1, 0, SketchCubeFromVolume },
            "choose \"Given side lengths, sketch a rectangular prism\" under \"Complexity\"" },
        { { 0, 0, SketchCubeFromSurfaceArea },
            "choose \"Given side lengths, sketch a rectangular prism\" under \"Complexity\"" },
        { { 0, 0, SketchPrismFromSides }, "choose a larger size under \"Size\"" },
        { { 2, 0, SketchPrismFromSides }, "" },
    };
    for (const Case& c : cases) {
        Generator set;
        set.fields = c.f;
        // The hint is read from the fields alone, before any question has been made. Grid size and
        // complexity are printed on failure to tell the cases apart.
        EXPECT_EQ(set.widerChoiceSetting(), QString::fromUtf8(c.setting)) << c.f.gridSize << " " << c.f.complexity;
    }
}

} // namespace

} // namespace cube_structures_drawing_test
