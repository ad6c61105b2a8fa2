/*
 * Draws the random numbers, letters, names and units that questions are built from. randomNumber
 * hands the kind to one of the value builders, which redraw until a value suits or the draw cap is
 * reached; an empty optional then becomes false and leaves the caller's output alone. Letters and
 * names are drawn by position in a text or table, so repeated entries weigh more. The variable and
 * unit preferences are read afresh at each call, so a question that needs one consistent choice
 * should draw once and keep the result.
 */
#include "kit/values/QuestionValues.h"

#include "core/model/CString.h"
#include "core/util/IntegerUtils.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextPredicates.h"
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValueTables.h"
#include "math/numbers/MNumber.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

// Repetition sets the odds: x fills 4 of the 14 places and n fills 3.
const char* const kDefaultVariableLetters = "xxxxnnnabmkvrp";
// Read two letters at a time: seven pairs, four of them x, y. The length must stay even.
const char* const kDefaultVariablePairs = "xyxyxyxymnabuv";
// Read three letters at a time: nine triples, four of them x, y, z. The length must stay a
// multiple of 3.
const char* const kDefaultVariableTriples = "xyzabcmnppqrhjkmpqxyzxyzxyz";

namespace {

// Returned as an ordinary value for a kind that randomNumberValue does not know, so randomNumber
// still reports true.
constexpr int kRandomNumberFailure = -99;

// low + a draw in [0, high - low], in 64 bits so that wide ranges cannot overflow.
qint64 drawValueInRange(qint64 low, qint64 high)
{
    // Needs high >= low, since high = low - 1 would divide by zero; callers test for that first.
    // For -3 to 3 the divisor is 7, and remainders 0 to 6 give -3 to 3.
    return low + static_cast<qint64>(zvRand()) % (high - low + 1);
}

bool fitsInt32Range(qint64 v)
{
    return v >= INT_MIN && v <= INT_MAX;
}

// An excluded value of 0 means that nothing is excluded. When low >= high the result is low
// itself, even 0 with nonZero set; if that fixed value is the excluded one, all draws fail and the
// result is empty.
std::optional<MExpression> randomIntegerValue(int low, int high, bool nonZero, int excluded)
{
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        const qint64 v = low >= high ? low : drawValueInRange(low, high);
        if (nonZero && v == 0 && low < high)
            continue;
        if (excluded != 0 && v == excluded)
            continue;
        return MExpression(static_cast<int>(v));
    }
    return std::nullopt;
}

// Draws a whole number of tenths, hundredths or smaller steps and divides at the end: 1 to 5 at
// scale 10 draws 10 to 50, and 37 becomes 3.7. The result can still be whole, as 30 becomes 3.
// Without given places, 85 draws in 100 keep tenths.
std::optional<MExpression> randomDecimalValue(int low, int high, int excluded, int places)
{
    qint64 scale = 10;
    if (places > 0) {
        // Beyond nine places a scaled int bound no longer fits.
        scale = 1;
        for (int i = 0; i < std::min(places, 9); ++i)
            scale *= 10;
    } else if (zvRand() % 100 >= 85) {
        scale = randomChance(66) ? 100 : 1000;
    }
    const qint64 lo = low * scale;
    const qint64 hi = high * scale;
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        qint64 v = lo;
        if (lo < hi) {
            v = drawValueInRange(lo, hi);
            // Zero is redrawn whatever the caller asked, as this kind takes no nonZero setting; a
            // fixed range of 0 still gives 0.
            if (v == 0)
                continue;
        }
        // The excluded value is scaled too: excluding 3 at scale 10 rejects 30 but keeps 31.
        if (excluded != 0 && v == excluded * scale)
            continue;
        return MExpression(MNumber(static_cast<double>(v) / static_cast<double>(scale)));
    }
    return std::nullopt;
}

// The denominator of the fraction and mixed-number kinds when none is given.
qint64 drawDenominator(int low, int high)
{
    // Keeps the denominator at 2 or more: low 1 and high 10 give 2 plus a remainder of 0 to 8, so
    // 2 to 10.
    if (low <= 2)
        return high <= 2 ? 2 : 2 + static_cast<qint64>(zvRand()) % (static_cast<qint64>(high) - 1);
    return low >= high ? low : drawValueInRange(low, high);
}

