// Place-value and distributive area models: the case each pair of factors falls into, the
// rectangle's proportions, cell and edge labels, dividers, the too-wide flag, descriptions.

#include "figures/MLineSegment.h"
#include "figures/MSimpleLineSegment.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "math/tree/MExpression.h"
#include "tests/kit/diagrams/KitDiagramTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kittest;

namespace {

struct AreaReading
{
    std::map<std::string, std::string> cells;
    // Above s1, above s2, left of s7, left of s8, as far as they exist.
    std::vector<std::string> edges;
    int dashed = 0;
    double right = 0;
    double bottom = 0;
};

// The lines of the figure itself: the leaders of products set outside their cells left out.
std::vector<const MSimpleLineSegment*> rectangleLines(const MShape& shape)
{
    std::vector<const MSimpleLineSegment*> leaders;
    for (const MLineSegment* line : all<MLineSegment>(shape))
        if (line->name.Find("Leader") >= 0)
            for (const MSimpleLineSegment* s : all<MSimpleLineSegment>(*line))
                leaders.push_back(s);
    std::vector<const MSimpleLineSegment*> lines;
    for (const MSimpleLineSegment* s : all<MSimpleLineSegment>(shape))
        if (std::find(leaders.begin(), leaders.end(), s) == leaders.end())
            lines.push_back(s);
    return lines;
}

AreaReading readArea(const MShape& shape)
{
    AreaReading reading;
    for (const MLabel* label : all<MLabel>(shape)) {
        if (label->name.Find("Area Label") == 0)
            reading.cells[label->name.data()] = text(*label);
        else
            reading.edges.push_back(text(*label));
    }
    for (const MSimpleLineSegment* s : rectangleLines(shape)) {
        reading.dashed += (s->style.styleBits & 0xFF) == 1 ? 1 : 0;
        reading.right = std::max({ reading.right, s->startPoint.x, s->endPoint.x });
        reading.bottom = std::min({ reading.bottom, s->startPoint.y, s->endPoint.y });
    }
    return reading;
}

} // namespace

TEST(AreaModel, PlaceValueCasesCellsAndEdges)
{
    struct Row
    {
        const char* first;
        const char* second;
        double width;
        double height;
        std::map<std::string, std::string> cells;
        std::vector<std::string> edges;
        int dashed;
        bool tooWide;
    };
    const std::string tl = "Area Label Top Left", tr = "Area Label Top Right", bl = "Area Label Bottom Left",
                      br = "Area Label Bottom Right";
    const Row rows[] = {
        { "3.4", "2.1", 3400, 2100, { { tl, "6" }, { tr, "0.8" }, { bl, "0.3" }, { br, "0.04" } },
            { "3", "0.4", "2", "0.1" }, 2, true },
        { "3", "2.1", 3000, 2100, { { tl, "6" }, { bl, "0.3" } }, { "3", "2", "0.1" }, 1, false },
        { "3.4", "2", 3400, 2000, { { tl, "6" }, { tr, "0.8" } }, { "3", "0.4", "2" }, 1, false },
        { "0.34", "0.21", 3400, 2100, { { tl, "0.06" }, { tr, "0.008" }, { bl, "0.003" }, { br, "0.0004" } },
            { "0.3", "0.04", "0.2", "0.01" }, 2, true },
        { "0.3", "0.21", 3000, 2100, { { tl, "0.06" }, { bl, "0.003" } }, { "0.3", "0.2", "0.01" }, 1, false },
        { "0.34", "0.2", 3400, 2000, { { tl, "0.06" }, { tr, "0.008" } }, { "0.3", "0.04", "0.2" }, 1, true },
        // A right column half the width has room for its label.
        { "1.5", "1.1", 1500, 1100, { { tl, "1" }, { tr, "0.5" }, { bl, "0.1" }, { br, "0.05" } },
            { "1", "0.5", "1", "0.1" }, 2, false },
        // No case fits: a unit square with 1 in every cell, edges from the actual digits.
        { "0.3", "0.2", 1, 1, { { tl, "1" }, { tr, "1" }, { bl, "1" }, { br, "1" } }, { "0.3", "0", "0.2", "0" }, 2,
            true },
        // Without a point only the first character counts.
        { "12", "2.1", 1000, 2100, { { tl, "2" }, { bl, "0.1" } }, { "1", "2", "0.1" }, 1, false },
        // A right column 100 wide in 9100 leaves no room for its labels.
        { "9.1", "9.9", 9100, 9900, { { tl, "81" }, { tr, "0.9" }, { bl, "8.1" }, { br, "0.09" } },
            { "9", "0.1", "9", "0.9" }, 2, true },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.first) + " x " + r.second);
        bool tooWide = !r.tooWide;
        // The flag says whether a right-column label is wider than 0.85 of its column.
        const Built shape(MDiagramMaker().placeValueAreaModel(CString(r.first), CString(r.second), &tooWide));
        const AreaReading reading = readArea(*shape);
        EXPECT_EQ(reading.cells, r.cells);
        EXPECT_EQ(reading.edges, r.edges);
        EXPECT_EQ(reading.dashed, r.dashed);
        EXPECT_EQ(tooWide, r.tooWide);
        // Scaled so that the integer size (right - left + 1) becomes 2800.
        EXPECT_NEAR(reading.right, 2800 * r.width / (r.width + 1), 0.01);
        EXPECT_NEAR(-reading.bottom / reading.right, r.height / r.width, 0.01);
        EXPECT_EQ(shape->descriptionText,
            CString("An area model for ") + r.first + " times " + r.second
                + ", split by place value into partial products.");
    }
    // The flag may be left out.
    const Built unflagged(MDiagramMaker().placeValueAreaModel(CString("9.1"), CString("9.9"), nullptr));
    EXPECT_NE(unflagged, nullptr);
}

