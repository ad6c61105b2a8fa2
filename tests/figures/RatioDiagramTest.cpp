// Tape diagrams and double number lines: geometry, the question and answer split by part
// bits, descriptions, empty and oversized sides, and a sheet of every kind.

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MPoint.h"
#include "core/model/CObject.h"
#include "figures/MDoubleNumberLine.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MRatioTapeDiagram.h"
#include "figures/MRoundedRect.h"
#include "figures/MShape.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleEllipse.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/figures/FigureLegibility.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Built = std::unique_ptr<MShape>;

// The text a reader gets from a label, without the styling spans.
CString plain(const MLabel& label)
{
    // The pattern stops at the first closing bracket, so each span tag goes by itself and the text
    // between tags stays. Backquotes round math also stay, which lets the tests tell `3` as math
    // from 25% as plain text.
    return CString(label.content().accessibleText(1).ToQString().remove(QRegularExpression("<[^>]*>")));
}

// Gives null when no element has the name; several tests use that to show that something was not
// drawn.
MGeometryElement* find(MShape& shape, const char* name)
{
    return MShape::findElement(&shape, CString(name), 0);
}

// Every element at any depth, outer before inner.
void walk(const MShape& shape, const std::function<void(const MGeometryElement&)>& visit)
{
    for (int i = 0; i < shape.elements.GetCount(); ++i) {
        const MGeometryElement* e = shape.elementAt(i);
        visit(*e);
        if (auto* sub = dynamic_cast<const MShape*>(e))
            walk(*sub, visit);
    }
}

// Collects every element of the class, or of one derived from it, in drawing order, which is why
// tests can treat index 0 as the first box. The pointers still belong to the shape, so it has to
// outlive the result.
template <class T> std::vector<const T*> all(const MShape& shape)
{
    std::vector<const T*> found;
    walk(shape, [&](const MGeometryElement& e) {
        if (auto* t = dynamic_cast<const T*>(&e))
            found.push_back(t);
    });
    return found;
}

std::multiset<std::string> namesOf(const MShape& shape)
{
    std::multiset<std::string> names;
    walk(shape, [&](const MGeometryElement& e) {
        // Groups are left out because two halves of a diagram may each carry the same group, while
        // a leaf should be in just one. The multiset keeps repeated names, so a part drawn twice
        // shows up as a difference.
        if (!dynamic_cast<const MShape*>(&e) && !e.name.IsEmpty())
            names.insert(e.name.data());
    });
    return names;
}

// A single tape with both percent brackets asked for. The first build argument is a sum of part
// bits: 1 draws the boxes, titles and brackets, 2 the shading and the text in the boxes, and 3
// both.
MRatioTapeDiagram percentTape(int shaded, int whole, const MMathList& label = MMathList())
{
    return MRatioTapeDiagram(true, CString("shaded"), CString("whole"), shaded, whole, label, true, true, false);
}

// The two expressions are the values of one step on each line. The length of 2.5 inches is 3600
// twips, which the expected positions below build on.
MDoubleNumberLine numberLine(const char* top, const char* bottom, int count)
{
    return MDoubleNumberLine(
        CString("cups"), CString("servings"), MExpression(top), MExpression(bottom), count, 2.5);
}

} // namespace