// The casts to int hold because both callers first cap d at kLargestDenominator and keep n within
// -2d to 2d.
MExpression quotientInLowestTerms(qint64 n, qint64 d)
{
    MExpression q;
    MExpression::makeQuotient(MExpression(static_cast<int>(n)), q, MExpression(static_cast<int>(d)));
    q.transform(600, nullptr);
    return q;
}

// Numerators run from -2d to 2d; beyond this they would not fit an int.
constexpr qint64 kLargestDenominator = (INT_MAX - 1) / 4;

// The bounds limit the whole-number case and a drawn denominator, not the fraction itself: low
// only decides its sign, with values up to 2 when low >= 0 and from -2 to 2 otherwise. A
// denominator of 1 or less counts as not given.
std::optional<MExpression> randomFractionValue(int low, int high, bool nonZero, int excluded, int denominator)
{
    if (randomChance(7))
        return randomIntegerValue(low, high, nonZero, excluded);
    const bool given = denominator > 1;
    const qint64 d = given ? denominator : drawDenominator(low, high);
    if (d < 1 || d > kLargestDenominator)
        return std::nullopt;
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        const qint64 n = low >= 0 ? drawValueInRange(1, 2 * d) : drawValueInRange(-2 * d, 2 * d);
        if (nonZero && n == 0)
            continue;
        // A given denominator has to survive reduction: with 6, the numerator 4 would end as 2/3,
        // so it is redrawn.
        if (given && gcd(static_cast<int>(n), static_cast<int>(d)) != 1)
            continue;
        // The excluded value is whole, so it can only match when d divides n: 10/5 is rejected
        // when 2 is excluded.
        if (excluded != 0 && n % d == 0 && n / d == excluded)
            continue;
        return quotientInLowestTerms(n, d);
    }
    return std::nullopt;
}

// Builds a whole part w and a proper fraction n/d. With 0 < n < d the result is never whole, so
// nonZero and excluded matter only in the integer case.
std::optional<MExpression> randomMixedValue(int low, int high, bool nonZero, int excluded)
{
    if (randomChance(5))
        return randomIntegerValue(low, high, nonZero, excluded);
    const qint64 d = drawDenominator(low, high);
    if (d < 2 || d > kLargestDenominator)
        return std::nullopt;
    qint64 n = 1;
    bool coprime = false;
    for (int attempt = 0; attempt < kMaxKitDraws && !coprime; ++attempt) {
        // Draws 1 to d - 1 until n shares no factor with d, so the fraction part is already in
        // lowest terms.
        n = d - 1 <= 1 ? 1 : 1 + static_cast<qint64>(zvRand()) % (d - 1);
        coprime = gcd(static_cast<int>(n), static_cast<int>(d)) == 1;
    }
    if (!coprime)
        return std::nullopt;

    qint64 w = 0;
    // Mostly keeps the whole part small: for 1 to 20 it runs from 1 to 10, and with high at most 5
    // it runs from lo to 2. The other 5 in 100 use the range up to high, capped at 100.
    if (zvRand() % 100 < 95) {
        const qint64 lo = std::max(low, -3);
        if (high > 5) {
            const qint64 hi = std::min(high / 2, 100);
            w = lo < hi ? drawValueInRange(lo, hi) : lo;
        } else {
            w = lo < 2 ? lo + static_cast<qint64>(zvRand()) % (3 - lo) : lo;
        }
    } else {
        const qint64 hi = std::min(high, 100);
        w = low < hi ? drawValueInRange(low, hi) : low;
    }
    if (w == 0)
        return quotientInLowestTerms(n, d);
    // The fraction must move a negative number away from zero: -2 and 3/5 give -10 - 3 = -13
    // fifths, while adding would give -7 fifths.
    const qint64 top = w > 0 ? w * d + n : w * d - n;
    // A whole part near 100 with a large denominator can exceed an int, although d alone passed
    // its cap.
    if (!fitsInt32Range(top))
        return std::nullopt;
    return MExpression(MNumber(static_cast<int>(top), static_cast<int>(d), 1, 0));
}

