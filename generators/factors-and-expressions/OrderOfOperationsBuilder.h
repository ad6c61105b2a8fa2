#pragma once

#include "generators/factors-and-expressions/MNumericExpressionsAndOOOptions.h"

class QByteArray;

class MExpression;

// An exact value the builder keeps beside the expression it draws, in lowest terms with a
// positive denominator: the answer test runs on it without bringing the tree to a number.
struct OrderOpsFraction
{
    __int128 num = 0;
    __int128 den = 1;
};

// The random numeric expressions of the order-of-operations topic and the test of whether a
// value may be an answer. Two manners: flat, written left to right as input text and parsed,
// so that its structure comes only from the precedence of the operations (no parentheses);
// and nested, grown one operation at a time around the whole expression so far, so that
// parentheses appear where the tree needs them. Operands are whole numbers from 2 up to the
// largest operand of the size setting.
//
// A builder reads the settings it was made from and keeps nothing between builds but the
// restart request of the nested manner, which its owner passes on to the question frame.
class OrderOfOperationsBuilder
{
public:
    // Operation kinds, in the order of the draw's flags.
    enum Kind : int
    {
        AddOrSubtract = 0,
        Multiply = 1,
        Divide = 2,
        Square = 3
    };

    explicit OrderOfOperationsBuilder(const NumericExpressionsAndOOFields& settings);

    // The size tables by setting; a setting past the last column takes the last.
    static int largestOperandFor(int numRange);
    static int numeratorLimitFor(int numRange);
    static int answerLimitFor(int numRangeAnswers);

    // Operands run from minimum to maximum (the options form shows the maximum).
    void operandRange(int& minimum, int& maximum) const;
    // Answers stay strictly below this in size.
    void answerLimit(int& maximum) const;

    // A whole number from 2 to the largest operand.
    int randomOperand() const;
    // Two different operands.
    void randomOperandPair(int& left, int& right) const;
    // right times 2 to 5 as left, no larger than the largest operand, so left / right is whole.
    void randomDivisiblePair(int& left, int& right) const;

    // operations (2 to 9) operations without parentheses; with integer set every quotient is
    // whole. Checks nothing of the value (given in value): the caller tests the answer.
    MExpression buildFlatExpression(int operations, bool exponents, bool moreDivision, bool integer,
        OrderOpsFraction& value);
    // operations operations with parentheses, every step's value accepted by the answer test
    // (positive answers aside); asks for a restart after more than 20 refused steps in a row,
    // or when the finished expression shows no parenthesis. value is the expression's value.
    MExpression buildNestedExpression(int operations, bool exponents, bool moreDivision, bool integer,
        OrderOpsFraction& value);

    // The flat manner's step: one operator and one operand at the end of the text.
    static void appendOperation(QByteArray& text, int operand, int kind);
    // The nested manner's step: the operand joined to the whole expression (in place); the
    // first join puts the operand before the expression. value, the expression's value, is
    // brought along; false when the join has no value (a division by 0).
    static bool combineWithOperand(bool first, int operand, int kind, MExpression& expression, OrderOpsFraction& value);

    // Whether the expression's value may not be an answer: no value, 0, not above 0 when
    // positive, not whole when integer, at least the answer limit in size, or (fractions
    // allowed) a fraction other than halves and thirds or with too large a numerator.
    bool isAnswerRejected(bool integer, bool positive, const MExpression& expression) const;
    // The same test on a value already worked out.
    bool isValueRejected(bool integer, bool positive, const OrderOpsFraction& value) const;

    bool restartRequested() const { return m_restart; }

private:
    struct Step
    {
        int kind = AddOrSubtract;
        int left = 0;
        int right = 0;
        bool sum = true;
    };

    // The first operation of either manner; right is the operand written last.
    Step drawFirstOperation(bool exponents, bool integer) const;
    // A later operation's kind after lastKind.
    static int drawKind(int lastKind, bool divisionAllowed, bool squareAllowed);
    int randomOperandOtherThan(int excluded) const;

    int m_largestOperand;
    int m_numeratorLimit;
    int m_answerLimit;
    bool m_restart = false;
};
