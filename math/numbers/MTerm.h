#pragma once

#include "core/drawing/MLayoutBox.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MVariableList.h"

#include <vector>

class CArchive;
class CString;
class MDrawContext;
class MExpression;
class MIntPoint;
class QFont;
struct MTransformOptions;

// A monomial: an exact coefficient times a variable list; the leaf of every expression.
// The letter i is folded into the coefficient's imaginary flag when normalised, so a
// normal term never lists i. Comparisons and divisions normalise copies and leave their
// operands as they were.
class MTerm
{
public:
    enum State : int
    {
        Normalized = 40,
        NotNormalized = 45
    };
    static constexpr int kShortestForm = MVariableList::kShortestForm;

    MTerm(); // 0
    explicit MTerm(int value);
    explicit MTerm(const MNumber& number);
    MTerm(const MNumber& number, const MVariableFactor& factor);
    explicit MTerm(const MVariableFactor& factor);
    // letter^exponent; a non-letter or the letter i gives 0.
    MTerm(char letter, int exponent);
    // coefficient × special symbol^exponent; a code outside 1..31 gives 0.
    MTerm(unsigned char code, int exponent, int coefficient);
    // A term read from text, 0 when the text is not a term.
    explicit MTerm(const char* text);
    // The greatest common factor of two terms.
    MTerm(const MTerm& a, const MTerm& b);
    MTerm(const MTerm& other) = default;
    MTerm(MTerm&& other) noexcept = default;
    MTerm& operator=(const MTerm& other) = default;
    MTerm& operator=(MTerm&& other) noexcept;
    ~MTerm() = default;

    // Shared constants, never changed.
    static const MTerm& zero();
    static const MTerm& one();
    static const MTerm& minusOne();
    static const MTerm& imaginaryUnit();

    // Reads one monomial: optional "-", optional decimal number, then letters or special
    // symbol keywords with optional subscripts. 1 when the whole text was read. Overwrites
    // the coefficient, appends to the variables, leaves the term not normalised.
    static int parse(MTerm& term, const char* text);
    static int parse(MTerm& term, const char* text, int length);
    // The length of the special symbol keyword that starts the text (ASCII case folded), 0
    // when none does. A keyword is read as its symbol only where a run of letters starts.
    static int keywordLength(const char* text, int length);

    void normalize(int mode);
    bool operator==(const MTerm& other) const;
    bool operator!=(const MTerm& other) const { return !(*this == other); }
    // Equal variables and imaginary flags; coefficients are free.
    bool isLikeTerm(const MTerm& other) const;
    // 0 (this left normalised but unchanged) when the coefficients cannot be added.
    int addLikeTerm(const MTerm& other);
    MTerm& operator*=(const MTerm& other);
    bool negate();
    // Reduces the pair like a fraction; both change.
    void cancelCommonFactors(MTerm& other);
    bool isDivisibleBy(const MTerm& divisor) const;
    bool divideBy(const MTerm& divisor, MTerm& result) const;
    bool variablesDivisibleBy(const MTerm& divisor) const;
    bool divideVariablesBy(const MTerm& divisor, MTerm& result) const;
    // The largest n with this = base^n × rest; this becomes the rest. 0 when none.
    int extractPower(MTerm base);

    // Whether the index-th root of the term can be simplified.
    bool hasRootFactor(int index) const;
    bool rootOfVariables(int index, MTerm& out) const;
    // The index-th root as outside × root(index, inside). Options may be null (defaults); an
    // index below 1 leaves everything inside.
    void splitRoot(int index, MExpression& outside, MExpression& inside, const MTransformOptions* options) const;
    // What, multiplied with this term under an index-th root, makes a perfect index-th power.
    MExpression rationalizingFactor(int index) const;
    // The term raised to the exponent, one power per coefficient part and variable.
    MExpression raiseToPower(const MExpression& exponent) const;
    // Primes of an integer coefficient, then the bare variables, as a product; other terms
    // give their own leaf.
    void primeFactorization(MExpression& out, bool withPowers) const;
    // The bare symbol (or i of an imaginary term) replaced by the replacement; with
    // dropUnitRest a remaining factor 1 is left out.
    void substitute(MExpression& out, char symbol, const MExpression& replacement, bool dropUnitRest) const;
    // Derivative by a variable; error modes 301..399 give typical wrong answers.
    void differentiate(char variable, int errorMode);
    // Coefficient 1 and one variable with an exponent other than 1: that exponent goes to
    // out and the variable keeps exponent 1.
    bool takeExponent(int& exponent);
    // True when this term is base^k for a rational k, k in out.
    bool powerRelation(const MTerm& base, MNumber& k) const;
    // Numeric value, the given variable (0 for none) set to value; false for an
    // imaginary term or one with other variables.
    bool evaluate(double& out, char variable, double value) const;
    // The value of an expression's leaf: false as well when a variable other than the given
    // one (counted on the normal form, so that xx is one variable), e and pi remains.
    bool evaluateLeaf(double& out, char variable, double value) const;

