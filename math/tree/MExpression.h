#pragma once

#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPrintable.h"
#include "math/tree/MEmbeddedObjects.h"
#include "math/tree/MExpressionList.h"
#include "math/numbers/MTerm.h"

#include <memory>
#include <string>

class CArchive;
class CString;
class QDebug;
class QFont;
class QString;
class MDrawContext;
class MEvaluation;
class MExpVector2D;
class MExpVector3D;
class MExpVectorBase;
class MIntegral;
class MIntPolynomial;
class MMatrix;
class MSummation;
class MVectorVar;
class MVariableFactor;
class MVariableList;
class MSolutionSet;
struct MValueInterval;
class MSolutionSet;
struct MTransformOptions;

// One node of an expression tree: a monomial leaf, or an operator or function node with
// ordered children. A node owns its children (deleted with it); the list itself only holds
// pointers. Failures inside the engine are results: an illegal node (kind -99), false, -1.
class MExpression : public MPrintable
{
public:
    enum Kind : int
    {
        Illegal = -99,
        Empty = 8,
        Sum = 10,
        Product = 11,
        Quotient = 12,
        Power = 13,
        Leaf = 14,
        Abs = 15,
        Root = 16,
        Log = 17,
        Matrix = 18,
        Summation = 19,
        Sin = 20,
        Cos = 21,
        Tan = 22,
        Sec = 23,
        Csc = 24,
        Cot = 25,
        Asin = 26,
        Acos = 27,
        Atan = 28,
        Limit = 29,
        Compose = 30,
        Evaluation = 31,
        Lagrange = 32,
        Leibniz = 33,
        Asec = 34,
        Acsc = 35,
        Acot = 36,
        Integral = 37,
        Floor = 38,
        Factorial = 39,
        Perm = 40,
        Comb = 41,
        VectorVar = 42,
        Vector2D = 43,
        Vector3D = 44,
        Norm = 45
    };
    enum PrintStyle : int
    {
        QuotientStacked = 101,
        QuotientInline = 102,
        QuotientStackedLeaves = 103,
        ProductDot = 201,
        ProductCross = 202,
        ProductNoSign = 203,
        NegativeInParentheses = 301,
        NegativePlain = 302,
        ImaginaryInParentheses = 401,
        ImaginaryPlain = 402,
        Degrees = 90,
        Radians = 91
    };
    enum NormalFormState : int
    {
        NotNormalized = 850,
        Expanded = 851,
        Factored = 852
    };

    MExpression();
    explicit MExpression(int value);
    explicit MExpression(double value);
    explicit MExpression(const char* text);
    explicit MExpression(const CString& text);
    explicit MExpression(const MTerm& term);
    explicit MExpression(const MNumber& number);
    MExpression(const MExpression& other);
    MExpression(MExpression&& other) noexcept;
    // Adopts both children (either may be null, which adds nothing).
    MExpression(int kind, MExpression* first, MExpression* second);
    MExpression& operator=(const MExpression& other);
    ~MExpression() override;

    // Shared constants, built once, never changed.
    static const MExpression& zero();
    static const MExpression& one();
    static const MExpression& two();
    static const MExpression& three();
    static const MExpression& four();
    static const MExpression& ten();
    static const MExpression& minusOne();
    static const MExpression& eulerE();
    static const MExpression& imaginaryUnit();

    int childCount() const { return children.size(); }
    MExpression* childAt(int index) const { return children.at(index); }
    bool isLeaf() const { return kind == Leaf; }

    // ---- restructuring
    void moveFrom(MExpression& other);
    static MExpression& copyFrom(MExpression& destination, const MExpression& source);
    // Leaves other an empty shell for its owner to delete.
    void takeOver(MExpression& other);
    void replaceByChild(int index);
    // Children deleted, kind -99, state 850; the term stays. Always true.
    bool clear();
    // Appends deep copies of the children after the target's own.
    void copyTo(MExpression& target) const;
    void appendChild(MExpression* child) { children.push(child); }
    void deleteChildren();

    // ---- builders: out is rebuilt from copies of the operands
    static MExpression& makeSum(const MExpression& a, MExpression& out, const MExpression& b);
    static MExpression& makeProduct(const MExpression& a, MExpression& out, const MExpression& b);
    static MExpression& makeQuotient(const MExpression& a, MExpression& out, const MExpression& b);
    static MExpression& makePower(const MExpression& a, MExpression& out, const MExpression& b);
    static MExpression& makeNegation(const MExpression& a, MExpression& out);
    MExpression& difference(MExpression& out, const MExpression& b) const;
    static MExpression& makeFunction(MExpression& out, int kind, const MExpression& a);
    static MExpression& makeAbs(MExpression& out, const MExpression& a);
    static MExpression& makeArcsin(MExpression& out, const MExpression& a);
    static MExpression& makeCos(MExpression& out, const MExpression& a);
    static MExpression& makeCompose(MExpression& out, const MExpression& f, const MExpression& g);
    static MExpression& makeLagrangeDerivative(
        MExpression& out, const MExpression& function, const MExpression& variable, const MExpression& order);
    static MExpression& makeLagrangeDerivativeOfOrder(
        MExpression& out, const MExpression& function, const MExpression& variable, int order);
    static MExpression& makeLeibnizDerivative(
        MExpression& out, const MExpression& function, const MExpression& variable, const MExpression& order);
    static MExpression& makeLeibnizDerivativeOfOrder(
        MExpression& out, const MExpression& function, const MExpression& variable, int order);
    void addInPlace(const MExpression& b);
    void subtractInPlace(const MExpression& b);
    void divideInPlace(const MExpression& b);
    void appendFactor(const MExpression& b);

