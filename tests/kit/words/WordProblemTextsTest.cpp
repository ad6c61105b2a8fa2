/*
 * Checks the sentences and number texts built for fraction division and percent word problems,
 * along with the unit, spoon and decimal alignment helpers. Fixed wordings are compared as whole
 * strings from tables. Randomly drawn wordings cannot be, so those tests set a seed, draw many
 * problems, look for the givens inside each question and pass it through a general fault scan.
 * Output strings often start as "unchanged", which shows whether a call wrote to them or left them
 * alone.
 */
#include "kit/words/WordProblemTexts.h"
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "kit/values/QuestionValues.h"
#include "math/numbers/MNumber.h"
#include "math/tree/MExpression.h"

#include <cctype>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Holds the output texts of one fractionDivisionQuestionText call, so a test can check them
// together after a single draw.
struct FractionTexts
{
    // The call takes the group plural before the group singular, the reverse of the unit pair. All
    // of these are CStrings, so a swapped pair would still compile.
    CString unitSingular, unitPlural, groupPlural, groupSingular, substance, multiplication, division, question;
};

// Runs one call on group size a, group count b and total c and returns what it wrote. The question
// starts as "unchanged" so that a wording which has no question for a kind can be told from one
// that writes a text. A false result is recorded as a failure, but the test goes on with the texts
// as they stand.
FractionTexts fractionTexts(
    int wording, int kind, const char* a, const char* b, const char* c, bool keepImproper = false)
{
    FractionTexts t;
    t.question = "unchanged";
    EXPECT_TRUE(fractionDivisionQuestionText(wording, kind, keepImproper, MExpression(a), MExpression(b),
        MExpression(c), t.unitSingular, t.unitPlural, t.groupPlural, t.groupSingular, t.substance, t.multiplication,
        t.division, t.question));
    return t;
}

bool contains(const CString& text, const std::string& part)
{
    return std::string(text.data()).find(part) != std::string::npos;
}

// Faults a reader would see: a plural left open, a word twice in a row, a slot that got no
// text (a "%s", an empty bracket, blanks running together inside a sentence or around
// punctuation).
std::string textFault(const std::string& text)
{
    if (text.find("(s)") != std::string::npos || text.find("(es)") != std::string::npos)
        return "open plural";
    if (text.find('%') != std::string::npos && text.find("%s") != std::string::npos)
        return "unfilled slot";
    if (text.find("[ ]") != std::string::npos || text.find("[  ]") != std::string::npos)
        return "empty math";
    // The empty test must come first, since front() and back() need at least one character. An
    // empty text therefore counts as a fault too.
    if (text.empty() || text.front() == ' ' || text.back() == ' ')
        return "blank at an end";
    if (text.find(" ,") != std::string::npos || text.find(" ?") != std::string::npos || text.find(" .") != std::string::npos)
        return "blank before punctuation";
    // A run of blanks is judged by the character before it. After "." or "?" it is allowed, as in
    // "servings.   How many"; the later blanks of that run follow a blank and are skipped as well.
    // In "3  cups" the first blank follows "3", so it is reported.
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == ' ' && text[i + 1] == ' ' && text[i - 1] != '.' && text[i - 1] != '?' && text[i - 1] != ' ')
            return "blanks running together";
    }
    std::istringstream words(text);
    std::string previous, word;
    while (words >> word) {
        std::string bare;
        // Only letters are kept, in lower case, so "The the," still counts as a doubled word. The
        // casts are needed because the bytes of signs such as "÷" can be negative as plain char,
        // which isalpha and tolower do not accept.
        for (char ch : word)
            if (std::isalpha(static_cast<unsigned char>(ch)))
                bare += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Tokens without letters give an empty word and must not match each other, or "[ 3 ]"
        // would be a fault. They also reset the previous word, so "groups [ 8 ] groups" passes.
        if (!bare.empty() && bare == previous)
            return "doubled word '" + bare + "'";
        previous = bare;
    }
    return std::string();
}

} // namespace