TEST(AreaModel, DistributiveCellsLabelsAndDescription)
{
    struct Row
    {
        const char* a;
        const char* b;
        const char* c;
        const char* d;
        int fallback;
        std::vector<double> dividers;
        std::vector<std::string> edges;
        const char* description;
    };
    const Row rows[] = {
        { "3", "4", "5", "0", 0, { 4.0 / 9, 1.0 }, { "4", "5", "3" },
            "An area model for the distributive property: 3 times the quantity 4 plus 5." },
        { "2", "1", "2", "1", 0, { 0.25, 0.75 }, { "1", "2", "1", "2" },
            "An area model for the distributive property: 2 times the quantity 1 plus 2 plus 1." },
        // A variable is drawn as wide as the number it stands for.
        { "3", "x", "2", "0", 4, { 4.0 / 6, 1.0 }, { "x", "2", "3" },
            "An area model for the distributive property: 3 times the quantity x plus 2." },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.description);
        const Built shape(MDiagramMaker().distributiveAreaModel(
            MExpression(r.a), MExpression(r.b), MExpression(r.c), MExpression(r.d), r.fallback));
        const AreaReading reading = readArea(*shape);
        EXPECT_EQ(reading.edges, r.edges);
        EXPECT_EQ(reading.dashed, 2);
        EXPECT_NEAR(reading.right, 2800, 2);
        std::vector<double> dividers;
        for (const MSimpleLineSegment* s : all<MSimpleLineSegment>(*shape))
            if ((s->style.styleBits & 0xFF) == 1)
                dividers.push_back(s->startPoint.x / reading.right);
        ASSERT_EQ(dividers.size(), r.dividers.size());
        for (size_t i = 0; i < dividers.size(); ++i)
            EXPECT_NEAR(dividers[i], r.dividers[i], 0.001);
        EXPECT_STREQ(shape->descriptionText.data(), r.description);
    }
}

