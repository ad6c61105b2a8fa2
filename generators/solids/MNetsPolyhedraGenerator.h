#pragma once

#include "generators/frame/MOnePassTopicGenerator.h"
#include "figures/MLabel.h"
#include "generators/solids/MNetsPolyhedraOptions.h"
#include <memory>

class MMathList;
class MShape;

// Questions that show a prism or pyramid over a triangle, rectangle, regular pentagon or
// hexagon as a flattened net or drawn in perspective, and ask to name the solid the net
// folds into, sketch that solid, or sketch a net of the solid. The wrong choices are the
// other seven polyhedra (their names, or fresh drawings of them), whether offered or not.
class MNetsPolyhedraGenerator : public MOnePassTopicGenerator<MNetsPolyhedraOptions, NetsPolyhedraFields>
{
    ZV_DECLARE_SERIAL(MNetsPolyhedraGenerator)

public:
    static constexpr qint32 kKindCode = 777;
    // Cap of each draw-again loop. Every loop ends within a few tries; the cap keeps a fault
    // from spinning, and makeQuestion then gives up with null.
    static constexpr int kDrawCap = 200;
    // Every figure is fitted within this box (twips).
    static constexpr double kFitHeight = 2016;
    static constexpr double kFitWidth = 2592;

    // The solid kinds, numbered as the solid names are; 2, 4 and 8 are never drawn.
    enum SolidKind : int
    {
        TriangularPrism = 1,
        RectangularPrism = 3,
        PentagonalPrism = 5,
        HexagonalPrism = 6,
        TriangularPyramid = 7,
        RectangularPyramid = 9,
        PentagonalPyramid = 10,
        HexagonalPyramid = 11,
    };
    static constexpr int kSolidKinds[8] = { TriangularPrism, RectangularPrism, PentagonalPrism, HexagonalPrism,
        TriangularPyramid, RectangularPyramid, PentagonalPyramid, HexagonalPyramid };

    MNetsPolyhedraGenerator();
    ~MNetsPolyhedraGenerator() override;

    // One complete question owned by the caller; null when a draw ran out of its cap.
    MExpQuestion* makeQuestion() override;

private:
    // The figure of the question, the answer and the signature ints; false when no solid
    // could be drawn within the caps.
    bool buildQuestionParts(MMathList& question, MMathList& answer, qint32 signature[6]);
    // Draws the measures of solidKind and builds `solid` and `net`, both fitted; false when a
    // draw ran out of its cap or the figures could not be made.
    bool makeSolidAndNet();
    bool makeTriangularPrism();
    bool makeTriangularPyramid();
    // Two edges of a rectangular solid drawn against the first so that no two of the three
    // read as equal and none dwarfs another.
    bool drawRectangularMeasures();
    // Every other polyhedron as a candidate wrong choice; false when one could not be drawn.
    bool addWrongChoiceCandidates();

    // What is being built; overwritten by every question and, when figures are the choices,
    // by every candidate.
    int solidKind = TriangularPrism;
    std::unique_ptr<MShape> solid;
    std::unique_ptr<MShape> net;
    // The whole-number measures before scaling: prism length or pyramid height, and up to
    // three base measures.
    double height = 0;
    double sideA = 0;
    double sideB = 0;
    double sideC = 0;
    int creativeLayout = 0;
    // Every label a net maker gets is a copy of this empty one, so nets carry no measures.
    MLabel labelTemplate;
};
