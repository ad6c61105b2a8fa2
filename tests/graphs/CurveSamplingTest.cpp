// Sampling functions onto a coordinate plane: runs cut at breaks and window edges, arrow
// heads where a curve leaves the window, holes, vertical and horizontal asymptotes.

#include "core/drawing/MPoint.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MGeometryGraph.h"
#include "math/tree/MExpression.h"
#include "math/tree/MValueInterval.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct Counts
{
    int runs = 0;
    int arrows = 0;
    int holes = 0;
    int verticalAsymptotes = 0;
    bool horizontalAsymptote = false;
};

template <class T> std::vector<T*> all(const MShape& shape)
{
    std::vector<T*> out;
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* e = static_cast<MGeometryElement*>(pos->data);
        if (auto* t = dynamic_cast<T*>(e))
            out.push_back(t);
        if (auto* sub = dynamic_cast<MShape*>(e)) {
            const std::vector<T*> inner = all<T>(*sub);
            out.insert(out.end(), inner.begin(), inner.end());
        }
    }
    return out;
}

MExpression radians(const char* text)
{
    MExpression e(text);
    e.setTreePrintStyle(91);
    return e;
}

Counts plot(MGeometryGraph& plane, const MExpression& f)
{
    Counts c;
    MShape* curve = plane.plotFunction(f, 0xAA0000, 0xFF0000, 1, 1, 1, 1, 0.01, nullptr);
    if (curve) {
        c.runs = int(all<MSimplePolyLine>(*curve).size());
        c.arrows = int(all<MSimplePolygon>(*curve).size());
    }
    if (auto* marks = dynamic_cast<MShape*>(MShape::findElement(&plane, CString("Discontinuities"), 0))) {
        c.holes = int(all<MSimpleCircle>(*marks).size());
        c.verticalAsymptotes = int(all<MLineSegment>(*marks).size());
    }
    c.horizontalAsymptote = MShape::findElement(&plane, CString("Horizontal Asymptote"), 0) != nullptr;
    return c;
}

MPoint toPlane(MGeometryGraph& plane, MPoint p)
{
    return plane.toPlane(p);
}

} // namespace

TEST(CurveSampling, PiecesHolesAndAsymptotesOfTypicalFunctions)
{
    struct Row
    {
        const char* what;
        MExpression f;
        int ymin, ymax;
        Counts expected;
    };
    const Row rows[] = {
        { "1/x", MExpression("1/x"), -10, 10, { 2, 4, 0, 1, true } },
        { "tan(x)", radians("tan(x)"), -10, 10, { 7, 14, 0, 0, false } },
        { "sqrt(x)", MExpression("sqrt(x)"), -10, 10, { 1, 1, 0, 0, false } },
        { "(x^2-1)/(x-1)", MExpression("(x^2-1)/(x-1)"), -10, 10, { 2, 2, 1, 0, false } },
        { "x^2 cut by the top", MExpression("x^2"), -10, 10, { 1, 2, 0, 0, false } },
        { "x^2 cut by the bottom", MExpression("x^2"), 2, 10, { 2, 4, 0, 0, false } },
    };
    for (const Row& row : rows) {
        MGeometryGraph plane(-10, 10, row.ymin, row.ymax, 2880, 2880, CString("G"));
        const Counts c = plot(plane, row.f);
        EXPECT_EQ(c.runs, row.expected.runs) << row.what;
        EXPECT_EQ(c.arrows, row.expected.arrows) << row.what;
        EXPECT_EQ(c.holes, row.expected.holes) << row.what;
        EXPECT_EQ(c.verticalAsymptotes, row.expected.verticalAsymptotes) << row.what;
        EXPECT_EQ(c.horizontalAsymptote, row.expected.horizontalAsymptote) << row.what;
    }
}