    // ---- equality
    static bool isEqual(const MExpression& a, const MExpression& b);
    static bool isNotEqual(const MExpression& a, const MExpression& b) { return !isEqual(a, b); }
    // Literal structural equality, nothing normalised.
    static bool isIdentical(const MExpression& a, const MExpression& b);
    bool childrenEqual(const MExpression& other) const;

    // ---- print styles and state
    void setPrintStyle(int code, bool nodeOnly);
    void setTreePrintStyle(int code);
    void setNormalFormState(int state);
    void clearLayoutCache();
    // Nested sums and products merged; a one-child sum or product becomes its child.
    void flattenSumsAndProducts();

    // ---- rewriting entries; see the notes in MExpressionRewrite.cpp
    void transform(int mode, MTransformOptions* options);
    void simplify(MTransformOptions* options);

    // ---- transformation modes and their small passes
    // Runs the pass sequence of the mode on this tree; no options means the defaults.
    void applyTransform(int mode, MTransformOptions* options);
    int complexity() const;
    // Writes the state into the whole tree; with markTerms each leaf's term is marked
    // normalised for 851 and 852 and not normalised otherwise.
    void setNormalFormState(int state, bool markTerms);
    void normalizeTerms();
    void tidyProducts();
    void dropNeutralElements();
    bool moveFirstLeafToFront();
    bool moveRootsSumsLogsLast();
    bool moveVectorsLast();
    bool groupQuotientFactors();
    // Public so that passes working on other nodes can mark them: state 850, layout stale.
    void markChanged()
    {
        normalFormState = NotNormalized;
        invalidateLayout();
    }

    // ---- expanded canonical form
    void simplifyChildren(MTransformOptions* options);
    // Runs one transform step on every child; an illegal child makes this node illegal.
    void transformChildren(void (MExpression::*step)(MTransformOptions*), MTransformOptions* options);
    int collectEqualFactors(MTransformOptions* options);
    void removeAbs();
    bool fractionNumbersToQuotients();
    void evaluateDecimalQuotient();

    // ---- product and sum rules
    void collapseSingleChild();
    bool dropUnitFactors();
    bool dropZero();
    int mergePowerFactors(MTransformOptions* options);
    bool mergeQuotientFactors();
    bool mergeRootFactors(int pass, MTransformOptions* options);
    bool mergeAbsFactors(int pass, MTransformOptions* options);
    void combinePowersInProducts(int mode, MTransformOptions* options);
    void productToQuotient();
    bool combineLogarithms();
    bool mergeLeafFactors();
    bool distributeOverSum(int pass, MTransformOptions* options);

    // ---- simplifying builders (out rebuilt from copies of the operands)
    static MExpression& makeSimpleSum(MExpression& out, const MExpression& a, const MExpression& b);
    // The same, taking the parts over instead of copying them.
    static MExpression& takeSimpleSum(MExpression& out, MExpression&& a, MExpression&& b);
    static MExpression& makeSimpleDifference(MExpression& out, const MExpression& a, const MExpression& b);
    static MExpression& makeSimpleProduct(MExpression& out, const MExpression& a, const MExpression& b);
    static MExpression& takeSimpleProduct(MExpression& out, MExpression&& a, MExpression&& b);
    static MExpression& makeSimpleQuotient(MExpression& out, const MExpression& a, const MExpression& b);
    static MExpression& makeSimplePower(MExpression& out, const MExpression& a, const MExpression& b);
    static MExpression& makeLog(MExpression& out, const MExpression& base, const MExpression& argument);
    static MExpression& makeLn(MExpression& out, const MExpression& argument);
    bool raiseDenominatorPower(char variable);

    // ---- tree restructuring passes
    bool flatten();
    void combineLikeParts();
    void combineLikeNonLeafTerms();
    bool hasOnlySquareRoots() const;
    void expandIntegerPowers(MTransformOptions* options);
    void distributePower(int mode, MTransformOptions* options);
    void powerOfQuotient(int mode, MTransformOptions* options);
    void raiseTermToPower(int mode, MTransformOptions* options);
    bool powerToProduct(int mode, MTransformOptions* options);
    bool cancelCommonPowers(MExpression& other);
    static bool sameUpToCoefficients(MExpression a, MExpression b);
    void basicTidy();
    void arrangeProductFactors(bool flag);

    // ---- common factors of expressions
    static MExpression& greatestCommonFactor(MExpression& out, const MExpression& a, const MExpression& b);
    static MExpression& leastCommonMultiple(MExpression& out, const MExpression& a, const MExpression& b);

