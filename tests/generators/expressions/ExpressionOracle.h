#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <optional>

// The expression topics' checks compute with this, never with the engine's simplifier: a
// small reader of the input text the engine writes ("3x + 4(2x - 5)", "(x) ^ 2", "1 / 2")
// that evaluates exactly over rationals at values the test chooses.
namespace zvtest {

// An exact rational in lowest terms with a positive denominator.
struct Rational {
    __int128 num = 0;
    __int128 den = 1;

    static std::optional<Rational> make(__int128 num, __int128 den);
    bool operator==(const Rational&) const = default;
    QString text() const;
};

std::optional<Rational> add(const Rational& a, const Rational& b);
std::optional<Rational> multiply(const Rational& a, const Rational& b);
std::optional<Rational> divide(const Rational& a, const Rational& b);
// Integer exponents only; nullopt for a fractional exponent, 0 to a negative power or overflow.
std::optional<Rational> power(const Rational& base, const Rational& exponent);

using Values = QHash<QChar, Rational>;

// The box placeholder of fill-in questions, written "BOX", reads as this variable.
inline constexpr char16_t kBoxVariable = u'\u25A1';

struct Evaluation {
    std::optional<Rational> value; // empty when the text cannot be read or has no value
    QString error;                  // why, for the failure message
};

// Reads numbers (whole and decimal), single-letter variables, + - * / ^, the signs the
// printed forms use (− · × ÷), parentheses and brackets, and multiplication by juxtaposition;
// a power binds tighter than juxtaposition, as in 2x ^ 2, and juxtaposition tighter than * and /,
// as in q / mp.
Evaluation evaluate(const QString& text, const Values& values = {});

// The letters a text uses as variables (kBoxVariable for a box).
QString variablesOf(const QString& text);

// Whether two texts agree at a fixed-seed sample of points (small whole numbers, negatives
// and fractions) for every variable either uses; the failure text when they do not (empty
// when they agree everywhere both have a value).
QString disagreement(const QString& a, const QString& b, unsigned seed = 1, int points = 12);

} // namespace zvtest
