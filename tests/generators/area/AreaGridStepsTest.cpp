/*
 * Checks the pieces that grid area questions are built from, then whole questions made with them.
 * Figures start in grid squares, placeGridFigure turns squares into twips, and only then are the
 * answer's drawings and caption put together and handed to a question. Shapes and elements are
 * passed as raw pointers, so the tests also watch who holds what after each step. The tests that
 * draw random numbers seed the generator first, so a failure repeats on the next run.
 */
#include "generators/area/AreaGridSteps.h"

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "generators/area/MParallelogramsGenerator.h"
#include "generators/area/MParallelogramsGridGenerator.h"
#include "generators/area/MTrianglesGridGenerator.h"
#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"
#include "tests/generators/PresetSweep.h"
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace area_grid_steps_test {

// Uses EXPECT rather than ASSERT because ASSERT can only be used in a function returning void. A
// bad index is therefore reported, and the test goes on with whatever p holds.
MPoint gridStepsPoint(const MSimplePolygon& polygon, int i)
{
    MPoint p;
    EXPECT_TRUE(polygon.getPoint(i, p)) << i;
    return p;
}

TEST(AreaGridSteps, OutlineShadingAndLinesCarryTheirStyles)
{
    // The arguments are x and y of one corner, then x and y of the opposite one. The corners come
    // back going along y first: (2, 3), (2, 8), (6, 8), (6, 3).
    const QList<MPoint> rectangle = gridRectangle(2, 3, 6, 8);
    // Must stop the test on failure, since the loop below indexes four corners.
    ASSERT_EQ(rectangle.size(), 4);
    const MPoint expected[] = { { 2, 3 }, { 2, 8 }, { 6, 8 }, { 6, 3 } };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rectangle[i].x, expected[i].x) << i;
        EXPECT_EQ(rectangle[i].y, expected[i].y) << i;
    }

    struct Row
    {
        const char* what;
        std::unique_ptr<MGeometryElement> element;
        // A filled value of -1 marks the row whose element is an open line; that branch never
        // reads it.
        int filled, width, alpha, packed;
        bool dashed;
    };
    Row rows[] = {
        { "blue outline", std::unique_ptr<MGeometryElement>(gridOutline(rectangle, kAreaGridBlue)), 0, 20, 255,
            kAreaGridBlue, false },
        { "red dashed outline",
            std::unique_ptr<MGeometryElement>(gridOutline(rectangle, kAreaGridRed, kAreaGridDashed)), 0, 20, 255,
            kAreaGridRed, true },
        { "blue shading", std::unique_ptr<MGeometryElement>(gridShading(rectangle, kAreaGridBlue)), 1, 0, 64,
            kAreaGridBlue, false },
        { "red dashed line",
            std::unique_ptr<MGeometryElement>(gridLine({ MPoint(1, 1), MPoint(3, 5) }, kAreaGridRed, kAreaGridDashed)),
            -1, 20, 255, kAreaGridRed, true },
    };
    // Rows own their element through unique_ptr and cannot be copied, so the loop has to take them
    // by reference.
    for (const Row& r : rows) {
        const MElementStyle& style = r.element->style;
        EXPECT_EQ(style.width, r.width) << r.what;
        EXPECT_EQ(style.color.alpha(), r.alpha) << r.what;
        // The packed colour leaves alpha out: shading at alpha 64 and an outline at 255 both
        // compare equal to the same blue.
        EXPECT_EQ(style.packedColor(), r.packed) << r.what;
        // The dash style sits in the low four bits of styleBits, so the other bits are masked off
        // before comparing.
        EXPECT_EQ((style.styleBits & 0xF) == kAreaGridDashed, r.dashed) << r.what;
        if (auto* polygon = dynamic_cast<MSimplePolygon*>(r.element.get())) {
            EXPECT_EQ(polygon->filled, r.filled) << r.what;
            ASSERT_EQ(polygon->points.count(), 4) << r.what;
            // Point indices start at 0: index 2 is the corner (6, 8), while counting from 1 would
            // give (2, 8) and an x of 2.
            EXPECT_EQ(gridStepsPoint(*polygon, 2).x, 6) << r.what;
        } else {
            auto* line = dynamic_cast<MSimplePolyLine*>(r.element.get());
            ASSERT_NE(line, nullptr) << r.what;
            EXPECT_EQ(line->points.count(), 2);
        }
    }

    // The shading lies under the outline.
    MShape target;
    addShadedOutline(target, rectangle, kAreaGridBlue);
    ASSERT_EQ(target.elements.GetCount(), 2);
    EXPECT_EQ(static_cast<MSimplePolygon*>(target.elementAt(0))->filled, 1);
    EXPECT_EQ(static_cast<MSimplePolygon*>(target.elementAt(1))->filled, 0);
}

