#pragma once

#include <memory>

class CString;
class MGeometryGraph;
class MShape;
class QColor;
class MStatisticsData;
class MTwoAxisChart;

// What the bar, line and histogram charts share of their coordinate plane.

// The plane every two-axis chart draws on: x from 0 to xmax, the chart's width and height,
// tick numbers but no axis names, and no arrow heads on the axes. The caller owns it; null
// when the window is empty (ymin not below ymax, xmax not above 0).
std::unique_ptr<MGeometryGraph> makeTwoAxisPlane(const MTwoAxisChart& chart, int xmax, int ymin, int ymax,
    bool showGrid, bool equalScale, bool wholeTicks, const CString& name);

// The vertical window of bars and lines: from the floor of the minimum when that is below 1
// (else 0) to the ceiling of the maximum when that is 1 or more (else 0).
void valueWindow(double minimum, double maximum, int& ymin, int& ymax);

// The value tests of bar and line graphs: the values barely differ (range / maximum below a
// quarter) or most neighbouring values are equal (change ratio below a quarter).
bool valuesTooAlike(const MStatisticsData& values);

// The natural height of bars and lines in inches: 171 twips per grid step of the finest
// granularity g (2 when g is below 2 and the values are whole).
double naturalChartHeightInches(double maximum, double granularity, bool allIntegers);

// The outline itself, or a darker shade of the fill when the two would hardly differ.
QColor outlineStandingOut(const QColor& fill, const QColor& outline);

// One bar from base to top between left and right: the filled rectangle and, over it, its
// outline of the two sides and the top, so that neighbouring bars of one height stay two
// bars. Named "Bar %i" and "Bar Outline %i" with the index; both go into bars.
void addChartBar(MShape& bars, int index, double left, double right, double base, double top, const QColor& fill,
    const QColor& outline);
