/*
 * Draws measures for area questions, scales their figures for print and words answers, wrong
 * choices and captions. No state is kept between calls; scaling and captioning change the passed
 * figure in place. Scaling comes first, because the caption's gap is a fixed distance that a later
 * scale would change.
 */
#include "generators/area/AreaFigureSteps.h"

#include "core/model/CString.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPolygon.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <array>

namespace {

// Zero also stands for a missing side 1, so scaleAreaFigure needs one test before it divides.
double firstSideLength(const MPolygon& figure)
{
    const MLineSegment* side = figure.side(1);
    return side != nullptr ? side->length() : 0.0;
}

} // namespace

int largestNumberForSize(int sizeIndex)
{
    static constexpr std::array<int, 9> kLargest { 4, 5, 6, 7, 8, 10, 15, 25, 50 };
    if (sizeIndex < 0 || sizeIndex >= static_cast<int>(kLargest.size()))
        return 13;
    return kLargest[static_cast<size_t>(sizeIndex)];
}

double scaleAreaFigure(MPolygon& figure, double shrink)
{
    // Taken before any scaling, so the final ratio covers all three steps: 10 units that end 1440
    // twips long give 144.
    const double before = firstSideLength(figure);
    figure.scaleToWidth(2880);
    figure.fitWithin(0, 2448, 2448);
    figure.scale(shrink);
    if (nearlyEqual(before, 0.0, 4))
        return 0.0;
    return firstSideLength(figure) / before;
}

qint32 unitSignature(const CString& unit) { return static_cast<qint32>(qHash(unit, 0)); }

MMathList lengthAnswer(double value, const CString& unit)
{
    return expressionWithUnit(MExpression(value), unit);
}

MMathList areaAnswer(double value, const CString& unit)
{
    return MMathList(MMathObject(formatString("%g %s²", value, unit.data())));
}

std::optional<double> perturbedMeasureGuess(double value, int fraction)
{
    MExpression guess(value);
    guess.perturbByPercent(10, 5, 40, true);
    double moved = 0;
    if (!guess.evaluate(moved, 0, 0))
        return std::nullopt;
    // Rounding precedes the floor because it can itself give 0: with fraction 1, 0.4 becomes 0 and
    // is returned as 1.
    moved = roundToFraction(moved, fraction);
    return moved < 0.5 ? 1.0 : moved;
}

double randomAreaMeasure(int limit, bool whole)
{
    if (whole)
        return randomInt(3, limit);
    // Draws of 3 and 7 give (2 * 10 + 7) / 10 = 2.7; the last digit is never 0, so the result is
    // never whole.
    return ((randomInt(3, limit) - 1) * 10 + randomInt(1, 9)) / 10.0;
}

MLabel unknownMeasureLabel(const CString& unit)
{
    return makeFontLabel(formatString("? %s", unit.data()), 9, CString("Times New Roman"));
}

void addAreaCaption(MShape& figure, double area, const CString& unit)
{
    MLabel caption(MPoint(0, 0), MLabel::AnchorCentreX | MLabel::AnchorCentreY, CString());
    caption.content().append(MMathObject("Area = "));
    caption.content().append(MMathObject(MExpression(area)));
    caption.content().append(MMathObject(CString(" ") + unit + CString("²")));
    auto* captionShape = new MShape(CString());
    captionShape->addLabelAt(caption, MPoint(0, 0), MVector(1, 0), 0, 40, CString());
    // Placed while still separate, so the figure's extent does not yet include the caption.
    figure.placeBelow(*captionShape, 100);
    figure.addElement(captionShape);
}
