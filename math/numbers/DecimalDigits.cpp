#include "math/numbers/DecimalDigits.h"

#include "core/model/CString.h"
#include "core/util/TextUtils.h"
#include "math/numbers/MNumber.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr qint64 kMantissaLimit = std::numeric_limits<qint64>::max();

// Appends a digit to a mantissa; false once it would pass 64 bits.
bool appendDigit(quint64& mantissa, char digit)
{
    if (mantissa > quint64(kMantissaLimit - (digit - '0')) / 10)
        return false;
    mantissa = mantissa * 10 + quint64(digit - '0');
    return true;
}

// The exact decimal of a plain run of digits with at most one point, where it fits.
bool scaledDecimalOfDigits(const char* s, int n, ScaledDecimal& out)
{
    const char* point = static_cast<const char*>(std::memchr(s, '.', size_t(n)));
    int last = n;
    // Zeros after the point add no value, only places.
    if (point) {
        while (last > int(point - s) + 1 && s[last - 1] == '0')
            --last;
    }
    quint64 mantissa = 0;
    int scale = 0;
    for (int i = 0; i < last; ++i) {
        if (s + i == point)
            continue;
        if (!appendDigit(mantissa, s[i]))
            return false;
        if (point && s + i > point)
            ++scale;
    }
    if (scale > kMaxDecimalScale)
        return false;
    out = { qint64(mantissa), scale };
    return true;
}

// The exact decimal of a magnitude written "d.ddde±x", where it fits.
bool scaledDecimalOfScientific(const char* begin, const char* end, bool negative, ScaledDecimal& out)
{
    const char* e = static_cast<const char*>(std::memchr(begin, 'e', size_t(end - begin)));
    if (!e)
        return false;
    const char* last = e;
    // Zeros at the end of the digits add only places.
    while (last > begin + 1 && (last[-1] == '0' || last[-1] == '.'))
        --last;
    quint64 mantissa = 0;
    int digits = 0;
    for (const char* p = begin; p < last; ++p) {
        if (*p == '.')
            continue;
        appendDigit(mantissa, *p); // at most 17 digits: never past 64 bits
        ++digits;
    }
    int exponent = 0;
    std::from_chars(*(e + 1) == '+' ? e + 2 : e + 1, end, exponent);
    int scale = digits - 1 - exponent;
    for (; scale < 0; ++scale) {
        if (!appendDigit(mantissa, '0'))
            return false;
    }
    if (scale > kMaxDecimalScale)
        return false;
    out = { negative ? -qint64(mantissa) : qint64(mantissa), scale };
    return true;
}

} // namespace

qint64 decimalScaleFactor(int scale)
{
    static constexpr qint64 kPowers[kMaxDecimalScale + 1] = { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000,
        100000000, 1000000000, 10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000,
        1000000000000000, 10000000000000000, 100000000000000000, 1000000000000000000 };
    return kPowers[scale];
}

MNumber decimalDigitsNumber(const char* s, int n)
{
    const char* end = s + n;
    if (!std::memchr(s, '.', size_t(n))) {
        quint64 whole = 0;
        const auto r = std::from_chars(s, end, whole);
        if (r.ec == std::errc() && r.ptr == end && whole <= quint64(std::numeric_limits<qint64>::max()))
            return MNumber::fromInteger(qint64(whole));
        // Wider whole digits are still an exact value while 127 bits hold them: the decimal
        // that stands for it, as a power such as 2^64 gives.
        unsigned __int128 wide = 0;
        const char* p = s;
        for (; p < end && *p >= '0' && *p <= '9'; ++p) {
            if (wide > (((unsigned __int128)1 << 127) - 1 - unsigned(*p - '0')) / 10)
                break;
            wide = wide * 10 + unsigned(*p - '0');
        }
        if (p == end && p != s)
            return MNumber::fromExactInteger(__int128(wide));
    }
    ScaledDecimal exact;
    if (scaledDecimalOfDigits(s, n, exact))
        return MNumber::fromScaledDecimal(exact);
    // from_chars is correctly rounded and ignores the locale; a lone leading point ("5" after
    // it) and a trailing one are spelled out so that every run the reader accepts parses whole.
    std::string text(s, size_t(n));
    if (text.front() == '.')
        text.insert(text.begin(), '0');
    if (text.back() == '.')
        text.pop_back();
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // Past the double's range: a digit before the point means too large, as summing the
        // digits would give; otherwise too small, which is the nearest double 0.
        const std::size_t first = text.find_first_not_of('0');
        value = first != std::string::npos && text[first] != '.' ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return MNumber(value, 0);
}

