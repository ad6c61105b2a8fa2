/*
 * Builds, normalises and does arithmetic on monomials, then evaluates, writes and stores them. A
 * state code records whether coefficient and variables are in normal form; arithmetic changes the
 * parts, resets that code and normalises again, because normalize returns at once on a term marked
 * Normalized. Queries that depend on the form read through a view that copies only when
 * normalising could change something. Division rests on cancelling the pair like a fraction, and
 * the greatest common factor rests on division. An exponent that would leave 32 bits is caught
 * before the lists are joined and turns the coefficient undefined, which evaluation then refuses.
 */
#include "math/numbers/MTerm.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/util/IntegerUtils.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextPredicates.h"
#include "core/model/ArchiveChecks.h"
#include "math/numbers/ExponentArithmetic.h"
#include "math/objects/MMathObject.h"
#include "math/printing/MathText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The symbol code that withPowers reads as the number pi. Special symbols use codes 1..31, below
// the letters, so one char field holds both.
constexpr char kPi = 1;
constexpr unsigned kHashModulus = 4294967291u; // 2^32 - 5

bool outsideInt32(qint64 v)
{
    return v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max();
}

// Whether joining equal variables of the list would carry an exponent past 32 bits, where
// the list's own arithmetic wraps.
bool exponentSumsOverflow(const MVariableList& list)
{
    // Each factor starts a sum over itself and the later factors of the same variable, in 64 bits
    // so the sum itself cannot wrap. x^2147483647 followed by x gives 2147483648, one past the
    // limit. Later starting points are tested too, so a partial sum out of range is enough for
    // true.
    for (int j = 0; j < list.count(); ++j) {
        qint64 sum = list[j].exponent;
        for (int k = j + 1; k < list.count(); ++k) {
            if (list[k].isSameVariable(list[j]))
                sum += list[k].exponent;
        }
        if (outsideInt32(sum))
            return true;
    }
    return false;
}

// The same for the product of two lists.
bool exponentSumsOverflow(const MVariableList& a, const MVariableList& b)
{
    // Tests pairs only, one factor from each list. Repeats inside a single list are left to the
    // check in normalize.
    for (int j = 0; j < b.count(); ++j) {
        for (int k = 0; k < a.count(); ++k) {
            if (a[k].isSameVariable(b[j]) && outsideInt32(qint64(a[k].exponent) + b[j].exponent))
                return true;
        }
    }
    return false;
}

// A term whose exponent cannot be held has no value: its coefficient turns undefined, which
// makes the tree that holds it illegal.
const MNumber& undefinedNumber()
{
    static const MNumber n(1, 0, 0, 0);
    return n;
}

// A factor with no subscript and exponent 0, used as a lookup key: the exponent is a placeholder,
// the answer comes from the list searched.
MVariableFactor bareFactor(char symbol)
{
    return MVariableFactor(symbol, 0, nullptr);
}

} // namespace

// ---------------------------------------------------------------- construction

MTerm::MTerm()
    : m_number(0)
{
}

MTerm::MTerm(int value)
    : m_number(value)
{
}

// An integer has nothing to reduce, so the term can start as normal. Fractions and decimals wait
// for normalize.
MTerm::MTerm(const MNumber& number)
    : m_number(number)
    , m_normalFormState(number.kind == MNumber::Integer ? Normalized : NotNormalized)
{
}

MTerm::MTerm(const MNumber& number, const MVariableFactor& factor)
    : m_number(number)
{
    m_variables.append(factor);
    // What could still need work keeps the term from counting as normal: an i has to be folded
    // into the coefficient, an attached part may need normalising itself, and an exponent of 0
    // must not stay listed.
    const bool plain = factor.symbol != 'i' && !factor.attached && factor.exponent > 0;
    m_normalFormState = number.kind == MNumber::Integer && plain ? Normalized : NotNormalized;
}

MTerm::MTerm(const MVariableFactor& factor)
    : m_number(1)
    , m_normalFormState(NotNormalized)
{
    m_variables.append(factor);
}

MTerm::MTerm(char letter, int exponent)
    : m_number(0)
{
    // The coefficient is still 0 here, so returning early leaves a complete zero term with no
    // variables.
    if (!isAsciiLetter(letter) || letter == 'i')
        return;
    m_number = 1;
    // The term counts as normal as it stands, so an exponent of 0 is kept as given.
    m_variables.append(MVariableFactor(letter, exponent, nullptr));
}

MTerm::MTerm(unsigned char code, int exponent, int coefficient)
    : m_number(0)
{
    if (!isSpecialSymbolCode(code))
        return;
    m_number = coefficient;
    m_variables.append(MVariableFactor(code, exponent, nullptr));
}

