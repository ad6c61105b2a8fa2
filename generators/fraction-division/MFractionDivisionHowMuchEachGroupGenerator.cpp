/*
 * Adapts the shared fraction-division word generator to sharing a total among groups: the wording
 * setting is translated to the kit's code, and the unit names kept from a question's texts later
 * label its answer. keepUnits therefore has to run before answerUnit, or the unit belongs to
 * another question.
 */
#include "generators/fraction-division/MFractionDivisionHowMuchEachGroupGenerator.h"

#include "kit/words/WordProblemTexts.h"
#include "math/tree/ExpressionUtils.h"

ZV_IMPLEMENT_SERIAL(MFractionDivisionHowMuchEachGroupGenerator, "CObject", 1)

MFractionDivisionHowMuchEachGroupGenerator::MFractionDivisionHowMuchEachGroupGenerator()
    : MFractionDivisionWordGenerator(kFractionDivisionHowMuchEachGroupTable, kKindCode, HowMuchInEachGroup, 0, 2,
        "Dividing Fractions - How Much in Each Group/Time?")
{
}

int MFractionDivisionHowMuchEachGroupGenerator::kitWording(int wording) const
{
    switch (wording) {
    case EachGroupIfSplit: return WordingEachGroup;
    case EachGroupTimesWhatEquals: return WordingWhatTimes;
    case EachGroupWordProblems: return WordingWordProblem;
    case EachGroupBareDivision: return WordingBareDivision;
    // A setting outside the four wordings yields -1, not a kit code.
    default: return -1;
    }
}

void MFractionDivisionHowMuchEachGroupGenerator::keepUnits(const FractionDivisionTexts& texts)
{
    unit = texts.unitSingular;
    unitPlural = texts.unitPlural;
}

CString MFractionDivisionHowMuchEachGroupGenerator::answerUnit(const MExpression& quotient) const
{
    // Outside word problems the answer is the bare number.
    if (unit.IsEmpty() || unitPlural.IsEmpty())
        return CString();
    // A quotient of 3/4 takes the singular, 1 1/2 the plural.
    return expressionAtMost(quotient, MExpression::one()) ? unit : unitPlural;
}
