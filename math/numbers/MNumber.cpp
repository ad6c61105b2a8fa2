#include "math/numbers/MNumber.h"

#include "core/util/TextUtils.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/util/IntegerUtils.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MathFonts.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/TextMeasure.h"
#include "math/numbers/DecimalDigits.h"
#include "math/tree/MExpression.h"
#include "math/printing/MathText.h"

#include <QtGui/QFont>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <numeric>

namespace {

using Wide = __int128;
using UWide = unsigned __int128;

constexpr qint64 kInt32Min = std::numeric_limits<qint32>::min();
constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();

bool fitsInt32(qint64 v)
{
    return v >= kInt32Min && v <= kInt32Max;
}

// The smallest 64-bit value is left out, so that every stored part can be negated.
bool fitsPart(Wide v)
{
    return v > Wide(std::numeric_limits<qint64>::min()) && v <= Wide(std::numeric_limits<qint64>::max());
}

quint64 magnitude(qint64 v)
{
    return v < 0 ? 0 - static_cast<quint64>(v) : static_cast<quint64>(v);
}

UWide magnitudeWide(Wide v)
{
    return v < 0 ? UWide(0) - UWide(v) : UWide(v);
}

qint64 gcd64(qint64 a, qint64 b)
{
    if (a == 0 || b == 0)
        return 1;
    return static_cast<qint64>(std::gcd(magnitude(a), magnitude(b)));
}

// Exact rational view of an operand (integers have denominator 1); decimals keep their double.
struct Operand
{
    bool isDecimal;
    double x;
    qint64 n;
    qint64 d;
};

Operand operandOf(const MNumber& v)
{
    switch (v.kind) {
    case MNumber::Decimal:
        return { true, v.decimal, 0, 1 };
    case MNumber::Fraction:
    case MNumber::Mixed:
        return { false, 0.0, v.numerator, v.denominator };
    default:
        return { false, 0.0, v.integer, 1 };
    }
}

bool isExactKind(const MNumber& v)
{
    return v.kind == MNumber::Integer || v.kind == MNumber::Fraction || v.kind == MNumber::Mixed;
}

// Two exact values compared without rounding: a·d₂ against b·d₁ (denominators positive once
// reduced; a stored negative one is folded in). -1, 0 or 1.
int compareExact(const MNumber& x, const MNumber& y)
{
    const Operand a = operandOf(x);
    const Operand b = operandOf(y);
    Wide l = Wide(a.n) * b.d;
    Wide r = Wide(b.n) * a.d;
    if ((a.d < 0) != (b.d < 0)) {
        l = -l;
        r = -r;
    }
    return l < r ? -1 : (l > r ? 1 : 0);
}

bool checkedProduct(Wide a, Wide b, Wide& out)
{
    return !__builtin_mul_overflow(a, b, &out);
}

// The decimal of an exact value too wide for the 64-bit parts, rounded the same way every time.
double wideQuotient(Wide n, Wide d)
{
    return double(static_cast<long double>(n) / static_cast<long double>(d));
}

UWide gcdWide(UWide a, UWide b)
{
    while (b != 0) {
        const UWide t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// The scaled decimal of n / d when d is 10^k (k ≤ 18) and n fits the mantissa.
bool decimalOfPowerOfTen(Wide n, Wide d, ScaledDecimal& out)
{
    if (!fitsPart(n))
        return false;
    for (int scale = 0; scale <= kMaxDecimalScale; ++scale) {
        if (d == decimalScaleFactor(scale)) {
            out = { qint64(n), scale };
            return true;
        }
    }
    return false;
}

// n / d as an exact decimal: its reduced denominator divides 10^k for some k ≤ 18 and the
// scaled numerator fits 64 bits.
bool terminatingDecimal(Wide n, Wide d, ScaledDecimal& out)
{
    if (d == 0)
        return false;
    if (d < 0) {
        if (n == std::numeric_limits<Wide>::min() || d == std::numeric_limits<Wide>::min())
            return false;
        n = -n;
        d = -d;
    }
    const UWide g = gcdWide(magnitudeWide(n), UWide(d));
    if (g > 1) {
        n /= Wide(g);
        d /= Wide(g);
    }
    int twos = 0, fives = 0;
    Wide rest = d;
    while (rest % 2 == 0 && twos <= kMaxDecimalScale) {
        rest /= 2;
        ++twos;
    }
    while (rest % 5 == 0 && fives <= kMaxDecimalScale) {
        rest /= 5;
        ++fives;
    }
    const int scale = std::max(twos, fives);
    if (rest != 1 || scale > kMaxDecimalScale)
        return false;
    Wide mantissa = 0;
    if (!checkedProduct(n, Wide(decimalScaleFactor(scale)) / d, mantissa) || !fitsPart(mantissa))
        return false;
    out = { qint64(mantissa), scale };
    return true;
}

// Whole part and remainder of a mixed number, in 64 bits so that INT_MIN / -1 cannot trap.
qint64 wholePart(const MNumber& v)
{
    return qint64(v.numerator) / qint64(v.denominator);
}
qint64 properRemainder(const MNumber& v)
{
    return qint64(magnitude(v.numerator) % magnitude(v.denominator));
}

// k^index in 64 bits, or limit + 1 as soon as it passes limit (so it can never wrap).
qint64 powerCapped(qint64 k, int index, qint64 limit)
{
    qint64 p = 1;
    for (int i = 0; i < index; ++i) {
        if (__builtin_mul_overflow(p, k, &p) || p > limit)
            return limit + 1;
    }
    return p;
}

// The largest r with r^2 ≤ v.
quint64 integerSquareRoot(quint64 v)
{
    quint64 r = quint64(std::sqrt(double(v)));
    while (r > 0 && (r > v / r || r * r > v))
        --r;
    while ((r + 1) <= v / (r + 1))
        ++r;
    return r;
}

// Trial factors stop here: a 64-bit value left without a factor up to 2^21 has at most two
// prime factors (three would pass 2^63), so the only root that can remain is a square.
constexpr qint64 kTrialLimit = qint64(1) << 21;

// outside^index × inside = v for an integer v; factors leave the root smallest first.
void integerRoot(qint64 v, int index, qint64& outside, qint64& inside)
{
    outside = 1;
    inside = v;
    if (index == 1) {
        // The general loop would try every k up to v one by one.
        if (v >= 2) {
            outside = v;
            inside = 1;
        }
        return;
    }
    // 2, 3, then only numbers beside a multiple of 6: the others hold a smaller factor
    // already taken out.
    for (qint64 k = 2; k <= kTrialLimit; k += (k < 5 ? (k == 2 ? 1 : 2) : (k % 6 == 5 ? 2 : 4))) {
        const qint64 p = powerCapped(k, index, inside);
        if (p > inside)
            return;
        while (inside % p == 0) {
            inside /= p;
            outside *= k;
        }
    }
    if (index == 2 && inside > 1) {
        const qint64 r = qint64(integerSquareRoot(quint64(inside)));
        if (r * r == inside) {
            outside *= r;
            inside = 1;
        }
    }
}

// normalize, except for a decimal that is not 0 but would become the integer 0: the near-zero
// rule is for sums, where a tiny value is what cancelling leaves; a product or quotient of
// numbers that are not 0 is not 0 however small.
void normalizeProduct(MNumber& v)
{
    if (v.kind == MNumber::Decimal && v.decimal != 0 && toInt32(v.decimal) == 0)
        return;
    v.normalize();
}

// Two more things a decimal may remember, beside a wide exact value and exact digits, each
// counting only while the double whose bits it keeps is unchanged:
// - the decimal that a double made by arithmetic stands for, worked out once when the number
//   is made (numerator / denominator, denominator 0 when it stands for none; the double's bits
//   in integer). Whole and zero still go by the double;
// - that the double is the nearest one to an exact value too wide even to remember (its bits
//   in numerator). Such a value is not 0 and no integer that the parts hold.
constexpr quint8 kMeantDigitsMemory = 3;
constexpr quint8 kUnfittingMemory = 4;
// Never stored: asked of recall, it tells whether the number stands for an exact value (an
// exact kind, or a decimal of a wide or unfitting exact value). Such a number is 0 or whole
// only as an exact kind.
constexpr quint8 kStandsForExact = 5;

quint64 bitsOf(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Equal within 4 ulps of their size, without the absolute floor that lets any two tiny
// values pass: for values that stand for exact ones, tiny is not the noise of a sum.
bool relativelyEqual(double a, double b)
{
    return a == b || std::fabs(a - b) < std::fabs(a + b) * std::numeric_limits<double>::epsilon() * 4;
}

// A sum of two values that cancels within the rounding of its operands.
bool cancelsOut(double sum, double a, double b)
{
    return std::fabs(sum) <= (std::fabs(a) + std::fabs(b)) * std::numeric_limits<double>::epsilon() * 4;
}

// Takes the common factors out crosswise (a/b × c/d as (a/g)/(b/h) × (c/h)/(d/g)), so that a
// product that would pass 128 bits only before reducing still goes through exactly.
void reduceCrosswise(Wide& a, Wide& b, Wide& c, Wide& d)
{
    const Wide g = Wide(gcdWide(magnitudeWide(a), magnitudeWide(d)));
    const Wide h = Wide(gcdWide(magnitudeWide(c), magnitudeWide(b)));
    if (g > 1) {
        a /= g;
        d /= g;
    }
    if (h > 1) {
        c /= h;
        b /= h;
    }
}

} // namespace

MNumber::MNumber() = default;

MNumber::MNumber(int value, int imaginaryFlag)
    : kind(Integer)
    , imaginary(imaginaryFlag != 0)
    , integer(value)
{
}

MNumber::MNumber(qint64 numeratorValue, qint64 denominatorValue, int mixedFlag, int imaginaryFlag)
    : imaginary(imaginaryFlag != 0)
    , numerator(numeratorValue)
    , denominator(denominatorValue)
{
    if (denominatorValue == 0)
        kind = Undefined;
    else if (mixedFlag && magnitude(denominatorValue) < magnitude(numeratorValue))
        kind = Mixed;
    else
        kind = Fraction;
}

MNumber::MNumber(double value, int imaginaryFlag)
    : kind(Decimal)
    , imaginary(imaginaryFlag != 0)
    , decimal(value)
{
    normalize();
    if (kind == Decimal)
        setDecimal(decimal);
}

MNumber::~MNumber() = default;

MNumber MNumber::fromScaledDecimal(const ScaledDecimal& value)
{
    MNumber n;
    n.setDecimalValue(value.mantissa, Wide(decimalScaleFactor(value.scale)));
    n.normalize();
    return n;
}

MNumber MNumber::fromExactInteger(Wide value)
{
    MNumber n;
    n.setExact(value, 1, false);
    return n;
}

MNumber MNumber::fromInteger(qint64 value, bool imaginary)
{
    MNumber n;
    n.integer = value;
    n.imaginary = imaginary && value != 0;
    return n;
}

MNumber& MNumber::operator=(int value)
{
    kind = Integer;
    m_memory = Memory::None;
    integer = value;
    imaginary = false;
    return *this;
}

const MNumber& MNumber::zero()
{
    static const MNumber n(0);
    return n;
}

const MNumber& MNumber::one()
{
    static const MNumber n(1);
    return n;
}

const MNumber& MNumber::minusOne()
{
    static const MNumber n(-1);
    return n;
}

const MNumber& MNumber::imaginaryUnit()
{
    static const MNumber n(1, 1);
    return n;
}

bool MNumber::isDefined() const
{
    switch (kind) {
    case Decimal:
    case Integer:
        return true;
    case Fraction:
    case Mixed:
        return denominator != 0;
    default:
        return false;
    }
}

void MNumber::setExact(Wide n, Wide d, bool keepMixed)
{
    m_memory = Memory::None;
    if (d == 0) {
        setUndefined();
        return;
    }
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const UWide a = gcdWide(magnitudeWide(n), UWide(d));
    if (a > 1) {
        n /= Wide(a);
        d /= Wide(a);
    }
    if (!fitsPart(n) || !fitsPart(d)) {
        // Past the exact parts the value goes on as a decimal, however small: the nearest
        // double, never a wrong 0.
        kind = Decimal;
        decimal = wideQuotient(n, d);
        if (fitsPart(d) && n != std::numeric_limits<Wide>::min())
            remember(n, qint64(d), Memory::WideExact);
        else
            remember(0, 0, Memory(kUnfittingMemory));
        return;
    }
    if (d == 1) {
        kind = Integer;
        integer = qint64(n);
        if (integer == 0)
            imaginary = false;
        return;
    }
    kind = keepMixed && magnitudeWide(d) < magnitudeWide(n) ? Mixed : Fraction;
    numerator = qint64(n);
    denominator = qint64(d);
}

void MNumber::setDecimal(double value)
{
    kind = Decimal;
    decimal = value;
    remember(0, 0, Memory(kMeantDigitsMemory));
}

void MNumber::setDecimalValue(Wide n, Wide d)
{
    ScaledDecimal exact;
    if (terminatingDecimal(n, d, exact)) {
        kind = Decimal;
        decimal = scaledDecimalValue(exact);
        remember(exact.mantissa, qint64(decimalScaleFactor(exact.scale)), Memory::DecimalDigits);
    } else {
        // Most such results are never taken further: the decimal they stand for is worked
        // out only when one is.
        kind = Decimal;
        decimal = wideQuotient(n, d);
        m_memory = Memory::None;
    }
}

void MNumber::remember(Wide n, qint64 d, Memory memory)
{
    m_memory = memory;
    switch (quint8(memory)) {
    case kMeantDigitsMemory: {
        // Worked out from the decimal's double, whatever n and d say.
        ScaledDecimal digits;
        const bool found = decimalOfDouble(decimal, digits);
        numerator = found ? digits.mantissa : 0;
        denominator = found ? decimalScaleFactor(digits.scale) : 0;
        integer = qint64(bitsOf(decimal));
        return;
    }
    case kUnfittingMemory:
        // A double of 0 or past the range cannot stand for a value that is neither.
        if (decimal == 0 || !std::isfinite(decimal))
            setUndefined();
        numerator = qint64(bitsOf(decimal));
        return;
    default: {
        const UWide bits = UWide(n);
        numerator = qint64(quint64(bits));
        integer = qint64(quint64(bits >> 64));
        denominator = d;
        return;
    }
    }
}

bool MNumber::recall(Wide& n, Wide& d, Memory memory) const
{
    if (quint8(memory) == kStandsForExact)
        return isExactKind(*this) || recall(n, d, Memory::WideExact) || recall(n, d, Memory(kUnfittingMemory));
    if (kind != Decimal || m_memory != memory)
        return false;
    switch (quint8(memory)) {
    case kMeantDigitsMemory:
        if (quint64(integer) != bitsOf(decimal) || denominator == 0)
            return false;
        n = numerator;
        d = denominator;
        return true;
    case kUnfittingMemory:
        // Only whether the tag still holds: there are no parts to give.
        return quint64(numerator) == bitsOf(decimal);
    default:
        break;
    }
    if (denominator <= 0)
        return false;
    n = Wide((UWide(quint64(integer)) << 64) | UWide(quint64(numerator)));
    d = denominator;
    if (memory == Memory::WideExact)
        return wideQuotient(n, d) == decimal;
    ScaledDecimal digits;
    return decimalOfPowerOfTen(n, d, digits) && scaledDecimalValue(digits) == decimal;
}

bool MNumber::decimalParts(Wide& n, Wide& d) const
{
    if (kind != Decimal || recall(n, d, Memory::WideExact) || recall(n, d, Memory(kUnfittingMemory)))
        return false;
    if (recall(n, d, Memory::DecimalDigits) || recall(n, d, Memory(kMeantDigitsMemory)))
        return true;
    // Remembered as standing for no short decimal.
    if (m_memory == Memory(kMeantDigitsMemory) && quint64(integer) == bitsOf(decimal))
        return false;
    ScaledDecimal digits;
    if (!decimalOfDouble(decimal, digits))
        return false;
    n = digits.mantissa;
    d = Wide(decimalScaleFactor(digits.scale));
    return true;
}

bool MNumber::rationalParts(Wide& n, Wide& d, bool& isDecimal) const
{
    isDecimal = false;
    if (exactParts(n, d))
        return true;
    isDecimal = true;
    return decimalParts(n, d);
}

bool MNumber::exactParts(Wide& n, Wide& d) const
{
    switch (kind) {
    case Integer:
        n = integer;
        d = 1;
        return true;
    case Fraction:
    case Mixed:
        n = numerator;
        d = denominator;
        return denominator != 0;
    case Decimal:
        return recall(n, d, Memory::WideExact);
    default:
        return false;
    }
}

bool MNumber::exactValue(Wide& n, Wide& d) const
{
    MNumber reduced(*this);
    reduced.reduce();
    return reduced.exactParts(n, d);
}

void MNumber::normalize()
{
    switch (kind) {
    case Decimal: {
        // A remembered exact value near a small integer is not that integer: it would have
        // fitted the exact parts.
        Wide n = 0, d = 1;
        const int truncated = toInt32(decimal);
        // An exact decimal is whole only when its digits are: it carries no rounding to forgive.
        const bool whole = recall(n, d, Memory::DecimalDigits) ? n % d == 0 && Wide(truncated) == n / d
                                                               : nearlyEqual(decimal, double(truncated), 4);
        if (whole && !recall(n, d, Memory(kStandsForExact))) {
            kind = Integer;
            integer = truncated;
            m_memory = Memory::None;
        }
        break;
    }
    case Mixed:
    case Fraction:
        if (denominator == 0) {
            setUndefined();
            break;
        }
        if (kind == Mixed && magnitude(numerator) < magnitude(denominator))
            kind = Fraction;
        if (Wide(numerator) % Wide(denominator) == 0) {
            setExact(numerator, denominator, false);
            return;
        }
        break;
    default:
        break;
    }
    if (kind == Integer && integer == 0)
        imaginary = false;
}

void MNumber::reduce()
{
    normalize();
    if (kind == Fraction || kind == Mixed)
        setExact(numerator, denominator, kind == Mixed);
}

bool MNumber::add(const MNumber& other, MNumber& result) const
{
    if (imaginary != other.imaginary) {
        const MNumber& realOne = imaginary ? other : *this;
        if (realOne != zero())
            return false;
    }
    MNumber sum;
    sum.imaginary = imaginary || other.imaginary;
    if (!isDefined() || !other.isDefined()) {
        sum.setUndefined();
        result = sum;
        return true;
    }
    Wide an = 0, ad = 1, bn = 0, bd = 1, top = 0, bottom = 1;
    bool aDecimal = false, bDecimal = false;
    if (rationalParts(an, ad, aDecimal) && other.rationalParts(bn, bd, bDecimal) && checkedProduct(bn, ad, top)
        && checkedProduct(an, bd, bottom) && !__builtin_add_overflow(top, bottom, &top)
        && checkedProduct(bd, ad, bottom)) {
        if (aDecimal || bDecimal) {
            sum.setDecimalValue(top, bottom);
            sum.normalize();
        } else {
            sum.setExact(top, bottom, false);
        }
        result = sum;
        return true;
    }
    // A decimal past the exact decimals takes part (two 64-bit exact values always meet above).
    const Operand a = operandOf(*this);
    const Operand b = operandOf(other);
    // An exact operand enters as its quotient n/d (for an integer, d is 1 and the division exact).
    const double x = a.isDecimal ? a.x : double(a.n) / double(a.d);
    const double y = b.isDecimal ? b.x : double(b.n) / double(b.d);
    const double value = a.isDecimal && b.isDecimal ? a.x + b.x : (a.isDecimal ? y + x : x + y);
    sum.kind = Decimal;
    sum.decimal = value;
    if (recall(an, ad, Memory(kStandsForExact)) && other.recall(bn, bd, Memory(kStandsForExact))
        && !cancelsOut(value, x, y)) {
        sum.remember(0, 0, Memory(kUnfittingMemory));
    } else {
        sum.setDecimal(value);
        sum.normalize();
    }
    result = sum;
    return true;
}

bool MNumber::operator+=(const MNumber& other)
{
    return add(other, *this);
}

bool MNumber::subtract(const MNumber& other, MNumber& result) const
{
    return add(other.negated(), result);
}

void MNumber::multiply(const MNumber& other, MNumber& result) const
{
    MNumber product;
    const bool bothImaginary = imaginary && other.imaginary;
    product.imaginary = imaginary != other.imaginary;
    if (!isDefined() || !other.isDefined()) {
        product.setUndefined();
        result = product;
        return;
    }
    // i·i = -1: the sign is folded in before the parts are stored, so it cannot overflow.
    const int sign = bothImaginary ? -1 : 1;
    Wide an = 0, ad = 1, bn = 0, bd = 1, top = 0, bottom = 1;
    bool aDecimal = false, bDecimal = false;
    const bool rational = rationalParts(an, ad, aDecimal) && other.rationalParts(bn, bd, bDecimal);
    const auto exactProduct = [&] {
        return checkedProduct(bn, an, top) && checkedProduct(top, sign, top) && checkedProduct(bd, ad, bottom);
    };
    if (rational && !exactProduct()) {
        reduceCrosswise(an, ad, bn, bd);
        if (!exactProduct())
            top = 0, bottom = 0;
    }
    if (rational && bottom != 0) {
        if (aDecimal || bDecimal) {
            product.setDecimalValue(top, bottom);
            normalizeProduct(product);
        } else {
            product.setExact(top, bottom, false);
        }
        result = product;
        return;
    }
    const Operand a = operandOf(*this);
    const Operand b = operandOf(other);
    const double value = a.isDecimal && b.isDecimal ? b.x * a.x
        : a.isDecimal                               ? (double(b.n) * a.x) / double(b.d)
                                                    : (double(a.n) * b.x) / double(a.d);
    product.kind = Decimal;
    product.decimal = sign * value;
    if (recall(an, ad, Memory(kStandsForExact)) && other.recall(bn, bd, Memory(kStandsForExact))) {
        product.remember(0, 0, Memory(kUnfittingMemory));
    } else {
        product.setDecimal(sign * value);
        normalizeProduct(product);
    }
    result = product;
}

MNumber& MNumber::operator*=(const MNumber& other)
{
    multiply(other, *this);
    return *this;
}

void MNumber::divide(const MNumber& other, MNumber& result) const
{
    const bool zeroDivisor = (other.kind == Decimal && other.isZero())
        || ((other.kind == Fraction || other.kind == Mixed) && other.numerator == 0)
        || (other.kind == Integer && other.integer == 0);
    if (zeroDivisor) {
        result.setUndefined();
        return;
    }
    MNumber quotient;
    // i / i = 1 and 1 / i = -i.
    int sign = 1;
    if (imaginary) {
        quotient.imaginary = !other.imaginary;
    } else if (other.imaginary) {
        quotient.imaginary = true;
        sign = -1;
    }
    if (!isDefined() || !other.isDefined()) {
        quotient.setUndefined();
        result = quotient;
        return;
    }
    Wide an = 0, ad = 1, bn = 0, bd = 1, top = 0, bottom = 1;
    bool aDecimal = false, bDecimal = false;
    const bool rational = rationalParts(an, ad, aDecimal) && other.rationalParts(bn, bd, bDecimal);
    const auto exactQuotient = [&] {
        return checkedProduct(bd, an, top) && checkedProduct(top, sign, top) && checkedProduct(bn, ad, bottom);
    };
    if (rational && !exactQuotient()) {
        // (an/ad) / (bn/bd) is (an/ad) × (bd/bn).
        reduceCrosswise(an, ad, bd, bn);
        if (!exactQuotient())
            top = 0, bottom = 0;
    }
    if (rational && bottom != 0) {
        if (aDecimal || bDecimal) {
            quotient.setDecimalValue(top, bottom);
            normalizeProduct(quotient);
        } else {
            quotient.setExact(top, bottom, false);
        }
        result = quotient;
        return;
    }
    const Operand a = operandOf(*this);
    const Operand b = operandOf(other);
    const double value = a.isDecimal && b.isDecimal ? a.x / b.x
        : a.isDecimal                               ? (double(b.d) * a.x) / double(b.n)
                                                    : (double(a.n) / double(a.d)) / b.x;
    quotient.kind = Decimal;
    quotient.decimal = sign * value;
    if (recall(an, ad, Memory(kStandsForExact)) && other.recall(bn, bd, Memory(kStandsForExact))) {
        quotient.remember(0, 0, Memory(kUnfittingMemory));
    } else {
        quotient.setDecimal(sign * value);
        normalizeProduct(quotient);
    }
    result = quotient;
}

MNumber MNumber::negated() const
{
    MNumber r(*this);
    switch (kind) {
    case Decimal:
        r.negate();
        break;
    case Fraction:
    case Mixed:
        r.setExact(-Wide(numerator), denominator, kind == Mixed);
        break;
    case Integer:
        r.setExact(-Wide(integer), 1, false);
        break;
    default:
        break;
    }
    return r;
}

bool MNumber::negate()
{
    Wide n = 0, d = 1;
    switch (kind) {
    case Decimal:
        if (exactParts(n, d)) {
            setExact(-n, d, false);
            return true;
        }
        if (recall(n, d, Memory::DecimalDigits)) {
            // A remembered mantissa is never the smallest 64-bit value, so it negates.
            decimal = -decimal;
            remember(-n, qint64(d), Memory::DecimalDigits);
            return true;
        }
        if (recall(n, d, Memory(kUnfittingMemory))) {
            decimal = -decimal;
            remember(0, 0, Memory(kUnfittingMemory));
            return true;
        }
        if (m_memory == Memory(kMeantDigitsMemory) && quint64(integer) == bitsOf(decimal)) {
            // The digits of a magnitude negate with it; a mantissa never passes 64 bits.
            decimal = -decimal;
            numerator = -numerator;
            integer = qint64(bitsOf(decimal));
            return true;
        }
        setDecimal(-decimal);
        return true;
    case Fraction:
    case Mixed:
        if (numerator != std::numeric_limits<qint64>::min()) {
            numerator = -numerator;
            return true;
        }
        // Only a stored part can be the smallest 64-bit value; its negation needs the wide path.
        setExact(-Wide(numerator), denominator, kind == Mixed);
        return kind != Undefined;
    case Integer:
        if (integer != std::numeric_limits<qint64>::min()) {
            integer = -integer;
            return true;
        }
        setExact(-Wide(integer), 1, false);
        return kind != Undefined;
    default:
        return false;
    }
}

bool MNumber::operator==(const MNumber& other) const
{
    if (kind == Integer && other.kind == Integer)
        return integer == other.integer && imaginary == other.imaginary;
    if (imaginary != other.imaginary)
        return false;
    // Exact values differ even where their doubles agree (2^60 and 2^60 + 1/3).
    if (isExactKind(*this) && isExactKind(other) && isDefined() && other.isDefined())
        return compareExact(*this, other) == 0;
    Wide n = 0, d = 1;
    if (recall(n, d, Memory(kStandsForExact)) && other.recall(n, d, Memory(kStandsForExact)) && isDefined()
        && other.isDefined())
        return relativelyEqual(toDouble(), other.toDouble());
    return nearlyEqual(toDouble(), other.toDouble(), 4);
}

bool MNumber::operator<(const MNumber& other) const
{
    if (isExactKind(*this) && isExactKind(other) && isDefined() && other.isDefined())
        return compareExact(*this, other) < 0;
    return toDouble() < other.toDouble();
}
bool MNumber::operator>(const MNumber& other) const
{
    return other < *this;
}

bool MNumber::operator>=(const MNumber& other) const
{
    return *this > other || nearlyEqual(toDouble(), other.toDouble(), 4);
}

bool MNumber::isZero() const
{
    Wide n = 0, d = 1;
    switch (kind) {
    case Decimal:
        // A decimal standing for an exact value would be the integer 0 if it were 0.
        if (recall(n, d, Memory(kStandsForExact)))
            return false;
        return recall(n, d, Memory::DecimalDigits) ? n == 0 : nearlyEqual(decimal, 0.0, 4);
    case Fraction:
    case Mixed:
        return numerator == 0 && denominator != 0;
    case Integer:
        return integer == 0;
    default:
        return false;
    }
}

bool MNumber::isNegative() const
{
    return !imaginary && isDefined() && toDouble() < 0;
}

bool MNumber::isI() const
{
    return kind == Integer && integer == 1 && imaginary;
}
bool MNumber::isMinusI() const
{
    return kind == Integer && integer == -1 && imaginary;
}
bool MNumber::isInteger(int n) const
{
    return kind == Integer && integer == n && !imaginary;
}

double MNumber::toDouble() const
{
    if (!isDefined())
        return 1.0;
    switch (kind) {
    case Decimal:
        return decimal;
    case Integer:
        return double(integer);
    default:
        return double(static_cast<long double>(numerator) / static_cast<long double>(denominator));
    }
}

int MNumber::toInt() const
{
    if (!isDefined())
        return 1;
    switch (kind) {
    case Decimal:
        return toInt32(decimal);
    case Integer:
        return fitsInt32(integer) ? static_cast<int>(integer) : toInt32(double(integer));
    default: {
        // A value outside the int range takes the program's one out-of-range answer.
        const qint64 q = wholePart(*this);
        return fitsInt32(q) ? static_cast<int>(q) : toInt32(double(q));
    }
    }
}

bool MNumber::toInteger(qint64& value)
{
    reduce();
    if (kind != Integer || imaginary)
        return false;
    value = integer;
    return true;
}

bool MNumber::toInteger(int& value)
{
    qint64 wide = 0;
    if (!toInteger(wide) || !fitsInt32(wide))
        return false;
    value = static_cast<int>(wide);
    return true;
}

bool MNumber::integerAsInt(int& value) const
{
    if (kind != Integer || !fitsInt32(integer))
        return false;
    value = static_cast<int>(integer);
    return true;
}

MNumber MNumber::numeratorPart() const
{
    return fromInteger(kind == Fraction || kind == Mixed ? numerator : 0);
}
MNumber MNumber::denominatorPart() const
{
    return fromInteger(kind == Fraction || kind == Mixed ? denominator : 0);
}

bool MNumber::canSimplifyRoot(int index) const
{
    if (kind != Integer)
        return true;
    const qint64 v = integer;
    if (v < 0 && !imaginary && (index == 2 || index % 2 != 0))
        return true;
    if (index < 1) // k^0 = 1 divides every positive number; a negative index never does
        return index == 0 && v >= 1;
    qint64 outside, inside;
    integerRoot(v, index, outside, inside);
    return outside > 1;
}

void MNumber::extractRoot(int index, MNumber& outside, MNumber& inside) const
{
    // A root of index below 1 has no meaning; the integer loop would never end for it.
    if (!isDefined() || index < 1) {
        outside.setUndefined();
        inside.setUndefined();
        return;
    }
    switch (kind) {
    case Decimal:
        outside = MNumber(std::pow(decimal, 1.0 / index));
        inside = one();
        break;
    case Integer: {
        qint64 out, in;
        integerRoot(integer, index, out, in);
        outside = fromInteger(out);
        inside = fromInteger(in);
        break;
    }
    default: {
        qint64 nOut, nIn, dOut, dIn;
        integerRoot(numerator, index, nOut, nIn);
        integerRoot(denominator, index, dOut, dIn);
        outside = MNumber();
        inside = MNumber();
        outside.setExact(nOut, dOut, false);
        inside.setExact(nIn, dIn, false);
        break;
    }
    }
}

void MNumber::clearRatio(MNumber& other)
{
    // The rounded quotient must be a whole number that an int can hold.
    const auto wholeQuotient = [](double q, int& out) {
        if (!isNearlyInteger(q, 400) || !(std::fabs(q) < 2147483647.5))
            return false;
        out = roundToInt(q);
        // Numbers that are not 0 never stand in a ratio of 0, however far apart they are.
        return out != 0;
    };
    int q;
    if (kind == Decimal && other.kind == Decimal) {
        if (wholeQuotient(decimal / other.decimal, q)) {
            *this = q;
            other = 1;
        } else if (wholeQuotient(other.decimal / decimal, q)) {
            *this = 1;
            other = q;
        }
    }
    if (kind == Integer && other.kind == Decimal && wholeQuotient(double(integer) / other.decimal, q)) {
        *this = q;
        other = 1;
    }
    if (!isDefined() || !other.isDefined())
        return;
    if (kind == Decimal || other.kind == Decimal) {
        // A value past the exact parts still divides exactly: the ratio in lowest terms where
        // the parts hold it, else the decimal of the ratio to 1.
        Wide n = 0, d = 1;
        if (!recall(n, d, Memory(kStandsForExact)) || !other.recall(n, d, Memory(kStandsForExact))
            || imaginary != other.imaginary || isZero() || other.isZero())
            return;
        MNumber ratio;
        divide(other, ratio);
        if (!ratio.isDefined())
            return;
        const bool fraction = ratio.kind == Fraction || ratio.kind == Mixed;
        *this = fraction ? ratio.numeratorPart() : ratio;
        other = fraction ? ratio.denominatorPart() : one();
        // i·a : i·b is a : b; a : b keeps the flags it had, both clear.
        imaginary = false;
        other.imaginary = false;
        return;
    }
    MNumber m;
    if (kind == Fraction || kind == Mixed)
        m *= fromInteger(denominator);
    if (other.kind == Fraction || other.kind == Mixed)
        m *= fromInteger(other.denominator);
    *this *= m;
    other *= m;
    if (kind != Integer || other.kind != Integer)
        return;
    const qint64 g = gcd64(integer, other.integer);
    qint64 a = integer / g;
    qint64 b = other.integer / g;
    if (b < 0) {
        a = -a;
        b = -b;
    }
    setExact(a, 1, false);
    other.setExact(b, 1, false);
    if (imaginary && other.imaginary) {
        imaginary = false;
        other.imaginary = false;
    }
}

quint32 MNumber::hash() const
{
    const double v = toDouble();
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    const quint32 low = static_cast<quint32>(bits);
    const quint32 high = static_cast<quint32>(bits >> 32);
    const quint32 h = (low + 10u) ^ high;
    constexpr quint32 modulus = 4294967291u; // 2^32 - 5
    return powMod(472891731u, h + (imaginary ? 2979u : 165u), modulus);
}

CString MNumber::decimalText() const
{
    // Digits only: an answer never shows "1e+06".
    return plainDecimalText(std::fabs(decimal), 12);
}

CString MNumber::readBackDigits() const
{
    Wide n = 0, d = 1;
    ScaledDecimal digits;
    if (recall(n, d, Memory::DecimalDigits) && decimalOfPowerOfTen(n, d, digits))
        return scaledDecimalDigits(digits);
    // A whole value past 64 bits: its own digits, which the reader takes back exactly; the
    // double's would be another number (2^64 - 1 is not 2^64).
    if (recall(n, d, Memory::WideExact) && d == 1) {
        std::string text;
        for (UWide m = magnitudeWide(n); m != 0 || text.empty(); m /= 10)
            text.insert(text.begin(), char('0' + int(m % 10)));
        return CString(text.c_str());
    }
    // The decimal meant by a double made by arithmetic. A double standing for an exact value
    // that is not whole (7^25 / 2^25) is not rounded to a whole one on the way.
    const bool standsForExact = recall(n, d, Memory(kStandsForExact));
    if (std::fabs(decimal) < 9007199254740992.0 && decimalOfDouble(decimal, digits)) {
        CString meant = scaledDecimalDigits(digits);
        if (!standsForExact || meant.Find('.') >= 0)
            return meant;
    }
    // From 2^53 on every double is whole, yet this one stands for no whole value known exactly:
    // its point says that it is a decimal. Whole digits alone would read back as an exact
    // number that is not its value (984770902183611203584 for 9^22).
    CString text = ::readBackDigits(std::fabs(decimal));
    if (std::isfinite(decimal) && text.Find('.') < 0)
        text += ".0";
    return text;
}

int MNumber::decimalPlaces() const
{
    if (kind != Decimal)
        return 0;
    const CString text = decimalText();
    const int point = text.Find('.');
    return point < 0 ? 0 : text.GetLength() - point - 1;
}

int integerDigitCount(qint64 value)
{
    int digits = 1;
    for (quint64 m = magnitude(value); m >= 10; m /= 10)
        ++digits;
    return digits;
}

int MNumber::digitCount() const
{
    if (!isDefined())
        return 1;
    switch (kind) {
    case Decimal: {
        CString text = decimalText();
        if (text.GetAt(0) == '0')
            text = text.Mid(1);
        return text.GetLength() - (text.Find('.') >= 0 ? 1 : 0);
    }
    case Fraction:
        return qMax(integerDigitCount(numerator), integerDigitCount(denominator));
    case Integer:
        return integerDigitCount(integer);
    default:
        return qMax(qMax(integerDigitCount(wholePart(*this)), integerDigitCount(properRemainder(*this))),
            integerDigitCount(denominator));
    }
}

CString MNumber::toPlainText() const
{
    CString text;
    switch (isDefined() ? kind : Undefined) {
    case Decimal:
        text = decimal < 0 ? "-" + decimalText() : decimalText();
        break;
    case Fraction:
        text.Format("%lld/%lld", numerator, denominator);
        break;
    case Integer:
        if (imaginary && integer == 1)
            break;
        if (imaginary && integer == -1)
            text = "-";
        else
            text.Format("%lld", integer);
        break;
    case Mixed:
        text.Format("%lld %lld/%lld", wholePart(*this), properRemainder(*this), denominator);
        break;
    default:
        return CString("ERROR 011.4");
    }
    if (imaginary)
        text += 'i';
    return text;
}

CString MNumber::toInputText() const
{
    if (kind != Decimal || !isDefined())
        return toPlainText();
    CString text = decimal < 0 ? CString("-") : CString();
    text += readBackDigits();
    if (imaginary)
        text += 'i';
    return text;
}

CString MNumber::writeText(int notation, bool omitSign, bool omitOne) const
{
    const bool latex = notation == 0;
    CString text;
    switch (isDefined() ? kind : Undefined) {
    case Decimal:
        if (decimal < 0 && !omitSign)
            text = "-";
        text += decimalText();
        break;
    case Mixed: {
        qint64 whole = wholePart(*this);
        if (omitSign && whole < 0)
            whole = -whole;
        const qint64 r = properRemainder(*this);
        if (latex)
            text.Format("%lld\\frac", static_cast<long long>(whole));
        else
            text.Format("%lld %lld/%lld", whole, r, denominator);
        if (latex)
            text += latexExponentText(r) + latexExponentText(denominator);
        break;
    }
    case Fraction: {
        qint64 n = numerator;
        if (omitSign && n < 0)
            n = -n;
        if (!latex) {
            text.Format(n < 0 && denominator < 0 ? "(%lld)/%lld" : "%lld/%lld", n, denominator);
        } else if (n < 0 && denominator > 0) {
            text = "-\\frac" + latexExponentText(-n) + latexExponentText(denominator);
        } else {
            text = "\\frac" + latexExponentText(n) + latexExponentText(denominator);
        }
        break;
    }
    case Integer:
        if (imaginary && integer == 1)
            break;
        if (imaginary && integer == -1) {
            if (!omitSign)
                text = "-";
            break;
        }
        if (integer < 0) {
            if (!omitSign)
                text = "-";
            if (!(omitOne && integer == -1)) {
                CString digits;
                digits.Format("%lld", static_cast<long long>(magnitude(integer)));
                text += digits;
            }
        } else if (!(omitOne && integer == 1)) {
            text.Format("%lld", integer);
        }
        break;
    default:
        return CString();
    }
    if (imaginary)
        text += 'i';
    return text;
}

bool MNumber::canWriteText(int) const
{
    return true;
}

CString MNumber::text(int notation) const
{
    return writeText(notation, false, false);
}

namespace {

void addRun(MLayoutBox& box, MDrawContext& context, const QFont& font, const QString& text, MIntPoint& position,
    bool measureOnly)
{
    box += layoutText(context, font, text, position, measureOnly);
}

// Sign and digits of a real integer; the digit run is laid out even when empty, so the
// number is as tall as its digits would be.
void drawInteger(MLayoutBox& box, MDrawContext& context, MIntPoint& position, const QFont& digitFont, qint64 value,
    bool imaginary, bool omitSign, bool omitOne, bool measureOnly)
{
    QString digits;
    if (value < 0 && !omitSign)
        addRun(box, context, digitFont, symbolToUnicode(12), position, measureOnly);
    const bool unitOfI = imaginary && (value == 1 || value == -1);
    if (!unitOfI && !(omitOne && (value == 1 || value == -1)))
        digits = QString::number(magnitude(value));
    addRun(box, context, digitFont, digits, position, measureOnly);
}

} // namespace

MLayoutBox* MNumber::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    draw(*result, *context, *position, defaultMathFont(), false, false, measureOnly != 0);
    return result;
}

void MNumber::draw(MLayoutBox& box, MDrawContext& context, MIntPoint& position, const QFont& font, bool omitSign,
    bool omitOne, bool measureOnly) const
{
    box = MLayoutBox();
    const QFont digitFont = symbolFont(font, QFont::StyleNormal);
    switch (isDefined() ? kind : Undefined) {
    case Decimal:
        if (decimal < 0 && !omitSign)
            addRun(box, context, digitFont, symbolToUnicode(12), position, measureOnly);
        addRun(box, context, digitFont, decimalText().ToQString(), position, measureOnly);
        break;
    case Integer:
        drawInteger(box, context, position, digitFont, integer, imaginary, omitSign, omitOne, measureOnly);
        break;
    case Mixed: {
        const qint64 whole = wholePart(*this);
        drawInteger(box, context, position, digitFont, omitSign ? qint64(magnitude(whole)) : whole, false, omitSign,
            false, measureOnly);
        const int gap = measureSpaceWidth(context, font) / 2;
        if (!measureOnly)
            position.x += gap;
        box.setWidth(box.width() + gap);
        MExpression proper;
        MExpression::makeQuotient(MExpression(fromInteger(properRemainder(*this))), proper,
            MExpression(fromInteger(qint64(magnitude(denominator)))));
        MLayoutBox fraction;
        proper.draw(fraction, context, position, font, false, false, false, measureOnly, false);
        box += fraction;
        break;
    }
    case Fraction: {
        MExpression quotient;
        MExpression::makeQuotient(MExpression(fromInteger(numerator)), quotient, MExpression(fromInteger(denominator)));
        quotient.draw(box, context, position, font, false, omitSign, omitOne, measureOnly, false);
        break;
    }
    default:
        addRun(box, context, font, QStringLiteral("ERROR 011.4"), position, measureOnly);
        break;
    }
    if (imaginary)
        addRun(box, context, italicFont(font), QStringLiteral("i"), position, measureOnly);
}

namespace {

// The form that holds parts past 32 bits; readers that know only the 32-bit form refuse it
// as a newer form instead of reading cut parts.
constexpr int kWideFormVersion = 3;

bool needsWideForm(const MNumber& number)
{
    switch (number.kind) {
    case MNumber::Fraction:
    case MNumber::Mixed:
        return !fitsInt32(number.numerator) || !fitsInt32(number.denominator);
    case MNumber::Integer:
        return !fitsInt32(number.integer);
    default:
        return false;
    }
}

} // namespace

CArchive& operator<<(CArchive& ar, const MNumber& number)
{
    const bool wide = needsWideForm(number);
    ar << int(number.kind + 1000) << int(wide ? kWideFormVersion : 2) << int(number.imaginary ? 1 : 0);
    const auto part = [&ar, wide](qint64 v) {
        if (wide)
            ar << v;
        else
            ar << int(v);
    };
    switch (number.kind) {
    case MNumber::Decimal:
        ar << number.decimal;
        break;
    case MNumber::Fraction:
    case MNumber::Mixed:
        part(number.numerator);
        part(number.denominator);
        break;
    case MNumber::Integer:
        part(number.integer);
        break;
    default:
        break;
    }
    return ar;
}

CArchive& operator>>(CArchive& ar, MNumber& number)
{
    // The archive reads missing bytes as zeros; a cut-off record must not become a number.
    const auto need = [&ar](qint64 bytes) {
        if (ar.BytesRemaining() < bytes)
            MArchiveCorruptData().raise();
    };
    need(4);
    int k = 0;
    ar >> k;
    MNumber read;
    int version = 0;
    if (k > 100) {
        read.kind = k - 1000;
        need(4);
        ar >> version;
        if (version > kWideFormVersion)
            throwLoadingFutureVersion();
        read.imaginary = number.imaginary;
        if (version >= 2) {
            need(4);
            int flag = 0;
            ar >> flag;
            read.imaginary = flag != 0;
        }
    } else {
        // The oldest form: the kind alone, real.
        read.kind = k;
        read.imaginary = false;
    }
    const auto part = [&]() -> qint64 {
        if (version < kWideFormVersion) {
            need(4);
            int v = 0;
            ar >> v;
            return v;
        }
        need(8);
        qint64 v = 0;
        ar >> v;
        // No writer stores the one value whose negation does not fit.
        if (v == std::numeric_limits<qint64>::min())
            MArchiveCorruptData().raise();
        return v;
    };
    switch (read.kind) {
    case MNumber::Decimal: {
        need(8);
        ar >> read.decimal;
        // Only the double is stored: it stands for the decimal a double made by arithmetic does.
        // A whole one is left as stored: nothing is normalised on load.
        ScaledDecimal digits;
        if (decimalOfDouble(read.decimal, digits)) {
            MNumber exact = MNumber::fromScaledDecimal(digits);
            if (exact.kind == MNumber::Decimal && exact.decimal == read.decimal) {
                exact.imaginary = read.imaginary;
                read = exact;
            }
        }
        break;
    }
    case MNumber::Fraction:
    case MNumber::Mixed:
        read.numerator = part();
        read.denominator = part();
        // A stored zero denominator is not a number; it must not reach a division.
        if (read.denominator == 0)
            read.kind = MNumber::Undefined;
        break;
    case MNumber::Integer:
        read.integer = part();
        break;
    case MNumber::Undefined:
        break;
    default:
        MArchiveCorruptData().raise();
    }
    number = read;
    return ar;
}