TEST(WordProblemTexts, NumberTexts)
{
    // Whole numbers up to 999 in size stay in math brackets, while from 1000 on, and for decimals,
    // the text is plain with grouped digits and a real minus sign. A mixed number carries its sign
    // on the whole part only: -7/4 gives "[ -1 ] [ 3/4 ]". 9007199254740993 is 2^53 + 1, which a
    // double cannot hold, so those rows fail if the value passes through one. Anything with a
    // variable gives an empty text.
    struct Case
    {
        const char* value;
        bool keepImproper;
        const char* expected;
    } cases[] = {
        { "7", false, "[ 7 ]" },
        { "999", false, "[ 999 ]" },
        { "1000", false, "1,000" },
        { "1000000", false, "1,000,000" },
        { "-999", false, "[ -999 ]" },
        { "-2000", false, "\u22122,000" },
        { "-1234.5", false, "\u22121,234.5" },
        { "0.75", false, "0.75" },
        { "1234.5", false, "1,234.5" },
        { "3/4", false, "[ 3/4 ]" },
        { "7/4", false, "[ 1 ] [ 3/4 ]" },
        { "7/4", true, "[ 7/4 ]" },
        { "8/4", false, "[ 2 ]" },
        { "-7/4", false, "[ -1 ] [ 3/4 ]" },
        { "-3/4", false, "[ -3/4 ]" },
        { "9007199254740993", false, "9,007,199,254,740,993" },
        { "9007199254740993/2", true, "[ 9007199254740993/2 ]" },
        { "-9007199254740993/2", false, "[ -4503599627370496 ] [ 1/2 ]" },
        { "x", false, "" },
        { "x/2", false, "" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(wordProblemNumberText(MExpression(c.value), c.keepImproper).data(), c.expected)
            << c.value << (c.keepImproper ? " kept improper" : "");
    // Mixed numbers and fractions held in one number, as the random mixed numbers are.
    EXPECT_STREQ(wordProblemNumberText(MExpression(MNumber(7, 4, 1, 0)), false).data(), "[ 1 ] [ 3/4 ]");
    EXPECT_STREQ(wordProblemNumberText(MExpression(MNumber(-7, 3, 1, 0)), true).data(), "[ -7/3 ]");
    EXPECT_STREQ(wordProblemNumberText(MExpression(MNumber(2, 5, 0, 0)), false).data(), "[ 2/5 ]");
}

TEST(WordProblemTexts, FractionDivisionEquationsAndWordings)
{
    // Groups of 3/4, 8 groups, 6 in all.
    struct Case
    {
        int wording;
        int kind;
        const char* question;
    } cases[] = {
        { 0, 0, "[ 6 ] ÷ [ 3/4 ]" },
        { 0, 1, "[ 6 ] ÷ [ 8 ]" },
        { 0, 2, "[ 6 ] ÷ [ 3/4 ]" },
        { 1, 0, "How many groups of [ 3/4 ] are in [ 6 ]?" },
        { 1, 1, "unchanged" },
        { 2, 0, "How many [ 3/4 ]s are in [ 6 ]?" },
        { 2, 1, "unchanged" },
        { 2, 2, "What fraction of [ 3/4 ] is [ 6 ]?" },
        { 3, 0, "What times [ 3/4 ] equals [ 6 ]?" },
        { 3, 1, "[ 8 ] times what equals [ 6 ]?" },
        { 3, 2, "What times [ 3/4 ] equals [ 6 ]?" },
        { 4, 0, "unchanged" },
        { 4, 1, "How much will be in each group if [ 6 ] is split into [ 8 ] groups?" },
        { 6, 1, "unchanged" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wording " << c.wording << " kind " << c.kind);
        const FractionTexts t = fractionTexts(c.wording, c.kind, "3/4", "8", "6");
        EXPECT_STREQ(t.question.data(), c.question);
        // The two equations depend on the kind and not on the wording. Kind 1 looks for the group
        // size, so the blank is the second factor; the other kinds look for the number of groups,
        // so it is the first.
        if (c.kind == 1) {
            EXPECT_STREQ(t.multiplication.data(), "[ 8 ] × ? = [ 6 ]");
            EXPECT_STREQ(t.division.data(), "[ 6 ] ÷ [ 8 ] = ?");
        } else {
            EXPECT_STREQ(t.multiplication.data(), "? × [ 3/4 ] = [ 6 ]");
            EXPECT_STREQ(t.division.data(), "[ 6 ] ÷ [ 3/4 ] = ?");
        }
        if (c.wording <= 4) {
            EXPECT_STREQ(t.groupPlural.data(), "groups");
        }
    }

    CString u1, u2, g1, g2, s, m, d, q;
    // "x" has no number text, so the call must return false before it writes the equation.
    EXPECT_FALSE(fractionDivisionQuestionText(
        5, 0, false, MExpression("x"), MExpression(8), MExpression(6), u1, u2, g1, g2, s, m, d, q));
    EXPECT_TRUE(m.IsEmpty()) << "nothing is written for a value without a number text";
}

// Each word problem states the givens of its kind and asks about the unknown.
TEST(WordProblemTexts, FractionWordProblemsStateTheirGivens)
{
    // a, b and c are the inputs, and ta, tb and tc are the texts they must appear as in the
    // question. Each set multiplies out: 3/4 × 8 = 6 and 3/2 × 5/2 = 15/4, shown as 3 and 3/4.
    struct Values
    {
        const char* a;
        const char* b;
        const char* c;
        const char* ta;
        const char* tb;
        const char* tc;
    };
    const Values wholeGroups { "3/4", "8", "6", "[ 3/4 ]", "[ 8 ]", "[ 6 ]" };
    const Values fractionGroups { "3/2", "5/2", "15/4", "[ 1 ] [ 1/2 ]", "[ 2 ] [ 1/2 ]", "[ 3 ] [ 3/4 ]" };
    // The seed fixes the draws, so the check at the end that each listed context turned up gives
    // the same answer on every run.
    zvSrand(31);
    std::set<std::string> seenContexts;
    for (const Values& v : { wholeGroups, fractionGroups }) {
        for (int kind = 0; kind < 3; ++kind) {
            for (int i = 0; i < 120; ++i) {
                const FractionTexts t = fractionTexts(5, kind, v.a, v.b, v.c);
                // The key is group, slash, unit. The search below can then ask for a group with
                // "jar/" or for a unit with "/hour".
                const std::string context = std::string(t.groupSingular.data()) + "/" + t.unitSingular.data();
                seenContexts.insert(context);
                SCOPED_TRACE(t.question.data());
                EXPECT_EQ(textFault(t.question.data()), "");
                EXPECT_TRUE(t.question.EndsWith("?"));
                EXPECT_TRUE(contains(t.question, v.tc));
                // Kind 1 states the number of groups and asks for their size; the other kinds
                // state the size. The total is given in all three.
                EXPECT_TRUE(contains(t.question, kind == 1 ? v.tb : v.ta));
                EXPECT_FALSE(t.unitSingular.IsEmpty());
                EXPECT_FALSE(t.substance.IsEmpty());
                // This compares pointers, not text. It works because v is a copy of one of the two
                // sets and keeps the same pointer as fractionGroups.b.
                if (v.b == fractionGroups.b) {
                    EXPECT_STRNE(t.groupSingular.data(), "piece") << "no cutting into a fraction of pieces";
                }
            }
        }
    }
    // Every context turned up: jars, pitchers, pieces, servings, loaves, laps, distances, time.
    for (const char* group : { "jar/", "pitcher/", "piece/", "serving/", "loaf/", "lap/", "/hour" }) {
        bool found = false;
        for (const std::string& c : seenContexts)
            found = found || c.find(group) != std::string::npos;
        EXPECT_TRUE(found) << group;
    }
}

// One and a part of one take the singular; none, several and amounts below minus one the plural.
TEST(WordProblemTexts, UnitForEachAmount)
{
    struct Case
    {
        MExpression amount;
        const char* expected;
    } cases[] = {
        { MExpression(1), "inch" },
        { MExpression(-1), "inch" },
        { MExpression("3/4"), "inch" },
        { MExpression(0), "inches" },
        { MExpression(2), "inches" },
        { MExpression(-3), "inches" },
        { MExpression("7/4"), "inches" },
        { MExpression(1.5), "inches" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(unitForAmount(c.amount, "inch", "inches").data(), c.expected) << c.amount.text(0).data();
}

// A total below or equal to 1 takes the singular unit, above 1 the plural.
TEST(WordProblemTexts, UnitsFollowTheAmount)
{
    struct Case
    {
        const char* total;
        const char* expected;
    } cases[] = {
        { "3/4", "has [ 3/4 ] cup of" },
        { "1", "has [ 1 ] cup of" },
        { "2", "has [ 2 ] cups of" },
    };
    zvSrand(7);
    for (const Case& c : cases) {
        int found = 0;
        // The context is drawn at random, so the loop draws until three jar problems have come up,
        // with 400 tries as the limit. The check after it fails if fewer than three were found.
        for (int i = 0; i < 400 && found < 3; ++i) {
            const FractionTexts t = fractionTexts(5, 0, "1/4", "3", c.total);
            if (t.groupSingular != "jar")
                continue;
            ++found;
            EXPECT_TRUE(contains(t.question, c.expected)) << t.question.data();
        }
        EXPECT_EQ(found, 3) << c.total;
    }
    // The total shared among the groups takes its unit by its amount too.
    int totals = 0;
    for (int i = 0; i < 400 && totals < 3; ++i) {
        // 1/8 × 8 = 1, so the total must take the singular. The unit varies with the drawn
        // context, so the expected phrase is built from the unit the call returned.
        const FractionTexts t = fractionTexts(5, 1, "1/8", "8", "1");
        if (!contains(t.question, "using a total of"))
            continue;
        ++totals;
        EXPECT_TRUE(contains(t.question, "using a total of [ 1 ] " + std::string(t.unitSingular.data()) + " of"))
            << t.question.data();
    }
    EXPECT_GT(totals, 0);
    // The servings sentences keep their spacing.
    for (int i = 0; i < 400; ++i) {
        const FractionTexts t = fractionTexts(5, 1, "1/2", "3", "3/2");
        if (t.groupSingular == "serving") {
            EXPECT_TRUE(contains(t.question, " servings.   How many ")) << t.question.data();
            break;
        }
    }
}

TEST(WordProblemTexts, PercentProblemsStateTheirGivens)
{
    // The four values belong together: 36 is 45% of 80, on a base of 100.
    const MExpression part(36), percent(45), whole(80), base(100);
    struct Case
    {
        int context;
        const char* singular;
        // Indexed by kind: 0 asks for the percent, 1 for the part and 2 for the whole, so each
        // entry lists the other two values. The trailing blank in "If 80 " keeps it from matching
        // a longer number such as 800.
        std::vector<std::string> givens[3];
    } cases[] = {
        { 0, "", { { "80", "36" }, { "45%", "80" }, { "45%", "36" } } },
        { 1, "dollar", { { "$80", "$36" }, { "$80", "45% off" }, { "45% off", "$36" } } },
        { 2, "", { { "36 out of 80" }, { "45%", "If 80 " }, { "45%", "If 36 " } } },
        { 3, "", { { "36 out of 80" }, { "attempted 80", "45%" }, { "45%", "made 36 " } } },
    };
    zvSrand(12);
    for (const Case& c : cases) {
        for (int kind = 0; kind < 3; ++kind) {
            CString one, many, question;
            ASSERT_TRUE(makePercentWordProblem(c.context, kind, part, percent, whole, base, one, many, question));
            SCOPED_TRACE(question.data());
            EXPECT_EQ(textFault(question.data()), "");
            EXPECT_TRUE(question.EndsWith("?"));
            for (const std::string& given : c.givens[kind])
                EXPECT_TRUE(contains(question, given)) << given;
            // An empty singular in the table means that no fixed word is expected, so the
            // comparison is skipped. The check below still requires that only context 0 leaves the
            // unit empty.
            if (*c.singular) {
                EXPECT_STREQ(one.data(), c.singular);
            }
            EXPECT_EQ(one.IsEmpty(), c.context == 0);
        }
    }
    CString one, many, question("unchanged");
    // Context 4 lies past the last one with a sentence: the call succeeds but leaves the question
    // alone. A percent without a number text makes the call fail, and the same string must still
    // be untouched after it.
    EXPECT_TRUE(makePercentWordProblem(4, 0, part, percent, whole, base, one, many, question));
    EXPECT_STREQ(question.data(), "unchanged");
    EXPECT_FALSE(makePercentWordProblem(0, 1, part, MExpression("x"), whole, base, one, many, question));
    EXPECT_STREQ(question.data(), "unchanged");
}

// One of something is never "1 free throws".
TEST(WordProblemTexts, PercentCountsOfOneTakeTheSingular)
{
    zvSrand(1);
    for (int i = 0; i < 60; ++i) {
        CString one, many, question;
        // 1 is 10% of 10, and kind 2 states the part, so the count 1 stands right before the noun.
        // The noun is drawn, hence the repeats and the expected text built from the returned
        // singular.
        ASSERT_TRUE(makePercentWordProblem(
            3, 2, MExpression(1), MExpression(10), MExpression(10), MExpression(100), one, many, question));
        EXPECT_TRUE(contains(question, std::string("made 1 ") + one.data() + ",")) << question.data();
        ASSERT_TRUE(makePercentWordProblem(
            2, 2, MExpression(1), MExpression(10), MExpression(10), MExpression(100), one, many, question));
        EXPECT_TRUE(contains(question, std::string("If 1 ") + one.data() + " said")) << question.data();
    }
}

// A fixed-seed sample of a thousand drawn problems reads cleanly.
TEST(WordProblemTexts, ThousandDrawnProblemsReadCleanly)
{
    zvSrand(2024);
    const char* groupSizes[] = { "1/2", "1/3", "2/3", "3/4", "1/4", "5/4", "3/2", "7/3", "2", "3", "1/5", "0.5" };
    const char* groupCounts[] = { "3", "4", "6", "10", "12", "1/2", "3/4", "5/2", "7/10", "2" };
    for (int i = 0; i < 1000; ++i) {
        CString question;
        // Even rounds draw a fraction division problem and odd rounds a percent problem, 500 of
        // each.
        if (i % 2 == 0) {
            // The index bounds here and for the group counts follow the array lengths, 12 and 10,
            // and must change with them.
            MExpression a(groupSizes[randomInt(0, 11)]);
            // Now and then a group size as the random mixed numbers and fractions come.
            if (i % 8 == 0) {
                ASSERT_TRUE(randomNumber(a, 1, 6, RandomFractionOrMixed, true));
            }
            const MExpression b(groupCounts[randomInt(0, 9)]);
            MExpression c;
            // The result goes into the middle argument: c receives a times b. Deriving the total
            // this way keeps the three givens consistent for whatever a and b were drawn.
            MExpression::makeProduct(a, c, b);
            c.transform(600, nullptr);
            CString u1, u2, g1, g2, s, m, d;
            ASSERT_TRUE(fractionDivisionQuestionText(
                5, randomInt(0, 2), randomChance(30), a, b, c, u1, u2, g1, g2, s, m, d, question))
                << a.text(1).data() << " times " << b.text(1).data() << " is " << c.text(1).data();
        } else {
            const int whole = randomInt(2, 400) * 5;
            const int percentValue = randomInt(1, 19) * 5;
            // Dividing by 100.0 keeps the fraction; integer division would lose it. Both factors
            // are multiples of 5, so the part is a multiple of 1/4, which a double holds exactly:
            // 15 × 5 / 100 = 0.75.
            const MExpression part(whole * percentValue / 100.0);
            CString one, many;
            ASSERT_TRUE(makePercentWordProblem(randomInt(0, 3), randomInt(0, 2), part, MExpression(percentValue),
                MExpression(whole), MExpression(100), one, many, question));
        }
        EXPECT_EQ(textFault(question.data()), "") << question.data();
    }
}

TEST(WordProblemTexts, SpoonUnitsAndAlignedOperands)
{
    // Only the plural words are shortened; "1 teaspoon" and "1 tablespoon" stay written out.
    CString text("2 tablespoons and 1 teaspoon, 3 teaspoons, 1 tablespoon");
    abbreviateSpoonUnits(text);
    EXPECT_STREQ(text.data(), "2 tbsp and 1 teaspoon, 3 tsp, 1 tablespoon");

    // The shorter fraction is filled with zeros on the right and the shorter whole part with
    // blanks on the left, so both texts end up equally long with their points in one column. "12"
    // beside "3.5" gains a point as well: "12.0" and " 3.5".
    struct Case
    {
        const char* first;
        const char* second;
        const char* alignedFirst;
        const char* alignedSecond;
    } cases[] = {
        { "12.5", "3.125", "12.500", " 3.125" },
        { "0.75", "100.5", "  0.75", "100.50" },
        { "4.", "4.25", "4.00", "4.25" },
        { "1.5", "2.5", "1.5", "2.5" },
        { "12", "3.5", "12.0", " 3.5" },
    };
    for (const Case& c : cases) {
        CString a(c.first), b(c.second);
        // Both strings are changed in place, so each row needs fresh copies, and the failure
        // messages print the table's own texts.
        alignDecimalOperands(a, b);
        EXPECT_STREQ(a.data(), c.alignedFirst) << c.first << " and " << c.second;
        EXPECT_STREQ(b.data(), c.alignedSecond) << c.first << " and " << c.second;
    }
}