MTerm::MTerm(const char* text)
    : m_number(0)
{
    // parse appends factors as it reads, so a failure halfway can leave some behind. Assigning a
    // fresh term clears them.
    if (!parse(*this, text))
        *this = MTerm();
}

// Cancelling a against b leaves in reducedA what a does not share with b, so a divided by reducedA
// is the common part. For 6x^2 and 4x the pair reduces to 3x and 2, and 6x^2 / 3x gives 2x. If
// that division is refused the result stays 1.
MTerm::MTerm(const MTerm& a, const MTerm& b)
    : m_number(1)
{
    MTerm reducedA(a);
    MTerm reducedB(b);
    reducedA.cancelCommonFactors(reducedB);
    MTerm common;
    if (a.divideBy(reducedA, common)) {
        *this = std::move(common);
        // A common factor is given without a minus sign. The state must be reset first, as the
        // division left the term marked Normalized and normalize would do nothing.
        if (m_number.isNegative()) {
            m_number = m_number.negated();
            changed(NotNormalized);
            normalize(kShortestForm);
        }
    }
}

MTerm& MTerm::operator=(MTerm&& other) noexcept
{
    if (this != &other) {
        m_number = other.m_number;
        m_variables = std::move(other.m_variables);
        m_normalFormState = other.m_normalFormState;
    }
    return *this;
}

const MTerm& MTerm::zero()
{
    static const MTerm t(0);
    return t;
}

const MTerm& MTerm::one()
{
    static const MTerm t(1);
    return t;
}

const MTerm& MTerm::minusOne()
{
    static const MTerm t(-1);
    return t;
}

const MTerm& MTerm::imaginaryUnit()
{
    // The unit sits in the coefficient's imaginary flag and the variable list stays empty. That is
    // already the normal form, so the state of the default constructor holds.
    static const MTerm t = [] {
        MTerm i;
        i.m_number = MNumber(1, 1);
        return i;
    }();
    return t;
}

// ---------------------------------------------------------------- normal form

void MTerm::normalize(int mode)
{
    // Trusts the state alone and does not look at the parts. Code that changes a part directly
    // must call changed(NotNormalized) before it, or the change is never normalised.
    if (m_normalFormState == Normalized)
        return;
    // Variables beside a zero coefficient carry no value. Dropping them, and resetting the number
    // to a plain integer 0, makes 0x^3 equal to 0.
    if (m_number.isZero()) {
        m_number = 0;
        m_variables.clear();
    }
    MVariableFactor i = bareFactor('i');
    const int n = m_variables.exponentOf(i);
    if (n > 0) {
        // Powers of i repeat every four: i^7 has remainder 3 and turns the coefficient c into
        // -c·i, while i^8 has remainder 0 and leaves it as it is.
        switch (n % 4) {
        case 1:
            m_number *= MNumber::imaginaryUnit();
            break;
        case 2:
            m_number = m_number.negated();
            break;
        case 3:
            m_number = m_number.negated();
            m_number *= MNumber::imaginaryUnit();
            break;
        default:
            break;
        }
        // The power now lives in the coefficient. Left in the list as well, it would count twice.
        m_variables.setExponent('i', 0);
    }
    m_number.reduce();
    // Must run before the list is normalised: joining equal variables wraps the exponent, and
    // afterwards the overflow can no longer be seen. A list already normal has nothing left to
    // join and skips the check.
    if (!m_variables.isNormalized() && exponentSumsOverflow(m_variables))
        m_number = undefinedNumber();
    m_variables.normalize(mode);
    changed(Normalized);
}

// Lets readers avoid a copy even when the state says NotNormalized. Zero is excluded because
// normalize may still have variables to drop from it.
bool MTerm::normalizesToItself() const
{
    if (m_normalFormState == Normalized)
        return true;
    // A nonzero integer is its own reduced form; other numbers are left to normalize.
    return m_number.kind == MNumber::Integer && m_number.integer != 0 && !m_variables.hasVariable('i')
        && m_variables.normalizesToItself();
}

// The reference returned points either to this term or into scratch, so scratch must outlive it.
// Comparing two terms needs a scratch for each side, or the second copy would overwrite the first.
const MTerm& MTerm::normalizedView(MTerm& scratch) const
{
    if (normalizesToItself())
        return *this;
    scratch = *this;
    scratch.normalize(kShortestForm);
    return scratch;
}

// ---------------------------------------------------------------- comparison and arithmetic

bool MTerm::operator==(const MTerm& other) const
{
    // Both sides are compared in normal form, so 3xx equals 3x^2. The state codes themselves take
    // no part.
    MTerm sa, sb;
    const MTerm& a = normalizedView(sa);
    const MTerm& b = other.normalizedView(sb);
    return a.m_number == b.m_number && a.m_variables == b.m_variables;
}

