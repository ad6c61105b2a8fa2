#pragma once

#include "core/model/CString.h"
#include "generators/area/MPolygonsGridOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

class MPolygon;

// The area of a polygon with whole-number vertices, drawn on a grid of unit squares or on a
// coordinate plane, or given by its vertices with an empty plane to sketch it on.
class MPolygonsGridGenerator : public MTopicGenerator<MPolygonsGridOptions>
{
    ZV_DECLARE_SERIAL(MPolygonsGridGenerator)

public:
    static constexpr qint32 kKindCode = 774;

    MPolygonsGridGenerator();
    ~MPolygonsGridGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    // Fills the empty polygon with a shape of the kind (0..11) on whole points of
    // [1, 9] x [1, 9] and returns its area, drawing again until the shape passes every test
    // of the settings. A repeated vertex asks for the question to be built again, as does
    // running out of draws; the result is then 0.
    double makePolygon(int shapeKind, MPolygon& polygon);

    // Whether some vertex not at either end of a side lies closer than 0.6 of a unit to the
    // line through that side, but not on it: a corner that nearly touches a side reads badly.
    static bool hasVertexNearSideLine(const MPolygon& polygon);

private:
    void buildPolygonQuestion();
    // A parallelogram with its bottom side along y0 (slant 0 when not slanted); its area.
    double makeParallelogram(MPolygon& polygon, bool slanted, int lowestBase, int lowestHeight);
    double makeEnclosingQuadrilateral(MPolygon& polygon);
    double makeKitePentagon(MPolygon& polygon);
    double makeNotchedPolygon(MPolygon& polygon, int vertexCount);
    // The vertex joins the polygon unless it repeats one, which asks for a rebuild.
    void addVertex(MPolygon& polygon, int x, int y);

    // The area of the question built last and its unit word, for the wrong answers.
    MExpression lastArea;
    CString areaUnit;
};
