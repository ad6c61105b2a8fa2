/*
 * Works out the value of an expression given as text, exactly, as a fraction of 128-bit integers.
 * evaluate hands the text to a Reader, whose methods call each other from the loosest operator to
 * the tightest and combine results with add, multiply, divide and power. A result that is
 * undefined or too large becomes nullopt and travels up as "no value", while text that cannot be
 * read gives an error message. disagreement builds on this: it evaluates two texts at the same
 * random points and describes the first difference.
 */
#include "tests/generators/expressions/ExpressionOracle.h"

#include <QtCore/QList>
#include <random>

namespace zvtest {

namespace {

// 2^100 is about 1.27e30, well below the 128-bit end, so a stored part can change sign or take one
// more digit without overflow. It also lies above the 1e30 used by the estimates in add and
// multiply.
constexpr __int128 kLimit = static_cast<__int128>(1) << 100;

// Signs are dropped, so the result is never negative. With one argument 0 it is the size of the
// other, which turns 0/7 into 0/1.
__int128 gcd128(__int128 a, __int128 b)
{
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    while (b != 0) {
        const __int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

bool fits(__int128 v) { return v < kLimit && v > -kLimit; }

} // namespace

// Gives lowest terms with a positive denominator, so equal values have equal parts: 6 over -4
// becomes -6 over 4, then -3/2. Code that reads the sign from num or tests den for 1 relies on
// this.
std::optional<Rational> Rational::make(__int128 num, __int128 den)
{
    if (den == 0 || !fits(num) || !fits(den))
        return std::nullopt;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const __int128 g = gcd128(num, den);
    Rational r;
    r.num = g > 1 ? num / g : num;
    r.den = g > 1 ? den / g : den;
    return r;
}

QString Rational::text() const
{
    // Takes the digits from the right, since QString has no conversion for 128-bit integers. The
    // do loop runs at least once, so 0 prints as "0".
    const auto str = [](__int128 v) {
        const bool negative = v < 0;
        unsigned __int128 u = negative ? static_cast<unsigned __int128>(-v) : static_cast<unsigned __int128>(v);
        QString digits;
        do {
            digits.prepend(QChar('0' + static_cast<int>(u % 10)));
            u /= 10;
        } while (u != 0);
        return negative ? QLatin1Char('-') + digits : digits;
    };
    return den == 1 ? str(num) : str(num) + QLatin1Char('/') + str(den);
}

std::optional<Rational> add(const Rational& a, const Rational& b)
{
    // Uses the least common denominator to keep the numbers small: for 1/4 + 1/6, g is 2, da 2 and
    // db 3, which gives (3 + 2) / 12.
    const __int128 g = gcd128(a.den, b.den);
    const __int128 da = a.den / g;
    const __int128 db = b.den / g;
    // The cross products can pass 128 bits; a long double estimate refuses those first.
    const long double num = static_cast<long double>(a.num) * static_cast<long double>(db)
        + static_cast<long double>(b.num) * static_cast<long double>(da);
    const long double den = static_cast<long double>(a.den) * static_cast<long double>(db);
    if (num > 1e30L || num < -1e30L || den > 1e30L)
        return std::nullopt;
    return Rational::make(a.num * db + b.num * da, a.den * db);
}

std::optional<Rational> multiply(const Rational& a, const Rational& b)
{
    // Cancels crosswise before multiplying, so a product fails only if its reduced form is too
    // large. For 27/8 times 4/9, g1 is 9 and g2 is 4, leaving 3 · 1 over 2 · 1.
    const __int128 g1 = gcd128(a.num, b.den);
    const __int128 g2 = gcd128(b.num, a.den);
    const __int128 n1 = g1 > 1 ? a.num / g1 : a.num;
    const __int128 d2 = g1 > 1 ? b.den / g1 : b.den;
    const __int128 n2 = g2 > 1 ? b.num / g2 : b.num;
    const __int128 d1 = g2 > 1 ? a.den / g2 : a.den;
    const long double n = static_cast<long double>(n1) * static_cast<long double>(n2);
    const long double d = static_cast<long double>(d1) * static_cast<long double>(d2);
    if (n > 1e30L || n < -1e30L || d > 1e30L)
        return std::nullopt;
    return Rational::make(n1 * n2, d1 * d2);
}

std::optional<Rational> divide(const Rational& a, const Rational& b)
{
    // A divisor of 0 puts 0 in the denominator, which make refuses, and make also moves a negative
    // sign back to the numerator.
    const std::optional<Rational> reciprocal = Rational::make(b.den, b.num);
    return reciprocal ? multiply(a, *reciprocal) : std::nullopt;
}

std::optional<Rational> power(const Rational& base, const Rational& exponent)
{
    // Roots are not worked out, and the limit of 200 bounds the loop for bases such as 1 that
    // never grow too large.
    if (exponent.den != 1 || exponent.num > 200 || exponent.num < -200)
        return std::nullopt;
    if (exponent.num < 0 && base.num == 0)
        return std::nullopt;
    // A negative exponent is worked out as a positive one and then inverted: 2^-3 goes to 8, then
    // 1/8. Any base to the power 0 gives 1, 0 included.
    std::optional<Rational> result = Rational { 1, 1 };
    const __int128 n = exponent.num < 0 ? -exponent.num : exponent.num;
    for (__int128 i = 0; i < n && result; ++i)
        result = multiply(*result, base);
    if (result && exponent.num < 0)
        result = divide(Rational { 1, 1 }, *result);
    return result;
}

namespace {

// "BOX" as a word of its own, not the start of a product of letters such as BOXy.
bool startsBox(const QString& text, int at)
{
    return text.mid(at, 3) == QLatin1String("BOX") && (at + 3 >= text.size() || !text.at(at + 3).isLetter())
        && (at == 0 || !text.at(at - 1).isLetter());
}

// Recursive descent over the text; the first error wins and every later step passes it on.
class Reader {
public:
    Reader(const QString& text, const Values& values)
        : m_text(text)
        , m_values(values)
    {
    }

    // Separates two kinds of failure: an error for text that cannot be read, and "no value" for
    // text that was read but is undefined or too large. disagreement compares with that exact
    // string. Text left over after a complete sum is an error too.
    Evaluation run()
    {
        std::optional<Rational> v = sum();
        skipSpace();
        if (m_error.isEmpty() && m_pos < m_text.size())
            fail(QStringLiteral("unexpected '%1' at %2").arg(m_text.at(m_pos)).arg(m_pos));
        if (!m_error.isEmpty())
            return { std::nullopt, m_error };
        return { v, v ? QString() : QStringLiteral("no value") };
    }

private:
    void fail(const QString& why)
    {
        if (m_error.isEmpty())
            m_error = why;
    }

    void skipSpace()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    // Moves past spaces before looking. At the end it gives a null character, which matches no
    // operator and ends the loops above.
    QChar peek()
    {
        skipSpace();
        return m_pos < m_text.size() ? m_text.at(m_pos) : QChar();
    }

    static bool isMinus(QChar c) { return c == QLatin1Char('-') || c == QChar(0x2212); }
    static bool isTimes(QChar c) { return c == QLatin1Char('*') || c == QChar(0x00B7) || c == QChar(0x00D7) || c == QChar(0x22C5); }
    static bool isDivide(QChar c) { return c == QLatin1Char('/') || c == QChar(0x00F7); }
    static bool opens(QChar c) { return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{'); }
    static QChar closerOf(QChar c)
    {
        return c == QLatin1Char('(') ? QLatin1Char(')') : c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('}');
    }

    // Whether what follows starts a factor that multiplies by juxtaposition.
    bool startsFactor()
    {
        // A bar is left out because it cannot be told from the one that closes an absolute value.
        const QChar c = peek();
        return c.isLetterOrNumber() || opens(c);
    }

    std::optional<Rational> sum()
    {
        std::optional<Rational> v = product();
        for (;;) {
            const QChar c = peek();
            if (c == QLatin1Char('+') || isMinus(c)) {
                ++m_pos;
                std::optional<Rational> r = product();
                // Subtraction is adding r times -1. After a failure the operands are still read,
                // so that a later syntax error is found.
                if (v && r && isMinus(c))
                    r = multiply(*r, Rational { -1, 1 });
                v = v && r ? add(*v, *r) : std::nullopt;
            } else {
                return v;
            }
        }
    }

    // Explicit products and quotients, left to right, of juxtaposed factors: the engine writes
    // q ÷ (m·p) as "q / mp", so juxtaposition binds tighter than * and /.
    std::optional<Rational> product()
    {
        // 12/2(3) is 12/6 = 2, while 12/2*3 is 18.
        std::optional<Rational> v = juxtaposed();
        for (;;) {
            const QChar c = peek();
            if (!isTimes(c) && !isDivide(c))
                return v;
            ++m_pos;
            const std::optional<Rational> r = juxtaposed();
            v = v && r ? (isDivide(c) ? divide(*v, *r) : multiply(*v, *r)) : std::nullopt;
        }
    }

    std::optional<Rational> juxtaposed()
    {
        std::optional<Rational> v = signedPower();
        // Later factors are read without a sign, or "2-3" would become a product. Text such as "3
        // 3/8" is therefore (3·3)/8 and not a mixed number. The error test is needed to stop: a
        // character like ½ counts as a number in startsFactor, but primary refuses it without
        // moving on.
        while (m_error.isEmpty() && startsFactor()) {
            const std::optional<Rational> r = powerOf();
            v = v && r ? multiply(*v, *r) : std::nullopt;
        }
        return v;
    }

    // The sign applies to the finished power, so -2^2 is -4; (-2)^2 needs its brackets.
    std::optional<Rational> signedPower()
    {
        const QChar c = peek();
        if (isMinus(c) || c == QLatin1Char('+')) {
            ++m_pos;
            std::optional<Rational> v = signedPower();
            return v && isMinus(c) ? multiply(*v, Rational { -1, 1 }) : v;
        }
        return powerOf();
    }

    std::optional<Rational> powerOf()
    {
        std::optional<Rational> base = primary();
        if (peek() == QLatin1Char('^')) {
            ++m_pos;
            // Reading the exponent through signedPower allows 2^-3 and groups from the right:
            // 2^3^2 is 2^9 = 512.
            const std::optional<Rational> exponent = signedPower();
            return base && exponent ? power(*base, *exponent) : std::nullopt;
        }
        return base;
    }

    std::optional<Rational> primary()
    {
        const QChar c = peek();
        if (c.isNull()) {
            fail(QStringLiteral("text ends where a value should be"));
            return std::nullopt;
        }
        if (opens(c)) {
            ++m_pos;
            std::optional<Rational> v = sum();
            // The closing bracket must be of the same kind as the opening one.
            if (peek() != closerOf(c))
                fail(QStringLiteral("missing '%1'").arg(closerOf(c)));
            else
                ++m_pos;
            return v;
        }
        if (c == QLatin1Char('|')) {
            ++m_pos;
            std::optional<Rational> v = sum();
            if (peek() != QLatin1Char('|'))
                fail(QStringLiteral("missing '|'"));
            else
                ++m_pos;
            // Changing num is enough, as the denominator is always positive.
            if (v && v->num < 0)
                v->num = -v->num;
            return v;
        }
        if (c.isDigit() || c == QLatin1Char('.'))
            return number();
        if (c.isLetter()) {
            // A variable is one letter, so "mp" is m times p by juxtaposition; only BOX takes
            // three characters. A letter without a value is an error and not merely "no value".
            const bool box = startsBox(m_text, m_pos);
            m_pos += box ? 3 : 1;
            const QChar variable = box ? QChar(kBoxVariable) : c;
            const auto found = m_values.constFind(variable);
            if (found == m_values.constEnd()) {
                fail(QStringLiteral("no value for %1").arg(variable));
                return std::nullopt;
            }
            return *found;
        }
        fail(QStringLiteral("unexpected '%1' at %2").arg(c).arg(m_pos));
        return std::nullopt;
    }

    std::optional<Rational> number()
    {
        __int128 num = 0;
        __int128 den = 1;
        bool point = false;
        int digits = 0;
        // Reads the characters directly instead of through peek, so a space ends the number. 2.75
        // collects 275 over 100, which make reduces to 11/4.
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c.isDigit()) {
                num = num * 10 + c.digitValue();
                if (point)
                    den *= 10;
                // Thirty digits stay below 10^30 and so within kLimit; the test comes before
                // another digit could bring num near the 128-bit end.
                if (++digits > 30) {
                    fail(QStringLiteral("number too long"));
                    return std::nullopt;
                }
            } else if (c == QLatin1Char('.') && !point) {
                point = true;
            } else {
                break;
            }
            ++m_pos;
        }
        if (digits == 0) {
            fail(QStringLiteral("a point without digits"));
            return std::nullopt;
        }
        return Rational::make(num, den);
    }

    // Both are references, so the text and the values must outlive the Reader. evaluate uses it up
    // within one statement.
    const QString& m_text;
    const Values& m_values;
    int m_pos = 0;
    QString m_error;
};

} // namespace

Evaluation evaluate(const QString& text, const Values& values)
{
    return Reader(text, values).run();
}

QString variablesOf(const QString& text)
{
    QString letters;
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (startsBox(text, i)) {
            c = QChar(kBoxVariable);
            i += 2;
        }
        if ((c.isLetter() || c == QChar(kBoxVariable)) && !letters.contains(c))
            letters += c;
    }
    return letters;
}

QString disagreement(const QString& a, const QString& b, unsigned seed, int points)
{
    // Variables of both texts are gathered, so one that occurs on a single side still gets a value
    // on both.
    QString letters = variablesOf(a);
    for (const QChar c : variablesOf(b)) {
        if (!letters.contains(c))
            letters += c;
    }
    // The fixed seed makes a reported difference come up again on the next run.
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> whole(-9, 9);
    // Starts at 2 so that make cannot fail on a zero denominator. Points 2, 5, 8 and so on use it,
    // counting from 0.
    std::uniform_int_distribution<int> denominator(2, 7);
    int compared = 0;
    for (int p = 0; p < points; ++p) {
        Values values;
        for (const QChar c : letters) {
            // Every third point takes fractions, so that coefficients cannot hide behind
            // whole-number coincidences.
            values.insert(c, *Rational::make(whole(engine), p % 3 == 2 ? denominator(engine) : 1));
        }
        const Evaluation left = evaluate(a, values);
        const Evaluation right = evaluate(b, values);
        if (!left.error.isEmpty() && left.error != QLatin1String("no value"))
            return QStringLiteral("cannot read '%1': %2").arg(a, left.error);
        if (!right.error.isEmpty() && right.error != QLatin1String("no value"))
            return QStringLiteral("cannot read '%1': %2").arg(b, right.error);
        // A point where either side is undefined, such as 1/x at x = 0, is passed over and not
        // counted as a difference.
        if (!left.value || !right.value)
            continue;
        ++compared;
        if (!(*left.value == *right.value)) {
            QStringList at;
            for (const QChar c : letters)
                at << QStringLiteral("%1=%2").arg(c).arg(values.value(c).text());
            return QStringLiteral("'%1' is %2 but '%3' is %4 at %5")
                .arg(a, left.value->text(), b, right.value->text(), at.join(QLatin1Char(' ')));
        }
    }
    // If no point could be compared, that is reported as a failure, since an empty string would
    // claim that the texts agree.
    return compared == 0 ? QStringLiteral("'%1' and '%2' have no common value to compare").arg(a, b) : QString();
}

} // namespace zvtest
