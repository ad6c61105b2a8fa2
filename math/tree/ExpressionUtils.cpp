/*
 * Turns expressions into display texts, comparisons, factor pairs and argument lists. The helpers
 * that need a number evaluate to a double and give up with a fallback text or false when that
 * fails. Plain digits come from one shared formatter, which the money text bypasses. The factor
 * pair walk works on exact integers instead and keeps its place in the pair itself, so each call
 * needs the pair the last one left.
 */
#include "math/tree/ExpressionUtils.h"

#include "core/model/CString.h"
#include "core/util/IntegerUtils.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "math/tree/MExpression.h"
#include "math/numbers/MNumber.h"

#include <charconv>
#include <cmath>

namespace {

// Six significant digits as "%g" gives them, but never in exponent form.
CString formatG(double value) { return plainDecimalText(value, 6); }

// Structural equality is tried first, so x compared with x holds though it has no value. Beyond
// that the test is strict, and an expression without a value makes it false in both directions.
bool compareValues(const MExpression& a, const MExpression& b, bool atLeast)
{
    if (MExpression::isEqual(a, b))
        return true;
    double va = 0.0, vb = 0.0;
    if (!a.evaluate(va, 0, 0.0) || !b.evaluate(vb, 0, 0.0))
        return false;
    return atLeast ? va > vb : va < vb;
}

} // namespace

CString approximateValueString(MExpression expression)
{
    double value = 0.0;
    if (!expression.evaluate(value, 0, 0.0))
        return "Value could not be approximated [e16].";
    return formatG(value);
}

CString formatMoney(MExpression expression)
{
    double a = 0.0;
    if (!expression.evaluate(a, 0, 0.0))
        return CString();
    const double w = std::trunc(a);
    const double f = a - w;
    // f lies between -1 and 1, and r is its rounding to a whole number. w + r equals a only when a
    // is whole: 2 has r = 0, so no decimals; 2.5 has r = 1, and 3 differs from 2.5, so two.
    const double r = a >= 0 ? std::floor(f + 0.500001) : std::ceil(f - 0.500001);
    // Fixed notation through to_chars: never an exponent ("$1e+06") and never the locale's
    // decimal comma, whatever LC_NUMERIC says.
    char buffer[400];
    const int places = a == w + r ? 0 : 2;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::fixed, places);
    if (result.ec != std::errc())
        return CString();
    return CString("$") + CString(buffer, int(result.ptr - buffer));
}

bool expressionAtLeast(const MExpression& a, const MExpression& b)
{
    return compareValues(a, b, true);
}

bool expressionAtMost(const MExpression& a, const MExpression& b)
{
    return compareValues(a, b, false);
}

bool changeFactorPair(MNumber& self, MNumber& other)
{
    if (self.kind != MNumber::Integer || other.kind != MNumber::Integer)
        return false;
    MNumber product;
    self.multiply(other, product);
    // The walk steps one candidate at a time; past the int range a step could take for ever.
    int productValue = 0;
    if (!product.integerAsInt(productValue) || productValue == 0 || !self.integerAsInt(productValue)
        || !other.integerAsInt(productValue))
        return false;
    const qint64 magnitude = std::llabs(static_cast<qint64>(product.integer));
    if (self.isImaginary() && static_cast<qint64>(self.integer) == -magnitude)
        return false;

    // Classes 1 to 4 are positive, negative, imaginary and negative imaginary. When self reaches
    // the full magnitude it restarts at 1 in the next class: for 12, the pair 12, 1 is followed by
    // -1, -12.
    int signClass = self.isImaginary() ? 3 : 1;
    if (self.integer < 0)
        ++signClass;
    if (std::llabs(static_cast<qint64>(self.integer)) == magnitude) {
        self.integer = 1;
        ++signClass;
    } else {
        qint64 t = std::llabs(static_cast<qint64>(self.integer));
        qint64 o = std::llabs(static_cast<qint64>(other.integer));
        const qint64 g = t * o;
        // While self is the smaller factor it climbs to the next divisor; afterwards the cofactor
        // steps down instead, which takes fewer steps. From 2, 6 t reaches 3; from 4, 3 o drops to
        // 2 and t becomes 12 / 2 = 6.
        if (t < o) {
            do
                ++t;
            while (g % t != 0);
        } else {
            do
                --o;
            while (o > 1 && g % o != 0);
            t = g / o;
        }
        self.integer = t;
    }
    self.clearImaginary();
    if (signClass == 2 || signClass == 4)
        self.integer = -self.integer;
    if (signClass >= 3)
        self.setImaginary();
    product.divide(self, other);
    return true;
}

CString approximateValueText(MExpression expression, int percent)
{
    double value = 0.0;
    if (!expression.evaluate(value, 0, 0.0))
        return "Can't approximate value [e2].";
    const CString digits = formatG(value);
    // Words are made from the rounded digits, so both forms name the same number.
    return randomChance(percent) ? numberToWords(digits) : digits;
}

bool haveSameSign(MExpression a, MExpression b)
{
    double va = 0.0, vb = 0.0;
    if (!a.evaluate(va, 0, 0.0) || !b.evaluate(vb, 0, 0.0))
        return false;
    if ((va < 0 && vb < 0) || (va > 0 && vb > 0))
        return true;
    // Two values near zero count as having the same sign; zero against a clearly nonzero value
    // does not.
    return nearlyEqual(va, 0.0) && nearlyEqual(vb, 0.0);
}

std::unique_ptr<double[]> parseCheckedFunctionCall(
    CString callText, CString& name, int& count, CString& errorText, int angleUnitStyle)
{
    count = 0;
    errorText = CString();
    name = validateFunctionCall(callText, errorText);
    if (name.IsEmpty())
        return nullptr;
    return parseNumberList(callText, count, errorText, angleUnitStyle);
}

bool evaluateExpressionText(const CString& text, double& out, CString& errorText, int angleUnitStyle)
{
    MExpression tree(text.data());
    if (tree.kind == MExpression::Illegal) {
        errorText.Format("Invalid expression '%s'", text.data());
        return false;
    }
    // Set on the whole tree before it is evaluated; codes 90 and 91 choose the angle unit.
    tree.setTreePrintStyle(angleUnitStyle);
    if (!tree.evaluate(out, 0, 0.0)) {
        CString tidy;
        tree.toInputText(tidy);
        errorText.Format("Could not approximate '%s'", tidy.data());
        return false;
    }
    return true;
}
