#pragma once

class CString;
class MMathList;
class MPolygon;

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

// The value as a decimal expression, followed by a blank and the unit unless it is empty.
MMathList lengthAnswer(double value, const CString& unit);

// One text item "<value> <unit>²", the value as "%g" prints it (24 cm², 17.5 in²).
MMathList areaAnswer(double value, const CString& unit);