std::optional<MExpression> randomNumberValue(
    int low, int high, int kind, bool nonZero, int excluded, int denominator, int places)
{
    switch (kind) {
    case RandomDecimal:
        return randomDecimalValue(low, high, excluded, places);
    case RandomInteger:
        return randomIntegerValue(low, high, nonZero, excluded);
    case RandomFractionOrMixed:
        // The mixed half draws its own denominator, so a given one is honoured only in the
        // fraction half.
        if (zvRand() % 100 < 50)
            return randomMixedValue(low, high, nonZero, excluded);
        return randomFractionValue(low, high, nonZero, excluded, denominator);
    case RandomMixedNumber:
        return randomMixedValue(low, high, nonZero, excluded);
    case RandomFraction:
        return randomFractionValue(low, high, nonZero, excluded, denominator);
    default:
        return MExpression(kRandomNumberFailure);
    }
}

// The text must not be empty, or the remainder would divide by zero; callers replace or rule out
// empty sets first.
char randomLetterOfText(const char* text)
{
    const int length = static_cast<int>(std::strlen(text));
    return text[zvRand() % length];
}

const char* letterSetOrDefault(const char* text, const char* fallback)
{
    return text && *text ? text : fallback;
}

void assignPerson(const PersonRow& row, CString& name, CString& pronoun, CString& possessive)
{
    name = row.name;
    pronoun = row.pronoun;
    possessive = row.possessive;
}

int unitsPreference()
{
    return theGlobalObject.preferences.Units.load();
}

} // namespace

bool randomNumber(
    MExpression& out, int low, int high, int kind, bool nonZero, int excluded, int denominator, int places)
{
    std::optional<MExpression> value = randomNumberValue(low, high, kind, nonZero, excluded, denominator, places);
    if (!value)
        return false;
    out.moveFrom(*value);
    return true;
}

// Also reports the value in thousandths, so 2.75 gives 2750. On failure neither out nor scaled
// changes.
bool randomNumberScaled(
    MExpression& out, int low, int high, int kind, int& scaled, bool nonZero, int excluded, int denominator, int places)
{
    if (!randomNumber(out, low, high, kind, nonZero, excluded, denominator, places))
        return false;
    double value = 0;
    out.evaluate(value, 0, 0.0);
    scaled = toInt32(value * 1000.0);
    return true;
}

// Counts the triples that fit, then walks to the k-th of them. For limit 30 five fit, and k = 3
// ends at 7, 24, 25. When none fits, the outputs stay as they were.
bool randomPythagoreanTriple(int& shortLeg, int& longLeg, int& hypotenuse, int limit)
{
    const auto triples = pythagoreanTriples();
    auto fits = [limit](const PythagoreanTriple& t) { return t.a <= limit && t.b <= limit && t.c <= limit; };
    const int count = static_cast<int>(std::count_if(triples.begin(), triples.end(), fits));
    if (count == 0)
        return false;
    int k = count == 1 ? 1 : 1 + zvRand() % count;
    for (const PythagoreanTriple& t : triples) {
        // The order of the test matters: k drops only on a triple that fits.
        if (fits(t) && --k == 0) {
            shortLeg = t.a;
            longLeg = t.b;
            hypotenuse = t.c;
            break;
        }
    }
    return true;
}

// With preference 1 the answer is x whenever the set allows it or is missing; a set without x,
// such as "nab", is still drawn from.
char pickVariableLetter(const char* letters)
{
    if (theGlobalObject.preferences.VariablePreference.load() == 1) {
        if (!letters || !*letters || std::strchr(letters, 'x'))
            return 'x';
        return randomLetterOfText(letters);
    }
    return randomLetterOfText(letterSetOrDefault(letters, kDefaultVariableLetters));
}

// Ignores the preference, unlike pickVariableLetter.
char randomLetterFrom(const char* letters)
{
    return randomLetterOfText(letterSetOrDefault(letters, kDefaultVariableLetters));
}

MExpression randomVariable(const char* letters)
{
    const char text[2] = { pickVariableLetter(letters), 0 };
    return MExpression(text);
}

