/*
 * Turns the numbers of fraction-division and percent questions into English sentences. The numbers
 * first become texts; a value with no such text makes the function report false before it changes
 * its outputs. Then a context is given or drawn, its unit words are chosen, and a sentence pattern
 * is filled by plain slot replacement. Names, substances and settings are random, so the words
 * written to the output parameters come from the same draw as the question and must be used with
 * it. Two small helpers at the end shorten spoon units and pad decimals into columns.
 */
#include "kit/words/WordProblemTexts.h"

#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "core/util/IndefiniteArticle.h"
#include "core/util/TextUtils.h"
#include "kit/values/QuestionValues.h"
#include "kit/words/NumberTexts.h"
#include "kit/words/WordProblemVocabulary.h"
#include "math/numbers/MNumber.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"

#include <cmath>
#include <initializer_list>

namespace {

// The format with each "%s" replaced by the next argument and "%%" by "%". Plain
// substitution: no printf, so no locale and no argument that can be misread as a format.
CString fillSlots(const char* format, std::initializer_list<CString> arguments)
{
    // Each "%s" uses up one argument, so the arguments must be listed in the order of the slots,
    // and one that appears twice in the sentence must be listed twice.
    CString out;
    auto next = arguments.begin();
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            // A slot with no argument left is dropped from the text, and arguments left over are
            // ignored. Neither is reported, so a miscount shows only in the finished sentence.
            if (next != arguments.end())
                out += *next++;
            // Steps onto the "s"; the loop's own increment then passes it. The inserted argument
            // is not scanned again, so a "%s" inside it would stay as it is.
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else {
            // A lone "%" before another character ends up here and is copied. Looking at p[1] is
            // within bounds even on the last character, where it is the terminating zero.
            out += *p;
        }
    }
    return out;
}

// Used for integers and for fractions; decimals and integers from 1000 up go into the sentence
// without brackets.
CString bracketedMath(const CString& math)
{
    return CString("[ ") + math + " ]";
}

// A measure said before the noun it describes, with its article and the hyphen an adjective
// takes: "a [ 7 ]-mile" (trail), "an [ 8/9 ]-kilometer" (trail).
CString measureBeforeNoun(const CString& numberText, const CString& unitSingular)
{
    // The unit stays singular for each number, as in "a [ 7 ]-mile trail"; the article depends on
    // the number, not on the unit.
    return indefiniteArticleFor(numberText) + " " + numberText + "-" + unitSingular;
}

// A negative value gets the ASCII "-" here, while numberTextWithSeparators writes a minus sign.
// The cast makes the argument match "%lld" whatever type is behind qint64.
CString wordProblemIntegerText(qint64 value)
{
    CString text;
    text.Format("%lld", static_cast<long long>(value));
    return text;
}

// The signed numerator and the denominator of a constant fraction, held either as a quotient
// of two integers (behind a factor of -1 or 1) or as one fraction or mixed number.
bool constantFractionParts(const MExpression& value, qint64& n, qint64& d)
{
    // One number in a single node. A variable, an imaginary or undefined coefficient, or a kind
    // other than fraction and mixed number is refused, so a plain integer or decimal gives false
    // here.
    if (value.isLeaf()) {
        const MNumber c = value.term.coefficient();
        if (value.term.countVariables(false, false) != 0 || c.isImaginary() || !c.isDefined()
            || (c.kind != MNumber::Fraction && c.kind != MNumber::Mixed))
            return false;
        n = c.numerator;
        d = c.denominator;
        return d > 0;
    }
    // The quotient form. Both parts must be integers and the denominator must not be zero. The
    // calls may already have written to n or d when a later one fails, so the two count only after
    // a true result.
    if (!value.isConstantFraction())
        return false;
    MExpression top, bottom;
    if (!value.numerator(top) || !value.denominator(bottom) || !top.asInteger(n) || !bottom.asInteger(d) || d == 0)
        return false;
    // A leading factor of -1 carries the sign of the fraction.
    double v = 0;
    // Compares the sign of the value with the sign that n and d give together. If they read 3 and
    // 4 while the value is −0.75, n becomes -3; if n already carries the sign, nothing changes.
    // Zero counts as not negative on both sides. When the value can't be evaluated, n stays as
    // read.
    if (value.evaluate(v, 0, 0.0) && (v < 0) != (n != 0 && (n < 0) != (d < 0)))
        n = -n;
    return true;
}

