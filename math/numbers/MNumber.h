#pragma once

#include "core/drawing/MPrintable.h"
#include <QtCore/QtGlobal>

class CArchive;
class CString;
class QFont;
struct ScaledDecimal;

// The exact scalar of the math engine: a decimal, a fraction, an integer or a mixed number,
// optionally times the imaginary unit. Integers and fractions stay exact through +, × and ÷;
// a decimal appears only where a decimal came in. The exact parts are 64-bit; an exact
// result whose reduced parts do not fit them becomes the decimal of its value, which still
// remembers that value while a 128-bit numerator and a 64-bit denominator hold it, so that a
// chain of operations (a running sum, a product then a quotient) ends exact whenever its
// result fits, however far its intermediates went. A decimal keeps its exact decimal value
// (a 64-bit mantissa over a power of ten up to 10^18): the digits it was read from, or else
// the decimal its double stands for (the fewest digits within 4 ulps, so that 0.1 + 0.07
// done in doubles is 0.17); where a decimal takes part, a result that is such a
// decimal is exact (7 × 9.1 is 63.7), and any other is the double nearest to the exact value.
// A zero divisor gives the undefined kind, which then spreads.
class MNumber : public MPrintable
{
public:
    enum Kind : qint32
    {
        Decimal = 1,
        Fraction = 2,
        Integer = 3,
        Mixed = 4,
        Undefined = -99
    };

    // The integer 1: a fresh coefficient multiplies to its partner.
    MNumber();
    explicit MNumber(int value, int imaginaryFlag = 0);
    // Kept as given (6/4 stays 6/4); mixed only when it has a whole part; denominator 0 gives Undefined.
    MNumber(qint64 numeratorValue, qint64 denominatorValue, int mixedFlag, int imaginaryFlag);
    // The integer kind for any 64-bit value (the int constructor above covers the old range).
    static MNumber fromInteger(qint64 value, bool imaginary = false);
    // An integer of any 128-bit value: the integer kind where it fits, else the decimal that
    // stands for it exactly.
    static MNumber fromExactInteger(__int128 value);
    // Normalised: 2.0 becomes the integer 2.
    explicit MNumber(double value, int imaginaryFlag = 0);
    // The decimal of exactly that value, normalised.
    static MNumber fromScaledDecimal(const ScaledDecimal& value);
    MNumber(const MNumber&) = default;
    MNumber& operator=(const MNumber&) = default;
    MNumber& operator=(int value);
    ~MNumber() override;

    // Shared constants, built once and never changed.
    static const MNumber& zero();
    static const MNumber& one();
    static const MNumber& minusOne();
    static const MNumber& imaginaryUnit();

    // A real and an imaginary part never share one number: adding a non-zero real and an
    // imaginary number is refused (false, result untouched) and the caller keeps them apart.
    bool add(const MNumber& other, MNumber& result) const;
    bool operator+=(const MNumber& other);
    bool subtract(const MNumber& other, MNumber& result) const;
    void multiply(const MNumber& other, MNumber& result) const;
    MNumber& operator*=(const MNumber& other);
    void divide(const MNumber& other, MNumber& result) const;
    MNumber negated() const;
    // In place and without normalising; false when the number is not a number.
    bool negate();
    void normalize();
    void reduce();

    bool operator==(const MNumber& other) const;
    bool operator!=(const MNumber& other) const { return !(*this == other); }
    // Plain comparisons of the values: no tolerance, imaginary flags ignored.
    bool operator<(const MNumber& other) const;
    bool operator>(const MNumber& other) const;
    bool operator>=(const MNumber& other) const;

    bool isZero() const;
    bool isNegative() const;
    bool isI() const;
    bool isMinusI() const;
    bool isInteger(int n) const;
    bool isReal() const { return !imaginary; }
    bool isImaginary() const { return imaginary; }
    void setImaginary() { imaginary = true; }
    void clearImaginary() { imaginary = false; }
    bool sameImaginary(const MNumber& other) const { return imaginary == other.imaginary; }
    // False for the undefined kind, including a fraction whose denominator is 0.
    bool isDefined() const;