bool MTerm::isLikeTerm(const MTerm& other) const
{
    MTerm sa, sb;
    const MTerm& a = normalizedView(sa);
    const MTerm& b = other.normalizedView(sb);
    return a.m_number.sameImaginary(b.m_number) && a.m_variables == b.m_variables;
}

// Does not check that the variables agree: 2x and 3y would give 5x. Call it only for terms
// isLikeTerm accepts.
int MTerm::addLikeTerm(const MTerm& other)
{
    normalize(kShortestForm);
    MTerm scratch;
    const MTerm& o = other.normalizedView(scratch);
    if (!(m_number += o.m_number))
        return 0;
    // The sum may need reducing, or may have become 0: 3x plus -3x must also lose its x, which
    // normalize does.
    changed(NotNormalized);
    normalize(kShortestForm);
    return 1;
}

MTerm& MTerm::operator*=(const MTerm& other)
{
    // Zero is answered before the exponent check, so a product with 0 is plain 0 however large the
    // exponents are.
    if (m_number.isZero() || other.m_number.isZero()) {
        *this = MTerm();
        return *this;
    }
    m_number *= other.m_number;
    // Has to look at both lists before they are multiplied, since the list's own arithmetic wraps.
    // x^2147483647 times x ends with an undefined coefficient instead of a wrapped exponent.
    if (exponentSumsOverflow(m_variables, other.m_variables))
        m_number = undefinedNumber();
    if (other.m_variables.count() > 0)
        m_variables *= other.m_variables;
    changed(NotNormalized);
    normalize(kShortestForm);
    return *this;
}

// Works on a copy of a, with the same order as the compound form: exponent check first, then the
// lists. It tests the original operands, which the product leaves unchanged.
MTerm operator*(const MTerm& a, const MTerm& b)
{
    MTerm product(a);
    product.m_number *= b.m_number;
    if (exponentSumsOverflow(a.m_variables, b.m_variables))
        product.m_number = undefinedNumber();
    product.m_variables *= b.m_variables;
    product.changed(MTerm::NotNormalized);
    product.normalize(MTerm::kShortestForm);
    return product;
}

// The sign has no influence on the variables or their order, so the normal-form state stays as it
// is.
bool MTerm::negate()
{
    return m_number.negate();
}

// Numbers and variables are reduced separately, then both terms are normalised, since either may
// have been left with a factor to drop. 6x^2 against 4x becomes 3x against 2.
void MTerm::cancelCommonFactors(MTerm& other)
{
    m_number.clearRatio(other.m_number);
    m_variables.cancelCommon(other.m_variables);
    changed(NotNormalized);
    other.changed(NotNormalized);
    normalize(kShortestForm);
    other.normalize(kShortestForm);
}

// Cancels copies of both terms and looks at what is left of the divisor. 6x^2 by 3x leaves 1 and
// divides; 6x^2 by 4x leaves 2 and does not.
bool MTerm::isDivisibleBy(const MTerm& divisor) const
{
    MTerm a(*this);
    MTerm d(divisor);
    a.cancelCommonFactors(d);
    if (d == one() || d == minusOne())
        return true;
    // Decimals have no common factor to cancel down to 1, so for them any defined ratio will do,
    // provided all variables of the divisor have cancelled.
    const bool decimal = a.m_number.kind == MNumber::Decimal || d.m_number.kind == MNumber::Decimal;
    if (!decimal || d.m_variables.count() != 0)
        return false;
    // A quotient too small to tell from 0 would become 0 in the term: it is not taken.
    MNumber quotient;
    a.m_number.divide(d.m_number, quotient);
    // A zero quotient is accepted only when the dividend itself is 0.
    return !quotient.isZero() || a.m_number.isZero();
}

// On false, result is not written to.
bool MTerm::divideBy(const MTerm& divisor, MTerm& result) const
{
    if (!isDivisibleBy(divisor))
        return false;
    quotientInto(divisor, result);
    return true;
}

// What remains of the divisor's variables after cancelling is discarded, so callers must first
// make sure that nothing remains. Both operands are read in full before result is written, so
// result may be one of them.
void MTerm::quotientInto(const MTerm& divisor, MTerm& result) const
{
    MNumber quotient;
    m_number.divide(divisor.m_number, quotient);
    MVariableList remaining(m_variables);
    MVariableList cancelled(divisor.m_variables);
    remaining.cancelCommon(cancelled);
    result.m_number = quotient;
    result.m_variables = std::move(remaining);
    result.changed(NotNormalized);
    result.normalize(kShortestForm);
}

