// The percent grid's squares, shading order, part bits and overlay alignment; the blank
// shape grid; and the question and answer pair for each "Provide" setting.

#include "core/drawing/MIntRect.h"
#include "figures/MRoundedRect.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "kit/diagrams/MPercentGrid.h"
#include "tests/kit/diagrams/KitDiagramTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

using namespace kittest;

namespace {

// The numbers (10 × row + column) of the shaded squares, read from the polygons' places.
std::set<int> shadedSquares(const MShape& grid, int pitch)
{
    std::set<int> numbers;
    // This local hides the helper of the same name, hence the qualified call in the loop.
    const MIntRect all = grid.boundingRect(MIntPoint(0, 0));
    for (const MSimplePolygon* p : kittest::all<MSimplePolygon>(grid)) {
        const MIntRect r = p->boundingRect(MIntPoint(0, 0));
        // Shading lies 10 inside its square, and the division drops that: with outlines drawn,
        // column 3 at pitch 210 gives (630 + 10) / 210 = 3. With shading alone the bounds start at
        // the first shaded square and the 10 is absent.
        const int column = (r.left - all.left) / pitch;
        const int row = (all.top - r.top) / pitch;
        numbers.insert(10 * row + column);
    }
    return numbers;
}

// Shading fills whole rows from the top left, so n shaded squares are the numbers 0 to n - 1; 37
// means three full rows and seven squares of the fourth.
std::set<int> firstSquares(int n)
{
    std::set<int> numbers;
    for (int i = 0; i < n; ++i)
        numbers.insert(i);
    return numbers;
}

} // namespace

TEST(PercentGrid, ShadingOutlinesAndDescriptionByPartsAndPercent)
{
    struct Row
    {
        double percent;
        int parts;
        bool large;
        bool answer;
        int shaded;
        int outlines;
        const char* description;
    };
    // Bit 1 of parts draws the outlines and bit 2 the shading. The percent is cut to a whole
    // number and held between 0 and 100, so 37.9 shades 37, 250 shades 100, and -5 and NaN shade
    // none. A description is written only when the outlines are drawn.
    const Row rows[] = {
        { 37.9, 3, false, false, 37, 100, "A 10 by 10 grid of 100 squares with 37 squares shaded." },
        { 0, 3, false, false, 0, 100, "A 10 by 10 grid of 100 squares with 0 squares shaded." },
        { 1, 3, false, false, 1, 100, "A 10 by 10 grid of 100 squares with 1 square shaded." },
        { 250, 3, true, true, 100, 100, "A 10 by 10 grid of 100 squares with 100 squares shaded." },
        { 37.9, 1, false, false, 0, 100, "A 10 by 10 grid of 100 squares, none shaded." },
        { 37.9, 2, false, true, 37, 0, "" },
        { 37.9, 0, true, false, 0, 0, "" },
        // The sentence counts the squares drawn, not the value asked for.
        { -5, 3, false, false, 0, 100, "A 10 by 10 grid of 100 squares with 0 squares shaded." },
        { std::numeric_limits<double>::quiet_NaN(), 2, false, false, 0, 0, "" },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.percent << " parts " << r.parts);
        const Built grid(MPercentGrid(r.percent).build(r.parts, r.large, false, r.answer));
        EXPECT_EQ(grid->name, CString("Ratio Diagram"));
        EXPECT_STREQ(grid->descriptionText.data(), r.description);
        EXPECT_EQ(all<MSimpleBezierFigure>(*grid).size(), size_t(r.outlines));
        // The squares stay as (possibly empty) figures whatever is drawn.
        EXPECT_EQ(all<MRoundedRect>(*grid).size(), 100u);
        const int pitch = r.large ? 260 : 210;
        EXPECT_EQ(shadedSquares(*grid, pitch), firstSquares(r.shaded));
        for (const MSimplePolygon* p : all<MSimplePolygon>(*grid)) {
            EXPECT_EQ(p->style.packedColor(), r.answer ? 0xCBC0FF : 0xC8C8C8);
            EXPECT_EQ(p->style.width, 0);
        }
        // The top-left corner lies on the origin.
        if (r.outlines > 0) {
            const MIntRect bounds = grid->boundingRect(MIntPoint(0, 0));
            EXPECT_EQ(bounds.left, 0);
            EXPECT_EQ(bounds.top, 0);
            // Squares are 10 narrower than the pitch, so the last one ends at 10 * 210 - 10 =
            // 2090, or 2590 for the large grid.
            EXPECT_EQ(bounds.right, 10 * pitch - 10);
        }
    }
}

