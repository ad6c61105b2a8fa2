#include "graphs/PlaneDescription.h"
#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include "math/tree/MValueInterval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(PlaneDescriptionText, NumbersPointsAndSteps)
{
    EXPECT_EQ(numberText(-10), CString("-10"));
    EXPECT_EQ(numberText(2.5), CString("2.5"));
    EXPECT_EQ(numberText(std::nan("")), CString("nan"));
    // Whole values beyond the integer range are written without an overflowing conversion.
    EXPECT_EQ(numberText(1e300), CString("1e+300"));
    EXPECT_EQ(pointText(2, -1.5), CString("(2, -1.5)"));

    struct Case
    {
        double step;
        int kind;
        const char* text;
    };
    const Case cases[] = {
        { M_PI / 2, 3, "\xCF\x80/2" },
        { 2 * M_PI, 3, "2\xCF\x80" },
        { M_PI, 3, "\xCF\x80" },
        { 0.5, 3, "0.5 radians" },
        { 1, 2, "1 degree" },
        { 45, 2, "45 degrees" },
        { 1, 1, "1 unit" },
        { 0.25, 1, "0.25 units" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepText(c.step, c.kind), CString(c.text)) << c.step << " kind " << c.kind;
}

TEST(PlaneDescriptionText, CurveSentences)
{
    struct Case
    {
        const char* function;
        int ofX;
        int xmin, xmax, ymin, ymax;
        const char* style;
        const char* text;
    };
    const Case cases[] = {
        { "2x+1", 1, -2, 2, -5, 5, nullptr,
            "a line passing through x = -2, y = -3; x = -1, y = -1; x = 0, y = 1; x = 1, y = 3; and x = 2, y = 5" },
        { "2x+1", 1, -2, 2, -2, 2, nullptr, "a line passing through x = -1, y = -1; and x = 0, y = 1" },
        { "7", 1, -10, 10, -10, 10, nullptr, "a horizontal line at y = 7" },
        { "-3", 0, -10, 10, -10, 10, "dashed", "a dashed vertical line at x = -3" },
        // The sample at 0 has no value, so the curve is never called a line.
        { "1/x", 1, -2, 2, -2, 2, nullptr, "a curve passing through x = -1, y = -1; and x = 1, y = 1" },
        // Fewer than two whole values: the points are approximate (first, largest, last).
        { "x/4", 1, -2, 2, -2, 2, nullptr,
            "a line passing approximately through x = -2, y = -0.5; x = -1, y = -0.25; and x = 2, y = 0.5" },
        { "x*y", 1, -2, 2, -2, 2, nullptr, "" },
        // A window of span 1000 is sampled every 30; 34 whole points are thinned to every other.
        { "x", 1, 0, 1000, 0, 1000, "solid", nullptr },
        // x = f(y): the sample is the y coordinate.
        { "y+1", 0, -1, 1, -1, 1, nullptr, "a line passing through x = 0, y = -1; and x = 1, y = 0" },
    };
    for (const Case& c : cases) {
        const CString text
            = describeCurveInWindow(MExpression(c.function), c.ofX, c.xmin, c.xmax, c.ymin, c.ymax, nullptr, c.style);
        if (c.text) {
            EXPECT_EQ(text, CString(c.text)) << c.function;
        }
    }
    const CString sparse = describeCurveInWindow(MExpression("x"), 1, 0, 1000, 0, 1000, nullptr, "solid");
    EXPECT_TRUE(sparse.StartsWith("a solid line passing through x = 0, y = 0; x = 60, y = 60;"))
        << sparse.ToQString().toStdString();
    EXPECT_TRUE(sparse.Find("x = 30,") < 0);
    EXPECT_TRUE(sparse.Find("; and x = 990, y = 990") > 0);

    // A domain narrows the sampled range.
    const MValueInterval domain(0, 1, 1, 1);
    EXPECT_EQ(describeCurveInWindow(MExpression("x"), 1, -5, 5, -5, 5, &domain, nullptr),
        CString("a curve passing through x = 0, y = 0; and x = 1, y = 1"));
}
