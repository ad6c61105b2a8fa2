#pragma once

class MGeometryGraph;
class MGraphSettings;
class MMathList;
class MShape;
class MUserGraphElementList;

// The steps a question graph and a choice graph share when they put their figure into a
// question: the plane built anew with the typed lines plotted on it, and the plane stacked
// with a text.
namespace UserGraphFigures {

// A new plane of the settings with the lines plotted in order; each line keeps the message
// of its plotting. The caller owns the plane.
MGeometryGraph* plottedGraph(const MGraphSettings& settings, MUserGraphElementList& elements);

// One item holding a stack of two lines: the text and then the figure when textFirst is
// set, else the figure and then the text.
MMathList stackedWithText(const MMathList& text, const MShape& figure, bool textFirst);

// What the examples start from: at least two lines (none removed), every one blank, of the
// colour (0xBBGGRR) and of thickness 1.
void blankLines(MUserGraphElementList& elements, int color);

} // namespace UserGraphFigures