TEST(TapeDiagram, SingleTapeWithBothBrackets)
{
    const Built d(percentTape(3, 4).build(3, false));
    EXPECT_EQ(d->name, CString("Ratio Diagram"));
    EXPECT_EQ(d->descriptionText,
        CString("A tape diagram of 4 boxes, with the first 3 boxes shaded; a bracket marks one box as 25%; "
                "a bracket marks 4 boxes as 100%."));

    const auto boxes = all<MRoundedRect>(*d);
    // The size is asserted first, since a failed check there must stop the test before the boxes
    // are indexed.
    ASSERT_EQ(boxes.size(), 4u);
    // Boxes of 500 at a pitch of 510, measured from the first box.
    int left0 = 0, r = 0, b = 0, t = 0;
    // Bounds come back in the order left, right, bottom, top. Only the first box's left and bottom
    // are needed later, for the pitch and for the distance to the bracket.
    ASSERT_TRUE(boxes[0]->getBounds(MIntPoint(0, 0), left0, r, b, t, 0));
    for (int i = 0; i < 4; ++i) {
        int l = 0, right = 0, bottom = 0, top = 0;
        ASSERT_TRUE(boxes[size_t(i)]->getBounds(MIntPoint(0, 0), l, right, bottom, top, 0));
        EXPECT_EQ(l - left0, 510 * i);
        EXPECT_EQ(right - l, 500);
        EXPECT_EQ(top - bottom, 500);
        EXPECT_EQ(boxes[size_t(i)]->curve()->style.packedColor() & 0xFFFFFF, 0);
    }
    // Three of the four boxes are shaded, so there is one polygon for each shaded box.
    const auto shading = all<MSimplePolygon>(*d);
    ASSERT_EQ(shading.size(), 3u);
    for (const MSimplePolygon* s : shading) {
        EXPECT_EQ(s->name, CString("Shading"));
        EXPECT_EQ(s->style.packedColor() & 0xFFFFFF, 0xC8C8C8);
    }

    auto* percentLine = dynamic_cast<MSimpleLineSegment*>(find(*d, "PercentLine"));
    auto* hundredLine = dynamic_cast<MSimpleLineSegment*>(find(*d, "OneHundredLine"));
    ASSERT_TRUE(percentLine && hundredLine);
    // A bracket covers the full pitch for each box, gap included: 510 for one box and 4 * 510 =
    // 2040 for the whole.
    EXPECT_DOUBLE_EQ(percentLine->endPoint.x - percentLine->startPoint.x, 510);
    EXPECT_DOUBLE_EQ(hundredLine->endPoint.x - hundredLine->startPoint.x, 2040);
    // The one-box bracket lies 200 below the boxes, the whole one 300 further down.
    EXPECT_DOUBLE_EQ(double(b) - percentLine->startPoint.y, 200);
    EXPECT_DOUBLE_EQ(percentLine->startPoint.y - hundredLine->startPoint.y, 300);
    auto* percentLabel = dynamic_cast<MLabel*>(find(*d, "PercentLabel"));
    auto* hundredLabel = dynamic_cast<MLabel*>(find(*d, "OneHundredLabel"));
    ASSERT_TRUE(percentLabel && hundredLabel);
    // The percentage is that of one box, 100 / 4, and not the 75% that the three shaded boxes
    // make.
    EXPECT_EQ(plain(*percentLabel), CString("25%"));
    EXPECT_EQ(plain(*hundredLabel), CString("100%"));
    for (const char* name : { "Item A Title", "Item B Title", "PercentLeftMark", "PercentRightMark",
             "OneHundredLeftMark", "OneHundredRightMark" })
        EXPECT_NE(find(*d, name), nullptr) << name;
}

