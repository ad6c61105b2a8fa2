#include "math/numbers/DecimalDigits.h"

#include "core/model/CString.h"
#include "core/util/TextUtils.h"
#include "math/numbers/MNumber.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

MNumber decimalDigitsNumber(const char* s, int n)
{
    const char* end = s + n;
    if (!std::memchr(s, '.', size_t(n))) {
        quint64 whole = 0;
        const auto r = std::from_chars(s, end, whole);
        if (r.ec == std::errc() && r.ptr == end && whole <= quint64(std::numeric_limits<qint64>::max()))
            return MNumber::fromInteger(qint64(whole));
    }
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
