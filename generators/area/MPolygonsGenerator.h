#pragma once

#include "core/model/CString.h"
#include "generators/area/MPolygonsOptions.h"
#include "generators/frame/MTopicGenerator.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>

class MGeometryElement;
class MLabel;
class MPolygon;
class MRectangle;
class MShape;
class MTriangle;

// The area of a figure put together from rectangles and right triangles (figure kinds 0 to
// 8), or of a shaded rectangle or right triangle with white holes cut out of it (kinds 9 to
// 17). Every question is one labelled figure; the answer is the area in square units.
//
// A kind draws its dimensions into `dims`, sets `area` and the wrong-answer values, and
// builds its pieces in the problem's own units (one unit per twip), places them, puts them
// in one figure and scales it with scaleFigure; marks, line styles and labels come after
// that, in twips. The composite kinds live in MPolygonsCompositeKinds.cpp, the shaded ones in
// MPolygonsShadedKinds.cpp.
class MPolygonsGenerator : public MTopicGenerator<MPolygonsOptions>
{
    ZV_DECLARE_SERIAL(MPolygonsGenerator)

public:
    static constexpr qint32 kKindCode = 775;

    // How a piece is drawn: outlined only, shaded translucent blue, or a white hole with a
    // black outline.
    enum PieceFill
    {
        PlainPiece = 0,
        ShadedPiece = 1,
        HolePiece = 2
    };

    // The six dimension values a kind draws; which pieces they describe is the kind's own.
    // They make the question's signature.
    struct Dimensions
    {
        double w1 = 0, h1 = 0, w2 = 0, h2 = 0, w3 = 0, h3 = 0;
    };

    MPolygonsGenerator();
    ~MPolygonsGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MPolygonsOptions* dialog() { return options(); }

    // The largest number at a slider position (0..6: 10, 12, 14, 16, 20, 25, 50); 12 for a
    // position the slider cannot reach.
    static int largestNumber(int sizeIndex);
    // The first and last figure kind the settings draw from.
    static std::pair<int, int> kindRange(const PolygonsFields& f);

    // --- the figure operations every kind uses
    // Two whole numbers from M / 3 to M (one of them now and then with a half unless integers
    // only), at most four times apart; returns p / q.
    double randomSidePair(double& p, double& q) const;
    // Legs from randomSidePair whose triangle has a whole area when integers only is on.
    void randomRightTriangleLegs(double& hypotenuse, double& p, double& q) const;
    // (0, 0), (0, h), (w, h), (w, 0): side 1 left, 2 top, 3 right, 4 bottom.
    static std::unique_ptr<MRectangle> makeRectanglePiece(double width, double height, PieceFill fill);
    // (0, 0), apex (b, h), right angle (b, 0): side 1 the hypotenuse, 2 the vertical leg,
    // 3 the base.
    static std::unique_ptr<MTriangle> makeTrianglePiece(double hypotenuse, double height, double base, PieceFill fill);
    // Moves the piece so that the lower-left corner of its vertices' box lies at (x, y).
    static void placePiece(MPolygon& piece, double x, double y);
    // Scales the figure to 2800 twips wide; returns the twips per unit.
    static double scaleFigure(MShape& figure);
    // Mirror images in the vertical or horizontal line through the middle of the piece.
    static void flipLeftRight(MPolygon& piece);
    static void flipTopBottom(MPolygon& piece);
    // "1,234.5 cm²" in the question's unit; not rounded.
    MMathList areaAnswerList(double value) const;

protected:
    // Runs the draw until it accepts what it drew; false after kMaxDimensionDraws refusals,
    // so that no setting keeps a build drawing forever.
    static constexpr int kMaxDimensionDraws = 200000;
    static bool drawUntil(const std::function<bool()>& drawAccepted);
    // Takes the piece into the figure (drawn after what is there) and gives it back.
    static MPolygon& addPiece(MShape& figure, std::unique_ptr<MPolygon> piece);

    // --- drawing conventions, in twips of the scaled figure
    // A 9-point value label with the unit at the middle of a side, outside the piece or
    // inside it, black or red.
    MLabel* addSideValue(MPolygon& piece, int side, double value, bool outside, bool red = false);
    // Right-angle marks at those vertices, or at every right angle of the piece; nothing
    // when right angles are not indicated.
    void markCorners(MPolygon& piece, std::initializer_list<int> vertices);
    void markRightAngles(MPolygon& piece);
    // Red and dashed; with right angles not indicated dashOrHideSide hides the side instead.
    static void dashSide(MPolygon& piece, int side);
    void dashOrHideSide(MPolygon& piece, int side);
    // Deletes what the side draws; after every mark and label that uses it.
    static void hideSide(MPolygon& piece, int side);
    // Cuts the side back by that many twips from its start or its end.
    static void shortenSideStart(MPolygon& piece, int side, double twips);
    static void shortenSideEnd(MPolygon& piece, int side, double twips);
    // Detaches the element from the shape holding it and appends it to the figure, so that it
    // is drawn over every piece.
    static void moveToTop(MShape& figure, MShape& holder, MGeometryElement* element);
    // Whether the label's ink keeps clear of every line and mark of the figure as it is now.
    // For the kinds whose labels stand against their lines by design: their boxes meet the
    // line, their ink must not.
    static bool inkClearOfLines(const MShape& figure, const MLabel& label);

    // Of the question being built; the wrong answers read them after the build.
    CString m_unit;
    int m_largest = 12;
    double m_area = 0;
    std::array<double, 3> m_wrong {}; // W1, W2, W3
    Dimensions dims;

private:
    // False when the capped draws or turns find no usable figure.
    bool fillQuestion();
    // One figure attempt of the kind: new dimensions, area, wrong values and the scaled,
    // labelled figure; null when the kind's capped draws find no dimensions.
    std::unique_ptr<MShape> buildFigure(int kind);

    // Kinds 1 and 2: the area and wrong values of three rectangles side by side, and the
    // rectangles added to the figure with their bottoms level, the outer two marked at every
    // corner and the middle one at its two lower corners, and the outer heights and the three
    // widths labelled; the figure is scaled.
    struct RectangleRow;
    RectangleRow rowOfThreeRectangles(MShape& figure);

    std::unique_ptr<MShape> compositeKind0();
    std::unique_ptr<MShape> compositeKind1();
    std::unique_ptr<MShape> compositeKind2();
    std::unique_ptr<MShape> compositeKind3();
    std::unique_ptr<MShape> compositeKind4();
    std::unique_ptr<MShape> compositeKind5();
    std::unique_ptr<MShape> compositeKind6();
    std::unique_ptr<MShape> compositeKind7();
    std::unique_ptr<MShape> compositeKind8();

    std::unique_ptr<MShape> shadedKind9();
    std::unique_ptr<MShape> shadedKind10();
    std::unique_ptr<MShape> shadedKind11();
    std::unique_ptr<MShape> shadedKind12();
    std::unique_ptr<MShape> shadedKind13();
    std::unique_ptr<MShape> shadedKind14();
    std::unique_ptr<MShape> shadedKind15();
    std::unique_ptr<MShape> shadedKind16();
    std::unique_ptr<MShape> shadedKind17();
};