// A grid point (x, y) lands at 280 twips a square and then where the turn takes it; the
// drawing over the grid goes with it, and both come back to their owner.
TEST(AreaGridSteps, PlacingScalesToThePrintedWidthAndTurnsTheDrawingAlong)
{
    struct Row
    {
        // In order, the fields negate y, negate x, swap x with y, and count quarter turns.
        GridTurn turn;
        double x, y; // where the grid point (3, 1) ends
    };
    // Without a turn, (3, 1) becomes (3 × 280, 1 × 280) = (840, 280). Flips come before the swap:
    // negating y gives (840, -280), and swapping that gives (-280, 840). Quarter turns go about
    // the centre of the grid as flipped: in the last row the point is (-840, 280) and the centre
    // (-1400, 1400), so three turns take the offset (560, -1120) to (-1120, -560), which lands on
    // (-2520, 840).
    const Row rows[] = {
        { {}, 840, 280 },
        { { true, false, false, 0 }, 840, -280 },
        { { false, true, false, 0 }, -840, 280 },
        { { false, false, true, 0 }, 280, 840 },
        { { true, false, true, 0 }, -280, 840 },
        // A quarter turn counter-clockwise about the centre (1400, 1400).
        { { false, false, false, 1 }, 2520, 840 },
        { { false, false, false, 2 }, 1960, 2520 },
        { { false, true, false, 3 }, -2520, 840 },
    };
    for (const Row& r : rows) {
        std::unique_ptr<MShape> grid(makeAreaGrid());
        // A segment of no length serves as a probe: its start point shows where one grid point
        // ends up, and lying inside the grid it does not widen the size checked below.
        auto* corner = new MSimpleLineSegment(3, 1, 3, 1, CString());
        grid->addElement(corner);
        MShape drawing;
        auto* mark = new MSimpleLineSegment(3, 1, 3, 1, CString());
        drawing.addElement(mark);
        placeGridFigure(*grid, &drawing, r.turn);
        // The grid spans 2800 twips, ten squares of 280, and the size reads one more; it stays the
        // same for every turn because the grid is square.
        EXPECT_EQ(grid->size().cx, 2801);
        EXPECT_EQ(grid->size().cy, 2801);
        EXPECT_NEAR(corner->startPoint.x, r.x, 1e-6) << r.turn.quarterTurns;
        EXPECT_NEAR(corner->startPoint.y, r.y, 1e-6) << r.turn.quarterTurns;
        EXPECT_NEAR(mark->startPoint.x, corner->startPoint.x, 1e-6);
        EXPECT_NEAR(mark->startPoint.y, corner->startPoint.y, 1e-6);
        // The drawing must still hold its own mark after being moved along with the grid.
        EXPECT_EQ(drawing.elements.GetCount(), 1);
    }
}

TEST(AreaGridSteps, WorkTextPutsEachComputationOnALineOfItsOwn)
{
    const MMathList one = gridWorkText({ CString("rectangle area = [4] × [3] = [12]") });
    // A single computation gives exactly one line, with no empty line after it.
    EXPECT_EQ(one.lineCount(), 1);
    MMathList three = gridWorkText({ CString("big rectangle area = [7] × [3] = [21]"),
        CString("small rectangle area = [2] × [3] = [6]"), CString("parallelogram area = [21] - [6] = [15]") });
    // Guards line(2) below, which is the third line because lines count from 0.
    ASSERT_EQ(three.lineCount(), 3);
    const QString last = three.line(2)->toInputText().ToQString();
    EXPECT_TRUE(last.startsWith(QStringLiteral("parallelogram area ="))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("15"))) << last.toStdString();
}

