/*
 * Builds one question page from marked-up text and a plotted coordinate plane, then renders it to
 * an image file. The text is wrapped first; the plane gets its line, point and label, goes into a
 * list of its own, and that list is appended below the text. The page is measured only once
 * complete, because the box sizes the sheet it is drawn on.
 */
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPoint.h"
#include "core/drawing/TextMeasure.h"
#include "figures/MLabel.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "math/objects/MBinaryRelation.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

// Draws a sample question page into the build folder for a person to look at: wrapped text
// with formulas and geometry notation above a labelled coordinate plane.
TEST(SampleQuestionPage, DrawsWrappedTextNotationAndPlane)
{
    MMathList page;
    page.setText(CString("1. In [triangle ABC], [measure of angle ABC] is [3x + 15] degrees, and [segment AB] is "
                         "parallel to [line CD]. Graph [2x + 3y = 6], find where the line meets the x-axis, and "
                         "mark A at [(2, 3)] on the plane. Is [angle ABC] [congruent] to [angle DCB]?"),
        5760, nullptr);
    ASSERT_GT(page.lineCount(), 2);

    auto plane = std::make_unique<MGeometryGraph>(-10, 10, -10, 10, 2880, 2880, 1, 1, 1, 1, CString("Plane"), 1, 1, 0);
    ASSERT_TRUE(plane->plotEquation(MEquation("2x+3y=6")));
    ASSERT_TRUE(plane->makePointElement(MPoint(2, 3)));
    auto* name = new MLabel(makeItalicLabel(CString("A"), 12, 0));
    // Plane units: 0.6 right of and 0.7 above the point at (2, 3), so the letter stands clear of
    // the mark.
    name->position = MPoint(2.6, 3.7);
    plane->addLabel(name);
    MMathList figure;
    // release() ends the unique_ptr's ownership, so plane is null from here on and must not be
    // used.
    figure.appendShape(plane.release());
    page.appendLine(figure);

    const MLayoutBox box = page.measure();
    const int margin = 360;
    const double scale = 2;
    const QImage image = zvtest::drawOnSheet(page, box, margin, scale);
    int top = 0, bottom = 0, left = 0, right = 0;
    imageInkMargins(image, top, bottom, left, right, 0xFFFFFFFFu);
    // Ink has to reach into both the top and the bottom quarter of the sheet.
    EXPECT_LT(top, image.height() / 4);
    EXPECT_LT(bottom, image.height() / 4);

    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("sample-question-page.png")));
}
