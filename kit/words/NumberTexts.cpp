/*
 * Turns constant expressions and doubles into display text, builds ratio lists and draws coprime
 * pairs. The functions that print an expression first reduce a copy of it to an exact integer or a
 * double, and give an empty text when it is neither. Integers then print from their 64-bit digits,
 * decimals through fixed-point formatting. The last functions choose a singular or plural word, or
 * trim zeros from a text in place.
 */
#include "kit/words/NumberTexts.h"

#include "core/model/CString.h"
#include "core/util/IntegerUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "graphs/MMathList.h"
#include "kit/values/DrawLimit.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// U+2212 in UTF-8: words are drawn in a text face that has it, and the text forms read it as "-".
constexpr const char* kMinusSign = "\xE2\x88\x92";

// An integer or decimal constant in expanded normal form. An integer keeps its exact digits:
// past 2^53 a double would round them.
struct ConstantNumber
{
    // Tells which of the two fields below holds the number.
    bool isInteger = false;
    qint64 whole = 0;
    double value = 0;
};

bool constantNumberValue(const MExpression& value, ConstantNumber& out)
{
    MExpression normal(value);
    normal.transform(600, nullptr);
    if (normal.asInteger(out.whole)) {
        out.isInteger = true;
        return true;
    }
    return normal.isDecimalConstant() && normal.evaluate(out.value, 0, 0.0);
}

CString integerDigits(qint64 value)
{
    // The longest 64-bit value takes 20 characters with its sign, so this conversion cannot run
    // out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return CString(buffer, int(result.ptr - buffer));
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
    // Shares 12 digits between both sides of the point: 1234.5 has 4 whole digits, so it prints
    // with 8 places before trimming. Magnitudes below 1, zero included, skip the logarithm, which
    // has no finite value at zero.
    const int wholeDigits = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    CString text = fixedPlacesText(value, wholeDigits >= 12 ? 0 : 12 - wholeDigits);
    // Without a point the zeros belong to the number, as in 1200000000000, and must stay.
    if (text.Find('.') >= 0) {
        text.TrimRight('0');
        text.TrimRight('.');
    }
    // A tiny negative such as -1e-12 rounds to -0.00000000000 and is trimmed to -0.
    if (text == "-0")
        text = "0";
    return text;
}

CString decimalText(const MExpression& value, int places)
{
    ConstantNumber number;
    if (!constantNumberValue(value, number))
        return CString();
    if (!number.isInteger)
        return fixedPlacesText(number.value, places < 0 ? 0 : places);
    CString text = integerDigits(number.whole);
    // No decimal a page shows has more places than a double holds; the bound also tells the
    // optimiser the padding's size, which it otherwise takes for a possible overflow.
    constexpr int kMaxPlaces = 32;
    // An integer gets its places as text, so 7 with 2 places becomes 7.00 without passing through
    // a double.
    if (places > 0) {
        std::string padded(".");
        padded.append(size_t(std::min(places, kMaxPlaces)), '0');
        text += CString(padded.c_str());
    }
    return text;
}

CString numberTextWithSeparators(const MExpression& value)
{
    ConstantNumber number;
    if (!constantNumberValue(value, number))
        return CString();
    CString text = addThousandsSeparators(number.isInteger ? integerDigits(number.whole) : plainNumberText(number.value));
    // The sign is swapped last, so the grouping works on plain ASCII text.
    if (text.GetLength() > 0 && text.GetAt(0) == '-')
        text = CString(kMinusSign) + text.Mid(1);
    return text;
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
    // An unknown notation gives an empty list.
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
        // The first number stays fixed while the second is redrawn: 6 rejects 4 and accepts 5.
        // Large draws skip the gcd, since two different primes share no factor.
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
    // Only a value equal to one takes the singular; 0 and 1/2 take the plural.
    out = MExpression::isEqual(normal, MExpression::one()) ? singular : plural;
}

void stripLeadingZeros(CString& text)
{
    // A zero right before the point stays: 00.5 becomes 0.5 and 007 becomes 7, while a text of
    // zeros alone ends up empty.
    while (text.GetLength() > 0 && text.GetAt(0) == '0' && (text.GetLength() < 2 || text.GetAt(1) != '.'))
        text.Delete(0);
}

void stripTrailingZeros(CString& text)
{
    if (text.Find('.') < 0)
        return;
    // Zeros go before the point, so 3.00 becomes 3 and 2.50 becomes 2.5.
    text.TrimRight('0');
    text.TrimRight('.');
}
