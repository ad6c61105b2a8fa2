#pragma once

class CString;
class MExpression;

// The sentences of the fraction-division and percent word problems and the number texts in
// word problems. Texts are marked up for MMathList::setText: math stands between "[ " and " ]".

// 7 gives "[ 7 ]", 1000 gives "1,000", 2.5 gives "2.5", 7/4 gives "[ 1 ] [ 3/4 ]" (or "[ 7/4 ]"
// with keepImproper); empty for anything that is not a constant number.
CString wordProblemNumberText(const MExpression& value, bool keepImproper);

// The unit after an amount: the singular for exactly one (or minus one) and for a part of one,
// else the plural (3/4 cup, 1 cup, 0 cups, 3 cups).
CString unitForAmount(const MExpression& value, const CString& singular, const CString& plural);

enum FractionDivisionWording : int
{
    WordingBareDivision = 0,
    WordingGroupsOf = 1,
    WordingHowMany = 2,
    WordingWhatTimes = 3,
    WordingEachGroup = 4,
    WordingWordProblem = 5
};

enum FractionDivisionKind : int
{
    HowManyGroups = 0,
    HowMuchInEachGroup = 1,
    WhatFractionOfAGroup = 2
};

// The texts of one fraction-division question about a groups of size a, b groups and the
// total c = a × b. Both equations are always written; the question (and for word problems
// the unit, group and substance words) by the wording; a combination the topics never ask
// for leaves the question as it was. False, with no text written, when a number the texts
// need has no number text.
bool fractionDivisionQuestionText(int wording, int kind, bool keepImproper, const MExpression& a, const MExpression& b,
    const MExpression& c, CString& unitSingular, CString& unitPlural, CString& groupPlural, CString& groupSingular,
    CString& substance, CString& multiplicationEquation, CString& divisionEquation, CString& question);

// The words after the fraction that answers a what-fraction word problem whose groups are
// groupSingular: the group word itself ("3/4 pitcher"), or "of the" and the whole the story
// names where its groups are not the whole it asks about ("5/8 of the trail" for laps: "5/8 lap"
// reads as a measure the question never used). Empty for an empty group word.
CString whatFractionAnswerWords(const CString& groupSingular);

enum PercentContext : int
{
    PercentPlain = 0,
    PercentPrices = 1,
    PercentSurveys = 2,
    PercentSports = 3
};

enum PercentKind : int
{
    AskForPercent = 0,
    AskForPart = 1,
    AskForWhole = 2
};

// A percent question in the context asking for the percent, the part or the whole. base is
// not used (the callers pass 100). An unknown context writes nothing. False, with nothing
// written, when a number the question needs has no number text.
bool makePercentWordProblem(int context, int kind, const MExpression& part, const MExpression& percent,
    const MExpression& whole, const MExpression& base, CString& unitSingular, CString& unitPlural, CString& question);

// Every "tablespoons" becomes "tbsp", then every "teaspoons" "tsp"; singular forms stay.
void abbreviateSpoonUnits(CString& text);
// Pads two decimal digit strings so that their points line up: leading blanks on the one with
// fewer whole digits, trailing zeros on the one with fewer decimals (a string without a point
// gets one before its zeros).
void alignDecimalOperands(CString& first, CString& second);