MExpression randomVariableFrom(const char* letters)
{
    const char text[2] = { randomLetterFrom(letters), 0 };
    return MExpression(text);
}

void randomVariablePair(MExpression& first, MExpression& second, const char* pairs)
{
    // A text that does not split into pairs is replaced as a whole. In "mnab", k = 1 gives a and
    // b.
    if (!pairs || !*pairs || std::strlen(pairs) % 2 != 0)
        pairs = kDefaultVariablePairs;
    const int k = zvRand() % static_cast<int>(std::strlen(pairs) / 2);
    const char a[2] = { pairs[2 * k], 0 };
    const char b[2] = { pairs[2 * k + 1], 0 };
    first = MExpression(a);
    second = MExpression(b);
}

void randomVariableTriple(MExpression& first, MExpression& second, MExpression& third, const char* triples)
{
    if (!triples || !*triples || std::strlen(triples) % 3 != 0)
        triples = kDefaultVariableTriples;
    const int k = zvRand() % static_cast<int>(std::strlen(triples) / 3);
    const char a[2] = { triples[3 * k], 0 };
    const char b[2] = { triples[3 * k + 1], 0 };
    const char c[2] = { triples[3 * k + 2], 0 };
    first = MExpression(a);
    second = MExpression(b);
    third = MExpression(c);
}

// Picks n consecutive letters without O and without a letter of avoid, sometimes reversed. From n
// = 15 on every run contains O, so the draws run out and the result is empty, as it is for n
// outside 0 to 25.
CString randomVertexLetters(int n, const char* avoid)
{
    if (n > 25 || n < 0)
        return CString();
    CString avoidText(avoid ? avoid : "");
    avoidText.MakeUpper();
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        // For n = 4 the start is 0 to 22, so the last run is W to Z.
        const int start = 26 - n > 0 ? zvRand() % (27 - n) : 0;
        CString run;
        for (int i = 0; i < n; ++i)
            run += static_cast<char>('A' + start + i);
        // Letters within a run differ, so a repeat comes from avoid; an avoid text that repeats a
        // letter itself rules out every run.
        if (run.Find('O') >= 0 || hasRepeatedCharacter(run + avoidText))
            continue;
        if (zvRand() % 100 < 30) {
            CString reversed;
            for (int i = n - 1; i >= 0; --i)
                reversed += run.GetAt(i);
            run = reversed;
        }
        return run;
    }
    return CString();
}

void randomPerson(CString& name, CString& pronoun, CString& possessive)
{
    const auto people = peopleTable();
    assignPerson(people[zvRand() % static_cast<int>(people.size())], name, pronoun, possessive);
}

// Redraws while the name equals avoid; an empty result means that the draw cap was reached.
CString randomPersonOtherThan(const CString& avoid)
{
    CString name, pronoun, possessive;
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        randomPerson(name, pronoun, possessive);
        if (name != avoid)
            return name;
    }
    return CString();
}

void randomRelative(CString& word, CString& pronoun, CString& possessive)
{
    const auto relatives = relativesTable();
    assignPerson(relatives[zvRand() % static_cast<int>(relatives.size())], word, pronoun, possessive);
}

CString randomLengthUnit()
{
    // The first three are metric and the last four customary; the index arithmetic below depends
    // on this grouping.
    static const char* const kLengthUnits[] = { "cm", "m", "km", "in", "ft", "yd", "mi" };
    switch (unitsPreference()) {
    case 1:
        return kLengthUnits[zvRand() % 3];
    case 2:
        return kLengthUnits[3 + zvRand() % 4];
    default:
        return kLengthUnits[zvRand() % 7];
    }
}

// Returns 1 for metric or 2 for customary. Preference 0 draws anew at each call, and values other
// than 0 and 1 count as 2.
int chooseUnitSystem()
{
    switch (unitsPreference()) {
    case 0:
        return zvRand() % 100 < 50 ? 1 : 2;
    case 1:
        return 1;
    default:
        return 2;
    }
}

// Makes no draw: without a preference it is false, even where chooseUnitSystem might return 2.
bool prefersImperialUnits()
{
    return unitsPreference() == 2;
}
