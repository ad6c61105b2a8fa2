#include "generators/area/AreaFigureSteps.h"

#include "core/util/NumericUtils.h"
#include "core/util/TextUtils.h"
#include "figures/MLineSegment.h"
#include "figures/MPolygon.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <array>

namespace {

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
    const double before = firstSideLength(figure);
    figure.scaleToWidth(2880);
    figure.fitWithin(0, 2448, 2448);
    figure.scale(shrink);
    if (nearlyEqual(before, 0.0, 4))
        return 0.0;
    return firstSideLength(figure) / before;
}

MMathList lengthAnswer(double value, const CString& unit)
{
    return expressionWithUnit(MExpression(value), unit);
}

MMathList areaAnswer(double value, const CString& unit)
{
    return MMathList(MMathObject(formatString("%g %s²", value, unit.data())));
}