// Coefficients are ignored. Each variable of the divisor must occur here with at least the same
// exponent: x^3y is divisible by x^2, but x is not. In normal form a variable is listed once, so
// the first match settles it.
bool MTerm::variablesDivisibleBy(const MTerm& divisor) const
{
    MTerm sa, sb;
    const MVariableList& mine = normalizedView(sa).m_variables;
    const MVariableList& theirs = divisor.normalizedView(sb).m_variables;
    for (int j = 0; j < theirs.count(); ++j) {
        bool covered = false;
        for (int i = 0; i < mine.count(); ++i) {
            if (mine[i].isSameVariable(theirs[j])) {
                covered = mine[i].exponent >= theirs[j].exponent;
                break;
            }
        }
        if (!covered)
            return false;
    }
    return true;
}

// Only the variables have to divide evenly. The coefficients are divided whatever they are, so
// 3x^2 by 2x gives 3/2 x.
bool MTerm::divideVariablesBy(const MTerm& divisor, MTerm& result) const
{
    if (!variablesDivisibleBy(divisor))
        return false;
    quotientInto(divisor, result);
    return true;
}

namespace {

// The coefficient t / b^n of a term the n-th power of a base was taken out of, imaginary as
// told. Exact coefficients give the exact quotient while it fits the number's parts: a
// fraction coefficient must not turn into the decimal of its value because x^n left it.
MNumber coefficientAfterPowers(const MNumber& t, const MNumber& b, qint64 n, bool imaginary)
{
    // The powers of i are settled by the caller and passed in as a flag, so the division here
    // works on the real parts alone.
    MNumber top = t, base = b;
    top.clearImaginary();
    base.clearImaginary();
    const bool exact = top.kind != MNumber::Decimal && base.kind != MNumber::Decimal && top.isDefined()
        && base.isDefined() && !base.isZero();
    const bool unit = base == MNumber::one() || base == MNumber::minusOne();
    // A base of 1 or -1 needs no loop at any n, as only the parity of n can change the sign. For
    // other bases the limit of 64 bounds the number of divisions.
    if (exact && (unit || n <= 64)) {
        MNumber rest = top;
        bool held = true;
        if (unit) {
            if (base == MNumber::minusOne() && n % 2 != 0)
                rest.negate();
        } else {
            // Divides one step at a time and stops as soon as the quotient turns undefined or
            // decimal. The exact result is then given up for the floating-point one below.
            for (qint64 k = 0; k < n && held; ++k) {
                MNumber next;
                rest.divide(base, next);
                rest = next;
                held = rest.isDefined() && rest.kind != MNumber::Decimal;
            }
        }
        if (held) {
            rest.normalize();
            if (imaginary)
                rest.setImaginary();
            return rest;
        }
    }
    return MNumber(t.toDouble() / std::pow(b.toDouble(), static_cast<double>(n)), imaginary ? 1 : 0);
}

} // namespace

