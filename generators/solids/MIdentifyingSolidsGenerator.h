#pragma once

#include "generators/frame/MOnePassTopicGenerator.h"
#include "generators/solids/MIdentifyingSolidsOptions.h"
#include "graphs/MMathList.h"
#include <array>
#include <memory>

class MShape;

// Questions that show one solid drawn in perspective (a prism or pyramid over a triangle,
// square, rectangle, regular pentagon or hexagon, or a cylinder, cone or sphere) and ask to
// classify it, count its faces, edges and vertices, say which polygons make it, or name it.
// Each question is made in one pass of makeQuestion; the wrong choices are the same kind of
// answer for other solids.
class MIdentifyingSolidsGenerator : public MOnePassTopicGenerator<MIdentifyingSolidsOptions, IdentifyingSolidsFields>
{
    ZV_DECLARE_SERIAL(MIdentifyingSolidsGenerator)

public:
    static constexpr qint32 kKindCode = 776;
    // Caps of the draw-again loops. A solid reads well within a few tries and a wrong choice
    // is found within a few dozen; the caps keep a fault from spinning, and makeQuestion then
    // gives up with null.
    static constexpr int kSolidDrawCap = 200;
    static constexpr int kWrongChoiceCap = 1000;

    // The solid kinds: 1 to 6 prisms (4, the trapezoidal prism, is never drawn), 7 to 11
    // pyramids, 12 to 14 cylinder, cone and sphere.
    enum SolidKind : int
    {
        TriangularPrism = 1,
        SquarePrism = 2,
        RectangularPrism = 3,
        TrapezoidalPrism = 4,
        PentagonalPrism = 5,
        HexagonalPrism = 6,
        TriangularPyramid = 7,
        SquarePyramid = 8,
        RectangularPyramid = 9,
        PentagonalPyramid = 10,
        HexagonalPyramid = 11,
        Cylinder = 12,
        Cone = 13,
        Sphere = 14,
    };

    MIdentifyingSolidsGenerator();
    ~MIdentifyingSolidsGenerator() override;

    // One complete question owned by the caller; null when a draw ran out of its cap.
    MExpQuestion* makeQuestion() override;

    // The answer the complexity asks for about a solid of that kind: one plain text item.
    MMathList answerText(int kind) const;

private:
    // The figure in the question list, the answer and the signature ints; false when no
    // solid could be drawn within the caps.
    bool buildQuestionContent(MMathList& question, MMathList& answer, qint32 signature[6]);
    // The kind of a wrong choice: another polyhedron whose answer may differ (never the
    // square and rectangular twin of the solid), or a round solid where those are asked about.
    int wrongKind() const;

    // Each builder leaves a solid that reads well in `solid` and returns true, or false when
    // none did within the cap.
    bool buildSolid();
    bool buildTriangularPrism();
    bool buildRectangularPrism(bool square);
    bool buildRegularPrism(int sides);
    bool buildTriangularPyramid();
    bool buildRectangularPyramid(bool square);
    bool buildRegularPyramid(int sides);
    // The class the answer puts a kind in, where the answer tells classes apart: polyhedron
    // or not (complexity 0), prism or pyramid (1), prism, pyramid or neither (2); 0 otherwise.
    int answerClass(int kind) const;
    // Keeps enabled only the kinds of the class the set holds fewest questions of, so that a
    // set asks each class about as often; unchanged where the enabled kinds share one class.
    void keepLeastHeldClass(std::array<bool, 14>& enabled) const;
    bool buildCylinder();
    bool buildCone();
    bool buildSphere();
    // Every solid is fitted the same way: 2880 twips wide, at most 2160 high, then scaled by
    // 0.8 and by the builder's own factor.
    void fitSolid(double factor);
    // The area of the drawn base (the solid's first element) in square twips; 0 without one.
    double baseArea() const;

    // What is being built; reset by every question.
    int solidKind = TriangularPrism;
    std::unique_ptr<MShape> solid;
    double height = 0;
    double dimension1 = 0;
    double dimension2 = 0;
    double dimension3 = 0;
    double radius = 0;
    int sizeLimit = 10;
};
