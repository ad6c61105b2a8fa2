/*
 * Turns the code of a "Numbers" choice into a half range or a random non-whole number, and a
 * line's size code into its length.
 */
#include "generators/rational-numbers/NumberLineNumbers.h"

#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"

int numberLineHalfRange(int numbers)
{
    switch (numbers) {
    case 1: return 10;
    case 2: return 20;
    case 3: return 50;
    default: return 5;
    }
}

double numberLineLength(int sizeAndOrientation)
{
    return sizeAndOrientation == 1 ? 6.5 : 2.25;
}

// The part may go either way, so the caller picks a whole that leaves room: 5 plus a half is
// already 5.5.
MExpression wholeWithFractionPart(int whole, int numbers)
{
    // The order of the draws is part of what a seed reproduces: kind first, then direction.
    int denominator = 2;
    int numerator = 1;
    bool add = false;
    if (numbers == 5) {
        denominator = randomChance(50) ? 3 : 4;
        add = randomChance(50);
    } else if (numbers == 7) {
        add = randomChance(50);
        denominator = 10;
        numerator = randomInt(1, 9);
    } else {
        add = randomChance(50);
    }
    MExpression part;
    MExpression::makeQuotient(MExpression(numerator), part, MExpression(denominator));
    MExpression combined;
    if (add)
        MExpression::makeSum(MExpression(whole), combined, part);
    else
        MExpression(whole).difference(combined, part);
    // The factored simplification makes one reduced fraction.
    combined.transform(601, nullptr);
    // Kinds 6 and 7 go on to become decimals: whole 3 less 4/10 reduces to 13/5 and evaluates to
    // 2.6.
    if (numbers < 6)
        return combined;
    double value = 0;
    combined.evaluate(value, 'x', 0);
    return MExpression(value);
}