// Finds how often the variables and the coefficient each contain the base, takes the smaller count
// and divides it out. With 8x^7 and base 2x^2, the variables allow 7 / 2 = 3 and the coefficient
// allows 3 (8, 4, 2, 1), so n is 3 and x remains. The base is taken by value, so normalising it
// does not touch the caller's term.
int MTerm::extractPower(MTerm base)
{
    normalize(kShortestForm);
    base.normalize(kShortestForm);

    // Marks a part that sets no bound on n, as a base without variables or with coefficient 1
    // does.
    constexpr qint64 kUnlimited = -1;
    qint64 byVariables = kUnlimited;
    for (int j = 0; j < base.m_variables.count(); ++j) {
        const MVariableFactor& b = base.m_variables[j];
        const MVariableFactor* t = nullptr;
        for (int i = 0; i < m_variables.count() && !t; ++i) {
            if (m_variables[i].symbol == b.symbol)
                t = &m_variables[i];
        }
        if (!t || b.exponent == 0 || t->exponent < b.exponent)
            return 0;
        const qint64 q = static_cast<qint64>(t->exponent) / b.exponent;
        if (q == 0)
            return 0;
        // The scarcest variable decides: base xy fits x^5y^3 three times.
        byVariables = byVariables == kUnlimited ? q : std::min(byVariables, q);
    }

    qint64 byCoefficient = kUnlimited;
    const MNumber& tc = m_number;
    const MNumber& bc = base.m_number;
    if (tc.kind == MNumber::Integer && bc.kind == MNumber::Integer) {
        // Widened before taking the magnitude, as the lowest 32-bit integer has no positive
        // counterpart in 32 bits. Signs are left to the rest: 8 with base -2 gives n = 3 and a
        // rest of -1.
        const qint64 d = std::abs(static_cast<qint64>(bc.integer));
        qint64 t = std::abs(static_cast<qint64>(tc.integer));
        if (t < d)
            return 0;
        if (d >= 2) {
            if (t % d != 0)
                return 0;
            qint64 m = 0;
            // Counts how often d divides t, but no further than the variables allow. 72 with base
            // 6 goes 12, 2 and gives 2.
            while (t % d == 0 && t != 0 && (byVariables == kUnlimited || m < byVariables)) {
                t /= d;
                ++m;
            }
            byCoefficient = m;
        }
    } else if (tc.kind == MNumber::Decimal && bc.kind == MNumber::Decimal) {
        const double t = std::fabs(tc.decimal);
        const double b = std::fabs(bc.decimal);
        // The first three powers are compared directly; higher ones go through the logarithm. 2.25
        // with base 1.5 matches the square, while 5.0625 gives a ratio of 4.
        if (nearlyEqual(t, b))
            byCoefficient = 1;
        else if (nearlyEqual(t, b * b))
            byCoefficient = 2;
        else if (nearlyEqual(t, b * b * b))
            byCoefficient = 3;
        else {
            const double ratio = std::log(t) / std::log(b);
            // A base of 1 has logarithm 0 and a coefficient of 0 has none that is finite, so the
            // ratio must be tested before it is rounded.
            if (!std::isfinite(ratio) || !isNearlyInteger(ratio, 400))
                return 0;
            byCoefficient = roundToInt(ratio);
        }
    }

    qint64 n;
    // Nothing bounds n, as with a base of 1, which could be taken out any number of times. There
    // is no largest n to report.
    if (byVariables == kUnlimited && byCoefficient == kUnlimited)
        return 0;
    if (byVariables == kUnlimited)
        n = byCoefficient;
    else if (byCoefficient == kUnlimited)
        n = byVariables;
    else
        n = std::min(byVariables, byCoefficient);
    if (n <= 0)
        return 0;

    bool imaginary = tc.isImaginary();
    if (bc.isImaginary()) {
        if (!imaginary) {
            // A real term has no i to give, so the base's own i^n must be 1, which needs a
            // multiple of 4: n = 6 becomes 4.
            n -= n % 4;
            if (n == 0)
                return 0;
        } else {
            imaginary = false;
            // Here i^n must equal i, using up the term's own unit: n = 6 becomes 5, n = 4 becomes
            // 1. As n is at least 1, it cannot drop to 0.
            n -= (n + 3) % 4; // largest value not above n that is 1 mod 4
        }
    }

    for (int j = 0; j < base.m_variables.count(); ++j) {
        const MVariableFactor& b = base.m_variables[j];
        for (int i = 0; i < m_variables.count(); ++i) {
            if (m_variables[i].symbol == b.symbol) {
                // Matched by symbol alone, so the term's own factor (subscript included)
                // is the one that changes.
                MVariableFactor reduced(m_variables[i]);
                // n is 64 bits wide, so the product is formed without wrapping before the
                // difference is narrowed.
                reduced.exponent = static_cast<qint32>(reduced.exponent - n * b.exponent);
                m_variables.setFactor(reduced);
                break;
            }
        }
    }
    // tc refers to m_number itself, so this is the last point where the old coefficient can be
    // read.
    m_number = coefficientAfterPowers(tc, bc, n, imaginary);
    changed(NotNormalized);
    normalize(kShortestForm);
    return static_cast<int>(n);
}

// ---------------------------------------------------------------- roots, derivative, value

bool MTerm::hasRootFactor(int index) const
{
    // Either part is enough: a coefficient that simplifies, or a variable whose exponent reaches
    // the index, as x^3 does under a square root.
    if (m_number.canSimplifyRoot(index))
        return true;
    MVariableList copy(m_variables);
    return copy.hasExponentAtLeast(index);
}

// Covers the variables only. The coefficient is not consulted, and out gets 1 in its place; the
// result passes on whether the list's root was whole.
bool MTerm::rootOfVariables(int index, MTerm& out) const
{
    out.m_number = 1;
    const bool whole = m_variables.rootOf(index, out.m_variables);
    out.changed(NotNormalized);
    return whole;
}

