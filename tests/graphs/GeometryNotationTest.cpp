/*
 * Checks the builders of geometry notation (angles, arcs, circles, triangles, lines, segments), of
 * labels for measured values, and of exact or rounded results. The notation builders return a math
 * list holding one shape, whose name carries the markup that the description text must give back.
 * figureOf takes that shape out for the tests that look at its parts. The remaining tests read
 * label contents and the type of the returned math object.
 */
#include "graphs/GeometryNotation.h"
#include "core/model/CString.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "figures/MSimplePolyLine.h"
#include "graphs/MMathList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MMathObject.h"

#include <gtest/gtest.h>

namespace {

// Gives null unless the list holds exactly one item, so a builder that returns extra items fails
// the caller's check. The callers keep the list in a variable for as long as they use the pointer.
const MShape* figureOf(const MMathList& list)
{
    return list.count() == 1 ? list.singleShape() : nullptr;
}

} // namespace

TEST(GeometryNotation, TagsAndParts)
{
    struct Case
    {
        MMathList list;
        const char* name;
        // The number of parts the shape must have, or -1 where it is not checked.
        int elements;
    };
    // The arc rows show how the second argument works: "m" and "M" both mean measure and "L" means
    // length. Another letter such as "x" still adds a third part but leaves the name at plain "arc
    // AB", and an empty string adds no part.
    const Case cases[] = {
        { makeAngleNotation(CString("ABC"), true), "ManualEdit=[measure of angle ABC]", 3 },
        { makeAngleNotation(CString("B"), false), "ManualEdit=[angle B]", 2 },
        { makeArcNotation(CString("AB"), CString("m")), "ManualEdit=[measure of arc AB]", 3 },
        { makeArcNotation(CString("AB"), CString("M")), "ManualEdit=[measure of arc AB]", 3 },
        { makeArcNotation(CString("AB"), CString("L")), "ManualEdit=[length of arc AB]", 3 },
        { makeArcNotation(CString("AB"), CString("x")), "ManualEdit=[arc AB]", 3 },
        { makeArcNotation(CString("AB"), CString()), "ManualEdit=[arc AB]", 2 },
        { makeCircleNotation(CString("O")), "ManualEdit=[circle O]", 3 },
        { makeTriangleNotation(CString("ABC")), "ManualEdit=[triangle ABC]", 2 },
        { makeLineNotation(CString("PQ")), "ManualEdit=[line PQ]", -1 },
        { makeRayNotation(CString("PQ")), "ManualEdit=[ray PQ]", -1 },
        { makeSegmentNotation(CString("PQ")), "ManualEdit=[segment PQ]", -1 },
    };
    for (const Case& c : cases) {
        const MShape* shape = figureOf(c.list);
        ASSERT_TRUE(shape) << c.name;
        // The name holds the markup with "ManualEdit=" in front, while the description text gives
        // the markup alone, which is why the prefix is added back for the comparison below.
        EXPECT_EQ(shape->name, CString(c.name));
        EXPECT_EQ(shape->verticalAlignment, 3) << c.name;
        if (c.elements >= 0) {
            EXPECT_EQ(int(shape->elementCount()), c.elements) << c.name;
        }
        // The description text gives the markup back.
        EXPECT_EQ(CString("ManualEdit=") + c.list.toDescriptionText(), CString(c.name));
    }

    // The measure sign: the stroke first, then the name, then the italic "m" on the left.
    const MMathList angle = makeAngleNotation(CString("ABC"), true);
    // The parts are reached by index, so their order matters: 0 is the stroke and 2 is the "m".
    const MShape* shape = figureOf(angle);
    ASSERT_TRUE(shape);
    EXPECT_TRUE(dynamic_cast<MSimplePolyLine*>(shape->elementAt(0)));
    const auto* m = dynamic_cast<MLabel*>(shape->elementAt(2));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->anchor, 18);
    EXPECT_EQ(m->content().toInputText(), CString("m"));

    // The measure of a segment comes back as a single math object and not as a list, so its
    // description is read directly.
    const MMathObject measure = makeSegmentMeasureNotation(CString("AB"));
    EXPECT_EQ(measure.toDescriptionText(), CString("[measure of segment AB]"));

    // The congruence sign carries its markup too, so its texts and description keep it.
    const MMathObject congruent = makeCongruentSign();
    ASSERT_TRUE(congruent.shape());
    EXPECT_EQ(congruent.shape()->name, CString("ManualEdit=[congruent]"));
    EXPECT_EQ(congruent.toDescriptionText(), CString("[congruent]"));
    // The argument picks the notation: 0 gives the LaTeX form, while 1 and 2 both give the form
    // between backquotes.
    EXPECT_EQ(congruent.delimitedText(0), CString("\\(\\cong\\)"));
    EXPECT_EQ(congruent.delimitedText(1), CString("`~=`"));
    EXPECT_EQ(congruent.delimitedText(2), CString("`~=`"));
}

