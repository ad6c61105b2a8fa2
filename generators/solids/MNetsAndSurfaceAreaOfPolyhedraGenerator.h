#pragma once

#include "core/model/CString.h"
#include "figures/MLabel.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/solids/MNetsAndSurfaceAreaOfPolyhedraOptions.h"

#include <QtCore/QString>
#include <array>
#include <memory>

class MShape;

// A prism or pyramid drawn in perspective with its measurements in a random length unit:
// copy the measurements onto its net, or find its surface area (after sketching the net, or
// straight from the figure). Wrong nets carry swapped or halved labels, wrong areas are the
// results of the usual slips (a face left out or counted twice, the volume instead).
class MNetsAndSurfaceAreaOfPolyhedraGenerator : public MTopicGenerator<MNetsAndSurfaceAreaOfPolyhedraOptions>
{
    ZV_DECLARE_SERIAL(MNetsAndSurfaceAreaOfPolyhedraGenerator)

public:
    static constexpr qint32 kKindCode = 778;
    // A figure of a net fits this box (twips) beside the solid.
    static constexpr double kNetHeight = 2016;
    static constexpr double kNetWidth = 2592;
    // Measures that draw labels over one another or across an edge are drawn again, at most
    // this many times before the question is given up and built anew.
    static constexpr int kLegibleDrawCap = 200;

    enum SolidKind : int
    {
        RightTrianglePrism = 0,
        IsoscelesTrianglePrism = 1,
        SquarePrism = 2,
        RectangularPrism = 3,
        TriangularPyramid = 4,
        SquarePyramid = 5
    };

    MNetsAndSurfaceAreaOfPolyhedraGenerator();
    ~MNetsAndSurfaceAreaOfPolyhedraGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    // Near the true area in the surface-area forms; a net form has no wrong net beyond its
    // candidates, so it asks for a new question instead.
    MMathList makeWrongAnswer() override;
    QString widerChoiceSetting() const override;

    MNetsAndSurfaceAreaOfPolyhedraOptions* dialog() { return options(); }

    // "7 cm", "2.5 ft": how every measurement is printed.
    CString formatLength(double value) const;
    // "94 cm²".
    MMathList formatArea(double value) const;

private:
    // What one solid maker builds: the labelled solid and, by the complexity, the labelled
    // net (1), or the labelled net and its bare copy taken before the labels (0).
    struct SolidFigures
    {
        std::unique_ptr<MShape> solid;
        std::unique_ptr<MShape> net;
        std::unique_ptr<MShape> answerNet;
    };

    // False when the set already holds these measures or no legible draw came.
    bool makeSolidAndNet();
    void drawMeasures();
    void fillSignature();
    bool legible() const;

    // The values printed on the labels, in each maker's order (the unused ones 0); the
    // geometry is always that of the working measures.
    // netFactor: the scale of the net's measures; 0 asks for the one at which the net fits its
    // box, which is written back.
    using LabelValues = std::array<double, 4>;
    SolidFigures makeSolid(const LabelValues& values, int complexity, double& netFactor) const;
    SolidFigures makeTriangularPrism(const LabelValues& values, int complexity, double& netFactor) const;
    SolidFigures makeRectangularPrism(const LabelValues& values, int complexity, double& netFactor) const;
    SolidFigures makeTriangularPyramid(const LabelValues& values, int complexity, double& netFactor) const;
    SolidFigures makeSquarePyramid(const LabelValues& values, int complexity, double& netFactor) const;
    MLabel measureLabel(double value) const;
    // The solid with, by the complexity, its net (1) or its net and bare net (0), made by
    // makeNet (scale factor, bare-net out or null) at the size the net is drawn.
    template <class Make>
    static SolidFigures withNets(std::unique_ptr<MShape> solid, const Make& makeNet, int complexity, double& netFactor);

    void placeNets();
    void addWrongNetCandidates();
    void addWrongAreaCandidates();
    void addNetCandidate(std::unique_ptr<MShape> net, int percent);
    void addAreaCandidate(double value, int percent);

    // Of the question built last; the wrong answers and directions read them.
    int solidKind = RectangularPrism;
    std::unique_ptr<MShape> solid;
    std::unique_ptr<MShape> net;
    std::unique_ptr<MShape> answerNet;
    double height = 0;
    double sideA = 0;
    double sideB = 0;
    double sideC = 0;
    double slantHeight = 0;
    double surfaceArea = 0;
    int triangleHeight = 0;
    // The scale the question's net was drawn at; the wrong nets are drawn at it too, so that
    // every net offered has the same faces.
    double netFactor = 0;
    CString lengthUnit;
    // Copies fill the places of a net that stay blank.
    const MLabel labelTemplate;
};
