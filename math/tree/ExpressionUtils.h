#pragma once

#include <memory>

class CString;
class MExpression;
class MNumber;

// Small helpers that take expressions or exact numbers in place of plain values. Failures
// are results (false, an empty text or an error text), never exceptions.

CString approximateValueString(MExpression expression);
// "$3", "$2.50", "$-2": cents only when the value is not whole; empty when it has no value.
CString formatMoney(MExpression expression);
// Structurally equal counts; otherwise both must evaluate and compare strictly.
bool expressionAtLeast(const MExpression& a, const MExpression& b);
bool expressionAtMost(const MExpression& a, const MExpression& b);
// Steps to the next factor pair of the product (divisors of |P| ascending, then negative,
// imaginary and negative imaginary ones); false at the end or for non-integers.
bool changeFactorPair(MNumber& self, MNumber& other);
// "%g" of the value, or with a chance of percent / 100 the same number in words.
CString approximateValueText(MExpression expression, int percent);
bool haveSameSign(MExpression a, MExpression b);
// The evaluated arguments of a checked call text; null with the error text set on failure.
std::unique_ptr<double[]> parseCheckedFunctionCall(
    CString callText, CString& name, int& count, CString& errorText, int angleUnitStyle);
bool evaluateExpressionText(const CString& text, double& out, CString& errorText, int angleUnitStyle);
