// A figure put together from pieces is said by walking its outline.

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"

#include <gtest/gtest.h>
#include <memory>

namespace outline_walk_description_test {

namespace {

// A label that stands where it is drawn and says the given text.
MLabel* lengthLabel(const char* text, const MPoint& at)
{
    auto* label = new MLabel(text, at, 68, CString());
    label->descriptionText = CString(text);
    return label;
}

MRectangle* addRectangle(MShape& figure, double left, double bottom, double width, double height)
{
    auto* piece = new MRectangle(height, width, CString());
    piece->translate(left, bottom);
    figure.addElement(piece);
    return piece;
}

void labelSide(MRectangle& piece, int side, const char* text)
{
    MLineSegment* s = piece.side(side);
    s->addElement(lengthLabel(text, s->midpoint()));
}

void dash(MRectangle& piece, int side)
{
    piece.side(side)->segment()->style.setLineStyle(1);
}

void fill(MRectangle& piece, int packedColor, int alpha)
{
    auto* shade = new MSimplePolygon(1, CString());
    for (int i = 1; i <= 4; ++i)
        shade->addPoint(piece.vertex(i));
    shade->style.setColor(packedColor, alpha);
    piece.addElement(shade);
}

// An L of two rectangles, 6 by 4 with 3 by 2 to its right, bottoms level; the taller one's
// right side stops where the lower one's dashed side takes over.
std::unique_ptr<MShape> lShape()
{
    auto figure = std::make_unique<MShape>(CString());
    MRectangle* tall = addRectangle(*figure, 0, 0, 6000, 4000);
    MRectangle* low = addRectangle(*figure, 6000, 0, 3000, 2000);
    labelSide(*tall, 1, "`4` ft");
    labelSide(*tall, 2, "`6` ft");
    labelSide(*low, 2, "`3` ft");
    labelSide(*low, 3, "`2` ft");
    tall->side(3)->extendEnd(-2000);
    dash(*low, 1);
    return figure;
}

} // namespace

// Every length is said on the side that carries it, in the order and direction a listener
// draws the figure again; unmeasured sides in line are one side; the dashed divider is said
// where it leaves the outline. Turned, the same figure is walked in the new directions.
TEST(OutlineWalkDescription, LengthsAreSaidAlongTheOutlineTheyMeasure)
{
    std::unique_ptr<MShape> figure = lShape();
    EXPECT_EQ(figure->description(1).ToQString().toStdString(),
        "a figure with 6 sides; going clockwise from the left end of its bottom side: up `4` ft, right `6` ft, down, "
        "where a dashed line runs down to the bottom, right `3` ft, down `2` ft, and left back to the start");

    figure->rotate(MPoint(0, 0), 90);
    EXPECT_EQ(figure->description(1).ToQString().toStdString(),
        "a figure with 6 sides; going clockwise from the left end of its bottom side: up `6` ft, right, where a dashed "
        "line runs right to the right side, up `3` ft, right `2` ft, down, and left `4` ft back to the start");
}

// A tall rectangle, 6 by 6, with three 3 by 2 rectangles stacked to its right: the right side
// is drawn in three pieces, two dashed lines meeting it, and only the lowest piece is labelled.
// Each piece is said, so the label is heard on the lowest alone; sides drawn in pieces none of
// which is labelled (the bottom) stay one side.
TEST(OutlineWalkDescription, EachPieceOfALabelledSideIsSaid)
{
    MShape figure{CString()};
    MRectangle* tall = addRectangle(figure, 0, 0, 6000, 6000);
    MRectangle* stacked[3];
    for (int k = 0; k < 3; ++k)
        stacked[k] = addRectangle(figure, 6000, 2000 * k, 3000, 2000);
    labelSide(*tall, 1, "`6` ft");
    labelSide(*tall, 2, "`6` ft");
    labelSide(*stacked[2], 2, "`3` ft");
    labelSide(*stacked[0], 3, "`2` ft");
    dash(*tall, 3);
    const auto hide = [](MRectangle& piece, int side) { piece.side(side)->segment()->style.setColor(0xFFFFFF, 255); };
    for (int k = 0; k < 3; ++k)
        hide(*stacked[k], 1);
    // The dividers between the stacked pieces: the lower one's top dashed, the upper one's
    // bottom hidden under it.
    for (int k = 0; k < 2; ++k) {
        dash(*stacked[k], 2);
        hide(*stacked[k + 1], 4);
    }
    EXPECT_EQ(figure.description(1).ToQString().toStdString(),
        "a figure with 4 sides; going clockwise from the left end of its bottom side: up `6` ft, right `6` ft, where a "
        "dashed line runs down to the bottom, further right `3` ft, down, where a dashed line runs left, further down, "
        "where a dashed line runs left, further down `2` ft, and left back to the start");
}

// A shaded piece with a white hole: the hole is its own outline inside the first, a right-angle
// mark is heard with the walk, and a label
// drawn over everything measures the side it stands beside, the later piece's when two are
// about as near.
TEST(OutlineWalkDescription, HolesAreWalkedInsideAndLooseLabelsMeasureTheNearestSide)
{
    MShape figure{CString()};
    MRectangle* outer = addRectangle(figure, 0, 0, 10000, 8000);
    MRectangle* hole = addRectangle(figure, 300, 2000, 3000, 2000);
    fill(*outer, 0xFF0000, 64);
    fill(*hole, 0xFFFFFF, 255);
    outer->addRightAngleBracket(1, 1, 255);
    labelSide(*outer, 1, "`8` m");
    labelSide(*outer, 2, "`10` m");
    // Between the outer side and the hole's, a little nearer the outer one: it was lifted to
    // stand over the hole, drawn later.
    figure.addElement(lengthLabel("`2` m", MPoint(140, 3000)));
    figure.addElement(lengthLabel("`3` m", MPoint(1800, 1800)));
    EXPECT_EQ(figure.description(1).ToQString().toStdString(),
        "a shaded figure with 4 sides; going clockwise from the left end of its bottom side: up `8` m, right `10` m, "
        "down, and left back to the start; inside it, a white hole with 4 sides; going clockwise from the left end of "
        "its bottom side: up `2` m, right, down, and left `3` m back to the start; right angles are marked");
}

// A single piece, or a figure with a sentence of its own, keeps its own description.
TEST(OutlineWalkDescription, OnePieceKeepsItsOwnSentence)
{
    MShape figure{CString()};
    MRectangle* only = addRectangle(figure, 0, 0, 6000, 4000);
    labelSide(*only, 1, "`4` ft");
    EXPECT_EQ(figure.description(1).ToQString().toStdString(), "a rectangle with sides: `4` ft");

    std::unique_ptr<MShape> named = lShape();
    named->descriptionText = CString("An L-shaped figure.");
    EXPECT_FALSE(named->description(1).ToQString().contains(QLatin1String("clockwise")));
}

} // namespace outline_walk_description_test