TEST(GeometryNotation, OverbarReachesAboutOneHundredFourteenTwips)
{
    // A short name gets a bar of 114 twips (give or take the rounding), whatever its width;
    // a long one reaches 6 twips before it and 20 past it.
    for (const char* name : { "A", "AB", "PQRSTUVW" }) {
        const MMathList list = makeSegmentNotation(CString(name));
        // The shape of a segment is itself the line segment that forms the bar, and the name is a
        // label held as its last element.
        const auto* bar = dynamic_cast<const MLineSegment*>(figureOf(list));
        ASSERT_TRUE(bar) << name;
        const double length = bar->endPoint().x - bar->startPoint().x;
        const auto* label = dynamic_cast<MLabel*>(bar->elementAt(bar->elementCount() - 1));
        ASSERT_TRUE(label);
        const int textWidth = label->size().cx;
        // The two rules meet at a width of 100, where 100 + 14 is 114. Below that the bar keeps
        // its length; above it the bar grows with the text, so a width of 300 gives 314.
        if (textWidth < 100)
            EXPECT_NEAR(length, 114, 1) << name;
        else
            EXPECT_EQ(length, textWidth + 14) << name;
    }
}

TEST(GeometryNotation, ValueLabels)
{
    // The two bytes are the degree sign in UTF-8. Number and unit are separate items, so the size
    // is read from the first and the colour from the second. Size 10 is held as 200, twenty to the
    // point.
    const MLabel degrees = makeValueLabel(90, CString("\xC2\xB0"), 10, 255);
    EXPECT_EQ(degrees.content().count(), 2);
    EXPECT_EQ(degrees.content().toInputText(), CString("90\xC2\xB0"));
    EXPECT_EQ(degrees.anchor, 68);
    EXPECT_EQ(degrees.content().itemAt(0)->textSize(), 200);
    EXPECT_EQ(degrees.content().itemAt(1)->textColor(), 255);
    // A unit in letters is set off by a space, unlike the degree sign. A unit that brings its own
    // space, as " m" does below, must not get a second one.
    const MLabel length = makeValueLabel(2.5, CString("cm"), 8, 0);
    EXPECT_EQ(length.content().toInputText(), CString("2.5 cm"));
    const MLabel spaced = makeValueLabel(3, CString(" m"), 8, 0);
    EXPECT_EQ(spaced.content().toInputText(), CString("3 m"));
}

// The second argument is the grain of rounding. With 1000, a value is rounded to thousandths: 3/4
// is exactly 750 thousandths and gives an equation, while 1/3 becomes 0.333 and gives an
// approximation. A whole number stays a lone expression. With 10, 3/4 would be 7.5 tenths, so it
// is no longer exact.
TEST(GeometryNotation, ValueOrApproximation)
{
    struct Case
    {
        const char* expression;
        qint32 type;
        double shown; // the right side, or the value of a lone expression
    };
    const Case cases[] = {
        { "5", MMathObject::Expression, 5 },
        { "-12", MMathObject::Expression, -12 },
        { "3/4", MMathObject::Equation, 0.75 },
        { "-5/8", MMathObject::Equation, -0.625 },
        { "1/3", MMathObject::Approximation, 0.333 },
        { "2/3", MMathObject::Approximation, 0.667 },
        { "-2/3", MMathObject::Approximation, -0.667 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const MExpression e(c.expression);
        const MMathList list = valueOrApproximation(e, 1000);
        ASSERT_EQ(list.count(), 1);
        const MMathObject* item = list.itemAt(0);
        ASSERT_EQ(item->type(), c.type);
        double shown = 0;
        // The type decides which member holds the result. For an equation or an approximation the
        // left side must still be the expression passed in, and only the right side is the
        // decimal.
        switch (c.type) {
        case MMathObject::Expression:
            EXPECT_TRUE(MExpression::isEqual(*item->expression(), e));
            ASSERT_TRUE(item->expression()->evaluate(shown, 0, 0));
            break;
        case MMathObject::Equation:
            EXPECT_TRUE(MExpression::isEqual(item->equation()->left, e));
            ASSERT_TRUE(item->equation()->right.evaluate(shown, 0, 0));
            break;
        default:
            EXPECT_TRUE(MExpression::isEqual(item->approximation()->left, e));
            ASSERT_TRUE(item->approximation()->right.evaluate(shown, 0, 0));
            break;
        }
        EXPECT_DOUBLE_EQ(shown, c.shown);
    }

    // A coarser grain decides what counts as exact.
    EXPECT_EQ(valueOrApproximation(MExpression("3/4"), 10).itemAt(0)->type(), MMathObject::Approximation);

    // An expression with a variable has no value to round, so the list holds a single text item
    // that says so.
    const MMathList notNumeric = valueOrApproximation(MExpression("x + 1"), 1000);
    ASSERT_EQ(notNumeric.count(), 1);
    EXPECT_TRUE(notNumeric.itemAt(0)->hasText(CString("Expression not numeric"), 1));
}