// The unit word after a count: the singular for exactly 1, else the plural.
CString unitForCount(const MExpression& count, const CString& singular, const CString& plural)
{
    // A part of one takes the plural here, unlike in unitForAmount, since this is for counts of
    // people and attempts.
    CString out;
    pluralFor(count, singular, plural, out);
    return out;
}

// The words that fit one drawn context. They are passed on as a set, because the question and the
// caller's outputs must name the same units.
struct FractionContextWords
{
    // Both group words are empty in the contexts that compare two distances or two times, as
    // nothing is divided into named groups there.
    CString groupSingular;
    CString groupPlural;
    CString unitSingular;
    CString unitPlural;
    CString substance;
};

// Context numbers 0 to 8 match the cases in fractionWordProblem, so a context has to be changed in
// both places. Numbers 0 and 1 share their words, which makes jars twice as likely as another
// context when all nine are drawn evenly.
FractionContextWords fractionContextWords(int context)
{
    FractionContextWords w;
    // Only these four contexts have a metric and a customary unit. The system is drawn once, so
    // the singular and plural stay in step, and the other contexts don't ask for it.
    const bool metric = context == 2 || context == 3 || context == 6 || context == 7 ? chooseUnitSystem() == 1 : false;
    switch (context) {
    case 0:
    case 1:
        w = { "jar", "jars", "cup", "cups", randomChance(50) ? "jam" : "honey" };
        break;
    case 2:
        w = { "pitcher", "pitchers", metric ? "liter" : "gallon", metric ? "liters" : "gallons", "" };
        // Read as percents, 33 and then 50 of the remaining 67 give each drink about a third.
        w.substance = randomChance(33) ? "lemonade" : randomChance(50) ? "tea" : "punch";
        break;
    case 3:
        w = { "piece", "pieces", metric ? "meter" : "foot", metric ? "meters" : "feet", "rope" };
        // The board appears only with feet, in about half of those cases; with meters it is always
        // rope.
        if (!metric && !randomChance(50))
            w.substance = "board";
        break;
    case 4:
        // Unit and substance are drawn as a pair, so that chips come in bags and candy in packs,
        // never the other way round.
        w.groupSingular = "serving";
        w.groupPlural = "servings";
        if (randomChance(33))
            w.unitSingular = "cup", w.unitPlural = "cups", w.substance = "popcorn";
        else if (randomChance(50))
            w.unitSingular = "bag", w.unitPlural = "bags", w.substance = "chips";
        else
            w.unitSingular = "pack", w.unitPlural = "packs", w.substance = "candy";
        break;
    case 5:
        w = { "loaf", "loaves", "cup", "cups", "flour" };
        break;
    case 6:
        w = { "lap", "laps", metric ? "kilometer" : "mile", metric ? "kilometers" : "miles", "distance" };
        break;
    case 7:
        // The group words stay empty, and so do the group outputs of a question in this context.
        w = { "", "", metric ? "kilometer" : "mile", metric ? "kilometers" : "miles", "distance" };
        break;
    default:
        w = { "", "", "hour", "hours", "time" };
        break;
    }
    return w;
}