TEST(TapeDiagram, DescriptionsBoxSizesAndPercentages)
{
    MMathList label;
    label.append(MMathObject(MExpression("6")));
    const Built labelled(percentTape(3, 4, label).build(3, false));
    EXPECT_EQ(labelled->descriptionText,
        CString("A tape diagram of 4 boxes, with the first 3 boxes shaded, each box labeled `6`; a bracket marks one "
                "box as 25%; a bracket marks 4 boxes as 100%."));
    // Without part 2 there is no shading and no box text in the description.
    const Built outline(percentTape(3, 4, label).build(1, false));
    EXPECT_EQ(outline->descriptionText,
        CString("A tape diagram of 4 boxes; a bracket marks one box as 25%; a bracket marks 4 boxes as 100%."));

    const Built thirds(percentTape(1, 3).build(3, false));
    // 100 / 3 is shown as a whole number, 33, with no decimals.
    EXPECT_EQ(plain(*dynamic_cast<MLabel*>(find(*thirds, "PercentLabel"))), CString("33%"));

    const MRatioTapeDiagram fixed(true, CString(), CString(), 5, 12, MMathList(), false, false, true);
    const Built fixedTape(fixed.build(3, false));
    const auto boxes = all<MRoundedRect>(*fixedTape);
    ASSERT_EQ(boxes.size(), 12u);
    int l0 = 0, r0 = 0, l1 = 0, r1 = 0, b = 0, t = 0;
    boxes[0]->getBounds(MIntPoint(0, 0), l0, r0, b, t, 0);
    boxes[1]->getBounds(MIntPoint(0, 0), l1, r1, b, t, 0);
    // These narrower boxes keep the gap of 10 that the wide ones have: 260 - 250 here, 510 - 500
    // there.
    EXPECT_EQ(r0 - l0, 250);
    EXPECT_EQ(l1 - l0, 260);
    // Both bracket flags are off for this tape, so no percentage line may appear although the
    // counts would allow one.
    EXPECT_EQ(find(*fixedTape, "PercentLine"), nullptr);

    const MRatioTapeDiagram rows(false, CString("apples"), CString("pears"), 2, 3, MMathList(), false, false, false);
    const Built two(rows.build(1, false));
    EXPECT_EQ(two->descriptionText, CString("A tape diagram with two rows: apples with 2 boxes and pears with 3 boxes."));
    // Each row's boxes are counted inside its own group, so a box placed in the wrong row would be
    // noticed even though the total stayed at five.
    EXPECT_EQ(all<MRoundedRect>(*dynamic_cast<MShape*>(find(*two, "Item A Rect"))).size(), 2u);
    EXPECT_EQ(all<MRoundedRect>(*dynamic_cast<MShape*>(find(*two, "Item B Rect"))).size(), 3u);
    EXPECT_TRUE(all<MSimplePolygon>(*two).empty());
}

TEST(TapeDiagram, QuestionAndAnswerPartsShareTheirPositions)
{
    MMathList label;
    label.append(MMathObject(MExpression("5")));
    const MRatioTapeDiagram tape = percentTape(3, 4, label);

    // Parts 0: nothing visible is left.
    const Built nothing(tape.build(0, false));
    int l = 0, r = 0, b = 0, t = 0;
    // With nothing visible getBounds returns false, and l, r, b and t are not to be read.
    EXPECT_FALSE(nothing->getBounds(MIntPoint(0, 0), l, r, b, t, 0));
    EXPECT_TRUE(nothing->descriptionText.IsEmpty());

    // Parts 2 as the answer: pink shading and red labels only, where the full diagram has them.
    const Built full(tape.build(3, true));
    const Built answer(tape.build(2, true));
    EXPECT_TRUE(answer->descriptionText.IsEmpty());
    // Box outlines are curves and brackets are line segments, so finding neither shows that
    // everything from part 1 has been left out.
    EXPECT_TRUE(all<MSimpleBezierFigure>(*answer).empty());
    EXPECT_TRUE(all<MSimpleLineSegment>(*answer).empty());
    EXPECT_EQ(find(*answer, "Item A Title"), nullptr);
    const auto fullShading = all<MSimplePolygon>(*full);
    const auto answerShading = all<MSimplePolygon>(*answer);
    ASSERT_EQ(answerShading.size(), 3u);
    for (size_t i = 0; i < answerShading.size(); ++i) {
        // The lowest byte of the packed colour is red: 0xCBC0FF means red 255, green 192 and blue
        // 203. The plain value 255 used for the labels is therefore pure red.
        EXPECT_EQ(answerShading[i]->style.packedColor() & 0xFFFFFF, 0xCBC0FF);
        EXPECT_TRUE(answerShading[i]->isSameAs(*fullShading[i]));
    }
    const auto fullLabels = all<MLabel>(*full);
    const auto answerLabels = all<MLabel>(*answer);
    // Every box carries a label, also the unshaded fourth one, so there are four labels against
    // three shadings.
    ASSERT_EQ(answerLabels.size(), 4u);
    for (const MLabel* a : answerLabels) {
        EXPECT_EQ(a->content().itemAt(0)->textColor(), 255);
        bool placed = false;
        // The labels inside the boxes have no name, unlike PercentLabel, so the empty name limits
        // the search to them. An equal position then shows that the answer falls exactly on the
        // full diagram.
        for (const MLabel* f : fullLabels)
            placed = placed || (f->name.IsEmpty() && f->position == a->position);
        EXPECT_TRUE(placed);
    }

    // The boxes that lost their outline have no curve any more, and survive a copy and a load.
    for (const MRoundedRect* box : all<MRoundedRect>(*answer))
        EXPECT_EQ(box->curve(), nullptr);
    std::unique_ptr<CObject> cloned(cloneObject(answer.get()));
    auto* reloaded = dynamic_cast<MShape*>(cloned.get());
    ASSERT_NE(reloaded, nullptr);
    // A box without its outline still counts as an element, so all four have to come back after
    // the round trip, with their null curves.
    EXPECT_EQ(all<MRoundedRect>(*reloaded).size(), 4u);
    EXPECT_EQ(all<MSimplePolygon>(*reloaded).size(), 3u);
}

