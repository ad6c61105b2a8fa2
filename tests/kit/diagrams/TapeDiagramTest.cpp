// Tape diagrams: box widths from the sizes, labels, the bracket and description by part
// bits; the grouped tape with shading, units, group brackets and partial groups; sizes and
// group sizes that would divide by zero; and the question and answer pair by "Provide".

#include "core/drawing/MIntRect.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "kit/diagrams/MGroupedTapeDiagram.h"
#include "kit/diagrams/MTapeDiagram.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/figures/FigureLegibility.h"
#include "tests/kit/diagrams/KitDiagramTestSupport.h"

#include <QtCore/QStringList>
#include <gtest/gtest.h>

using namespace kittest;

namespace {

// Measures every rectangle by its bounding rectangle at offset (0, 0), so the widths come out in
// drawing units and in the order the boxes are found. A shape without boxes gives an empty list,
// which the labels-only and zero-box rows rely on.
std::vector<int> boxWidths(const MShape& shape)
{
    std::vector<int> widths;
    for (const MRectangle* box : all<MRectangle>(shape)) {
        const MIntRect r = box->boundingRect(MIntPoint(0, 0));
        widths.push_back(r.right - r.left);
    }
    return widths;
}

// The segments of the figure itself, not the sides of its boxes.
std::vector<const MSimpleLineSegment*> ownLines(const MShape& shape)
{
    // Only the direct elements of the shape are looked at, without descending into children. The
    // bracket's line and ticks sit at this level, so tests can index them by drawing order.
    std::vector<const MSimpleLineSegment*> lines;
    for (int i = 0; i < shape.elements.GetCount(); ++i)
        if (auto* line = dynamic_cast<const MSimpleLineSegment*>(shape.elementAt(i)))
            lines.push_back(line);
    return lines;
}

// Keeps the labels in the order they are found, so an expected list checks the drawing order as
// well as the wording.
std::vector<std::string> labelTexts(const MShape& shape)
{
    std::vector<std::string> texts;
    for (const MLabel* label : all<MLabel>(shape))
        texts.push_back(text(*label));
    return texts;
}

// Builds a plain tape whose boxes all carry the same label and whose whole is labelled 12. The
// count goes to the diagram as given, even when it is negative or above kMaxBoxes, because holding
// it in range is the diagram's job and is what some rows test.
Built tape(int count, std::vector<int> sizes, const char* label, int parts, bool answer = false)
{
    int sizeArray[MTapeDiagram::kMaxBoxes] = {};
    MExpression labels[MTapeDiagram::kMaxBoxes];
    // Fills every slot, not just the first count: a size the caller left out becomes 1 and sizes
    // past kMaxBoxes are dropped. With no sizes and a count of 12, ten boxes of size 1 result.
    for (int i = 0; i < MTapeDiagram::kMaxBoxes; ++i) {
        sizeArray[i] = i < int(sizes.size()) ? sizes[size_t(i)] : 1;
        labels[i] = MExpression(label);
    }
    const MTapeDiagram diagram(count, sizeArray, labels, MExpression("12"));
    return Built(diagram.build(parts, answer));
}

// A list of one expression is enough for a grouped tape, since that one label is repeated in each
// box.
MMathList expressionList(const char* text)
{
    return MMathList(MMathObject(MExpression(text)));
}

// Fixes the nouns so that rows vary only in label, counts and mode. The fourth string is not
// empty, which makes the whole read "2 cups" and not a bare number; the false before mixed turns
// off fitting to the width.
MGroupedTapeDiagram grouped(const char* label, int groupSize, int boxCount, bool shadedMode, bool mixed = false)
{
    return MGroupedTapeDiagram(CString("cup"), CString("cups"), CString("serving"), CString("on"), groupSize, boxCount,
        shadedMode, expressionList(label), false, mixed);
}

} // namespace