// Builds the sentence from texts that are already formatted; a and c are passed as values only to
// choose between singular and plural. The amount b has no such parameter because the nouns after
// its text are fixed plurals, such as "laps" and "servings".
CString fractionWordProblem(int context, int kind, const CString& ta, const CString& tb, const CString& tc,
    const MExpression& a, const MExpression& c, const FractionContextWords& w)
{
    CString name, pronoun, possessive;
    randomPerson(name, pronoun, possessive);
    const CString& n = name;
    const CString& p = pronoun;
    // The pronoun is needed twice: capitalized where it opens a sentence and unchanged inside one.
    const CString pc = capitalizeFirst(pronoun);
    const CString nc = capitalizeFirst(name);
    const CString& q = possessive;
    // Each unit agrees with its own amount, so one sentence can hold "[ 3/4 ] cup" and "[ 6 ]
    // cups".
    const CString ua = unitForAmount(a, w.unitSingular, w.unitPlural);
    const CString uc = unitForAmount(c, w.unitSingular, w.unitPlural);
    const CString& uS = w.unitSingular;
    const CString& uP = w.unitPlural;
    const CString& gS = w.groupSingular;
    const CString& gP = w.groupPlural;
    const CString& s = w.substance;
    // Ready for the trail sentences of context 6, the only ones that put the measure before its
    // noun.
    const CString lap = measureBeforeNoun(ta, uS);
    // Kind 0 states a and c and asks how many groups there are. Kind 1 states b and c and asks for
    // the size of one group. Each other value is treated as 2, which states a and c and asks for a
    // fraction.
    const int k = kind == 0 || kind == 1 ? kind : 2;

    switch (context) {
    case 0:
    case 1:
    case 2:
        // With a = 3/4 and c = 6, jars hold [ 3/4 ] cup each and there are [ 6 ] cups, so the
        // answer is 6 ÷ 3/4 = 8 jars.
        if (k == 0)
            return fillSlots(
                "%s has some %s that can each hold %s %s of %s.  %s has %s %s of %s.  How many %s can %s fill?",
                { n, gP, ta, ua, s, pc, tc, uc, s, gP, p });
        // With b = 4 and c = 3, four jars take 3 cups, so a full jar holds 3/4 of a cup.
        if (k == 1)
            return fillSlots(
                "%s filled %s identical %s, using a total of %s %s of %s.  How many %s of %s are in a full %s?",
                { n, tb, gP, tc, uc, s, uP, s, gS });
        // With a = 3/4 and c = 1/2, the jar is 1/2 ÷ 3/4 = 2/3 full.
        return fillSlots(
            "%s has a %s with a capacity of %s %s.  If %s puts %s %s of %s in the %s, what fraction of the "
            "%s will be filled?",
            { n, gS, ta, ua, p, tc, uc, s, gS, gS });
    // The total c comes first in these sentences and the piece length a after it, the reverse of
    // the jar texts, so the argument lists differ as well.
    case 3:
        if (k == 0)
            return fillSlots(
                "%s has a %s that is %s %s long.  %s needs to cut the %s into pieces that are %s %s long.  "
                "How many pieces will %s have?",
                { n, s, tc, uc, pc, s, ta, ua, p });
        // The count b stands directly before "pieces", which is why this context is open only to a
        // whole b.
        if (k == 1)
            return fillSlots("%s has a %s that is %s %s long.  %s needs to cut the %s into %s pieces of equal length.  "
                             "How long will the pieces be?",
                { n, s, tc, uc, pc, s, tb });
        return fillSlots("%s has a %s that is %s %s long.  %s needs to cut the %s into pieces that are %s %s long.  "
                         "What fraction of a piece will %s have?",
            { n, s, tc, uc, pc, s, ta, ua, p });
    case 4:
        if (k == 0)
            return fillSlots("%s ate %s %s of %s.  One serving of %s is %s %s.  How many servings did %s eat?",
                { n, tc, uc, s, s, ta, ua, p });
        if (k == 1)
            return fillSlots(
                "%s ate %s %s of %s, which is considered %s servings.   How many %s of %s are in one serving?",
                { n, tc, uc, s, tb, uP, s });
        return fillSlots("%s ate %s %s of %s.  One serving of %s is %s %s.  What fraction of a serving did %s eat?",
            { n, tc, uc, s, s, ta, ua, p });
    case 5:
        if (k == 0)
            return fillSlots(
                "%s uses %s %s of %s to make bread.  Each loaf requires %s %s of %s.  How many loaves can %s make?",
                { n, tc, uc, s, ta, ua, s, p });
        if (k == 1)
            return fillSlots("%s uses %s %s of %s to make %s loaves of bread.  How many %s are in each loaf?",
                { n, tc, uc, s, tb, uP });
        return fillSlots("%s uses %s %s of %s to make bread.  Each loaf requires %s %s of %s.  What fraction of a loaf "
                         "can %s make?",
            { n, tc, uc, s, ta, ua, s, p });
    // The trail is one lap, so a is its length: with a = 2 and c = 6 the runner did 3 laps.
    case 6:
        if (k == 0)
            return fillSlots(
                "%s ran a total of %s %s around %s trail.  How many laps did %s run?", { n, tc, uc, lap, p });
        if (k == 1)
            return fillSlots("%s completed %s laps on a trail, covering a distance of %s %s.  How long is the trail?",
                { n, tb, tc, uc });
        return fillSlots("%s completed a total of %s %s of %s trail.  What fraction of the trail did %s complete?",
            { n, tc, uc, lap, p });
    // No groups here; the two distances are compared. With a = 2 and c = 3, Sunday's is 3 ÷ 2 = 1
    // 1/2 times as long.
    case 7: {
        // One draw decides the verb, and its three forms are kept together so that a sentence
        // can't mix walking with running.
        const bool walk = randomChance(50);
        const CString v = walk ? "walk" : "run";
        const CString vd = walk ? "walked" : "ran";
        const CString vg = walk ? "walking" : "running";
        if (k == 0)
            return fillSlots("%s %s %s %s on Saturday and %s %s on Sunday.  How many times as long was Sunday's %s "
                             "compared with Saturday's %s?",
                { n, vd, ta, ua, tc, uc, v, v });
        if (k == 1)
            return fillSlots(
                "%s %s %s %s on Sunday, which is %s times the distance %s %s on Saturday.  How many %s did "
                "%s %s on Saturday?",
                { n, vd, tc, uc, tb, p, vd, uP, p, v });
        return fillSlots("%s planned to %s %s %s, but ended up %s only %s %s.  What fraction of the planned %s did %s "
                         "complete?",
            { n, v, ta, ua, vg, tc, uc, v, p });
    }
    // Takes context 8 and compares study times in the same three ways. The question opens with the
    // name, capitalized for that place.
    default:
        if (k == 0)
            return fillSlots("%s studied for %s %s for a quiz and wasn't satisfied with %s grade.  For the test, %s "
                             "studied for %s %s.  How many times as long did %s spend studying for the test compared "
                             "with the quiz?",
                { nc, ta, ua, q, p, tc, uc, p });
        if (k == 1)
            return fillSlots("%s studied for %s %s for a test, which is %s times the amount of time %s studied for the "
                             "quiz.  How much time did %s spend studying for the quiz?",
                { nc, tc, uc, tb, p, p });
        return fillSlots("%s planned to study for %s %s for a test, but ended up studying for only %s %s.  What "
                         "fraction of the planned studying time did %s complete?",
            { n, ta, ua, tc, uc, p });
    }
}

