#include "kit/words/NumberTexts.h"

#include "core/model/CString.h"
#include "core/util/IntegerUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "graphs/MMathList.h"
#include "kit/values/DrawLimit.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <charconv>
#include <cmath>

namespace {

// The number of a constant in expanded normal form; false for anything else.
bool constantNumberValue(const MExpression& value, double& out)
{
    MExpression normal(value);
    normal.transform(600, nullptr);
    if (!normal.isInteger() && !normal.isDecimalConstant())
        return false;
    return normal.evaluate(out, 0, 0.0);
}

CString fixedPlacesText(double value, int places)
{
    // Room for the 309 digits of the largest double and its decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    if (result.ec != std::errc())
        return CString();
    return CString(buffer, int(result.ptr - buffer));
}

} // namespace

CString plainNumberText(double value)
{
    if (!std::isfinite(value))
        return CString();
    const double magnitude = std::fabs(value);
    const int wholeDigits = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    CString text = fixedPlacesText(value, wholeDigits >= 12 ? 0 : 12 - wholeDigits);
    if (text.Find('.') >= 0) {
        text.TrimRight('0');
        text.TrimRight('.');
    }
    if (text == "-0")
        text = "0";
    return text;
}

CString decimalText(const MExpression& value, int places)
{
    double v = 0;
    if (!constantNumberValue(value, v))
        return CString();
    return fixedPlacesText(v, places < 0 ? 0 : places);
}

CString numberTextWithSeparators(const MExpression& value)
{
    double v = 0;
    if (!constantNumberValue(value, v))
        return CString();
    return addThousandsSeparators(plainNumberText(v));
}

MMathList makeRatioList(MExpression first, MExpression second, int notation)
{
    MMathList list;
    switch (notation) {
    case RatioColon:
    case RatioWords:
        list.append(MMathObject(first));
        list.append(MMathObject(notation == RatioColon ? ":" : " to "));
        list.append(MMathObject(second));
        break;
    case RatioFraction: {
        MExpression quotient;
        MExpression::makeQuotient(first, quotient, second);
        list.append(MMathObject(quotient));
        break;
    }
    default:
        break;
    }
    return list;
}

MMathList makeRatioListFromInts(int first, int second, int notation)
{
    return makeRatioList(MExpression(first), MExpression(second), notation);
}

bool pickCoprimePair(int& first, int& second, bool large)
{
    const int a = large ? nextPrime(randomInt(11, 30)) : randomInt(1, 10);
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        const int b = large ? nextPrime(randomInt(11, 30)) : randomInt(1, 10);
        if (b == a || (!large && gcd(a, b) != 1))
            continue;
        first = a;
        second = b;
        return true;
    }
    return false;
}

void pluralFor(const MExpression& value, const CString& singular, const CString& plural, CString& out)
{
    MExpression normal(value);
    normal.transform(600, nullptr);
    out = MExpression::isEqual(normal, MExpression::one()) ? singular : plural;
}

void stripLeadingZeros(CString& text)
{
    while (text.GetLength() > 0 && text.GetAt(0) == '0' && (text.GetLength() < 2 || text.GetAt(1) != '.'))
        text.Delete(0);
}

void stripTrailingZeros(CString& text)
{
    if (text.Find('.') < 0)
        return;
    text.TrimRight('0');
    text.TrimRight('.');
}