TEST(PercentGrid, AnswerShadingLiesOverTheQuestionSquares)
{
    // The question draws outlines only, so its percent shades nothing; the answer needs 100 so
    // that each square has shading to compare.
    const Built question(MPercentGrid(100).build(1, false, false, false));
    const Built answer(MPercentGrid(100).build(2, false, false, true));
    std::set<std::pair<int, int>> squares;
    for (const MSimpleBezierFigure* outline : all<MSimpleBezierFigure>(*question)) {
        const MIntRect r = outline->boundingRect(MIntPoint(0, 0));
        // The outline's corner is moved 10 right and 10 down, where the shading of that square
        // should start; y grows upward, so down is minus.
        squares.insert({ r.left + 10, r.top - 10 });
    }
    std::set<std::pair<int, int>> shading;
    for (const MSimplePolygon* p : all<MSimplePolygon>(*answer)) {
        const MIntRect r = p->boundingRect(MIntPoint(0, 0));
        shading.insert({ r.left, r.top });
    }
    EXPECT_EQ(shading, squares);
}

TEST(PercentGrid, ProvideSettingPicksTheTwoFigures)
{
    struct Row
    {
        int provide;
        int questionOutlines;
        int questionShading;
        int answerOutlines;
        int answerShading;
    };
    // Setting 0 leaves the question blank and puts everything in the answer, 1 gives the outlines
    // and asks for the shading, and 2 gives everything and leaves the answer blank.
    const Row rows[] = { { 0, 0, 0, 100, 25 }, { 1, 100, 0, 0, 25 }, { 2, 100, 25, 0, 0 } };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.provide);
        std::unique_ptr<MShape> question, answer;
        makePercentGridDiagrams(r.provide, 25, false, false, question, answer);
        // A blank figure is still an object: both pointers are set even when one of them has
        // nothing to draw.
        ASSERT_TRUE(question && answer);
        EXPECT_EQ(all<MSimpleBezierFigure>(*question).size(), size_t(r.questionOutlines));
        EXPECT_EQ(all<MSimplePolygon>(*question).size(), size_t(r.questionShading));
        EXPECT_EQ(all<MSimpleBezierFigure>(*answer).size(), size_t(r.answerOutlines));
        EXPECT_EQ(all<MSimplePolygon>(*answer).size(), size_t(r.answerShading));
        // Outlines reach the answer only with setting 0, where they take the answer colour; for
        // the other settings this loop has nothing to visit.
        for (const MSimpleBezierFigure* outline : all<MSimpleBezierFigure>(*answer))
            EXPECT_EQ(outline->style.packedColor(), 0x0000FF);
    }
    // Both start out filled to show that an unknown setting clears them and does not merely leave
    // them alone.
    std::unique_ptr<MShape> question(new MShape), answer(new MShape);
    makePercentGridDiagrams(3, 25, false, false, question, answer);
    EXPECT_FALSE(question);
    EXPECT_FALSE(answer);
}

TEST(ShapeGrid, SegmentsAndDescriptionBySize)
{
    struct Row
    {
        int n;
        size_t segments;
        const char* description;
    };
    // A size of n gives n + 1 lines each way, so 10 gives 22 segments and 0 gives two of zero
    // length. A negative size gives none, yet the description still states it.
    for (const Row& r : std::initializer_list<Row> { { 10, 22, "A blank 10 by 10 grid of squares." },
             { 0, 2, "A blank 0 by 0 grid of squares." }, { -3, 0, "A blank -3 by -3 grid of squares." } }) {
        const Built grid(MDiagramMaker().shapeGrid(r.n));
        EXPECT_EQ(grid->name, CString("Shape Grid"));
        EXPECT_STREQ(grid->descriptionText.data(), r.description);
        const auto segments = all<MSimpleLineSegment>(*grid);
        ASSERT_EQ(segments.size(), r.segments);
        for (size_t i = 0; i < segments.size(); ++i) {
            // Segments come in pairs, vertical then horizontal, at the same distance k from the
            // origin: numbers 6 and 7 both have k = 3, running from (3, 0) to (3, n) and from (0,
            // 3) to (n, 3).
            const double k = double(i / 2);
            const bool vertical = i % 2 == 0;
            EXPECT_EQ(segments[i]->startPoint.x, vertical ? k : 0) << i;
            EXPECT_EQ(segments[i]->startPoint.y, vertical ? 0 : k) << i;
            EXPECT_EQ(segments[i]->endPoint.x, vertical ? k : r.n) << i;
            EXPECT_EQ(segments[i]->endPoint.y, vertical ? r.n : k) << i;
        }
    }
}