// The two choices of a survey, in a random order.
void surveyChoices(CString& x, CString& y)
{
    // The chances grow because each applies only to what is left. Read as percents, 16 leaves 84,
    // and 20 of that is 16.8; the later steps come to about the same, so the six topics are nearly
    // equally likely.
    if (randomChance(16))
        x = "action movies", y = "comedy movies";
    else if (randomChance(20))
        x = "summer weather", y = "spring weather";
    else if (randomChance(25))
        x = "reading", y = "watching TV";
    else if (randomChance(33))
        x = "morning exercise", y = "afternoon exercise";
    else if (randomChance(50))
        x = "chocolate ice cream", y = randomChance(50) ? "vanilla ice cream" : "strawberry ice cream";
    else
        x = "cheese pizza", y = randomChance(50) ? "pepperoni pizza" : "veggie pizza";
    // Without the swap the same choice, such as "cheese pizza", would be the preferred one each
    // time, as the questions ask about x.
    if (randomChance(50)) {
        const CString t = x;
        x = y;
        y = t;
    }
}

} // namespace

// Chooses the unit word for a measured amount. The size decides for parts of one, and an exact
// comparison decides for one itself.
CString unitForAmount(const MExpression& value, const CString& singular, const CString& plural)
{
    double v = 0;
    // With no numeric value to go by, the plural is used.
    if (!value.evaluate(v, 0, 0.0))
        return plural;
    // "0 cups", "−3 dollars", but "1 cup", "−1 dollar" and "3/4 cup": the singular is for
    // exactly one and for a part of one.
    const double size = std::fabs(v);
    // Zero is left out on purpose and falls through to the plural; 3/4 and −3/4 both return the
    // singular here.
    if (size > 0 && size < 1)
        return singular;
    // Works on a copy, so the caller's expression keeps its form. The test for 1 and −1 compares
    // normal forms and not doubles, so a value that is merely close to one doesn't count as one.
    MExpression normal(value);
    normal.transform(600, nullptr);
    const bool one = MExpression::isEqual(normal, MExpression::one())
        || MExpression::isEqual(normal, MExpression(-1));
    return one ? singular : plural;
}