    // ---- builders and tree utilities
    static MExpression& makeRoot(MExpression& out, const MExpression& index, const MExpression& radicand);
    static MExpression& makeSquareRoot(MExpression& out, const MExpression& radicand);
    static MExpression& makeSin(MExpression& out, const MExpression& argument);
    bool replaceAll(const MExpression& pattern, const MExpression& replacement);
    void firstVariable(MExpression& out, const MVariableFactor& fallback) const;
    bool splitByVariable(char symbol, MExpression& with, MExpression& rest) const;
    bool roundToDecimal(int partsPerUnit);
    void keepNumericCoefficients();
    void keepCoefficientParts(bool keepE, bool keepPi);
    void perturbNumbers(int range, int percent, bool keepPositive, bool leaveLogBases);
    void perturbByPercent(int percent, int minimum, int chancePercent, bool keepPositive);

    // ---- parsing
    static void preprocessText(std::string& text);
    static void preprocessText(CString& text);
    // Drops the blanks of a text that is cut into parts before each is read (at a relation, a
    // comma), keeping a mixed number's (2 1/2) so that each part reads as the whole text would.
    static void removeBlanks(CString& text);
    static int parse(std::string& text, MExpression& out);
    int parseFunctionArguments(int kind, const std::string& text, int minCount, int maxCount);
    static MExpression& parseLimitText(MExpression& out, const std::string& text);

    // ---- numeric evaluation (variable 0 binds nothing)
    bool evaluate(double& out, char variable, double value) const;
    bool evaluateAt(double value, double& out, char variable) const;

    // ---- variables
    void collectVariables(MVariableList& list) const;
    void variableProduct(MTerm& out, bool leaveOutE, bool leaveOutPi) const;
    char singleVariable() const;
    char singleVariableOr(char fallback) const;
    bool singleVariableFactor(MVariableFactor& out, bool skipE, bool skipPi, bool skipZero) const;
    CString variablesText(bool leaveOutE) const;
    // The caller owns the array (count symbols, no terminator); null when there are none.
    std::unique_ptr<char[]> listVariables(int& count, bool leaveOutE, bool leaveOutPi) const;
    bool hasVariable(char symbol) const;
    bool hasVariableSymbol(char symbol) const;
    bool hasVariables(bool imaginaryCounts) const;
    bool hasVariableInExponent() const;
    bool isImaginary() const;
    int countVariables(bool leaveOutE, bool leaveOutPi) const;
    int countLeavesWithVariable(char symbol) const;

    // ---- kinds and shape
    bool hasNodeOfKind(int kind, bool withVariablesOnly) const;
    bool containsFunction() const;
    bool hasBigOperator() const;
    bool isLeafOrObject() const;
    bool isValid() const { return kind != Illegal; }
    bool isWellFormed() const;
    bool isRightSidedLimit() const;
    bool isTwoSidedLimit() const;
    bool containsNodeKind(int kind) const;
    bool containsKind(int kind) const;
    bool hasTrigFunction() const;
    bool containsSubexpression(const MExpression& target) const;
    bool findKind(int kind, MExpression& out, bool needVariables) const;
    bool findKindOrPowerOfKind(int kind, MExpression& out) const;
    // Appends the outermost function nodes of this tree; the list owns none of them.
    void collectFunctionNodes(MExpressionList& list);
    bool isFlat() const;
    // Whether the node has the children its kind is drawn and written from; one without them
    // draws and writes as an illegal expression.
    bool hasRequiredChildren() const;
    bool canWriteText(int notation) const override;
    QList<MPrintable*> containedPrintables() const;

    // ---- number tests
    // A number leaf holding an integer; the int form answers false past the int range.
    bool asInteger(qint64& out) const;
    bool asInteger(int& out) const;
    // Any integer the exact number holds, 64 bits wide.
    bool isInteger() const;
    bool isDecimalConstant() const;
    bool isFractionOfConstants() const;
    bool isFractionOfNumbers() const;
    bool isConstantFraction() const;
    bool isLeafEqualTo(int n) const;
    bool isSingleVariable(bool iCounts, bool eCounts) const;
    bool hasNegativeExponent() const;
    bool isNonNegative() const;
    bool isIntegerValued() const;
    bool isRational(bool onlyImaginaryExcluded) const;
    bool coefficientAsInteger(int& out) const;
    bool hasNegativeLeadingFactor() const;
    bool hasNegativeLeadingCoefficient() const;
    bool hasMonicLeadingFactor() const;
    bool negateLeadingLeaf();
    bool isTrigPower() const;
    bool endsWithConstant() const;
    bool startsWithUnitCoefficient() const;

    // ---- degree, accessors, local rewrites
    int maxDigits() const override;
    static int degree(const MExpression& expression, bool replacePi, bool replaceE);
    bool denominator(MExpression& out) const;
    MExpression& child(MExpression& out, int index) const;
    bool divideByTerm(const MTerm& term, MExpression& out) const;
    MExpression& substituteSingleVariable(MExpression& out, const MExpression& value) const;
    void substitute(char variable, const MExpression& value);
    // A new power node (the caller owns it) or null.
    static MExpression* extractPower(MExpression& tree, const MExpression& base, const MExpression& exponent);
    int factorCount() const;