TEST(TapeDiagram, EmptyNegativeAndOversizedSides)
{
    // No boxes make 100%: no percentage, no brackets, no division.
    const Built noWhole(percentTape(3, 0).build(3, false));
    EXPECT_EQ(noWhole->descriptionText, CString("A tape diagram of 3 boxes, with the first 3 boxes shaded."));
    EXPECT_EQ(find(*noWhole, "PercentLine"), nullptr);
    EXPECT_EQ(find(*noWhole, "OneHundredLine"), nullptr);

    const MRatioTapeDiagram empty(true, CString(), CString(), 0, 0, MMathList(), true, true, true);
    const Built none(empty.build(3, false));
    EXPECT_TRUE(all<MRoundedRect>(*none).empty());
    EXPECT_EQ(none->descriptionText, CString("A tape diagram of 0 boxes, with the first 0 boxes shaded."));

    // The constructor brings both counts into range: -5 becomes 0, and 1 << 30 becomes kMaxBoxes.
    const MRatioTapeDiagram odd(false, CString("a"), CString("b"), -5, 1 << 30, MMathList(), false, false, true);
    EXPECT_EQ(odd.countA, 0);
    EXPECT_EQ(odd.countB, MRatioTapeDiagram::kMaxBoxes);
    MRatioTapeDiagram changed = odd;
    // The counts are public and can be changed after the constructor has limited them, so build
    // has to limit them again. Row a then adds no boxes and row b adds kMaxBoxes.
    changed.countA = -7;
    const Built capped(changed.build(1, false));
    EXPECT_EQ(all<MRoundedRect>(*capped).size(), size_t(MRatioTapeDiagram::kMaxBoxes));
}

