/*
 * Reduces and checks fractions in one helper that the two-argument constructor and the four
 * arithmetic operators all pass through, so no result leaves them unreduced or with a negative
 * denominator. Operators widen to 128 bits before multiplying and hand over the raw numerator and
 * denominator. The two readers turn unsigned text into such fractions by way of the same
 * constructor.
 */
#include "tests/generators/ExactRational.h"

#include <QtCore/QRegularExpression>
#include <limits>
#include <stdexcept>

namespace zvtest {

namespace {

// Euclid's algorithm on magnitudes, so the result is never negative. With a zero first argument it
// returns the other's magnitude, which is how 0/5 reduces to 0/1.
__int128 exactRationalGcd(__int128 a, __int128 b)
{
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const __int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// Operands are 64-bit, so the cross products and their sums stay well inside 128 bits; only
// the reduced result has to be checked.
ExactRational exactRationalOf(__int128 n, __int128 d)
{
    if (d == 0)
        throw std::domain_error("exact fraction with a zero denominator");
    // The sign moves to the numerator before reducing: 6/-4 becomes -6/4, then -3/2. Negating in
    // 128 bits also holds for the lowest 64-bit value, whose opposite does not fit in 64.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const __int128 g = exactRationalGcd(n, d);
    n /= g;
    d /= g;
    constexpr __int128 lo = std::numeric_limits<qint64>::min();
    constexpr __int128 hi = std::numeric_limits<qint64>::max();
    // The denominator needs no lower check, as it is at least 1 here.
    if (n < lo || n > hi || d > hi)
        throw std::overflow_error("exact fraction beyond 64 bits");
    ExactRational r;
    r.num = qint64(n);
    r.den = qint64(d);
    return r;
}

} // namespace

ExactRational::ExactRational(qint64 n, qint64 d)
    : ExactRational(exactRationalOf(n, d))
{
}

QString ExactRational::text() const
{
    return whole() ? QString::number(num) : QStringLiteral("%1/%2").arg(num).arg(den);
}

ExactRational ExactRational::operator+(const ExactRational& o) const
{
    return exactRationalOf(__int128(num) * o.den + __int128(o.num) * den, __int128(den) * o.den);
}

ExactRational ExactRational::operator-(const ExactRational& o) const
{
    return exactRationalOf(__int128(num) * o.den - __int128(o.num) * den, __int128(den) * o.den);
}

ExactRational ExactRational::operator*(const ExactRational& o) const
{
    return exactRationalOf(__int128(num) * o.num, __int128(den) * o.den);
}

// Dividing by zero makes the new denominator 0, so it throws std::domain_error; a negative divisor
// makes it negative, and the sign is moved afterwards.
ExactRational ExactRational::operator/(const ExactRational& o) const
{
    return exactRationalOf(__int128(num) * o.den, __int128(den) * o.num);
}

std::strong_ordering ExactRational::operator<=>(const ExactRational& o) const
{
    // Cross-multiplying keeps the order only because both denominators are positive. Nothing is
    // narrowed back, so comparing never throws.
    const __int128 l = __int128(num) * o.den;
    const __int128 r = __int128(o.num) * den;
    return l < r ? std::strong_ordering::less : l > r ? std::strong_ordering::greater : std::strong_ordering::equal;
}

std::optional<ExactRational> readExactDecimal(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^(\\d+)(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString decimals = m.captured(2);
    qint64 den = 1;
    for (int i = 0; i < decimals.size(); ++i)
        den *= 10;
    // The digits are joined and put over a power of ten: "12.5" gives 125/10, kept as 25/2. Signs,
    // ".5" and "5." do not match the pattern.
    return ExactRational((m.captured(1) + decimals).toLongLong(), den);
}

std::optional<ExactRational> readExactMixedNumber(const QString& text, WrittenForm& form)
{
    // Groups 2 and 3 are the fraction after a whole part, group 4 the denominator of a fraction
    // alone; neither is filled for a plain whole number.
    static const QRegularExpression number(QStringLiteral("^(\\d+)(?:\\s+(\\d+)\\s*/\\s*(\\d+)|\\s*/\\s*(\\d+))?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 first = m.captured(1).toLongLong();
    if (!m.captured(2).isEmpty()) {
        form = WrittenForm::Mixed;
        const qint64 den = m.captured(3).toLongLong();
        // A zero denominator also ends here, since no numerator is below it, whereas "3/0" alone
        // throws from the constructor. The form has already been set to Mixed by then.
        if (m.captured(2).toLongLong() >= den)
            return std::nullopt;
        // "2 2/3" becomes (2 * 3 + 2)/3 = 8/3.
        return ExactRational(first * den + m.captured(2).toLongLong(), den);
    }
    if (!m.captured(4).isEmpty()) {
        form = WrittenForm::Fraction;
        return ExactRational(first, m.captured(4).toLongLong());
    }
    form = WrittenForm::Whole;
    return ExactRational(first);
}

} // namespace zvtest
