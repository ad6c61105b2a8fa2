#pragma once

#include <vector>

class MExpression;
class MSolutionSet;

// The general solutions of f(x) = value for one of the six trigonometric functions (0 sin,
// 1 cos, 2 tan, 3 csc, 4 sec, 5 cot): one or two families «angle + period·n» with n the
// parameter letter, in degrees or in radians, appended to families in the order a solution
// set receives them. families is cleared once an angle is found and left alone otherwise.
// False when the value lies outside the function's range or on error (error then set: the
// value cannot be evaluated, or the kind is unknown).
bool trigGeneralSolutionFamilies(int kind, MExpression value, std::vector<MExpression>& families, bool degrees,
    char parameter, bool* error = nullptr);

// The same families put into a solution set (cleared first, each family added once); the
// set is not touched when the answer is false.
bool trigGeneralSolutions(
    int kind, const MExpression& value, MSolutionSet& set, bool degrees, char parameter, bool* error = nullptr);