TEST(DoubleNumberLine, TicksAxesLabelsAndRings)
{
    MDoubleNumberLine line = numberLine("3/2", "25", 4);
    line.setPercentBottom(1);
    // Of the three marks only 2 lies within steps 0 to 4. The other two are accepted without
    // complaint and must leave no ring, which the ring count at the end confirms.
    line.markPosition(2);
    line.markPosition(21);
    line.markPosition(-1);
    // A number line has five part bits, and 31 sets them all.
    const Built d(line.build(31, false));
    EXPECT_EQ(d->name, CString("Line Graph Top"));
    EXPECT_EQ(d->verticalAlignment, 3);
    EXPECT_TRUE(d->descriptionText.IsEmpty());

    // The first tick stands at 250 and the 3600 twips are split into four steps of 900: 250 + 2 *
    // 900 = 2050 for step 2.
    const double expectedX[] = { 250, 1150, 2050, 2950, 3850 };
    for (int i = 0; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const std::string n = std::to_string(i);
        auto* top = dynamic_cast<MSimpleLineSegment*>(find(*d, ("x = " + n + " Tick Top").c_str()));
        auto* bottom = dynamic_cast<MSimpleLineSegment*>(find(*d, ("x = " + n + " Tick Bottom").c_str()));
        ASSERT_TRUE(top && bottom);
        // The top axis is at y = 0 with ticks reaching 48 to either side. The bottom axis lies 500
        // lower, so its ticks start at -500 + 48 = -452.
        EXPECT_EQ(top->startPoint, MPoint(expectedX[i], 48));
        EXPECT_EQ(top->endPoint, MPoint(expectedX[i], -48));
        EXPECT_EQ(bottom->startPoint, MPoint(expectedX[i], -452));
        EXPECT_EQ(top->style.width, 16);
    }
    auto* axisTop = dynamic_cast<MLineSegment*>(find(*d, "Axis Top Group"));
    ASSERT_NE(axisTop, nullptr);
    // The axis begins 250 to the left of the tick for zero, so tick 0 does not sit on the end of
    // the line.
    EXPECT_EQ(axisTop->segment()->startPoint, MPoint(0, 0));
    EXPECT_EQ(axisTop->segment()->style.width, 24);
    auto* axisBottom = dynamic_cast<MLineSegment*>(find(*d, "Axis Bottom Group"));
    ASSERT_NE(axisBottom, nullptr);
    // The axis runs to L + 500 = 4100, less what its end arrow takes back from the line.
    int l = 0, r = 0, b = 0, t = 0;
    ASSERT_TRUE(axisBottom->getBounds(MIntPoint(0, 0), l, r, b, t, 0));
    EXPECT_LE(r, 4100);
    EXPECT_GT(r, 4000);

    // Labels: the top values 3/2 a step as mixed numbers, the bottom ones with "%".
    std::vector<CString> topTexts, bottomTexts;
    for (const MLabel* label : all<MLabel>(*d)) {
        // The prefix picks the tick labels and passes over the axis titles. The sign of y then
        // separates the rows, as the top labels stand above the axis at 0 and the bottom ones
        // below it.
        if (!label->name.StartsWith("x = "))
            continue;
        (label->position.y > 0 ? topTexts : bottomTexts).push_back(plain(*label));
        EXPECT_EQ(label->anchor, label->position.y > 0 ? 36 : 12);
    }
    ASSERT_EQ(topTexts.size(), 5u);
    ASSERT_EQ(bottomTexts.size(), 5u);
    // Labels are collected in step order, so the index is the step. On top, 1 * 3/2 is written 1
    // 1/2 and 2 * 3/2 becomes 3; below, 2 * 25 gives 50 with the percent sign outside the math.
    EXPECT_EQ(topTexts[0], CString("`0`"));
    EXPECT_EQ(topTexts[1], CString("`1 1/2`"));
    EXPECT_EQ(topTexts[2], CString("`3`"));
    EXPECT_EQ(bottomTexts[2], CString("`50`%"));

    const auto rings = all<MSimpleEllipse>(*d);
    ASSERT_EQ(rings.size(), 1u);
    // The ring is centred on step 2 at x = 2050, and halfway between the axes at 0 and -500.
    EXPECT_EQ(rings[0]->centre(), MPoint(2050, -250));
}

// A ring marks a pair of numbers, so it goes round them, however long, and between them and
// their neighbours: 16000 is wider than the ring a one-digit pair takes.
TEST(DoubleNumberLine, RingsGoRoundTheNumbersTheyMark)
{
    struct Case
    {
        const char* top;
        const char* bottom;
        int count;
        int wide;
        int percent;
    };
    // Eight steps leave only 3600 / 8 = 450 twips each, while the last bottom number is 8 * 2000 =
    // 16000. That is the tightest case, and it is tried with normal and with wide rings.
    for (const Case& c : { Case { "1", "2000", 8, 0, 0 }, Case { "1", "2000", 8, 1, 0 }, Case { "1", "4", 3, 0, 0 },
             Case { "5", "100", 4, 1, 1 } }) {
        MDoubleNumberLine line = numberLine(c.top, c.bottom, c.count);
        line.setPercentBottom(c.percent);
        line.setWideRings(c.wide);
        // Step 1 has a neighbour on both sides, and the last step has the largest numbers, so the
        // two marks test crowding and width.
        line.markPosition(1);
        line.markPosition(c.count);
        const Built full(line.build(31, true));
        // The faults are joined into one string so that a failure prints all of them at once.
        EXPECT_EQ(zvtest::figurelegibility::faults(*full).join(QStringLiteral("; ")).toStdString(), "")
            << c.top << " to " << c.bottom << " in " << c.count << (c.wide ? ", wide rings" : "");
    }
}