// The correct result multiplies by the exponent and lowers it by one, 5x^3 to 15x^2. From x^3,
// mode 301 keeps the exponent (3x^3), 302 sets it to 1 (3x), 303 forgets the factor (x^2) and 304
// multiplies by the lowered exponent (2x^2). Other error modes only replace the coefficient with a
// random integer.
void MTerm::differentiate(char variable, int errorMode)
{
    const int n = exponentOf(variable);
    const bool erring = errorMode >= 301 && errorMode <= 399;
    // Without the variable the derivative is 0, so an error mode has to invent a constant to be
    // wrong.
    if (n == 0) {
        *this = erring ? MTerm(randomInt(-10, 10, true)) : MTerm();
        return;
    }
    switch (errorMode) {
    case 301:
        m_number *= MNumber(n);
        break;
    case 302:
        m_number *= MNumber(n);
        m_variables.setExponent(variable, 1);
        break;
    case 303:
        m_variables.setExponent(variable, subtractExponents(n, 1));
        break;
    case 304:
        m_number *= MNumber(subtractExponents(n, 1));
        m_variables.setExponent(variable, subtractExponents(n, 1));
        changed(NotNormalized);
        normalize(600);
        return;
    default:
        if (erring) {
            m_number = randomInt(-10, 10, true);
        } else {
            m_number *= MNumber(n);
            m_variables.setExponent(variable, subtractExponents(n, 1));
        }
        break;
    }
    // Left for the caller to normalise: the derivative of x still lists x with exponent 0 here.
    changed(NotNormalized);
}

namespace {

// The variables of a term as its value reads them: how many are neither e nor pi, and the
// exponents of e, pi and the bound variable (0 for none).
struct ValuePowers
{
    // Includes the bound variable when it is a letter other than e, so callers have to allow for
    // it.
    int others = 0;
    int ePower = 0;
    int piPower = 0;
    int power = 0;
    bool bound = false; // the bound variable occurs bare
};

ValuePowers valuePowers(const MTerm& t, char variable)
{
    ValuePowers p;
    const MVariableList& list = t.variables();
    if (list.normalizesToItself()) {
        // Every evaluation of a leaf passes here: a list that normalises to itself holds each
        // variable once, with an exponent other than 0, so one walk reads what counting and
        // an exponent lookup per symbol would read.
        for (int i = 0; i < list.count(); ++i) {
            const MVariableFactor& f = list[i];
            // An e or pi with a subscript is an ordinary variable, not the constant, and falls
            // into the count of others.
            const bool bare = !f.attached;
            if (bare && f.symbol == 'e')
                p.ePower = f.exponent;
            else if (bare && f.symbol == kPi)
                p.piPower = f.exponent;
            else
                ++p.others;
            if (bare && variable && f.symbol == variable) {
                p.power = f.exponent;
                p.bound = true;
            }
        }
    } else {
        p.others = list.countVariables(true, true);
        p.ePower = t.exponentOf('e');
        p.piPower = t.exponentOf(kPi);
        p.power = variable ? t.exponentOf(variable) : 0;
        p.bound = variable && list.hasVariable(variable);
    }
    return p;
}

// Multiplies only the powers that occur. A coefficient of 2 with pi once and the variable squared
// at value 3 gives 2 · pi · 9, about 56.55.
double withPowers(double coefficient, const ValuePowers& p, double value)
{
    double result = coefficient;
    if (p.ePower != 0)
        result *= std::pow(std::exp(1.0), p.ePower);
    if (p.piPower != 0)
        result *= std::pow(3.141592653589793, p.piPower);
    // The first power is the value itself, as pow gives it, without the call.
    if (p.power == 1)
        result *= value;
    else if (p.power != 0)
        result *= std::pow(value, p.power);
    return result;
}

} // namespace

bool MTerm::evaluate(double& out, char variable, double value) const
{
    // Goes one level deep at most, since the copy is marked Normalized when it is evaluated.
    if (!normalizesToItself()) {
        MTerm normal(*this);
        normal.normalize(kShortestForm);
        return normal.evaluate(out, variable, value);
    }
    // An undefined coefficient (a zero divisor, or a part that overflowed) has no value;
    // its stand-in 1.0 must not pass for one.
    if (m_number.isImaginary() || !m_number.isDefined())
        return false;
    const ValuePowers p = valuePowers(*this, variable);
    if (p.others > (variable ? 1 : 0))
        return false;
    out = withPowers(m_number.toDouble(), p, value);
    return true;
}

bool MTerm::evaluateLeaf(double& out, char variable, double value) const
{
    if (!normalizesToItself()) {
        MTerm normal(*this);
        normal.normalize(kShortestForm);
        return normal.evaluateLeaf(out, variable, value);
    }
    const ValuePowers p = valuePowers(*this, variable);
    // The bound variable is deducted only if it really occurs, so 3y is refused when x is the one
    // given a value.
    if (p.others - (p.bound ? 1 : 0) > 0)
        return false;
    if (m_number.isImaginary() || !m_number.isDefined())
        return false;
    out = withPowers(m_number.toDouble(), p, value);
    return true;
}

// ---------------------------------------------------------------- setters

void MTerm::setCoefficient(const MNumber& number)
{
    m_number = number;
    changed(NotNormalized);
}