CString readBackDigits(double magnitude)
{
    if (!std::isfinite(magnitude) || magnitude < 0)
        return plainDecimalText(magnitude, 17);
    // Whole digits below 2^63 read back as the integer of that value, so a whole double there
    // is written with its exact digits; the shortest digits would round them to other values.
    if (magnitude >= 9007199254740992.0 && magnitude < 9223372036854775808.0) {
        CString text;
        text.Format("%lld", static_cast<long long>(magnitude));
        return text;
    }
    // Fixed notation: the reader takes no exponent. 1e308 needs 309 digits; denormals need
    // up to about 770 characters.
    char buffer[800];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
    return CString(std::string(buffer, r.ptr).c_str());
}

bool shortestScaledDecimal(double value, ScaledDecimal& out)
{
    if (!std::isfinite(value))
        return false;
    // The scientific form holds the fewest digits that read back: "d.ddde±x".
    char buffer[40];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return scaledDecimalOfScientific(buffer, r.ptr, value < 0, out);
}

bool decimalOfDouble(double value, ScaledDecimal& out)
{
    if (!std::isfinite(value))
        return false;
    // Arithmetic on doubles leaves a few ulps of binary noise (0.1 + 0.07 is not the double
    // of 0.17); the fewest digits whose double lies that close are the decimal that was meant.
    // Only the relative part of the equality tolerance applies: its absolute floor would
    // swallow every digit of a small value.
    const double magnitude = std::fabs(value);
    char buffer[40];
    for (int precision = 0; precision < kMaxMeantDecimalDigits; ++precision) {
        const auto r
            = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision);
        double candidate = 0;
        std::from_chars(buffer, r.ptr, candidate, std::chars_format::scientific);
        if (candidate == magnitude || std::fabs(candidate - magnitude) < (candidate + magnitude) * DBL_EPSILON * 4)
            return scaledDecimalOfScientific(buffer, r.ptr, value < 0, out) || shortestScaledDecimal(value, out);
    }
    return shortestScaledDecimal(value, out);
}

double scaledDecimalValue(const ScaledDecimal& value)
{
    // Two doubles that hold their values exactly divide correctly rounded.
    constexpr qint64 kExactInDouble = qint64(1) << 53;
    if (value.mantissa > -kExactInDouble && value.mantissa < kExactInDouble)
        return double(value.mantissa) / double(decimalScaleFactor(value.scale));
    char buffer[48];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value.mantissa);
    // A 64-bit mantissa takes at most 20 characters; the test says so to the compiler too.
    if (r.ec != std::errc() || r.ptr == buffer + sizeof buffer)
        return std::numeric_limits<double>::quiet_NaN();
    *r.ptr++ = 'e';
    r = std::to_chars(r.ptr, buffer + sizeof buffer, -value.scale);
    double result = 0;
    std::from_chars(buffer, r.ptr, result, std::chars_format::scientific);
    return result;
}

CString scaledDecimalDigits(const ScaledDecimal& value)
{
    const quint64 magnitude
        = value.mantissa < 0 ? 0 - static_cast<quint64>(value.mantissa) : static_cast<quint64>(value.mantissa);
    std::string digits = std::to_string(magnitude);
    if (value.scale == 0)
        return CString(digits.c_str());
    if (int(digits.size()) <= value.scale)
        digits.insert(0, std::size_t(value.scale + 1 - int(digits.size())), '0');
    digits.insert(digits.size() - std::size_t(value.scale), 1, '.');
    return CString(digits.c_str());
}