    // ---- print decisions shared by the layout and the text writers
    bool isStackedFraction() const;
    bool baseNeedsBrackets() const;
    bool needsParentheses(int firstFactor, int signOmitted, int productStyle) const;
    static bool needsProductSign(const MExpression& product, const MExpression& left, const MExpression& right,
        int index, int unitFactor, MExpression& scratch);

    // ---- input-language text: raw (every compound node bracketed) and tidied
    void writeInputText(CString& out) const;
    void toInputText(CString& out) const;

    // ---- digest and tree measures
    // Wrapping 32-bit digest that keeps the questions of one worksheet apart; the order of
    // terms and factors does not enter.
    static quint32 hash(const MExpression& expression);
    int nodeCount() const;
    // Nodes copied on this thread so far. Copying is what makes work on trees grow faster
    // than the trees: tests measure an operation's work by it.
    static long nodesCopied();
    // False when some part of the tree cannot say; out keeps the value found so far.
    bool largestMagnitude(double& out) const;
    int maxDecimalPlaces() const override;

    // ---- description text and trigonometric kind maps
    // Fully parenthesised words-and-operators text that reads back through the parser. At
    // depth 0 the tree is first rewritten in place: fraction coefficients become quotients.
    void toDescriptionText(CString& out, bool bracketFlag, int depth);
    // The paired plain or inverse trigonometric kind; kind 0 means this node's own. 0 for others.
    int inverseTrigKind(int kindOrZero) const;

    // ---- layout and drawing
    // Measures (measureOnly) or draws the tree at pen (left x, baseline y), returning the box;
    // drawing advances pen.x by the width. The first unwrapped layout fills the node's cache.
    const MLayoutBox& draw(MLayoutBox& box, MDrawContext& context, MIntPoint& pen, const QFont& font,
        bool parenthesise, bool omitSign, bool omitOne, bool measureOnly, bool inFraction);
    // Lays this node out as a superscript of a base whose box is baseBox (already drawn, pen
    // after it); baseBox grows by the superscript.
    void layoutAsExponent(MLayoutBox& baseBox, MDrawContext& context, MIntPoint& pen, const QFont& font,
        bool parenthesise, bool measureOnly);
    // The "P"/"C" notation of a permutation or combination node, after the preferences.
    void layoutCombinatorics(MLayoutBox& box, MDrawContext& context, MIntPoint& pen, const QString& letter,
        const QFont& font, bool measureOnly);
    // LaTeX (0) or AsciiMath (1) text of a permutation or combination node with its letter.
    void combinatoricsMathText(CString& out, int notation, char letter) const;

    // ---- LaTeX (0) and AsciiMath (1) text, without delimiters
    // Flags: bracket the whole node; leading minus already written by the caller; a unit
    // coefficient writes only its sign; numerator or denominator of a stacked fraction;
    // AsciiMath quotient in its frac(..)(..) form.
    void toMathText(CString& out, int notation, int parenthesize, int signOmitted, int unitOmitted,
        int insideFraction, int asciiFracForm) const;
    CString text(int notation) const override;

    // ---- printable slots
    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override;

    // ---- polynomial queries, limits, division, isolation and derivatives
    // Quotients and powers ask only that their divisor or exponent hold no variable.
    bool isPolynomialShape() const;
    bool isPolynomial() const;
    // Terms after expanding; -1 when not a polynomial.
    int termCount() const;
    static MExpression& coefficientOfDegree(
        const MExpression& expression, MExpression& out, int degree, bool replacePi, bool replaceE);
    // 1 with out set, 0 when not a ratio of polynomials, -1 when the limit is not finite.
    static qint8 limitAtInfinity(const MExpression& expression, MExpression& out);
    // The limit of the expression as the symbol approaches the value (side -1 from the left,
    // 1 from the right, 0 both), out in canonical form; false when it cannot be found.
    static bool evaluateLimit(
        const MExpression& expression, char symbol, const MExpression& approached, int side, MExpression& out);
    // Every absolute value whose content keeps one sign near the point (on the side, or on
    // both sides for side 0) becomes its content or its negation; true when any did.
    bool resolveAbsAt(char symbol, double point, int side);
    // Side -1 from the left, 1 from the right; any other side stores no side child.
    static MExpression& makeLimit(MExpression& out, const MExpression& variable, const MExpression& approached,
        const MExpression& function, int side);
    static bool dividePolynomials(
        const MExpression& dividend, const MExpression& divisor, MExpression& quotient, MExpression& remainder);
    static void sortByDegree(MExpression& sum);
    // Order 500 ascending, 501 descending exponent of the symbol; false unless every term is a leaf.
    static bool sortByExponent(MExpression& sum, char symbol, int order);
    // Side 0 left, 1 right, 2 both.
    bool jumpAt(double x, char symbol, int side) const;
    // Codes 0, 1, 2 for the plotter at the lower and the upper end of [a, b].
    bool compareEnds(double a, double b, char symbol, int& lowCode, int& highCode) const;
    bool compareEndsAtFloor(double a, double b, char symbol, int& lowCode, int& highCode) const;
    static bool logarithmInBase(const MExpression& expression, const MExpression& base, MExpression& out);
    // Rearranges expression = other for target; other becomes the new other side.
    static bool isolateSubexpression(const MExpression& expression, const MExpression& target, MExpression& other);
    // Variable 0 means the only variable; result 0 when refused. Error modes pick a typical
    // wrong answer for multiple-choice distractors; 0 is the true derivative.
    int differentiate(char variable, int errorMode);
    void differentiateAbs(char variable, int errorMode);
    void differentiateQuotient(char variable, int errorMode);
    void differentiatePower(char variable, int errorMode);
    void differentiateLogarithm(char variable, int errorMode);
    void differentiateProduct(char variable, int errorMode);
    void differentiateRoot(char variable, int errorMode);
    void differentiateTrig(char variable, int errorMode);
    void simplifyLeibniz(MTransformOptions* options);
    // d^m/dx^m of d^n/dx^n f is d^(m+n)/dx^(m+n) f.
    bool mergeNestedLeibniz(MTransformOptions* options);
    // Solutions of expression = 0 through the equation solver; a range may be null.
    static bool solveEqualsZero(const MExpression& expression, MSolutionSet& out, const MValueInterval* range);
    // Values where a denominator is 0 or a power is 0^0; out is emptied first.
    MSolutionSet& excludedValues(MSolutionSet& out, const MValueInterval* range) const;
    // Splits the excluded values into removable points and vertical asymptotes.
    static bool findDiscontinuities(const MExpression& expression, MSolutionSet& holes, MSolutionSet& asymptotes,
        const MValueInterval* range);