// A box is its size times the whole-number quotient of 4000 by the sum of the sizes. Sizes 3 and 1
// give 1000 per unit and so 3000 and 1000; three sizes of 1 give 1333 each, which leaves the tape
// at 3999.
TEST(TapeDiagram, WidthsLabelsAndDescriptionBySizes)
{
    struct Row
    {
        int count;
        std::vector<int> sizes;
        int parts;
        std::vector<int> widths;
        size_t labels;
        const char* description;
    };
    // In parts, bit 1 draws the boxes, the bracket and its text, and bit 2 the text in each box.
    // The label count follows: 3 boxes with both bits have 3 + 1 = 4 labels, 2 boxes with bit 1
    // alone have 1, and with bit 2 alone have 2.
    const Row rows[] = {
        { 3, { 1, 1, 1 }, 7, { 1333, 1333, 1333 }, 4,
            "A tape diagram of 3 connected boxes labeled x, x, x, with a bracket labeling the whole tape as 12." },
        { 2, { 3, 1 }, 7, { 3000, 1000 }, 3,
            "A tape diagram of 2 connected boxes labeled x, x, with a bracket labeling the whole tape as 12." },
        { 2, { 3, 1 }, 1, { 3000, 1000 }, 1,
            "A tape diagram of 2 connected boxes, with a bracket labeling the whole tape as 12." },
        { 1, { 1 }, 1, { 4000 }, 1, "A tape diagram of 1 connected box, with a bracket labeling the whole tape as 12." },
        // Labels only: no boxes, bracket or description.
        { 2, { 3, 1 }, 2, {}, 2, "" },
        // A sum above 4000 leaves 0 twips per unit.
        { 2, { 4000, 1 }, 1, { 0, 0 }, 1,
            "A tape diagram of 2 connected boxes, with a bracket labeling the whole tape as 12." },
        // Sizes that add up to nothing share no width and divide by nothing.
        { 2, { 0, 0 }, 3, { 0, 0 }, 3,
            "A tape diagram of 2 connected boxes labeled x, x, with a bracket labeling the whole tape as 12." },
        { 2, { 3, -5 }, 1, { 0, 0 }, 1,
            "A tape diagram of 2 connected boxes, with a bracket labeling the whole tape as 12." },
        // Counts outside 1 to 10 are held to the ten boxes the record has.
        { 12, {}, 1, std::vector<int>(10, 400), 1,
            "A tape diagram of 10 connected boxes, with a bracket labeling the whole tape as 12." },
        { -1, {}, 1, {}, 1, "A tape diagram of 0 connected boxes, with a bracket labeling the whole tape as 12." },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.description);
        const Built shape = tape(r.count, r.sizes, "x", r.parts);
        EXPECT_EQ(shape->name, CString("Tape Diagram"));
        EXPECT_EQ(boxWidths(*shape), r.widths);
        EXPECT_EQ(all<MLabel>(*shape).size(), r.labels);
        EXPECT_STREQ(shape->descriptionText.data(), r.description);
    }
}

// Pins the geometry of the bracket: a horizontal line at y = -700, then a tick at each end
// reaching 100 above and below it. The order of the three lines is part of the check.
TEST(TapeDiagram, BracketUnderTheWholeTapeInTheAnswerColour)
{
    const Built shape = tape(3, { 1, 1, 1 }, "x", 7, true);
    const auto lines = ownLines(*shape);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->startPoint, MPoint(0, -700));
    // The bracket ends where the boxes do, at 3 * 1333 = 3999, and not at the nominal 4000.
    EXPECT_EQ(lines[0]->endPoint, MPoint(3999, -700));
    EXPECT_EQ(lines[1]->startPoint, MPoint(0, -600));
    EXPECT_EQ(lines[1]->endPoint, MPoint(0, -800));
    EXPECT_EQ(lines[2]->endPoint, MPoint(3999, -800));
    for (const MSimpleLineSegment* line : lines)
        EXPECT_EQ(line->style.packedColor(), 0x0000FF);
    // The whole's text is drawn after the box texts, so it is the last label. Its x is half of
    // 3999 in whole numbers, 1999.
    const MLabel* whole = all<MLabel>(*shape).back();
    EXPECT_EQ(text(*whole), "12");
    EXPECT_EQ(whole->position.x, 1999);
    EXPECT_LT(whole->position.y, -700);
    EXPECT_EQ(whole->anchor, MLabel::AnchorCentreX | MLabel::AnchorBelow);
    // Box texts are recognised by their height of -400 and must be anchored above it. For a label
    // at another height both sides become 0, so the whole's text passes through this loop
    // unchecked.
    for (const MLabel* label : all<MLabel>(*shape))
        EXPECT_EQ(label->position.y == -400 ? label->anchor : 0,
            label->position.y == -400 ? MLabel::AnchorCentreX | MLabel::AnchorAbove : 0);
}