TEST(AreaGridSteps, AnswerShapeIsRedWithItsCaptionUnderTheGrids)
{
    std::unique_ptr<MShape> work(new MShape(CString()));
    MShape* grid = makeAreaGrid();
    // The drawing may be null, and a default turn only scales.
    placeGridFigure(*grid, nullptr, {});
    work->addElement(grid);
    auto* drawing = new MShape(CString());
    // Coordinates here are already twips, as the grid has been placed: 280 to 840 is two squares
    // each way, matching the 2 × 2 = 4 in the caption.
    drawing->addElement(gridShading(gridRectangle(280, 280, 840, 840), kAreaGridBlue));
    drawing->addElement(gridOutline(gridRectangle(280, 280, 840, 840), kAreaGridBlue, kAreaGridDashed));
    const MMathList text = gridWorkText({ CString("rectangle area = [2] × [2] = [4]") });

    // The answer takes in the very drawing passed, not a copy, so the raw pointer stays usable
    // only while the answer lives. The work shape is just referred to and must still exist at this
    // point.
    std::unique_ptr<MShape> answer(makeGridAnswerShape({ drawing }, *work, text));
    ASSERT_EQ(answer->elements.GetCount(), 2);
    EXPECT_EQ(answer->elementAt(0), drawing);
    EXPECT_EQ(work->elements.GetCount(), 1) << "the work shape keeps its grid";
    auto* caption = dynamic_cast<MLabel*>(answer->elementAt(1));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->position.x, 144);
    EXPECT_EQ(caption->position.y, -144);
    EXPECT_TRUE(caption->content().toInputText().ToQString().startsWith(QStringLiteral("rectangle area")));

    // Red throughout, each keeping its alpha: the shading stays see-through.
    EXPECT_EQ(drawing->elementAt(0)->style.packedColor(), kAreaGridRed);
    EXPECT_EQ(drawing->elementAt(0)->style.color.alpha(), 64);
    EXPECT_EQ(drawing->elementAt(1)->style.packedColor(), kAreaGridRed);
    EXPECT_EQ(drawing->elementAt(1)->style.color.alpha(), 255);

    // The question shows both figures and keeps the answer text beside them.
    MExpQuestion question;
    // Both shapes are released to the question, so the work and answer pointers are null from here
    // on.
    setGridQuestionFigures(question, work.release(), answer.release());
    EXPECT_NE(question.workShape(), nullptr);
    EXPECT_NE(question.answerShape(), nullptr);
    EXPECT_EQ(question.alwaysShowWorkShape(), 1);
    EXPECT_EQ(question.stillShowAnswerWithWorkShape(), 1);
}

