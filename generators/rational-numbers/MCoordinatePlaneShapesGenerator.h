#pragma once

#include "core/model/CString.h"
#include "generators/rational-numbers/MCoordinatePlaneShapesOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

class MGeometryGraph;
class MPolygon;
class MShape;
class MSimplePolygon;

// Appends (x, y) to the polygon unless it repeats a vertex; a repeat adds nothing and asks
// the generator to build its question again.
void addPolygonVertex(MRestartGenerator& generator, MPolygon& polygon, int x, int y);

// The signature ints of a polygon question: x and y of vertices 1 to 3, truncated.
std::array<qint32, 6> polygonSignature(const MPolygon& polygon);

// How a lettered polygon sits on a plane: the plane's window (both axes), its axis labels,
// and whether the question shows the polygon (complexity 0) or only the answer does.
struct PolygonPlaneLayout
{
    int windowMin = -5;
    int windowMax = 5;
    CString xAxisLabel;
    CString yAxisLabel;
    int complexity = 0;
};

// Right-angled polygons with 4 to 10 vertices on a coordinate plane: find the perimeter,
// or draw the polygon from its vertices first.
class MCoordinatePlaneShapesGenerator : public MTopicGenerator<MCoordinatePlaneShapesOptions>
{
    ZV_DECLARE_SERIAL(MCoordinatePlaneShapesGenerator)

public:
    MCoordinatePlaneShapesGenerator();
    ~MCoordinatePlaneShapesGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    // Fills the empty polygon with a closed right-angled outline of 4, 6, 8 or 10 vertices
    // (type 0 to 3) on whole points of [1, 9] x [1, 9], not crossing itself, with a
    // perimeter of at least 14, and returns that perimeter. A repeated vertex on the way
    // asks the caller to rebuild; so does running out of draws (the result is then 0).
    static int makeRectilinearPolygon(MRestartGenerator& caller, int type, MPolygon& polygon);
    // Turns a polygon built on whole points of [1, 9] x [1, 9] (and its shading) by a random
    // multiple of 90 degrees about (5, 5), which keeps it on whole points of that box, and
    // with shift moves both by (-5, -5), around the origin.
    static void turnPolygonInBox(MPolygon& polygon, MSimplePolygon* shading, bool shift);
    // Turns the built polygon (and its shading) as turnPolygonInBox does, moving it around the
    // origin unless it stays in the first quadrant (a vertex on an axis then asks the caller
    // to rebuild), and doubles it for the large plane.
    static void placeBuiltPolygon(
        MRestartGenerator& caller, MPolygon& polygon, MSimplePolygon* shading, bool inQuadrant1, bool doubled);
    // "24 units": the value as a word-problem number, a blank and the unit word.
    static MMathList perimeterAnswer(const MExpression& value, const CString& unitWord);
    // The last perimeter moved by 1 to 6 either way, never to 6 or below.
    static MMathList perimeterWrongAnswer(const MExpression& lastPerimeter, const CString& unitWord);
    // The plane ("Work Graph") and the lettered, dotted copy of the polygon over it
    // ("Answer Shape"), coloured and split by the layout's complexity; the shading, when
    // given, rides in the copy. The question takes both. Colliding letters ask the caller to
    // rebuild.
    static void placePolygonOnPlane(MRestartGenerator& caller, MExpQuestion& question, const MPolygon& polygon,
        std::unique_ptr<MSimplePolygon> shading, const PolygonPlaneLayout& layout);


private:
    void buildShapeQuestion();

    // Working state of the question built last, for the wrong answers; never stored.
    MExpression lastPerimeter;
    CString unitWord;
};
