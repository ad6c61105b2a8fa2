#pragma once

class MExpression;
class MMathList;

// Numbers for fraction-division questions that fit their settings and keep the answer and
// the diagram small. Every number is an exact expression in expanded normal form; the
// counts in units, the unit fraction and the common factor are in factored form. Each
// chooser draws again until every condition holds and returns false, its outputs untouched,
// when the kit's draw cap runs out first (settings that admit no numbers).

// A ÷ B with A and B from 1..9: not whole, below 1, numerator not 1.
bool randomProperFraction(MExpression& out);
// A ÷ B with A and B from 1..9: not whole, above 1, below 10.
bool randomImproperFraction(MExpression& out);

// Word problems: X by firstKind (0 whole 2..9, 1 unit fraction, 2 proper fraction, 3 a
// fraction below 1, others improper), Y (3..20 whole; with secondIsFraction a fraction below
// 1 for problem kinds 2 and up, else a tenths number 1.1..9.9), product P = X × Y whole or
// not as asked. The unit fraction divides both X and P into whole counts; the counted
// quantity (P in units for countTest 0, else X in units) lies from 3 to 20. denominatorRule
// compares P with X (problem kinds 0 and 2) or with Y when both are fractions: 0 different
// denominators, 1 no condition, others equal ones. When X and P are both whole the unit is 1.
bool chooseFractionDivisionProblem(int countTest, int firstKind, bool secondIsFraction, bool productIsFractional,
    int problemKind, int denominatorRule, MExpression& first, MExpression& second, MExpression& product,
    MExpression& productInUnits, MExpression& firstInUnits, MExpression& unitFraction, MExpression& commonFactor,
    MMathList& unitList);
// How many different problems (pairs of X and Y) chooseFractionDivisionProblem can give for
// those settings; 0 when it can give none.
int countFractionDivisionProblems(int countTest, int firstKind, bool secondIsFraction, bool productIsFractional,
    int problemKind, int denominatorRule);

// Computed exercises with numbers up to limit: A by firstKind (0 whole, 1 unit fraction,
// 2 proper fraction, others improper), B by secondKind (0 whole, 1 fraction below 1, others
// i + k / limit above 1), P = A × B by productRule (0 whole, 1 a unit fraction, 2 a proper
// fraction, others a fraction from 1 to limit; denominators at most limit) and, when A and P
// are both fractions, denominatorRule (0 different, 1 any, others equal).
bool chooseFractionDivisionOperands(int limit, int firstKind, int secondKind, int productRule, int denominatorRule,
    MExpression& first, MExpression& second, MExpression& product);