// Every wrong area is the area moved by an allowed offset, above 6, and each offset turns up.
// The work an answer draws over the question's grids is heard as a seeing student counts it: in
// each grid's squares, the grid named when there are two, the caption's lines apart.
TEST(AreaGridSteps, AnswerWorkIsSaidInTheGridsSquares)
{
    struct Case
    {
        int work;
        bool parallelogram;
        QStringList said;
    };
    const Case cases[] = {
        { 1, true, { QStringLiteral("units²  On the right grid, counting squares"), QStringLiteral(" wide and ") } },
        { 2, true, { QStringLiteral("On the left grid, counting squares"), QStringLiteral("On the right grid, counting squares"),
                       QStringLiteral("a dashed line from") } },
        { 1, false, { QStringLiteral("On the grid, counting squares") } },
        { 2, false, { QStringLiteral("On the grid, counting squares"), QStringLiteral("squares tall with its lower left") } },
    };
    zvSrand(41);
    for (const Case& c : cases) {
        MParallelogramsGridGenerator parallelograms;
        MTrianglesGridGenerator triangles;
        // The same setting has a different name in each generator: showWork for parallelograms,
        // work for triangles.
        parallelograms.fields.showWork = c.work;
        triangles.fields.work = c.work;
        // The cast gives both branches the common base type, so the reference binds to the chosen
        // generator itself.
        MGenerator& set = c.parallelogram ? static_cast<MGenerator&>(parallelograms) : triangles;
        zvtest::fillTopicSet(set, 3);
        // Without questions the loop below would check nothing and still pass.
        ASSERT_GT(set.questionCount(), 0);
        for (int i = 0; i < set.questionCount(); ++i) {
            MExpQuestion& q = *set.questionAt(i);
            // The answer has to be revealed before the text is read, as the phrases are looked for
            // from "Answer:" onwards.
            q.setAnswersRevealed(1);
            const QString shown = q.accessibleText().ToQString();
            // Cutting off the question part keeps its own grid descriptions from satisfying the
            // phrases expected of the answer.
            const QString answer = shown.mid(shown.indexOf(QLatin1String("Answer:")));
            for (const QString& part : c.said)
                EXPECT_TRUE(answer.contains(part)) << part.toStdString() << " not in: " << answer.toStdString();
            // The question's own grids are told apart as its answer tells them: the shape
            // stands on the left grid, and the right one is still empty.
            if (c.parallelogram) {
                const QString work = q.workShape()->description(0).ToQString();
                // A plain "the grid" would not tell which of the two is meant. The search does not
                // trip over "the left grid" or "the right grid", as neither contains those words
                // side by side.
                EXPECT_TRUE(work.contains(QLatin1String("On the left grid, counting squares")) && work.contains(QLatin1String("the right grid"))
                    && !work.contains(QLatin1String("the grid")))
                    << work.toStdString();
            }
            // The caption's lines do not run into one word.
            EXPECT_FALSE(answer.contains(QRegularExpression(QStringLiteral("`[a-z]")))) << answer.toStdString();
        }
    }
}

TEST(AreaGridSteps, WrongAreasComeFromTheOffsetsAndStayAboveSix)
{
    MParallelogramsGenerator set;
    static const QRegularExpression form(QStringLiteral("^(\\d+) units²$"));
    struct Row
    {
        int area, optionCount, lowest, highest;
    };
    // The option count equals the width of the offset range: -6 to 4 is 11 values, -7 to 5 is 13.
    for (const Row& r : { Row { 20, 11, -6, 4 }, Row { 20, 13, -7, 5 }, Row { 8, 11, -6, 4 }, Row { 7, 13, -7, 5 } }) {
        // Each row gets a seed of its own, such as 2011 for area 20 with 11 options.
        zvSrand(unsigned(r.area * 100 + r.optionCount));
        QSet<int> expected;
        for (int offset = r.lowest; offset <= r.highest; ++offset) {
            // Offset -1 is never used, and the moved area must exceed 6. For area 8 this also
            // drops -6 to -2, since 8 - 2 is 6 and not above it.
            if (offset != -1 && r.area + offset > 6)
                expected.insert(offset);
        }
        QSet<int> seen;
        // The sets are compared for equality, so there must be enough draws for every allowed
        // offset, up to 12 of them, to turn up at least once.
        for (int i = 0; i < 400; ++i) {
            const MMathList wrong = gridAreaWrongAnswer(set, MExpression(r.area), CString("units"), r.optionCount);
            const QRegularExpressionMatch m = form.match(wrong.toInputText().ToQString().simplified());
            ASSERT_TRUE(m.hasMatch()) << wrong.toInputText().data();
            // Taking the area away again turns the printed number back into its offset.
            seen.insert(m.captured(1).toInt() - r.area);
        }
        EXPECT_EQ(seen, expected) << r.area << " with " << r.optionCount;
        // The generator is shared by all rows, so this also shows that no request is pending
        // before the hopeless area is tried below.
        EXPECT_FALSE(set.restartRequested());
    }

    // An area no offset lifts above 6 gives the question up.
    gridAreaWrongAnswer(set, MExpression(2), CString("units"), 11);
    // With 11 options the highest offset is 4, and 2 + 4 = 6 is still not above 6, so no candidate
    // remains.
    EXPECT_TRUE(set.restartRequested());
}

} // namespace area_grid_steps_test
