#include "math/numbers/DecimalDigits.h"

#include "core/util/TextPredicates.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {


// The positional form of a scientific text "d.ddde±x" from std::to_chars.
std::string positional(const char* text, int length)
{
    std::string digits;
    int i = 0;
    for (; i < length && text[i] != 'e'; ++i) {
        if (isAsciiDigit(text[i]))
            digits += text[i];
    }
    const int exponent = i < length ? std::atoi(text + i + 1) : 0;
    std::string out;
    if (exponent < 0) {
        out = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else {
        const size_t whole = size_t(exponent) + 1;
        if (digits.size() <= whole)
            return digits + std::string(whole - digits.size(), '0');
        out = digits.substr(0, whole) + "." + digits.substr(whole);
    }
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out;
}

double readBack(const std::string& digits)
{
    int pos = 0;
    bool any = false;
    return readDecimalDigits(digits.data(), int(digits.size()), pos, any);
}

} // namespace

double readDecimalDigits(const char* text, int length, int& pos, bool& anyDigit)
{
    double value = 0;
    anyDigit = false;
    while (pos < length && isAsciiDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        anyDigit = true;
        ++pos;
    }
    if (pos < length && text[pos] == '.') {
        ++pos;
        double scale = 10;
        while (pos < length && isAsciiDigit(text[pos])) {
            value += (text[pos] - '0') / scale;
            scale *= 10;
            anyDigit = true;
            ++pos;
        }
    }
    return value;
}

std::string decimalInputDigits(double magnitude)
{
    if (!(magnitude > 0) || !std::isfinite(magnitude))
        return "0";
    char buffer[64];
    // The shortest text that names the double, as the start of the search.
    auto shortest = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    int precision = 0;
    for (const char* c = buffer; c < shortest.ptr && *c != 'e'; ++c)
        precision += isAsciiDigit(*c) ? 1 : 0;
    std::string best;
    double bestError = 0;
    for (--precision; precision <= 16; ++precision) {
        const auto end
            = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision);
        std::string digits = positional(buffer, int(end.ptr - buffer));
        const double error = std::fabs(readBack(digits) - magnitude);
        if (error == 0)
            return digits;
        if (best.empty() || error < bestError) {
            best = std::move(digits);
            bestError = error;
        }
    }
    return best;
}
