#pragma once

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/model/CString.h"
#include "math/tree/MExpression.h"

#include <string>

namespace zvtest {

// Every transform mode a caller asks for.
inline constexpr int kEveryTransformMode[] = { 600, 601, 603, 604, 605, 606, 607, 610, 630, 631, 632, 641, 642,
    643, 644, 646, 647, 660, 670, 671, 672, 700, 710 };

// What a caller does with one form of an expression: its derivative, its value at a few
// points, every printer (input text, LaTeX, AsciiMath, description, layout) and its input
// text read back. The fuzz program and the work tests run the same round.
inline void printAndReadBack(const MExpression& e)
{
    MExpression derivative(e);
    derivative.differentiate(0, 0);
    double value = 0;
    for (const double x : { -2.5, 0.0, 0.5, 3.0 }) {
        e.evaluateAt(x, value, 0);
        derivative.evaluateAt(x, value, 0);
    }
    CString input;
    e.toInputText(input);
    CString raw;
    e.writeInputText(raw);
    const CString latex = e.text(0);
    const CString ascii = e.text(1);
    MExpression described(e);
    CString description;
    described.toDescriptionText(description, false, 0);
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    MLayoutBox box;
    MIntPoint pen(0, 0);
    MExpression laidOut(e);
    laidOut.layout(&box, &context, &pen, 1);
    const MExpression readBack(input.data() ? input.data() : "");
    readBack.evaluateAt(0.5, value, 0);
}

// The whole round: the text read, then every transform of it, each form printed and read back.
inline void expressionRound(const std::string& text)
{
    const MExpression parsed(text.c_str());
    printAndReadBack(parsed);
    for (const int mode : kEveryTransformMode) {
        MExpression e(parsed);
        e.transform(mode, nullptr);
        printAndReadBack(e);
    }
}

} // namespace zvtest