// The texts naming a bracket's span stand off its line: a letter or a unit word hung from the
// line or set on it touches it by a descender or an ascender ("z", "6 cups", "1 loaf").
TEST(TapeDiagram, BracketTextsStandClearOfTheirLines)
{
    // The slots after the first two stay at 0 or empty; the count of 2 keeps them out of the tape.
    int sizes[MTapeDiagram::kMaxBoxes] = { 3, 2 };
    MExpression labels[MTapeDiagram::kMaxBoxes] = { MExpression("3"), MExpression("2") };
    const Built equation(MTapeDiagram(2, sizes, labels, MExpression("z")).build(3, false));
    // Joining the faults into one string and comparing it with an empty one makes a failure print
    // what was found, not just how many.
    EXPECT_EQ(zvtest::figurelegibility::faults(*equation).join(QStringLiteral("; ")).toStdString(), "");

    // Both modes are needed because the lower bracket differs: shaded mode draws one under the
    // first 2 of 6 boxes, the other mode one under each of the three groups of 2.
    for (const bool shadedMode : { false, true }) {
        MGroupedTapeDiagram diagram(CString("cup"), CString("cups"), CString("loaf"), CString("cups"), 2, 6, shadedMode,
            expressionList("1"), false, false);
        const Built shape(diagram.build(7, true));
        EXPECT_EQ(zvtest::figurelegibility::faults(*shape).join(QStringLiteral("; ")).toStdString(), "")
            << (shadedMode ? "shaded" : "groups");
    }
}