// The flag follows the right column's room: every right-column label is measured here
// against the dashed divider and the right edge.
TEST(AreaModel, TooWideFlagFollowsTheRightColumnsRoom)
{
    for (const char* second : { "1.1", "2.5", "9.9" })
        for (const char* first : { "2.2", "5.5", "9.1", "0.91" }) {
            SCOPED_TRACE(std::string(first) + " x " + second);
            bool tooWide = false;
            const Built shape(MDiagramMaker().placeValueAreaModel(CString(first), CString(second), &tooWide));
            double divider = 0;
            double right = 0;
            for (const MSimpleLineSegment* s : rectangleLines(*shape)) {
                if ((s->style.styleBits & 0xFF) == 1 && s->startPoint.x == s->endPoint.x)
                    divider = s->startPoint.x;
                right = std::max({ right, s->startPoint.x, s->endPoint.x });
            }
            bool expected = false;
            for (const MLabel* label : all<MLabel>(*shape))
                if (label->name == "Area Label Top Right" || label->name == "Area Label Bottom Right")
                    expected = expected || label->size().cx > 0.85 * (right - divider);
            EXPECT_EQ(tooWide, expected);
        }
}

// A partial product never touches a line of its figure: where its cell is too narrow (a thin
// right column) or too short (a thin bottom row) for its ink and a clear margin, it stands
// outside the rectangle with a leader from its cell. The pairs are the topic's own factors.
TEST(AreaModel, EveryPartialProductKeepsClearOfTheLines)
{
    const std::pair<const char*, const char*> pairs[] = { { "5.7", "4" }, { "5.6", "4" }, { "4", "2.3" },
        { "5.8", "3.6" }, { "3.5", "2.3" }, { "1.6", "1.1" }, { "2.4", "1.4" }, { "0.16", "0.11" }, { "0.38", "0.23" },
        { "0.35", "0.2" }, { "1.5", "1.1" } };
    constexpr int kMargin = 3 * MShape::kLeastLabelClearance;
    int outside = 0;
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(std::string(first) + " x " + second);
        const Built shape(MDiagramMaker().placeValueAreaModel(CString(first), CString(second), nullptr));
        const std::vector<const MSimpleLineSegment*> lines = rectangleLines(*shape);
        double right = 0, bottom = 0;
        for (const MSimpleLineSegment* s : lines) {
            right = std::max({ right, s->startPoint.x, s->endPoint.x });
            bottom = std::min({ bottom, s->startPoint.y, s->endPoint.y });
        }
        for (const MLabel* label : all<MLabel>(*shape)) {
            if (label->name.Find("Area Label") != 0)
                continue;
            SCOPED_TRACE(label->name.data());
            for (const MSimpleLineSegment* s : lines)
                EXPECT_FALSE(label->crossesSegment(*s, 1, kMargin - 1))
                    << "touches (" << s->startPoint.x << ", " << s->startPoint.y << ")-(" << s->endPoint.x << ", "
                    << s->endPoint.y << ")";
            int l = 0, r = 0, b = 0, t = 0;
            ASSERT_TRUE(label->getBounds(MIntPoint(0, 0), l, r, b, t, 1));
            std::vector<const MLineSegment*> leaders;
            for (const MLineSegment* line : all<MLineSegment>(*shape))
                if (line->name.Find((label->name + " Leader").data()) == 0)
                    leaders.push_back(line);
            const bool inside = l > 0 && r < right && t < 0 && b > bottom;
            ASSERT_EQ(leaders.size(), inside ? 0u : 1u);
            if (inside)
                continue;
            ++outside;
            // The leader runs from inside the rectangle to just short of the label.
            const MPoint from = leaders[0]->startPoint(), to = leaders[0]->endPoint();
            EXPECT_TRUE(from.x > 0 && from.x < right && from.y < 0 && from.y > bottom);
            EXPECT_FALSE(to.x > 0 && to.x < right && to.y < 0 && to.y > bottom);
            const double gap = std::max({ l - to.x, to.x - r, b - to.y, to.y - t, 0.0 });
            EXPECT_GT(gap, 0);
            EXPECT_LE(gap, kMargin + 1);
        }
        EXPECT_FALSE(shape->labelsOverlap(MShape::kLeastLabelClearance, 1));
    }
    EXPECT_GE(outside, 6);
}