    // ---- solution sets and solving one factor
    // The values of a general solution with one integer parameter that fall inside the range.
    bool integerValuesInRange(double low, bool lowClosed, double high, bool highClosed, MSolutionSet& out) const;
    // Each solver of factor = 0 adds its candidates unchecked; 0 when it does not apply.
    // solveLinear answers 2 when it divided by a negative constant.
    int solveLinear(MSolutionSet& set) const;
    int solveQuadratic(MSolutionSet& set) const;
    int solveTwoTermPolynomial(MSolutionSet& set) const;
    int solvePowerEquation(MSolutionSet& set) const;
    int solveLogarithmic(MSolutionSet& set) const;
    int solveRadical(MSolutionSet& set) const;
    int solveAbsoluteValue(MSolutionSet& set) const;
    int solveTrigonometric(MSolutionSet& set, bool degrees) const;

    // ---- fields
    // Every node of every kept tree holds these, so the small ones share words: the styles
    // and the state are codes below 1000, held in 16 bits (the stored form keeps 32).
    MTerm term;
    MExpressionList children; // owned nodes
    int kind = Leaf;
    qint16 quotientStyle = QuotientStacked;
    qint16 productSignStyle = ProductDot;
    qint16 negativeStyle = NegativePlain;
    qint16 imaginaryStyle = ImaginaryPlain;
    qint16 angleUnit = Degrees;
    qint16 normalFormState = Expanded;
    // ---- factored form, sum factoring, coefficient and factor tidy rules, factor lists
    // A polynomial in the symbol, one leaf per nonzero coefficient, in ascending or
    // descending degree order; a single term gives a leaf. State 851.
    MExpression(const MIntPolynomial& polynomial, int symbol, int ascending);
    // The same in a variable that may carry a subscript (x_1, pi_2); its exponent is not read.
    MExpression(const MIntPolynomial& polynomial, const MVariableFactor& variable, int ascending);
    void factor(MTransformOptions* options);
    void factorChildren(MTransformOptions* options);
    bool factorSum(MTransformOptions* options);
    // True whenever the sum converted to an integer polynomial, factors found or not.
    bool factorAsPolynomial(int bound, MTransformOptions* options);
    void extractCommonFactor(MTransformOptions* options);
    bool factorTwoSquares(MTransformOptions* options);
    bool factorQuadraticTrinomial(MTransformOptions* options);
    bool factorCubicForm(MTransformOptions* options);
    bool factorByRationalRoots(int degreeOfSum, MTransformOptions* options);
    bool factorByGrouping();
    void factorAbs(MTransformOptions* options);
    void factorRoot(MTransformOptions* options);
    bool logarithmRules();
    bool evaluateFactorial();
    bool evaluatePerm();
    bool evaluateComb();
    // Factorial, perm and comb nodes: evaluated as they stand, otherwise after the step has
    // normalised their arguments.
    void evaluateCountingNode(void (MExpression::*step)(MTransformOptions*), MTransformOptions* options);
    bool combineQuotientTerm(int mode, MTransformOptions* options);
    bool absorbIntoQuotient(int mode, MTransformOptions* options);
    void pullOutCoefficients(bool splitIntegerFraction);
    bool makeDenominatorPositive(MTransformOptions* options);
    bool foldConstantsIntoFraction();
    bool mergeNumericFractions();
    bool mergeConstantFactors();
    bool crossCancelFractions();
    bool tidyNegativeFactors(MTransformOptions* options);
    void expandAndOrderFactors(int mode, MTransformOptions* options);
    bool hasLeadingNegative() const;
    bool substituteAndCheck(const MExpression& a, const MExpression& b, MExpression& out) const;
    void tidyArithmetic();
    bool hasProductWithSumFactor() const;
    bool isDescendingIntegerPolynomial() const;
    bool factorsDiffer(const MExpression& other) const;
    // Appends new nodes that the caller owns (and deletes): the factors of the factored
    // form of the expression, each as often as it occurs; a quotient gives its numerator's.
    static void factorList(const MExpression& expression, MExpressionList& out);
    // out holds factorCount() elements.
    void copyFactors(MExpression* out);
    bool numerator(MExpression& out) const;
    bool primeFactorization(MExpression& out, bool withPowers) const;
    bool smallerExponent(MExpression& other, MExpression& out);

