/*
 * Recomputes the five signature numbers of a data set from exact fractions and names the first one
 * that differs from the program's. summaryMismatch sorts a copy, derives each statistic and passes
 * it through roundings, which gives one or two acceptable hundredths; oneOf then folds each
 * candidate and compares it. The values stay exact up to the deviation, whose square root needs
 * doubles and therefore a tolerance.
 */
#include "tests/generators/statistics/topics/SummarySignatureOracle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace summaryoracle {

using zvtest::ExactRational;

namespace {

qint32 folded(qint64 v)
{
    if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
        return qint32(v);
    // For 3,000,000,000 the high half is zero, so the low half reread as signed gives -1294967296.
    const quint64 bits = quint64(v);
    return qint32(quint32(bits ^ (bits >> 32)));
}

// The one or two hundredths a value may round to: two only at an exact half.
std::vector<qint64> roundings(const ExactRational& value)
{
    const ExactRational h = value * ExactRational(100);
    const qint64 whole = h.num / h.den; // towards zero
    const ExactRational rest = h - ExactRational(whole);
    const ExactRational half(1, 2);
    // The sign is read from the numerator because whole loses it near zero: -7/10 has whole 0 and
    // must step to -1. This relies on a positive denominator.
    const qint64 away = h.num < 0 ? whole - 1 : whole + 1;
    const ExactRational size = rest < ExactRational(0) ? ExactRational(0) - rest : rest;
    if (size == half)
        return { whole, away };
    return { size < half ? whole : away };
}

// For the standard deviation, which is worked out in doubles: both neighbours near a half.
std::vector<qint64> roundings(double value)
{
    const double h = value * 100;
    const double lower = std::floor(h);
    if (std::abs(h - lower - 0.5) < 1e-6)
        return { qint64(lower), qint64(lower) + 1 };
    return { qint64(std::floor(h + 0.5)) };
}

bool oneOf(qint32 program, const std::vector<qint64>& choices, qint64 offset = 0)
{
    // The offset is added before folding, since the count term is what can push the sum past 32
    // bits.
    return std::any_of(choices.begin(), choices.end(), [&](qint64 c) { return folded(c + offset) == program; });
}

} // namespace

QString summaryMismatch(const std::vector<ExactRational>& values, const std::array<qint32, 5>& program)
{
    // An empty list has no front element and would make the mean divide by zero.
    if (values.empty())
        return QStringLiteral("no values");
    std::vector<ExactRational> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const ExactRational median
        = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / ExactRational(2);
    ExactRational sum;
    for (const ExactRational& v : sorted)
        sum = sum + v;
    const ExactRational mean = sum / ExactRational(qint64(n));
    double squares = 0;
    for (const ExactRational& v : sorted) {
        const ExactRational d = v - mean;
        squares += double(d.num) / double(d.den) * (double(d.num) / double(d.den));
    }
    const double deviation = std::sqrt(squares / double(n));
    const char* names[] = { "count and minimum", "maximum", "median", "mean", "standard deviation" };
    // The order must match names and program. For 1, 2 and 4 the numbers are 30100, 400, 200, 233
    // (from 7/3) and 125 (from the root of 14/9).
    const bool right[] = { oneOf(program[0], roundings(sorted.front()), qint64(n) * 10000),
        oneOf(program[1], roundings(sorted.back())), oneOf(program[2], roundings(median)),
        oneOf(program[3], roundings(mean)), oneOf(program[4], roundings(deviation)) };
    for (int i = 0; i < 5; ++i) {
        if (!right[i])
            return QStringLiteral("signature %1 is %2").arg(QLatin1String(names[i])).arg(program[i]);
    }
    return {};
}

} // namespace summaryoracle