// In parts, bit 1 draws the boxes and the bracket above with the whole, bit 2 the box texts and
// the shading, and bit 4 what lies below: a bracket for each group, or in shaded mode a single one
// for the shaded part.
TEST(GroupedTapeDiagram, GroupsPartialGroupsUnitsAndShading)
{
    struct Row
    {
        const char* label;
        int groupSize;
        int boxCount;
        bool shadedMode;
        int parts;
        // Height expected of each box: 1100 with a fraction label, 500 with an integer one. Rows
        // that draw no boxes hold 0 here, which is never compared.
        int depth;
        int shaded;
        std::vector<std::string> texts;
        const char* description;
    };
    const std::vector<std::string> quarters(8, "1 / 4");
    // Joins the texts in drawing order: the whole, the box texts, then the texts below. The first
    // list is taken by value, so it can be extended and returned.
    auto with = [](std::vector<std::string> front, const std::vector<std::string>& middle,
                    const std::vector<std::string>& back) {
        front.insert(front.end(), middle.begin(), middle.end());
        front.insert(front.end(), back.begin(), back.end());
        return front;
    };
    // For eight boxes of 1/4 in groups of 3, the whole is 8 * 1/4 = 2 cups; 8 boxes make two full
    // groups and leave 2, hence 2 / 3 serving. Shaded mode compares the 3 shaded boxes with all 8
    // and writes 3 / 8 serving.
    const Row rows[] = {
        { "1/4", 3, 8, false, 7, 1100, 3, with({ "2 cups" }, quarters, { "1 serving", "1 serving", "2 / 3 serving" }),
            "A tape diagram of 8 boxes, each labeled `1/4`, with the first 3 boxes shaded, with a bracket above "
            "labeling the whole as 2 cups; brackets below mark groups of 3 boxes, each labeled 1 serving, plus a "
            "partial group labeled 2 / 3 serving." },
        { "1/4", 3, 8, true, 7, 1100, 3, with({ "2 cups" }, quarters, { "3 / 8 serving" }),
            "A tape diagram of 8 boxes, each labeled `1/4`, with the first 3 boxes shaded, with a bracket above "
            "labeling the whole as 2 cups; a bracket below marks the shaded part as 3 / 8 serving." },
        // A whole of exactly 1 or below 1 takes the singular.
        { "1/4", 2, 4, false, 5, 1100, 0, { "1 cup", "1 serving", "1 serving" },
            "A tape diagram of 4 boxes, with a bracket above labeling the whole as 1 cup; brackets below mark "
            "groups of 2 boxes, each labeled 1 serving." },
        { "1/4", 1, 3, true, 1, 1100, 0, { "3 / 4 cup" },
            "A tape diagram of 3 boxes, with a bracket above "
            "labeling the whole as 3 / 4 cup." },
        // Integer labels keep the shallow boxes.
        { "2", 2, 3, false, 3, 500, 2, { "6 cups", "2", "2", "2" },
            "A tape diagram of 3 boxes, each labeled `2`, with the first 2 boxes shaded, with a bracket above "
            "labeling the whole as 6 cups." },
        // Without bit 1 (an answer drawn over the question's tape) the parts it adds are said as
        // parts of the tape, never as a bare run of their labels.
        { "2", 2, 3, false, 6, 0, 2, { "2", "2", "2", "1 serving", "1 / 2 serving" },
            "The tape's 3 boxes, each labeled `2`, with the first 2 boxes shaded.  Brackets below mark groups of 2 "
            "boxes, each labeled 1 serving, plus a partial group labeled 1 / 2 serving." },
        { "2", 1, 3, false, 4, 0, 0, { "1 serving", "1 serving", "1 serving" },
            "Brackets below mark groups of 1 box, each labeled 1 serving." },
        { "2", 2, 3, false, 0, 0, 0, {}, "" },
        // A group size of 0 makes no groups; nothing below divides by it.
        { "1/4", 0, 4, false, 7, 1100, 0, { "1 cup", "1 / 4", "1 / 4", "1 / 4", "1 / 4" },
            "A tape diagram of 4 boxes, each labeled `1/4`, with a bracket above labeling the whole as 1 cup." },
        { "1/4", 0, 4, true, 7, 1100, 0, { "1 cup", "1 / 4", "1 / 4", "1 / 4", "1 / 4" },
            "A tape diagram of 4 boxes, each labeled `1/4`, with a bracket above labeling the whole as 1 cup." },
        { "1/4", 2, 0, true, 5, 0, 0, { "0 cup" },
            "A tape diagram of 0 boxes, with a bracket above labeling the "
            "whole as 0 cup." },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.description);
        // Not const, and built afresh for each row, because build can change the record it is
        // called on, as the mixed-number test shows.
        MGroupedTapeDiagram diagram = grouped(r.label, r.groupSize, r.boxCount, r.shadedMode);
        const Built shape(diagram.build(r.parts, false));
        EXPECT_EQ(shape->name, CString("Tape Diagram"));
        EXPECT_EQ(labelTexts(*shape), r.texts);
        EXPECT_STREQ(shape->descriptionText.data(), r.description);
        // Each shaded box is one polygon of its own, separate from the box's rectangle, so shading
        // can be drawn without bit 1.
        EXPECT_EQ(all<MSimplePolygon>(*shape).size(), size_t(r.shaded));
        const auto boxes = all<MRectangle>(*shape);
        EXPECT_EQ(boxes.size(), r.parts & 1 ? size_t(std::max(r.boxCount, 0)) : 0u);
        for (const MRectangle* box : boxes) {
            const MIntRect b = box->boundingRect(MIntPoint(0, 0));
            EXPECT_EQ(b.right - b.left, 500);
            // Boxes hang down from a fixed top at -250, with y growing upward, so a deeper box
            // moves only its lower edge.
            EXPECT_EQ(b.top, -250);
            EXPECT_EQ(b.top - b.bottom, r.depth);
        }
    }
}