    // The box of this node's last layout, kept until the node changes; a node that was
    // never laid out holds none.
    bool layoutValid() const { return m_side && m_side->layoutValid; }
    MLayoutBox layoutBox() const { return layoutValid() ? m_side->layoutBox : MLayoutBox(); }
    void setLayoutBox(const MLayoutBox& box);
    void invalidateLayout()
    {
        if (m_side)
            m_side->layoutValid = false;
    }

    // ---- embedded objects: matrix, summation, integral, vectors (MExpressionEmbedded.cpp)
    // At most the object that belongs to the node's kind is present; the node owns it. Each
    // is null when the node holds none.
    MMatrix* matrix() const { return objects() ? objects()->matrix.get() : nullptr; }
    MSummation* summation() const { return objects() ? objects()->summation.get() : nullptr; }
    MIntegral* integral() const { return objects() ? objects()->integral.get() : nullptr; }
    MVectorVar* vectorVar() const { return objects() ? objects()->vectorVar.get() : nullptr; }
    MExpVector2D* vector2D() const { return objects() ? objects()->vector2D.get() : nullptr; }
    MExpVector3D* vector3D() const { return objects() ? objects()->vector3D.get() : nullptr; }
    MEvaluation* evaluation() const { return objects() ? objects()->evaluation.get() : nullptr; }
    // The node's object as a printable; null when it has none.
    MPrintable* embeddedObject() const;
    // The two- or three-dimensional vector of the node, null for other kinds.
    MExpVectorBase* vectorObject() const;
    // A node of the kind owning the object (adopted; null leaves the node without one).
    void setMatrix(MMatrix* object);
    void setVectorVar(MVectorVar* object);
    void setVector(MExpVectorBase* object);
    void setSummation(MSummation* object);
    void setIntegral(MIntegral* object);
    void copyEmbeddedFrom(const MExpression& other);
    void takeEmbeddedFrom(MExpression& other);
    void deleteEmbedded();
    bool ownsEmbedded() const
    {
        return matrix() || summation() || integral() || evaluation() || vectorVar() || vector2D() || vector3D();
    }
    bool embeddedEqual(const MExpression& other) const;
    quint32 embeddedHash() const;
    bool embeddedIsValid() const;
    bool embeddedContainsKind(int kind) const;
    bool embeddedLargestMagnitude(double& out) const;
    bool embeddedIsFlat() const;
    bool embeddedCanWriteText(int notation) const;
    CString embeddedText(int notation) const;
    CString embeddedInputText() const;
    CString embeddedDescriptionText() const;
    void embeddedClearLayoutCache();
    void embeddedSetPrintStyle(int code);
    MLayoutBox drawEmbedded(MDrawContext& context, MIntPoint& pen, const QFont& font, bool measureOnly);
    void storeEmbedded(CArchive& ar) const;
    void loadEmbedded(CArchive& ar);
    // Cells and components in canonical form; the norm of a vector becomes its magnitude.
    void simplifyEmbedded(MTransformOptions* options);
    // Mode 800 tidies the new cells into factored form, any other mode expands them.
    bool multiplyAdjacentMatrices(int mode);
    bool scaleVector(int mode);
    // In a sum: later matrices of one size and vectors of one dimension added into the first.
    bool addEmbeddedTerms();
    // "[...]" texts (matrix, summation, integral), "det(...)", "integral(...)" and
    // "vector(...)"; -1 when the text is none of them.
    int parseBracketedObject(const std::string& text);
    int parseDeterminant(const std::string& text);
    int parseIntegralCall(const std::string& text);
    int parseVector(const std::string& text);

    // ---- quotient cancellation, quotient and fraction rules
    void cancelQuotient(MTransformOptions* options);
    bool tidyQuotientCoefficients();
    // This node and other each become themselves divided by their greatest common factor.
    void removeCommonFactor(MExpression& other);
    bool splitOverLeafDenominator(MTransformOptions* options);
    bool divideOutQuotient(MTransformOptions* options);
    bool splitQuotientOverSum(int mode);
    void invertDenominatorQuotient(int pass, MTransformOptions* options);
    void mergeNumeratorQuotient(int pass, MTransformOptions* options);
    bool addTwoFractions(MTransformOptions* options);
    bool quotientToMixedNumber(MExpression& out) const;
    // Quotients of two integer leaves become mixed numbers, each with the given chance.
    static void toMixedNumbersRandomly(MExpression& expression, int percent);