// Size and sign are both lost, the imaginary flag is kept: -5ix becomes ix.
void MTerm::setUnitCoefficient()
{
    const bool imaginary = m_number.isImaginary();
    m_number = 1;
    if (imaginary)
        m_number.setImaginary();
    changed(NotNormalized);
}

// Drops the variables along with the flag, so 5ix^2 becomes 5.
void MTerm::keepRealCoefficient()
{
    m_number.clearImaginary();
    m_variables.clear();
    changed(NotNormalized);
}

// Leaves the state code alone, as does setExponent. After a change that may break the normal form,
// the caller has to call markNormalized(false) for normalize to act on it.
int MTerm::setFactor(const MVariableFactor& factor)
{
    return m_variables.setFactor(factor);
}

int MTerm::setExponent(char symbol, int exponent)
{
    return m_variables.setExponent(symbol, exponent);
}

// The claim is not checked. Marking a term normal that is not makes normalize skip it and
// comparisons read it as it stands.
void MTerm::markNormalized(bool normalized)
{
    changed(normalized ? Normalized : NotNormalized);
}

// ---------------------------------------------------------------- queries

int MTerm::exponentOf(char symbol) const
{
    // A bare-symbol lookup, so a subscripted variable of the same letter is not found. A list
    // in normal form holds each variable once and is searched in place: evaluation asks this
    // three times per term and sample, and a copy costs allocations each time. A list that
    // normalising would leave as it is holds each variable once too.
    if (m_variables.normalizesToItself()) {
        for (int i = 0; i < m_variables.count(); ++i) {
            const MVariableFactor& f = m_variables[i];
            if (!f.attached && f.symbol == symbol)
                return f.exponent;
        }
        return 0;
    }
    // The list may hold the variable several times here, so the lookup is left to the list and
    // done on a copy.
    MVariableList copy(m_variables);
    MVariableFactor f = bareFactor(symbol);
    return copy.exponentOf(f);
}

// The coefficient plays no part, and a term without variables is constant. The list is read as it
// stands.
bool MTerm::isConstant(bool piIsConstant, bool eIsConstant) const
{
    for (int i = 0; i < m_variables.count(); ++i) {
        const MVariableFactor& f = m_variables[i];
        const bool allowed = !f.attached && ((piIsConstant && f.symbol == kPi) || (eIsConstant && f.symbol == 'e'));
        if (!allowed)
            return false;
    }
    return true;
}

// Any listed factor counts, e and pi included, even beside a zero coefficient.
bool MTerm::hasVariables(bool countImaginaryUnit) const
{
    return m_variables.count() > 0 || (countImaginaryUnit && isImaginary());
}

std::vector<char> MTerm::variableSymbols() const
{
    MVariableList copy(m_variables);
    return copy.symbols(false, false);
}

// Normalises a copy first, so xx yields one factor. Without keepExponents the result only tells
// which variables occur: x^3y gives x and y.
std::vector<MVariableFactor> MTerm::factorArray(bool keepExponents) const
{
    MVariableList copy(m_variables);
    copy.normalize(kShortestForm);
    std::vector<MVariableFactor> out = copy.factorArray(false, false, false);
    if (!keepExponents) {
        for (MVariableFactor& f : out)
            f.exponent = 1;
    }
    return out;
}

char MTerm::leadingVariable(bool skipE) const
{
    return m_variables.highestPowerFactor(skipE).symbol;
}

// out is overwritten in any case; a symbol of 0 in it means that no factor was found.
bool MTerm::leadingFactor(MVariableFactor& out, bool skipE) const
{
    out = m_variables.highestPowerFactor(skipE);
    return out.symbol != 0;
}

double MTerm::largestMagnitude() const
{
    return std::max(
        std::fabs(m_number.toDouble()), static_cast<double>(m_variables.highestPowerFactor(false).exponent));
}

// Keeps the coefficient and the positive powers of pi and e that are not to be dropped: 6 pi x^2
// gives 6 pi.
MTerm MTerm::constantPart(bool dropPi, bool dropE) const
{
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    MTerm part(t.m_number);
    const int piPower = t.exponentOf(kPi);
    const int ePower = t.exponentOf('e');
    if (!dropPi && piPower > 0)
        part.m_variables.append(MVariableFactor(kPi, piPower, nullptr));
    if (!dropE && ePower > 0)
        part.m_variables.append(MVariableFactor('e', ePower, nullptr));
    part.changed(NotNormalized);
    part.normalize(kShortestForm);
    return part;
}

// The coefficient becomes 1, so its sign and imaginary flag go too. The result is left
// unnormalised.
MTerm MTerm::variablePart(bool removeE, bool removePi) const
{
    MTerm part(*this);
    part.m_number = 1;
    if (removeE)
        part.m_variables.setExponent('e', 0);
    if (removePi)
        part.m_variables.setExponent(kPi, 0);
    part.changed(NotNormalized);
    return part;
}