    // Undefined numbers count as 1.0 (resp. 1).
    double toDouble() const;
    int toInt() const;
    // Reduces in place; true with the value when the number is then a real integer that the
    // out type holds.
    bool toInteger(int& value);
    bool toInteger(qint64& value);
    // The value of the integer kind as an int, as it stands; false for other kinds and past
    // the int range.
    bool integerAsInt(int& value) const;
    // The exact value, reduced with a positive denominator: the parts of an exact kind, or the
    // exact value too wide for them that a decimal still stands for. False for any other number.
    bool exactValue(__int128& n, __int128& d) const;
    MNumber numeratorPart() const;
    MNumber denominatorPart() const;

    // Whether the index-th root of the number is not yet in simplest radical form.
    bool canSimplifyRoot(int index) const;
    // Splits the number into outside^index × inside.
    void extractRoot(int index, MNumber& outside, MNumber& inside) const;
    // Turns the pair into the smallest pair of integers with the same ratio where it can.
    void clearRatio(MNumber& other);
    quint32 hash() const;
    int decimalPlaces() const;
    int digitCount() const;

    // The shown digits of a decimal (12 significant).
    CString decimalText() const;
    // The digits of a decimal's magnitude that the term reader takes back as this very
    // decimal: its exact decimal, or the decimal its double stands for, with a point unless
    // it is a whole value known exactly.
    CString readBackDigits() const;
    // The plain text with a decimal as its shown digits: for people, not for reading back.
    CString toPlainText() const;
    // The plain text that the term reader takes back as this very number: a decimal with
    // every digit its value needs, where the shown digits keep twelve.
    CString toInputText() const;
    // notation 0 LaTeX, 1 AsciiMath.
    CString writeText(int notation, bool omitSign, bool omitOne) const;
    bool canWriteText(int notation) const override;
    CString text(int notation) const override;

    // In the shared math font, with sign and one shown.
    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override;
    // Digits and the minus sign in the symbol family of the font, "i" in its italic.
    void draw(MLayoutBox& box, MDrawContext& context, MIntPoint& position, const QFont& font, bool omitSign,
        bool omitOne, bool measureOnly) const;

private:
    // What a decimal knows of its value beyond its double. The value is kept in the fields of
    // the exact kinds, which carry no meaning for a decimal: (integer·2^64 + numerator as
    // unsigned) / denominator. It counts only while it still gives the decimal's double; the
    // stored form keeps the double alone.
    enum class Memory : quint8
    {
        None,
        // An exact result too wide for the 64-bit parts; it goes on as an exact value.
        WideExact,
        // The exact decimal mantissa / 10^k; it goes on as a decimal.
        DecimalDigits
    };

public:
    // The stored fields. Fields that do not belong to the current kind carry no meaning. The
    // small ones come first and share one word: every leaf of every tree holds a number.
    qint32 kind = Integer;
    bool imaginary = false;

private:
    Memory m_memory = Memory::None;

public:
    double decimal = 1.0;
    qint64 numerator = 1; // fractions and mixed numbers: carries the sign
    qint64 denominator = 1; // positive once reduced
    qint64 integer = 1;

private:

    void setUndefined() { kind = Undefined; }
    void remember(__int128 n, qint64 d, Memory memory);
    // The remembered value when it is of that sort and still gives the double.
    bool recall(__int128& n, __int128& d, Memory memory) const;
    // The exact value, reduced with a positive denominator: the parts of an exact kind, or
    // those a decimal remembers from the exact result it stands for. False for any other number.
    bool exactParts(__int128& n, __int128& d) const;
    // The exact decimal value of a decimal that stands for no wider exact result: the digits
    // it remembers, or else the decimal its double stands for. False where these pass 64 bits.
    bool decimalParts(__int128& n, __int128& d) const;
    // The value of either as a fraction n/d; `decimal` tells which of the two it is.
    bool rationalParts(__int128& n, __int128& d, bool& decimal) const;
    // Stores n/d normalised and reduced, as an integer, a fraction, or a mixed number when
    // keepMixed and it has a whole part; the decimal of the value when the reduced parts do
    // not fit 64 bits; Undefined for d = 0.
    void setExact(__int128 n, __int128 d, bool keepMixed);
    // Stores the decimal of n/d (d ≠ 0), not yet normalised: the exact decimal where n/d is
    // one, else the double nearest to n/d.
    void setDecimalValue(__int128 n, __int128 d);
    // A decimal of the double alone.
    void setDecimal(double value);
};

// Digits of an integer, without its minus sign.
int integerDigitCount(qint64 value);

CArchive& operator<<(CArchive& ar, const MNumber& number);
// Throws the archive exception for a newer form or a kind no writer produces.
CArchive& operator>>(CArchive& ar, MNumber& number);
