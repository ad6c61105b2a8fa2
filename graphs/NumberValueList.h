#pragma once

class MExpression;
class MMathList;

// The math-list form of a number: an integer or a decimal unchanged, a fraction with a whole
// part as a mixed number (7/2 as 3 1/2); a proper fraction stays a fraction.
MMathList numberValueList(const MExpression& value);
