#pragma once

class CString;
class MExpression;

// Random question values: numbers of a kind, variable letters, vertex names, people,
// relatives, length units and Pythagorean triples. Every draw goes through the per-thread
// generator. The loops that draw again until a value suits stop after kMaxKitDraws draws;
// the functions say how they then report failure.

enum RandomNumberKind : int
{
    RandomDecimal = 1,
    RandomFractionOrMixed = 2,
    RandomInteger = 3,
    RandomMixedNumber = 4,
    RandomFraction = 505
};

// A random number of the kind in [low, high] as an expression (see QuestionValues.cpp for
// the rules of each kind); an unknown kind gives the integer -99. excluded (when not 0) is a
// value never returned; denominator (above 1) fixes a fraction's denominator; places (above
// 0) fixes a decimal's places. False, out untouched, when no value within the draw cap
// avoids the excluded value (or zero) or the range does not fit 32-bit arithmetic.
bool randomNumber(MExpression& out, int low, int high, int kind, bool nonZero = false, int excluded = 0,
    int denominator = 0, int places = 0);
// The same, with scaled set to the value × 1000 truncated toward zero.
bool randomNumberScaled(MExpression& out, int low, int high, int kind, int& scaled, bool nonZero = false,
    int excluded = 0, int denominator = 0, int places = 0);

// One of the built-in triples whose three sides are all at most limit, each equally likely;
// false, the outs unchanged, when none fits.
bool randomPythagoreanTriple(int& shortLeg, int& longLeg, int& hypotenuse, int limit);

// Letter texts may be null; empty or null texts fall back to the default sets.
char pickVariableLetter(const char* letters);
char randomLetterFrom(const char* letters);
MExpression randomVariable(const char* letters);
MExpression randomVariableFrom(const char* letters);
void randomVariablePair(MExpression& first, MExpression& second, const char* pairs);
void randomVariableTriple(MExpression& first, MExpression& second, MExpression& third, const char* triples);

// n consecutive capitals without O and without a letter of avoid (ignoring case), reversed
// with a 30 % chance. Empty for n above 25 or below 0, and when no run fits within the cap.
CString randomVertexLetters(int n, const char* avoid);

void randomPerson(CString& name, CString& pronoun, CString& possessive);
// A person's name other than the one given.
CString randomPersonOtherThan(const CString& avoid);
void randomRelative(CString& word, CString& pronoun, CString& possessive);

// An abbreviation among the length units the Units preference allows.
CString randomLengthUnit();
// 1 metric or 2 imperial: the Units preference, or either at even odds.
int chooseUnitSystem();
bool prefersImperialUnits();

// The default letter sets: a letter that occurs more often is more likely.
extern const char* const kDefaultVariableLetters;
extern const char* const kDefaultVariablePairs;
extern const char* const kDefaultVariableTriples;