// Depends on the exact word "lap" from context 6 of fractionContextWords, so a change there needs
// one here. Other group words come back unchanged, and an empty one stays empty.
CString whatFractionAnswerWords(const CString& groupSingular)
{
    // One lap is the whole trail the question asks about.
    if (groupSingular == "lap")
        return CString("of the trail");
    return groupSingular;
}

// The tests run in a fixed order on the normal form: integer, decimal, fraction. So 7 gives "[ 7
// ]", 2000 gives "2,000", 2.5 gives "2.5" and 7/4 gives "[ 1 ] [ 3/4 ]". Anything else gives an
// empty text, which fractionDivisionQuestionText takes as a failure.
CString wordProblemNumberText(const MExpression& value, bool keepImproper)
{
    MExpression normal(value);
    normal.transform(600, nullptr);
    qint64 n = 0;
    if (normal.asInteger(n)) {
        // Below -999 too: the math form would print -2000 without its separator.
        return n >= 1000 || n <= -1000 ? numberTextWithSeparators(normal) : bracketedMath(wordProblemIntegerText(n));
    }
    if (normal.isDecimalConstant())
        return numberTextWithSeparators(normal);
    qint64 d = 0;
    if (constantFractionParts(normal, n, d)) {
        // Keeps 7/4 as "[ 7/4 ]" instead of splitting off the whole part.
        if (keepImproper)
            return bracketedMath(wordProblemIntegerText(n) + "/" + wordProblemIntegerText(d));
        // Division truncates toward zero and the rest takes the sign of n: -7/4 splits into -1 and
        // -3.
        const qint64 whole = n / d;
        const qint64 rest = n % d;
        // The sign is shown once. After a whole part the rest is made positive, so -7/4 reads "[
        // -1 ] [ 3/4 ]"; without one it stays, so -3/4 reads "[ -3/4 ]".
        CString fraction = bracketedMath(
            wordProblemIntegerText(whole != 0 && rest < 0 ? -rest : rest) + "/" + wordProblemIntegerText(d));
        return whole != 0 ? bracketedMath(wordProblemIntegerText(whole)) + " " + fraction : fraction;
    }
    return CString();
}