// Needs the normal form, because an i may still stand in the list: i^2 is real, i^3 is not.
bool MTerm::isImaginary() const
{
    MTerm scratch;
    return normalizedView(scratch).m_number.isImaginary();
}

bool MTerm::isRational(bool imaginaryOnly) const
{
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    if (t.m_number.isImaginary())
        return false;
    if (imaginaryOnly)
        return true;
    return t.exponentOf(kPi) <= 0 && t.exponentOf('e') <= 0;
}

bool MTerm::asInteger(int& out) const
{
    return isRealInteger() && m_number.integerAsInt(out);
}

// Reads the term as it stands, so even a leftover x^0 in the list makes this false. Normalise
// first where that matters.
bool MTerm::isRealInteger() const
{
    return m_variables.count() == 0 && m_number.isReal() && m_number.kind == MNumber::Integer;
}

bool MTerm::equalsInteger(int n) const
{
    return m_variables.count() == 0 && m_number.isInteger(n);
}

// 3x^2 passes; -3x^2 fails on the coefficient and 3x on its odd exponent.
bool MTerm::isNeverNegative() const
{
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    return t.m_number.isReal() && t.m_number >= MNumber::zero() && t.m_variables.allExponentsEven();
}

// A coefficient counts unless it is exactly 1, so xy has 2 factors, 3xy has 3 and -x has 2. The
// constant 1 still counts as one factor.
int MTerm::factorCount() const
{
    const int n = m_variables.count() + (m_number.isInteger(1) ? 0 : 1);
    return std::max(n, 1);
}

int MTerm::maxDigits() const
{
    const int variables = m_variables.maxDigits();
    const bool unitCoefficient
        = m_number.isInteger(1) || m_number.isInteger(-1) || m_number.isI() || m_number.isMinusI();
    // A unit coefficient beside variables (or as the imaginary unit) prints no digits.
    if ((m_variables.count() > 0 || m_number.isImaginary()) && unitCoefficient)
        return variables;
    return std::max(variables, m_number.digitCount());
}

int MTerm::maxDecimalPlaces() const
{
    return std::max(m_variables.maxDecimalPlaces(), m_number.decimalPlaces());
}

quint32 MTerm::hash() const
{
    // The variables' hash serves as exponent and the coefficient's as base. Neither part is
    // normalised here, unlike in ==, so normalise terms before relying on equal hashes.
    const auto exponent = static_cast<unsigned>(rotateRight32(static_cast<int>(m_variables.hash()), 5));
    return powMod(m_number.hash(), exponent, kHashModulus);
}

CString MTerm::writeText(int notation, bool omitSign, bool forceOmitOne) const
{
    constexpr char kDegrees = 27;
    // A coefficient 1 is left out before variables, so 1x prints as x, but not when symbol 27
    // stands alone with exponent 1: there the 1 is kept.
    const bool omitOne = forceOmitOne || (m_variables.count() > 0 && !m_variables.isSingle(kDegrees, 1));
    const CString coefficient = m_number.writeText(notation, omitSign, omitOne);
    const CString variables = m_variables.toMathText(notation);
    if (coefficient.IsEmpty())
        return variables;
    if (variables.IsEmpty())
        return coefficient;
    return joinMathText(notation, coefficient, variables);
}

CString MTerm::text(int notation) const
{
    return writeText(notation, false, false);
}

CString MTerm::toDescriptionText() const
{
    const bool withVariables = m_variables.count() > 0;
    CString out;
    if (m_number.isInteger(1))
        out = withVariables ? "" : "1";
    else if (m_number.isInteger(-1))
        out = withVariables ? "-" : "-1";
    else
        out = m_number.toInputText();
    out += m_variables.toDescriptionText();
    return out;
}

// ---------------------------------------------------------------- stored form

CArchive& operator<<(CArchive& ar, const MTerm& term)
{
    // Number, variables, state: the reader below depends on this order and on the state taking 32
    // bits, though the member holds 8.
    ar << term.m_number << term.m_variables << qint32(term.m_normalFormState);
    return ar;
}

CArchive& operator>>(CArchive& ar, MTerm& term)
{
    qint32 state = 0;
    ar >> term.m_number >> term.m_variables;
    // Asks for the 4 bytes of the state before it is read.
    requireArchiveBytes(ar, 4);
    ar >> state;
    // A stored code past 8 bits is none of the states: such a term is normalised afresh.
    term.m_normalFormState = qint8(state == qint8(state) ? state : MTerm::NotNormalized);
    return ar;
}