    MNumber coefficient() const { return m_number; }
    const MVariableList& variables() const { return m_variables; }
    void setCoefficient(const MNumber& number);
    void setUnitCoefficient();
    void keepRealCoefficient();
    int setFactor(const MVariableFactor& factor);
    int setExponent(char symbol, int exponent);
    void markNormalized(bool normalized);
    int normalFormState() const { return m_normalFormState; }
    // Normalising would change nothing but the state: read as it stands where a normal
    // term is asked for.
    bool normalizesToItself() const;

    int exponentOf(char symbol) const;
    int degree(bool skipE) const { return m_variables.degree(skipE); }
    int countVariables(bool skipE, bool skipPi) const { return m_variables.countVariables(skipE, skipPi); }
    bool isConstant(bool piIsConstant, bool eIsConstant) const;
    bool hasVariables(bool countImaginaryUnit) const;
    bool hasVariable(char symbol) const { return m_variables.hasVariable(symbol); }
    std::vector<char> variableSymbols() const;
    std::vector<MVariableFactor> factorArray(bool keepExponents) const;
    char leadingVariable(bool skipE) const;
    bool leadingFactor(MVariableFactor& out, bool skipE) const;
    double largestMagnitude() const;
    MTerm constantPart(bool dropPi, bool dropE) const;
    MTerm variablePart(bool removeE, bool removePi) const;

    bool isImaginary() const;
    bool isRational(bool imaginaryOnly) const;
    bool asInteger(int& out) const;
    bool isRealInteger() const;
    bool equalsInteger(int n) const;
    bool isNeverNegative() const;
    bool containsKind(int kind) const { return m_variables.containsKind(kind); }
    bool isFlat() const { return m_variables.isFlat(); }
    bool hasBigOperator() const { return m_variables.hasBigOperator(); }
    int factorCount() const;
    int maxDigits() const;
    int maxDecimalPlaces() const;
    quint32 hash() const;

    // LaTeX (notation other than 1) or AsciiMath. With omitOne a coefficient 1 writes
    // nothing and -1 only its sign.
    CString writeText(int notation, bool omitSign, bool forceOmitOne) const;
    CString text(int notation) const;
    bool canWriteText(int notation) const { return m_variables.canWriteText(notation); }

    // The linear text of the input language ("-xxx", "2PI*r", "3/4x"); a decimal keeps every
    // digit that reads it back.
    CString toDescriptionText() const;
    // Lays out (or measures) the coefficient and the variables; box receives the result. The
    // node holding the term caches the box, so the term keeps none (every leaf holds a term).
    const MLayoutBox& draw(MLayoutBox& box, MDrawContext& context, MIntPoint& position, const QFont& font,
        bool omitSign, bool omitOne, bool measureOnly);

    friend MTerm operator*(const MTerm& a, const MTerm& b);
    friend CArchive& operator<<(CArchive& ar, const MTerm& term);
    friend CArchive& operator>>(CArchive& ar, MTerm& term);

private:
    void changed(int state) { m_normalFormState = state; }
    // This term divided by divisor, without the divisibility test.
    void quotientInto(const MTerm& divisor, MTerm& result) const;
    // This term when normal, else a normalised copy kept in scratch.
    const MTerm& normalizedView(MTerm& scratch) const;

    MNumber m_number;
    MVariableList m_variables;
    // A code of State; 8 bits, as every leaf holds one (the stored form keeps 32).
    qint8 m_normalFormState = Normalized;
};

MTerm operator*(const MTerm& a, const MTerm& b);
CArchive& operator<<(CArchive& ar, const MTerm& term);
CArchive& operator>>(CArchive& ar, MTerm& term);