// The three values belong together as b × a = c: b groups of size a make the total c. The kind
// decides which one is left out of the equations and of the question. After a true result the
// question can still hold what the caller passed in, because some pairs of wording and kind have
// no sentence.
bool fractionDivisionQuestionText(int wording, int kind, bool keepImproper, const MExpression& a, const MExpression& b,
    const MExpression& c, CString& unitSingular, CString& unitPlural, CString& groupPlural, CString& groupSingular,
    CString& substance, CString& multiplicationEquation, CString& divisionEquation, CString& question)
{
    const CString ta = wordProblemNumberText(a, keepImproper);
    const CString tb = wordProblemNumberText(b, keepImproper);
    const CString tc = wordProblemNumberText(c, keepImproper);
    // All three need a text, including the one the question asks for. This comes before the first
    // output is written, so a false result leaves them as they were.
    if (ta.IsEmpty() || tb.IsEmpty() || tc.IsEmpty())
        return false;

    // True for the two kinds whose unknown is the number of groups, or the part of one. The group
    // size a is then given, and the "?" stands in the place of b.
    const bool asksForGroupSize = kind == HowManyGroups || kind == WhatFractionOfAGroup;
    if (asksForGroupSize) {
        // For a = 3/4 and c = 6 this gives "? × [ 3/4 ] = [ 6 ]" and "[ 6 ] ÷ [ 3/4 ] = ?".
        multiplicationEquation = fillSlots("? × %s = %s", { ta, tc });
        divisionEquation = fillSlots("%s ÷ %s = ?", { tc, ta });
    } else {
        multiplicationEquation = fillSlots("%s × ? = %s", { tb, tc });
        divisionEquation = fillSlots("%s ÷ %s = ?", { tc, tb });
    }

    // The range test needs these wordings to be neighbours in their enumeration, with the word
    // problem outside them. They have no story, so the units and the substance are emptied and the
    // neutral word "group" is used.
    if (wording >= WordingBareDivision && wording <= WordingEachGroup) {
        unitSingular = CString();
        unitPlural = CString();
        substance = CString();
        groupPlural = "groups";
        groupSingular = "group";
        switch (wording) {
        case WordingBareDivision:
            question = fillSlots("%s ÷ %s", { tc, asksForGroupSize ? ta : tb });
            break;
        // Only HowManyGroups has a sentence in this wording; the other kinds leave the question
        // untouched.
        case WordingGroupsOf:
            if (kind == HowManyGroups)
                question = fillSlots("How many groups of %s are in %s?", { ta, tc });
            break;
        case WordingHowMany:
            // The pattern "%ss" is a slot followed by a plain "s", so 3/4 reads "[ 3/4 ]s".
            if (kind == HowManyGroups)
                question = fillSlots("How many %ss are in %s?", { ta, tc });
            else if (kind != HowMuchInEachGroup)
                question = fillSlots("What fraction of %s is %s?", { ta, tc });
            break;
        // The unknown stands on the side where the multiplication equation has its "?", so the
        // sentence and the equation can be shown together.
        case WordingWhatTimes:
            if (kind == HowMuchInEachGroup)
                question = fillSlots("%s times what equals %s?", { tb, tc });
            else
                question = fillSlots("What times %s equals %s?", { ta, tc });
            break;
        case WordingEachGroup:
            if (kind == HowMuchInEachGroup)
                question = fillSlots("How much will be in each group if %s is split into %s groups?", { tc, tb });
            break;
        }
        return true;
    }
    // Any other wording still gets its equations and returns true, with the question and the words
    // left alone.
    if (wording != WordingWordProblem)
        return true;

    // Cutting into pieces needs a whole number of pieces.
    const bool wholeGroups = b.isInteger();
    // The flags stand for contexts 0 to 8 in order, so the fourth one is the cutting of rope or
    // board.
    const int context = randomEnabledOption9(true, true, true, wholeGroups, true, true, true, true, true);
    // The words are drawn once and then used for both the question and the outputs. A second call
    // could bring a different unit or substance.
    const FractionContextWords words = fractionContextWords(context);
    question = fractionWordProblem(context, kind, ta, tb, tc, a, c, words);
    unitSingular = words.unitSingular;
    unitPlural = words.unitPlural;
    substance = words.substance;
    groupSingular = words.groupSingular;
    groupPlural = words.groupPlural;
    return true;
}

