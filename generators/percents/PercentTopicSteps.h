#pragma once

#include "document/MOptionTable.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>

class CString;
class MExpression;
class MMathList;
class MMathObject;
class QString;
struct ZvNodeDecl;

// What the percent topics share beyond the topic frame: the "Percent range" and "Scenarios"
// groups of their dialogs with their option entries and the rule between them, and the nearby
// percents their wrong choices are made of. (A question's scenario is randomEnabledOption4
// over the four flags, which gives the contexts of makePercentWordProblem.)

enum PercentRange : qint32
{
    PercentBelowOne = 0,
    PercentOneToHundred = 1,
    PercentAboveHundred = 2
};

// The group box "groupBox" titled "Percent range" with the radios "Less than 1%", "1% to
// 100%" and "Greater than 100%", grouped by their box.
ZvNodeDecl percentRangeGroup();

// The group box "groupBox_2" titled "Scenarios" with the check boxes "Just numbers",
// "Coupons", "Surveys" and "Attempts".
ZvNodeDecl percentScenariosGroup();

// The scenario boxes that word problems need, enabled only while the settings allow them.
QStringList percentWordProblemBoxes();

// The option entry of the percent-range group (bound through its first radio), 0 to 2.
template <class Fields>
constexpr MOptionField<Fields> percentRangeOption(qint32 Fields::*member, qint32 defaultValue = PercentOneToHundred)
{
    return { "radioButtonPercentLessThan1", member, defaultValue, 0, 2 };
}

// The entries of the four scenario flags, in the stored order: just numbers, coupons, surveys,
// attempts. The fields struct names them scenarioJustNumbers … scenarioAttempts.
template <class Fields>
QList<MOptionField<Fields>> percentScenarioOptions(bool justNumbers, bool money, bool surveys, bool attempts)
{
    return { boolOption("checkBoxScenarioJustNumbers", &Fields::scenarioJustNumbers, justNumbers),
        boolOption("checkBoxScenarioMoney", &Fields::scenarioMoney, money),
        boolOption("checkBoxScenarioSurveys", &Fields::scenarioSurveys, surveys),
        boolOption("checkBoxScenarioAttempts", &Fields::scenarioAttempts, attempts) };
}

// The rule of the scenario flags, part of a table's rules: word problems are cleared when
// the other settings do not offer them, and bare numbers stand in when no scenario is left.
template <class Fields> void settlePercentScenarios(Fields& values, bool wordProblemsOffered)
{
    if (!wordProblemsOffered)
        values.scenarioMoney = values.scenarioSurveys = values.scenarioAttempts = 0;
    if (!values.scenarioJustNumbers && !values.scenarioMoney && !values.scenarioSurveys && !values.scenarioAttempts)
        values.scenarioJustNumbers = 1;
}

// The "Provide equation" choices of the percent topics that work a problem through an
// equation: 0 none, 1 only in the answer key, 2 blank boxes for its values, 3 complete but for
// the result. Values 1 to 3 are the kit's provide modes 0 to 2.
enum PercentEquationProvide : qint32
{
    PercentNoEquation = 0,
    PercentEquationInKeyOnly = 1,
    PercentEquationWithBlanks = 2,
    PercentFullEquation = 3
};

// The group box "groupBox_3" titled "Provide equation" with the radios "No", "No, but include
// with answer sheet", "Equation with blanks" and "Full equation" of the button group
// "buttonGroupProvide".
ZvNodeDecl percentProvideEquationGroup();

// The option entry of the provide-equation group (bound through its first radio), none by default.
template <class Fields> constexpr MOptionField<Fields> percentProvideEquationOption(qint32 Fields::*member)
{
    return { "radioButtonProvideNothing", member, PercentNoEquation, PercentNoEquation, PercentFullEquation };
}

// One of -5 … -1 and 1 … 5, equally likely: how far a wrong percent lies from the true one,
// in the topic's own steps.
int drawPercentOffset();

// Whether a wrong percent suits the range: above 0 and never 100; below 1 for the range
// below 1%, below 100 for 1% to 100%; the range above 100% sets no further bound, so a
// wrong choice may lie below 100% there.
bool wrongPercentFitsRange(const MExpression& percent, int percentRange);

// The answer of a percent problem: the percent with its sign, or the part or whole asked for,
// money written as money and any other amount with its unit in the singular or plural.
// `number` writes a number as the topic shows it.
MMathList percentProblemAnswer(bool askedPercent, const MExpression& asked, const CString& singular,
    const CString& plural, const std::function<MMathObject(const MExpression&)>& number);