// Only the part below is built, as when an answer is laid over the question's tape. Its place must
// still allow for the undrawn boxes: they would end at -250 - 1100 = -1350, and the ticks start at
// -1400.
TEST(GroupedTapeDiagram, BracketsBelowSitUnderTheBoxesInSmallText)
{
    MGroupedTapeDiagram diagram = grouped("1/4", 3, 8, false);
    const Built shape(diagram.build(4, true));
    // Two full groups and a partial one of two boxes: lines at v - 100 = -1500.
    std::vector<std::pair<double, double>> spans;
    // A segment with equal y at both ends is a bracket's line; the others are its ticks, 100 to
    // either side of it.
    for (const MSimpleLineSegment* s : ownLines(*shape))
        if (s->startPoint.y == s->endPoint.y) {
            EXPECT_EQ(s->startPoint.y, -1500);
            spans.push_back({ s->startPoint.x, s->endPoint.x });
        } else {
            EXPECT_EQ(s->startPoint.y, -1400);
            EXPECT_EQ(s->endPoint.y, -1600);
        }
    // At 500 per box, groups of 3, 3 and 2 boxes cover 1500, 1500 and 1000. Neighbouring brackets
    // meet at the same x, without a gap.
    EXPECT_EQ(spans, (std::vector<std::pair<double, double>> { { 0, 1500 }, { 1500, 3000 }, { 3000, 4000 } }));
    for (const MLabel* label : all<MLabel>(*shape)) {
        EXPECT_EQ(label->content().itemAt(0)->textSize(), 140);
        EXPECT_EQ(label->anchor, MLabel::AnchorCentreX | MLabel::AnchorBelow);
    }
    for (const MSimpleLineSegment* s : all<MSimpleLineSegment>(*shape))
        EXPECT_EQ(s->style.packedColor(), 0x0000FF);
}

TEST(GroupedTapeDiagram, MixedNumbersAndFitToWidth)
{
    // The mixed flag rewrites the label 5/4 as 1 1/4 while the sums keep its value: 4 * 5/4 = 5
    // cups, and 2 shaded boxes of 4 reduce to 1 / 2 serving.
    MGroupedTapeDiagram mixed = grouped("5/4", 2, 4, true, true);
    const Built first(mixed.build(7, false));
    EXPECT_EQ(first->descriptionText,
        CString("A tape diagram of 4 boxes, each labeled `1 1/4`, with the first 2 boxes shaded, with a bracket above "
                "labeling the whole as 5 cups; a bracket below marks the shaded part as 1 / 2 serving."));
    // The record keeps the converted label for its next build.
    EXPECT_EQ(mixed.boxLabel->accessibleText(1), CString("`1 1/4`"));

    // Fitting to the width shares 10000 among the boxes, so 8 boxes get 1250 each in place of the
    // usual 500. With the fourth string empty, the whole is a plain 8 without its unit.
    MGroupedTapeDiagram fit(
        CString("cup"), CString("cups"), CString("serving"), CString(), 3, 8, false, expressionList("1"), true, false);
    const Built wide(fit.build(1, false));
    EXPECT_EQ(boxWidths(*wide), std::vector<int>(8, 1250));
    EXPECT_EQ(text(*all<MLabel>(*wide)[0]), "8");
    // Sharing the width among 0 boxes must not divide by the count; the build has to finish and
    // draw none.
    MGroupedTapeDiagram empty(
        CString("cup"), CString("cups"), CString("serving"), CString(), 0, 0, false, expressionList("1"), true, false);
    const Built none(empty.build(7, false));
    EXPECT_TRUE(boxWidths(*none).empty());
}