// Here part is percent of whole, for instance 12 = 15% of 80, and kind names the one to ask for.
// The outputs are written only after the checks, so a false result leaves them unchanged.
bool makePercentWordProblem(int context, int kind, const MExpression& part, const MExpression& percent,
    const MExpression& whole, const MExpression& /*base*/, CString& unitSingular, CString& unitPlural,
    CString& question)
{
    // A context outside the range counts as nothing to do: the result is true and no output
    // changes.
    if (context < PercentPlain || context > PercentSports)
        return true;
    // These texts exist only for integers and decimals. A given value such as 1/3 has an empty
    // text and ends in false below.
    const CString pt = numberTextWithSeparators(part);
    const CString pct = numberTextWithSeparators(percent);
    const CString w = numberTextWithSeparators(whole);
    // Each kind leaves one of the three unknown; the other two must have texts.
    const bool known = kind == AskForPercent ? !pt.IsEmpty() && !w.IsEmpty()
        : kind == AskForPart                 ? !pct.IsEmpty() && !w.IsEmpty()
                                             : !pct.IsEmpty() && !pt.IsEmpty();
    if (!known)
        return false;
    // Folds each other kind into AskForWhole, just as the check above does, so the check and the
    // sentences agree on what is unknown.
    const int k = kind == AskForPercent || kind == AskForPart ? kind : AskForWhole;

    CString name, pronoun, possessive;
    randomPerson(name, pronoun, possessive);
    const CString& n = name;
    const CString& p = pronoun;
    const CString& q = possessive;

    switch (context) {
    case PercentPlain:
        unitSingular = CString();
        unitPlural = CString();
        // With 12, 15 and 80 the three questions are "What percent of 80 is 12?", "What is 15% of
        // 80?" and "15% of what number is 12?". The "%%" in a pattern gives the single percent
        // sign.
        if (k == AskForPercent)
            question = fillSlots("What percent of %s is %s?", { w, pt });
        else if (k == AskForPart)
            question = fillSlots("What is %s%% of %s?", { pct, w });
        else
            question = fillSlots("%s%% of what number is %s?", { pct, pt });
        break;
    case PercentPrices: {
        unitSingular = "dollar";
        unitPlural = "dollars";
        CString article, item;
        // The item is picked by the regular price even when that price is the unknown, so the
        // thing named suits the answer.
        pickPricedItem(whole, article, item);
        const CString moneyWhole = formatMoney(whole);
        const CString moneyPart = formatMoney(part);
        // The part is the amount saved, not the amount paid: at 15% off 80 dollars it is 12, and
        // the buyer pays 68. The last pattern takes its article from the percent text, because the
        // number comes right after it, as in "an 80% off coupon".
        if (k == AskForPercent)
            question = fillSlots("The regular price of %s %s is %s.  %s purchases the %s with a coupon and ends up "
                                 "paying %s less.  For what percent off is the coupon?",
                { article, item, moneyWhole, n, item, moneyPart });
        else if (k == AskForPart)
            question = fillSlots("The regular price of %s %s is %s.  %s purchases the %s with a coupon for %s%% off.  "
                                 "How much did %s save?",
                { article, item, moneyWhole, n, item, pct, p });
        else
            question = fillSlots("Using %s %s%% off coupon, %s purchases %s %s and ends up saving %s.  What was the "
                                 "regular price?",
                { indefiniteArticleFor(pct), pct, n, article, item, moneyPart });
        break;
    }
    case PercentSurveys: {
        // One draw sets both unit words, so the sentence and the caller's units speak of the same
        // group.
        const bool students = randomChance(50);
        unitSingular = students ? "student" : "person";
        unitPlural = students ? "students" : "people";
        CString x, y;
        surveyChoices(x, y);
        const CString& uP = unitPlural;
        // x is the choice that the part counts and y is only the alternative, so the question must
        // end with x. The count before the noun picks its form, while the general mentions stay
        // plural.
        if (k == AskForPercent)
            question = fillSlots("A survey shows that %s out of %s %s prefer %s over %s.  What percent of %s said they "
                                 "prefer %s?",
                { pt, w, unitForCount(whole, unitSingular, uP), x, y, uP, x });
        else if (k == AskForPart)
            question = fillSlots("A survey shows that %s%% of %s prefer %s over %s.  If %s %s participated in the "
                                 "survey, how many %s said they prefer %s?",
                { pct, uP, x, y, w, unitForCount(whole, unitSingular, uP), uP, x });
        else
            question = fillSlots("A survey shows that %s%% of %s prefer %s over %s.  If %s %s said they prefer %s, how "
                                 "many %s participated in the survey?",
                { pct, uP, x, y, pt, unitForCount(part, unitSingular, uP), x, uP });
        break;
    }
    // The range check at the top leaves only PercentSports for this branch.
    default: {
        if (randomChance(25))
            unitSingular = "free throw", unitPlural = "free throws";
        else if (randomChance(33))
            unitSingular = "ring toss", unitPlural = "ring tosses";
        else if (randomChance(25))
            unitSingular = "field goal", unitPlural = "field goals";
        else
            unitSingular = "penalty kick", unitPlural = "penalty kicks";
        // "Attempts" carries the plural, so the unit before it stays singular: "20 free throw
        // attempts".
        const CString& uS = unitSingular;
        if (k == AskForPercent)
            question = fillSlots("%s made %s out of %s %s attempts.  What percent did %s make?", { n, pt, w, uS, p });
        else if (k == AskForPart)
            question = fillSlots("%s attempted %s %s and made %s%% of them.  How many %s did %s make?",
                { n, w, unitForCount(whole, uS, unitPlural), pct, unitPlural, p });
        else
            question = fillSlots("%s made %s%% of %s %s attempts.  If %s made %s %s, how many did %s attempt?",
                { n, pct, q, uS, p, pt, unitForCount(part, uS, unitPlural), p });
        break;
    }
    }
    return true;
}

