#pragma once

#include "graphs/conics/MConicSection.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"

#include <cmath>
#include <string>

namespace conictest {

// A x² + C y² + D x + E y + F = 0, each coefficient a math text ("1/2", "0").
struct Coefficients
{
    const char* a;
    const char* c;
    const char* d;
    const char* e;
    const char* f;
};

inline void setCoefficients(MConicSection& conic, const Coefficients& k)
{
    conic.A = MExpression(k.a);
    conic.C = MExpression(k.c);
    conic.D = MExpression(k.d);
    conic.E = MExpression(k.e);
    conic.F = MExpression(k.f);
}

inline double value(const MExpression& e)
{
    double v = std::nan("");
    e.evaluate(v, 0, 0);
    return v;
}

inline std::string input(const MEquation& e)
{
    return e.toInputText().ToQString().toStdString();
}

// Both sides equal in normal form to those of the parsed equation.
inline bool sameEquation(const MEquation& actual, const char* expected)
{
    const MEquation parsed(expected);
    return MExpression::isEqual(actual.left, parsed.left) && MExpression::isEqual(actual.right, parsed.right);
}

} // namespace conictest