    // ---- power, root, logarithm and function rules
    bool fractionalExponentToRoot(int pass, MTransformOptions* options);
    void rootToPower(int mode, MTransformOptions* options);
    void fractionalPowersToRoots();
    void rootsToFractionalPowers();
    void rewriteRoots(int mode, MTransformOptions* options, int onlyWithVariables);
    void powerOfPower(MTransformOptions* options);
    void nestedRoots(MTransformOptions* options);
    void evaluateConstantPower();
    bool evenPowerOfAbs();
    bool powerOfLogarithm();
    bool negativeExponentToQuotient(int pass, MTransformOptions* options);
    bool tidyPower();
    bool tidyRoot(MTransformOptions* options);
    // True only when a logarithm of 1 became 0; an impossible base or argument makes it illegal.
    bool evaluateLogarithm();
    void collapseNestedAbs();
    void evaluateInt();
    void specialAngleValue();
    void inverseSpecialValue();

    // ---- expansion steps, exponent and quotient rearrangement
    // Moves the factor pointers of both sides into the lists (the caller owns them then);
    // the quotient is left without children.
    void splitQuotientFactors(MExpressionList& numerators, MExpressionList& denominators);
    void stripCoefficients();
    bool foldNegativeFactors();
    // out receives M with denominator·M free of radicals or of the imaginary unit.
    static bool rationalizingFactor(const MExpression& denominator, MExpression& out, MTransformOptions* options);
    int cancelQuotientPowers(int mode, int style, MTransformOptions* options);
    // Style 1 writes negative exponents as quotients; style 2 writes denominators as powers.
    void rearrangeNegativeExponents(int mode, int style, MTransformOptions* options);
    // The pass sequences of modes 641 to 647, 670 and the loop that follows 672's factoring.
    void applyRearrangement(int mode, MTransformOptions* options);

    // ---- rationalising quotients (800 factors the result, any other pass simplifies it)
    void rationalizeQuotient(int pass, MTransformOptions* options);

    // ---- embedded objects: the leading -1 fold (MExpressionExpansion.cpp)
    bool foldEmbeddedNegativeFactors();

    // ---- evaluation bar node (MExpressionEvaluationBar.cpp; forwarding in MExpressionEmbedded.cpp)
    // A node of kind 31 owning the object (adopted).
    void setEvaluation(MEvaluation* object);
    // "eval(f, a)" and "eval(f, a, b)"; 0 when the arguments are neither.
    int parseEvaluationCall(const std::string& text);
    // A bar between limits that can be evaluated becomes F(b) - F(a); false when the node
    // is left as it was.
    bool replaceEvaluationByValue();

    // ---- radicand split, perfect powers out of roots, powers of roots (MExpressionRootSplit.cpp)
    // radicand = out^n · in: a product is split factor by factor (parts collected in factor
    // order), anything else as one factor; a radicand that cannot be split gives out 1 and in
    // a copy of it. Options may be null (the defaults).
    static void splitRadicand(
        const MExpression& radicand, int n, MExpression& out, MExpression& in, MTransformOptions* options);
    // One factor: a leaf through its term, a power with an integer exponent e as base^(e / n)
    // outside and base^(e mod n) inside; other factors stay inside whole.
    static void splitForRoot(
        const MExpression& factor, int n, MExpression& outside, MExpression& inside, MTransformOptions* options);
    // (root(n, x))^m becomes (root(n / g, x))^(m / g) with g = gcd(m, n) above 1, then the pass
    // finishes the node; false when nothing changed.
    bool simplifyPowerOfRoot(int pass, MTransformOptions* options);

    // ---- solving steps and the expanding tail of the denominator rewrite
    // A logarithm's coefficient becomes the power of its argument (and logarithms of one base
    // in a sum join); true when the tree changed.
    bool logarithmCoefficientToPower();
    // A product distributed over its first sum factor, equal bases joined with the mode,
    // tidied, each product's leading leaf in front.
    void expandAndArrange(int mode) { expandAndOrderFactors(mode, nullptr); }

    // ---- subscripted variables (MVariableSubscripts.cpp)
    // The leaf 1·symbol^exponent whose factor carries a copy of subscript (none when null).
    MExpression(int symbol, const MExpression* subscript, int exponent);

private:
    // What few nodes hold: a layout box (a node that was drawn) and embedded objects. The
    // part is made by the first of them set on the node, so the many nodes that hold neither
    // carry one pointer for both; the objects are a part of their own again, as a drawn node
    // holds no object most of the time.
    struct SidePart
    {
        bool layoutValid = false;
        MLayoutBox layoutBox;
        std::unique_ptr<MEmbeddedObjects> objects;
    };
    SidePart& sidePart();
    // The cache of other's node (not of its children) copied.
    void copyLayoutFrom(const MExpression& other);
    const MEmbeddedObjects* objects() const { return m_side ? m_side->objects.get() : nullptr; }
    // Created by the first object set on the node, freed with its objects by deleteEmbedded.
    MEmbeddedObjects& embeddedPart();
    std::unique_ptr<SidePart> m_side;

