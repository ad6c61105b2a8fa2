#pragma once

#include "core/drawing/MPrintable.h"
#include <QtCore/QtGlobal>

class CArchive;
class CString;
class QFont;

// The exact scalar of the math engine: a decimal, a fraction, an integer or a mixed number,
// optionally times the imaginary unit. Integers and fractions stay exact through +, × and ÷;
// a decimal appears only where a decimal came in. A result that cannot be represented
// (zero divisor, overflow of the 32-bit parts) is the undefined kind, which then spreads.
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
    MNumber(int numeratorValue, int denominatorValue, int mixedFlag, int imaginaryFlag);
    // Normalised: 2.0 becomes the integer 2.
    explicit MNumber(double value, int imaginaryFlag = 0);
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
    // Reduces in place; true with the value when the number is then a real integer.
    bool toInteger(int& value);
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

    CString decimalText() const;
    CString toPlainText() const;
    // notation 0 LaTeX, 1 AsciiMath.
    CString writeText(int notation, bool omitSign, bool omitOne) const;
    bool canWriteText(int notation) const override;
    CString text(int notation) const override;

    // In the shared math font, with sign and one shown.
    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override;
    // Digits and the minus sign in the symbol family of the font, "i" in its italic.
    void draw(MLayoutBox& box, MDrawContext& context, MIntPoint& position, const QFont& font, bool omitSign,
        bool omitOne, bool measureOnly) const;

    // The stored fields. Fields that do not belong to the current kind carry no meaning.
    qint32 kind = Integer;
    double decimal = 1.0;
    qint32 numerator = 1; // fractions and mixed numbers: carries the sign
    qint32 denominator = 1; // positive once reduced
    qint32 integer = 1;
    bool imaginary = false;

private:
    void setUndefined() { kind = Undefined; }
    // Stores n/d (exact 64-bit parts) normalised and reduced, as a fraction, or as a mixed
    // number when keepMixed and it has a whole part; Undefined when the reduced parts do not fit.
    void setRational(qint64 n, qint64 d, bool keepMixed);
    void setInteger64(qint64 value);
};

// Digits of an integer, without its minus sign.
int integerDigitCount(qint64 value);

CArchive& operator<<(CArchive& ar, const MNumber& number);
// Throws the archive exception for a newer form or a kind no writer produces.
CArchive& operator>>(CArchive& ar, MNumber& number);
