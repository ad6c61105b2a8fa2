#pragma once

#include <QtCore/QList>

class CString;
class MExpression;
class MGeometryGraph;
class MPointElement;
class MShape;

// The spoken descriptions of two-column ratio tables and the points and lines that show
// ratios on a coordinate plane.

// "A table with 4 rows and 2 columns.  Row 1: Apples, Oranges.  Rows 2 to 4 are blank."
CString ratioTableDescription(const CString& firstHeader, const CString& secondHeader, int rows);
// The filled table: row k + 1 holds k × a and k × b, for k from 1 to rows - 1.
CString ratioTableAnswerDescription(
    const CString& firstHeader, const CString& secondHeader, const MExpression& a, const MExpression& b, int rows);

enum RatioLabelPlacement : int
{
    RatioNoLabel = 0,
    RatioLabelUpLeft = 1,
    RatioLabelDownRight = 2
};

// The line y = (b ÷ a) x in the colour (0xBBGGRR).
void addRatioLine(MGeometryGraph& graph, const MExpression& a, const MExpression& b, int color);
// A dot at (x, y) in the colour, with an italic label of the text when labelMode is above 0.
// Null, nothing added, when x or y has no value.
MPointElement* addRatioPoint(
    MGeometryGraph& graph, const MExpression& x, const MExpression& y, int labelMode, const CString& label, int color);
// (a, b) and each further multiple (k a, k b) while k a is below xLimit and k b below yLimit.
void plotRatioMultiples(
    MGeometryGraph& graph, const MExpression& a, const MExpression& b, double xLimit, double yLimit, int color);
// count1 multiples of (a1, b1) and count2 of (a2, b2), the last of each series labelled on
// opposite sides, and the lines of both ratios.
void plotRatioComparison(MGeometryGraph& graph, const MExpression& a1, const MExpression& b1, const MExpression& a2,
    const MExpression& b2, int count1, int count2, const CString& label1, const CString& label2, int color);

// A two-column table of the multiples of a : b: row 0 the titles, row i (1 to rows - 1) i × a
// and i × b in factored form; centred cells, padded 120 across, every border drawn. A new
// figure the caller owns. Described cell by cell unless the caller gives its own description
// (described false), which spares reading every cell aloud.
MShape* makeRatioTableShape(int rows, const MExpression& a, const MExpression& b, const CString& titleA,
    const CString& titleB, bool described = true);
// A two-column table: row 0 the titles, then one row of each pair of values (as many rows as
// the shorter column has values); centred cells, padded 120 across, every border drawn. A new
// figure the caller owns, described as makeRatioTableShape's.
MShape* makeTwoColumnTableShape(const CString& titleA, const CString& titleB, const QList<MExpression>& columnA,
    const QList<MExpression>& columnB, bool described = true);
// Moves every label of the table figure into a new figure the caller owns, then the first
// two of them (the titles) back to the table.
MShape* takeRatioTableValues(MShape& table);
// The x-axis title after blanks (one and a half per character, so it clears the tick
// labels), the y-axis title, then the axes and grid of a ratio plane.
void addRatioGraphTitles(MGeometryGraph& graph, const CString& xTitle, const CString& yTitle);
