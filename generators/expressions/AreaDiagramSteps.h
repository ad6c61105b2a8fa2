#pragma once

#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"
#include <array>

struct AreaDiagramFields;

// The parts of one area-diagram question: the outer factor and two or three inner terms,
// each an integer constant or x, and the numbers drawn for them.
struct AreaDiagramParts
{
    MExpression outer;
    MExpression first;
    MExpression second;
    MExpression third; // the constant 0 with two inner rectangles
    std::array<qint32, 4> numbers {}; // a, b, c, d as drawn (d = 0 with two rectangles)
    qint32 hiddenLength = 0;          // the number x stands for in the drawing; 0 without x
    qint32 hiddenSlot = -1;           // the part written as x (0 outer ... 3 third); -1 without x
};

// The written forms of an area other than the factored one: the expansion and the slips a
// student makes with it. The brackets hold the third term, present with three rectangles.
enum class AreaForm
{
    Expanded,            // o×f + o×s (+ o×t)
    OuterOnFirstOnly,    // o×f + s (+ t)
    EverythingMultiplied, // o×f×s (×t)
    EverythingAdded,     // o + f + s (+ t)
    OuterAddedTwice,     // o + f + s (+ t) + o
};

// Draws a, b, c (and d): all different, the inner numbers together at least a + 5, so that
// the drawing is wider than tall. False when the capped redraws found none.
bool drawAreaDiagramNumbers(bool threeRectangles, std::array<qint32, 4>& numbers);

// The parts as integer constants of the numbers; with withVariable one of them, drawn at
// random, becomes x and keeps its number as the hidden length.
void makeAreaDiagramParts(bool threeRectangles, bool withVariable, AreaDiagramParts& parts);

// o × ((f + s) + t), the third addend with three rectangles only; unsimplified, in the
// engine's default product style.
MExpression areaFactoredForm(const AreaDiagramParts& parts);
// The form as built (unsimplified) in the product style of symbolIndex.
MExpression areaWrittenForm(const AreaDiagramParts& parts, AreaForm form, int symbolIndex);
// The expression a yes/no question compares with the factored one: one of the first three
// slips (chances 33, then 50).
AreaForm drawComparedAreaForm();
// A wrong expansion: one of the four slips (chances 25, 33, 50).
AreaForm drawWrongAreaForm();
// Whether the four slips of drawWrongAreaForm have four different values, as an expansion
// question with four wrong choices needs.
bool areaSlipsDistinct(const AreaDiagramParts& parts);
// Whether two forms have the same value, compared in the engine's factored normal form.
bool sameAreaValue(const MExpression& a, const MExpression& b);

// The question text (the factored form, then the find or the yes/no question about asked)
// followed by the drawing of the parts.
MMathList areaDiagramQuestion(const AreaDiagramParts& parts, const MExpression& factored, const MExpression* asked);
