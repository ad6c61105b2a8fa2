#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <compare>
#include <optional>

namespace zvtest {

// The topic tests' own exact fractions, so that a check never borrows the program's number
// engine to judge it. Always in lowest terms with a positive denominator. Every step is worked
// in 128 bits and must land back in 64: a result that does not fit, or a zero denominator,
// throws (the test fails with the reason) rather than wrapping into a number that a check
// could then wrongly accept.
struct ExactRational
{
    qint64 num = 0;
    qint64 den = 1;

    ExactRational() = default;
    ExactRational(qint64 n, qint64 d = 1);

    bool whole() const { return den == 1; }
    // "7", "-3/4".
    QString text() const;

    ExactRational operator+(const ExactRational& o) const;
    ExactRational operator-(const ExactRational& o) const;
    ExactRational operator*(const ExactRational& o) const;
    ExactRational operator/(const ExactRational& o) const;

    bool operator==(const ExactRational&) const = default;
    std::strong_ordering operator<=>(const ExactRational& o) const;
};

// "7", "12.5": a whole number or a decimal as a page writes it, exactly; nothing for other
// text.
std::optional<ExactRational> readExactDecimal(const QString& text);

// How a number of whole parts and fractions was written.
enum class WrittenForm
{
    Whole,
    Mixed,
    Fraction // a fraction alone, improper or proper
};

// "4", "2 2/3", "8/3" (spaces around the bar allowed, as answers write them), with the form it
// was written in; nothing for other text or a mixed number whose fraction is not proper.
std::optional<ExactRational> readExactMixedNumber(const QString& text, WrittenForm& form);

} // namespace zvtest