TEST(DoubleNumberLine, PartsSplitBetweenQuestionAndAnswer)
{
    MDoubleNumberLine line = numberLine("2", "5", 3);
    line.setMoneyTop(1);
    line.setWideRings(1);
    line.markPosition(3);
    const Built full(line.build(31, false));
    // Each pair adds up to 31 with no bit in common, for example 11 = 1 + 2 + 8 against 20 = 4 +
    // 16. Every part is therefore in exactly one half, including the splits where one half is
    // empty.
    for (auto [question, answer] : { std::pair { 0, 31 }, std::pair { 3, 28 }, std::pair { 11, 20 },
             std::pair { 19, 12 }, std::pair { 31, 0 } }) {
        SCOPED_TRACE(question);
        const Built q(line.build(question, false));
        const Built a(line.build(answer, true));
        std::multiset<std::string> both = namesOf(*q);
        const auto answerNames = namesOf(*a);
        both.insert(answerNames.begin(), answerNames.end());
        // Equal multisets mean that the two halves together hold each named leaf as often as the
        // full diagram does: nothing is lost and nothing is drawn twice.
        EXPECT_EQ(both, namesOf(*full));
        for (const MSimpleLineSegment* s : all<MSimpleLineSegment>(*a))
            EXPECT_EQ(s->style.packedColor() & 0xFFFFFF, 255);
    }
    const auto rings = all<MSimpleEllipse>(*full);
    ASSERT_EQ(rings.size(), 1u);
    int l = 0, r = 0, b = 0, t = 0;
    ASSERT_TRUE(rings[0]->getBounds(MIntPoint(0, 0), l, r, b, t, 0));
    // Wide rings measure 500 by 1500. The bounds are whole numbers, so a difference of up to 2 is
    // allowed.
    EXPECT_NEAR(r - l, 500, 2);
    EXPECT_NEAR(t - b, 1500, 2);
    auto* money = dynamic_cast<MLabel*>(find(*full, "x = 2 Label"));
    ASSERT_NE(money, nullptr);
    // A money value is a text item and not math, so it reads $4 with no backquotes; 4 is step 2
    // times the top value of 2.
    EXPECT_EQ(money->content().itemAt(0)->type(), MMathObject::Text);
    EXPECT_EQ(plain(*money), CString("$4"));
}

