#pragma once

#include <QtCore/QtGlobal>

#include <optional>

class CString;
class MLabel;
class MMathList;
class MPolygon;
class MShape;

// What the polygon-area topics share in identical form: the size scale of their
// "Size of numbers" slider, the printed size of a figure, and the forms of an answer that
// is a length or an area.

// The largest whole number a drawn base, height or side may take at a slider position
// (0..8: 4, 5, 6, 7, 8, 10, 15, 25, 50); 13 for a position the slider cannot reach, as a
// stored set may hold.
int largestNumberForSize(int sizeIndex);

// Scales a figure still drawn in the problem's own length units to its printed size (2880
// twips wide, then within 2448 by 2448, then shrink times that: seven tenths unless a topic
// draws larger) and returns the twips per length unit, measured on side 1; 0 when side 1 has
// no length. Labels and marks belong after this, in twips.
double scaleAreaFigure(MPolygon& figure, double shrink = 0.7);

// A unit a question shows, as one of its signature's values: the same measures in another unit
// are read as another question.
qint32 unitSignature(const CString& unit);

// The value as a decimal expression, followed by a blank and the unit unless it is empty.
MMathList lengthAnswer(double value, const CString& unit);

// One text item "<value> <unit>²", the value as "%g" prints it (24 cm², 17.5 in²).
MMathList areaAnswer(double value, const CString& unit);

// A wrong choice near a measure: with a chance of 40 in 100 the value moves by up to the larger
// of 5 and a tenth of it (whole steps for a whole value, tenths otherwise) and stays positive;
// then it is rounded to the nearest 1/fraction and raised to 1 below a half, so that no choice
// reads 0. Nothing when the moved value cannot be worked out.
std::optional<double> perturbedMeasureGuess(double value, int fraction);

// A base or height drawn for an area question: a whole number from 3 to limit, or a number
// with one decimal place from 2.1 up to limit - 0.1, made from tenths so that it is the short
// decimal it prints as.
double randomAreaMeasure(int limit, bool whole);

// "? <unit>" in 9-point Times New Roman, black: the label of the measure a question asks for.
MLabel unknownMeasureLabel(const CString& unit);

// "Area = <area> <unit>²" centred 100 twips below the figure, as a shape of its own added to
// it. Added after any mirror or turn, the caption stays upright under the figure.
void addAreaCaption(MShape& figure, double area, const CString& unit);
