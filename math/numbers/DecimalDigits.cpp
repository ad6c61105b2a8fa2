#include "math/numbers/DecimalDigits.h"

#include "core/model/CString.h"
#include "core/util/TextUtils.h"
#include "math/numbers/MNumber.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of a candidate text as the reader gives it, as a double.
double readBackValue(const std::string& text)
{
    return decimalDigitsNumber(text.data(), int(text.size())).toDouble();
}

// The digits moved by k units in their last place (k may be negative), the point kept where
// it is; false where that would change the number of digits before the point or go below 0.
bool nudged(const std::string& text, int k, std::string& out)
{
    out = text;
    int carry = k;
    for (int i = int(out.size()) - 1; i >= 0 && carry != 0; --i) {
        if (!isDigit(out[size_t(i)]))
            continue;
        int d = out[size_t(i)] - '0' + carry;
        carry = 0;
        while (d < 0) {
            d += 10;
            --carry;
        }
        while (d > 9) {
            d -= 10;
            ++carry;
        }
        out[size_t(i)] = char('0' + d);
    }
    return carry == 0;
}

// Seventeen significant digits, with trailing zeros after the point kept, so that the last
// place is fixed for nudging.
std::string seventeenDigits(double value)
{
    std::string text(plainDecimalText(value, 17).data());
    const std::size_t point = text.find('.');
    int significant = 0;
    bool leading = true;
    for (char c : text) {
        if (!isDigit(c))
            continue;
        if (leading && c == '0')
            continue;
        leading = false;
        ++significant;
    }
    if (significant < 17) {
        if (point == std::string::npos && text.size() < 17)
            text += '.';
        if (text.find('.') != std::string::npos)
            text.append(size_t(17 - significant), '0');
    }
    return text;
}

} // namespace

MNumber decimalDigitsNumber(const char* s, int n)
{
    const char* point = static_cast<const char*>(std::memchr(s, '.', size_t(n)));
    if (!point) {
        quint64 whole = 0;
        const auto r = std::from_chars(s, s + n, whole);
        if (r.ec == std::errc() && r.ptr == s + n && whole <= quint64(std::numeric_limits<qint64>::max()))
            return MNumber::fromInteger(qint64(whole));
        // Past the exact kinds: the nearest double, so that a large decimal reads back whole.
        double value = 0;
        std::from_chars(s, s + n, value);
        return MNumber(value, 0);
    }
    double value = 0;
    const char* p = s;
    for (; p < point; ++p)
        value = value * 10 + (*p - '0');
    double scale = 10;
    for (p = point + 1; p < s + n; ++p) {
        value += (*p - '0') / scale;
        scale *= 10;
    }
    return MNumber(value, 0);
}

CString readBackDigits(double magnitude)
{
    if (!std::isfinite(magnitude) || magnitude < 0)
        return plainDecimalText(magnitude, 17);
    if (magnitude >= 9007199254740992.0) {
        // Every double from 2^53 on is whole. Below 2^63 the exact digits read back as the
        // integer of the same value; above, the fewest digits that the nearest-double
        // reading takes back.
        if (magnitude < 9223372036854775808.0) {
            CString text;
            text.Format("%lld", static_cast<long long>(magnitude));
            return text;
        }
        char buffer[400];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
        return CString(std::string(buffer, r.ptr).c_str());
    }
    std::string best;
    double bestError = std::numeric_limits<double>::infinity();
    const auto consider = [&](const std::string& text) {
        const double error = std::fabs(readBackValue(text) - magnitude);
        if (error < bestError) {
            best = text;
            bestError = error;
        }
        return error == 0;
    };
    for (int digits = 1; digits <= 17; ++digits) {
        if (consider(std::string(plainDecimalText(magnitude, digits).data())))
            return CString(best.c_str());
    }
    // Summing place by place rounds at every digit, so the correctly rounded digits may miss
    // by an ulp or two; a neighbour in the last place reads back exactly.
    const std::string base = seventeenDigits(magnitude);
    std::string candidate;
    for (int k = 1; k <= 64; ++k) {
        for (int sign : { 1, -1 }) {
            if (nudged(base, sign * k, candidate) && consider(candidate))
                return CString(best.c_str());
        }
    }
    return CString(best.c_str());
}
