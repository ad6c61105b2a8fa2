/*
 * Supplies what sets the how-many-groups topic apart from the shared word-problem generator: its
 * wordings, units, labels and directions. The noun stored by keepUnits is what answerUnit reads,
 * so it has to be kept for each question before the unit is asked for. The other methods work from
 * the settings and their arguments.
 */
#include "generators/fraction-division/MFractionDivisionHowManyGroupsGenerator.h"

#include "kit/words/WordProblemTexts.h"

ZV_IMPLEMENT_SERIAL(MFractionDivisionHowManyGroupsGenerator, "CObject", 1)

MFractionDivisionHowManyGroupsGenerator::MFractionDivisionHowManyGroupsGenerator()
    : MFractionDivisionWordGenerator(kFractionDivisionHowManyGroupsTable, kKindCode, HowManyGroups, 1, 1,
        "Dividing Fractions - How Many Groups/Times?")
{
}

int MFractionDivisionHowManyGroupsGenerator::kitWording(int wording) const
{
    // The dialog's wording codes are translated by name, so neither numbering depends on the
    // other; an unknown code gives -1.
    switch (wording) {
    case HowManyGroupsOfXInY: return WordingGroupsOf;
    case HowManyXsInY: return WordingHowMany;
    case WhatTimesXEqualsY: return WordingWhatTimes;
    case HowManyGroupsWordProblems: return WordingWordProblem;
    case HowManyGroupsBareDivision: return WordingBareDivision;
    default: return -1;
    }
}

void MFractionDivisionHowManyGroupsGenerator::keepUnits(const FractionDivisionTexts& texts)
{
    groupNoun = texts.groupPlural;
}

CString MFractionDivisionHowManyGroupsGenerator::answerUnit(const MExpression&) const
{
    // Outside word problems, and in contexts without a group noun, the answer is the number.
    return groupNoun == "groups" ? CString() : groupNoun;
}

CString MFractionDivisionHowManyGroupsGenerator::groupLineLabel(
    const FractionDivisionProblem& p, const FractionDivisionTexts& texts) const
{
    // Only this wording states the group's size in the label.
    if (fields.wording != HowManyGroupsOfXInY)
        return texts.groupPlural;
    CString amount;
    p.amountInEachGroup.toInputText(amount);
    return texts.groupPlural + CString(" of ") + amount;
}

CString MFractionDivisionHowManyGroupsGenerator::directionsExtra() const
{
    // A whole number of groups has one written form, so only a fractional one needs directions
    // about it.
    if (fields.numberOfGroups != 1)
        return CString();
    return CString(fields.fractionForm == 1 ? "  Express your answer as an improper fraction."
                                            : "  Express your answer as a mixed number.");
}
