#include "core/model/CString.h"
#include "core/model/CObject.h"
#include "figures/MShape.h"
#include "graphs/MGeometryGraph.h"
#include "math/objects/MOrderedPair.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A plane kept inside a figure (a choice, a diagram) comes out of the figure's copy as the
// plane its stored form gives back, without the write and read: equal elements, the same
// description, and the same description sentence once described again.
TEST(PlaneInFigureCopy, CopiedPlaneIsThePlaneItsStoredFormGivesBack)
{
    auto* plane = new MGeometryGraph(-5, 5, -5, 5, 2880, 2880, CString("Work Graph"));
    plane->addAxesAndGrid(1, 1, 1, 1, 1, 1, 0);
    plane->plotOrderedPair(MOrderedPair(MExpression(2), MExpression(-3)), 0);
    plane->descriptionText = "A plane with one point.";
    MShape figure;
    figure.addElement(plane);

    MShape copy(figure);
    auto* copied = dynamic_cast<MGeometryGraph*>(MShape::findElement(&copy, CString("Work Graph"), 1));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, plane);
    EXPECT_TRUE(copy.isSameAs(figure));
    EXPECT_EQ(copied->descriptionText, CString("A plane with one point."));

    std::unique_ptr<CObject> stored(cloneObject(plane));
    auto* read = dynamic_cast<MGeometryGraph*>(stored.get());
    ASSERT_NE(read, nullptr);
    read->describePlane();
    copied->describePlane();
    EXPECT_EQ(copied->descriptionText, read->descriptionText);
}

} // namespace