TEST(DoubleNumberLine, CountsAndLengthsOutsideTheirRanges)
{
    const Built zero(numberLine("1", "1", 0).build(31, false));
    auto* only = dynamic_cast<MSimpleLineSegment*>(find(*zero, "x = 0 Tick Top"));
    ASSERT_NE(only, nullptr);
    // With no steps the line still has its zero tick at 250, and the step width must not come from
    // dividing by the count.
    EXPECT_EQ(only->startPoint.x, 250);
    EXPECT_EQ(find(*zero, "x = 1 Tick Top"), nullptr);

    MDoubleNumberLine wild = numberLine("1", "1", -4);
    EXPECT_EQ(wild.count, 0);
    // As with the tape, these fields can be set after the constructor has corrected them, so build
    // must cope with a huge count and an infinite length.
    wild.count = 1 << 30;
    wild.lengthInches = std::numeric_limits<double>::infinity();
    const Built capped(wild.build(2, false));
    // Part 2 by itself draws just the ticks: steps 0 to kMaxSteps on two lines, so kMaxSteps + 1
    // on each.
    EXPECT_EQ(all<MSimpleLineSegment>(*capped).size(), size_t(2 * (MDoubleNumberLine::kMaxSteps + 1)));
    for (const MSimpleLineSegment* s : all<MSimpleLineSegment>(*capped))
        EXPECT_EQ(s->startPoint.x, 250);

    // A copy is independent of the record it came from.
    auto original = std::make_unique<MDoubleNumberLine>(numberLine("7", "1", 2));
    const MDoubleNumberLine copy(*original);
    // The source is destroyed before the copy is built, so a copy that still pointed into it would
    // read freed memory.
    original.reset();
    // Part 8 by itself carries the top labels, and step 2 of 7 gives 14.
    const Built fromCopy(copy.build(8, false));
    EXPECT_EQ(plain(*dynamic_cast<MLabel*>(find(*fromCopy, "x = 2 Label"))), CString("`14`"));
}

TEST(RatioDiagramSheet, EveryKindAsQuestionWithItsAnswerOverlay)
{
    MMathList five;
    five.append(MMathObject(MExpression("5")));
    const MRatioTapeDiagram twoRows(false, CString("apples"), CString("pears"), 2, 3, five, false, false, false);
    const MRatioTapeDiagram percent = percentTape(3, 4, five);
    const MRatioTapeDiagram fixed(true, CString("sold"), CString("made"), 5, 12, MMathList(), false, false, true);
    MDoubleNumberLine rate = numberLine("3", "4", 4);
    MDoubleNumberLine money(CString("cost"), CString("share"), MExpression("5/2"), MExpression("25"), 4, 2.5);
    money.setMoneyTop(1);
    money.setPercentBottom(1);
    money.markPosition(2);
    money.markPosition(4);
    struct Row
    {
        std::function<MShape*(int, bool)> build;
        int question;
        int answer;
    };
    // The functions hold the diagrams by reference, so those must stay alive as long as the rows.
    // Question and answer bits add up to the full set: 3 for a tape, 31 for a number line.
    const std::vector<Row> rows = {
        { [&](int p, bool a) { return twoRows.build(p, a); }, 1, 2 },
        { [&](int p, bool a) { return percent.build(p, a); }, 1, 2 },
        { [&](int p, bool a) { return fixed.build(p, a); }, 1, 2 },
        { [&](int p, bool a) { return rate.build(p, a); }, 3, 28 },
        { [&](int p, bool a) { return money.build(p, a); }, 11, 20 },
    };
    constexpr int kRowHeight = 2600;
    constexpr double kScale = 1.5;
    // A pixel is 15 twips at normal size and 15 / 1.5 = 10 here, so the sheet is 600 pixels wide
    // and 5 * 260 = 1300 high.
    QImage image(int(6000 / (15 / kScale)), int(rows.size() * kRowHeight / (15 / kScale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The context lives in its own block so that it is finished with the image before the
        // pixels are read and saved.
        MDrawContext context(&image);
        context.setTwipsMapping(0, kScale);
        for (size_t i = 0; i < rows.size(); ++i) {
            const Built question(rows[i].build(rows[i].question, false));
            const Built answer(rows[i].build(rows[i].answer, true));
            // Y grows upward, so each row goes further into the negative. Number lines have their
            // origin on the top axis with labels above it, and the extra 900 keeps those clear of
            // the row before.
            const MIntPoint at(1500, -300 - int(i) * kRowHeight - (question->verticalAlignment == 3 ? 900 : 0));
            MIntSize size;
            question->draw(&size, &context, &at, 0);
            // The answer is drawn at the same point as the question, so its parts fall into the
            // places the question left empty.
            answer->draw(&size, &context, &at, 0);
        }
    }
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += QColor(image.pixel(x, y)) == QColor(255, 0, 0);
    EXPECT_GT(red, 100);
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("ratio-diagrams.png")));
}