TEST(GroupedTapeDiagram, GroupNounsAreShortenedToFitTheBrackets)
{
    // The cut is not a fixed number of letters: serving and pitcher both have seven, yet keep four
    // and five. Six letters pass whole in bottle, and an empty noun stays empty.
    const char* const cases[][2] = { { "serving", "serv..." }, { "pitcher", "pitch..." }, { "lap", "lap" },
        { "bottle", "bottle" }, { "container", "cont..." }, { "bucketful", "buck..." }, { "", "" } };
    for (const auto& c : cases)
        EXPECT_EQ(shortTapeGroupNoun(CString(c[0])).ToQString(), QLatin1String(c[1])) << c[0];
}

// Checks how the drawing is shared between question and answer. The full figure has 8 boxes, 3
// shading polygons and 1 + 8 + 3 = 12 labels, and in every row the two sides add up to exactly
// that.
TEST(GroupedTapeDiagram, ProvideSettingPicksThePartsOfEachFigure)
{
    struct Row
    {
        int provide;
        int choice;
        // Boxes, shading polygons and labels of the question, then of the answer.
        std::array<size_t, 6> counts;
    };
    // Provide 0 leaves the question empty and puts all in the answer; 2 does the reverse. Provide
    // 1 splits by choice: 1 moves the 3 group brackets to the answer, 0 moves the shading and the
    // 8 box texts there.
    const Row rows[] = {
        { 0, 0, { 0, 0, 0, 8, 3, 12 } },
        { 1, 1, { 8, 3, 9, 0, 0, 3 } },
        { 1, 0, { 8, 0, 4, 0, 3, 8 } },
        { 2, 0, { 8, 3, 12, 0, 0, 0 } },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "provide " << r.provide << " choice " << r.choice);
        std::unique_ptr<MShape> question, answer;
        makeFractionTapeDiagrams(false, false, false, r.choice, r.provide, expressionList("1/4"), MExpression(3),
            MExpression(8), CString("cup"), CString("cups"), CString("serving"), CString("on"), question, answer);
        // A side with nothing to draw is still an empty shape and not null, so the counts below
        // can read both.
        ASSERT_TRUE(question && answer);
        const std::array<size_t, 6> counts { all<MRectangle>(*question).size(), all<MSimplePolygon>(*question).size(),
            all<MLabel>(*question).size(), all<MRectangle>(*answer).size(), all<MSimplePolygon>(*answer).size(),
            all<MLabel>(*answer).size() };
        EXPECT_EQ(counts, r.counts);
    }
    // Both pointers start out holding shapes, so finding them null afterwards proves that a
    // provide value of 3 clears them and does not merely leave them alone.
    std::unique_ptr<MShape> question(new MShape), answer(new MShape);
    makeFractionTapeDiagrams(false, false, false, 0, 3, expressionList("1/4"), MExpression(3), MExpression(8),
        CString("cup"), CString("cups"), CString("serving"), CString("on"), question, answer);
    EXPECT_FALSE(question || answer);
    // Counts that are not whole numbers draw no boxes and no groups.
    makeFractionTapeDiagrams(false, false, false, 0, 2, expressionList("1/4"), MExpression("3/2"), MExpression(8),
        CString("cup"), CString("cups"), CString("serving"), CString("on"), question, answer);
    ASSERT_TRUE(question && answer);
    // The group size of 3/2 is enough to bring the box count to 0 too, although 8 is a whole
    // number. The question still gets its bracket and description, with a whole of 0 cup.
    EXPECT_TRUE(all<MRectangle>(*question).empty());
    EXPECT_STREQ(question->descriptionText.data(),
        "A tape diagram of 0 boxes, each labeled `1/4`, with a bracket above labeling the whole as 0 cup.");
}