    // A root with an integer index n >= 2 whose radicand holds perfect n-th powers becomes
    // outside · root(n, inside), finished by the pass; false when nothing was taken out.
    bool extractRootFactors(int pass, MTransformOptions* options);
    // Fraction coefficients of a root's children become quotients; root(n, a/b) then becomes
    // root(n, a) / root(n, b), left for the caller to finish. True when it split.
    bool splitRootOfQuotient();

    // ---- factored form of matrices, vectors and norms
    void factorEmbedded(MTransformOptions* options);
    void setDefaultStyles();
    void copyStylesFrom(const MExpression& other);
    static MExpression& makeBinary(int kind, const MExpression& a, MExpression& out, const MExpression& b);
    // Construction from text, without copying the text again.
    static std::unique_ptr<MExpression> fromText(std::string text);
    void buildFromText(std::string text);
    void simplifySum(MTransformOptions* options);
    void simplifyProduct(MTransformOptions* options);
    void simplifyQuotient(MTransformOptions* options);
    // A quotient whose sides share polynomial factors loses them: both sides are factored in
    // a copy and cancelled; true when this node took the cancelled copy.
    bool cancelFactoredSides(MTransformOptions* options);
    void simplifyLimit(MTransformOptions* options);
    // The rule of the node's kind behind differentiate, which adds the unit and the check.
    bool differentiateBesideConstantFactors(char variable, int errorMode);
    int differentiateNode(char variable, int errorMode);
    void simplifyPower(MTransformOptions* options);
    void simplifyAbs(MTransformOptions* options);
    void simplifyRoot(MTransformOptions* options);
    bool expandPowerOfSum();
    void finishPass(int pass, MTransformOptions* options);
    int parseArgumentList(const std::string& text);
    // Parsing reads stretches of one preprocessed text (MExpressionParser.cpp).
    struct ParseSource;
    struct ParseOps;
    static std::unique_ptr<MExpression> fromRange(
        const ParseSource& source, size_t begin, size_t end, const ParseOps& ops);
    void buildFromRange(const ParseSource& source, size_t begin, size_t end, const ParseOps& ops);
    static int parsePreprocessed(std::string& text, MExpression& out);
    int parseRange(const ParseSource& source, size_t begin, size_t end, const ParseOps& ops);
    int parseFunction(const ParseSource& source, size_t begin, size_t end, size_t open);
    int parseArgumentRange(const ParseSource& source, size_t open, size_t end);
    int parseArgumentsInto(int kind, const ParseSource& source, size_t open, size_t end, int minCount, int maxCount);
    bool evaluateNode(double& out, char variable, double value) const;
    // ---- factored form by node kind
    void factorNode(MTransformOptions* options);
    void factorSumNode(MTransformOptions* options);
    void factorProduct(MTransformOptions* options);
    void factorQuotient(MTransformOptions* options);
    void factorPower(MTransformOptions* options);
};

// (lead1·x + const1)(lead2·x + const2) = a·x² + b·x + c; false when no pair is found.
bool findQuadraticFactorPair(const MNumber& a, const MNumber& b, const MNumber& c, MNumber& lead1, MNumber& const1,
    MNumber& lead2, MNumber& const2);
// a·t³ + b·t² + c·t + d = (p·t + q)(r·t² + s·t + w).
bool factorCubicCoefficients(const MNumber& a, const MNumber& b, const MNumber& c, const MNumber& d, MNumber& p,
    MNumber& q, MNumber& r, MNumber& s, MNumber& w);
bool factorIntegerCubicCoefficients(const MNumber& a, const MNumber& b, const MNumber& c, const MNumber& d, MNumber& p,
    MNumber& q, MNumber& r, MNumber& s, MNumber& w);

// Trigonometric index shared by a function and its inverse (sin 0 ... cot 5, csc before sec);
// -1 for other kinds. Its names come from trigFunctionName (core/TextPredicates.h).
int trigFunctionIndex(int kind);

bool isFunctionKeyword(const char* word);
bool isFunctionKeyword(const char* word, int length);
bool startsWithFunctionCall(const char* text);
void insertUnitFactorAfterMinus(std::string& text);
bool powerCancellationAllowed(const MExpression& numeratorExponent, const MExpression& denominatorExponent);

// The arguments of a call text such as "f(1, 2/4)". Null with errorText set on failure.
std::unique_ptr<MExpression[]> parseExpressionList(
    const CString& callText, int& count, CString& errorText, int angleUnitStyle);
std::unique_ptr<double[]> parseNumberList(const CString& callText, int& count, CString& errorText, int angleUnitStyle);

CArchive& operator<<(CArchive& ar, const MExpression& expression);
CArchive& operator>>(CArchive& ar, MExpression& expression);
QDebug operator<<(QDebug debug, const MExpression& expression);

// ---- layout and drawing
// The text of "nPr"/"nCr" from its parts' texts: style 0 subscripts, 1 function form; flat
// tells whether both parts are one line high (LaTeX function form only).
CString combinatoricsText(int notation, int style, char letter, const CString& n, const CString& r, bool flat);