// Changes only the plurals: "2 tablespoons" becomes "2 tbsp", while "1 tablespoon" stays. Neither
// long word contains the other, so the order of the two replacements doesn't matter.
void abbreviateSpoonUnits(CString& text)
{
    text.Replace("tablespoons", "tbsp");
    text.Replace("teaspoons", "tsp");
}

// Pads two number texts so that their points line up when one is written above the other. From
// "12.5" and "3.75" come "12.50" and " 3.75", both five characters wide.
void alignDecimalOperands(CString& first, CString& second)
{
    // Counts every character before the point, so a sign or a thousands separator takes up a
    // column too. Without a point the whole text counts.
    auto wholeDigits = [](const CString& s) {
        const int point = s.Find('.');
        return point < 0 ? s.GetLength() : point;
    };
    auto decimals = [](const CString& s) {
        const int point = s.Find('.');
        if (point < 0)
            return 0;
        int count = 0;
        // Counts the characters after the first point, leaving out any further points.
        for (int i = point + 1; i < s.GetLength(); ++i)
            count += s.GetAt(i) != '.';
        return count;
    };
    auto padDecimals = [&](CString& s, int count) {
        if (count <= 0)
            return;
        // An integer gets its point before the zeros: "7" padded by two becomes "7.00". The early
        // return above keeps a bare point from being added when no zeros are needed.
        if (s.Find('.') < 0)
            s += '.';
        for (int i = 0; i < count; ++i)
            s += '0';
    };
    const int wholeDifference = wholeDigits(first) - wholeDigits(second);
    // When both are equally long this refers to the first text, but the loop below then runs zero
    // times and nothing is inserted.
    CString& shorter = wholeDifference > 0 ? second : first;
    for (int i = 0; i < (wholeDifference > 0 ? wholeDifference : -wholeDifference); ++i)
        shorter.Insert(0, ' ');
    // The spaces just inserted stand before the point, so they don't affect this count.
    const int decimalDifference = decimals(first) - decimals(second);
    padDecimals(decimalDifference > 0 ? second : first, decimalDifference > 0 ? decimalDifference : -decimalDifference);
}
