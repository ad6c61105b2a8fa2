/*
 * Checks the random number, letter, triple, name and unit pickers used for question values, along
 * with the fixed tables of people, relatives and triples. The table test goes through the rows
 * once, while the drawing tests repeat a draw many times and hold the results to their range and
 * exclusions. Drawn expressions go through valueOf, so the checks compare numbers and not the way
 * they are written. Tests that depend on a preference change the global object through
 * PreferenceScope, which puts the old value back when its block ends.
 */
#include "kit/values/QuestionValues.h"
#include "core/model/CString.h"
#include "core/util/IntegerUtils.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "kit/values/QuestionValueTables.h"
#include "math/tree/MExpression.h"

#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace question_values_test {

namespace {

// Sets a preference for one test and puts the old value back.
class PreferenceScope
{
public:
    PreferenceScope(RelaxedAtomic<int>& field, int value)
        : m_field(field)
        , m_old(field.load())
    {
        // The old value is already in m_old here, because the initializer list runs before the
        // body.
        m_field = value;
    }
    // Also runs when an ASSERT macro returns early from the test, so a failed check cannot leave
    // the preference changed for later tests.
    ~PreferenceScope() { m_field = m_old; }

private:
    // A reference, so the preference must outlive the scope; those passed in below belong to the
    // global object.
    RelaxedAtomic<int>& m_field;
    int m_old;
};

// A failed evaluation marks the test as failed but does not stop it, so the caller goes on with
// whatever v holds.
double valueOf(const MExpression& e)
{
    double v = 0;
    EXPECT_TRUE(e.evaluate(v, 0, 0.0));
    return v;
}

} // namespace

TEST(QuestionValueTables, CountsAndNoRepeats)
{
    const auto people = peopleTable();
    ASSERT_EQ(people.size(), 86u);
    std::set<std::string> names;
    int he = 0;
    for (const PersonRow& p : people) {
        EXPECT_TRUE(names.insert(p.name).second) << p.name;
        const std::string pronoun = p.pronoun, possessive = p.possessive;
        EXPECT_TRUE((pronoun == "he" && possessive == "his") || (pronoun == "she" && possessive == "her")) << p.name;
        // The comparison adds 1 for a "he" row and 0 otherwise, so 41 of 86 rows leave 45 for
        // "she".
        he += pronoun == "he";
    }
    EXPECT_EQ(he, 41);
    EXPECT_STREQ(people.front().name, "Zedu");
    EXPECT_STREQ(people.back().name, "Huong");

    const auto relatives = relativesTable();
    ASSERT_EQ(relatives.size(), 8u);
    std::set<std::string> relativeRows;
    // The key joins name and pronoun, so a name may appear twice as long as its pronouns differ.
    for (const PersonRow& r : relatives)
        EXPECT_TRUE(relativeRows.insert(std::string(r.name) + "/" + r.pronoun).second) << r.name;

    const auto triples = pythagoreanTriples();
    ASSERT_EQ(triples.size(), 48u);
    std::set<std::tuple<int, int, int>> seen;
    for (size_t i = 0; i < triples.size(); ++i) {
        const PythagoreanTriple& t = triples[i];
        EXPECT_TRUE(seen.insert({ t.a, t.b, t.c }).second);
        EXPECT_EQ(t.a * t.a + t.b * t.b, t.c * t.c);
        // Primitive triples pass, as 3, 4, 5 does; 6, 8, 10 has the common factor 2 and would
        // fail.
        EXPECT_EQ(gcd(t.a, t.b), 1);
        EXPECT_LT(t.a, t.b);
        EXPECT_LE(t.a, 65);
        EXPECT_LT(t.c, 1000);
        if (i > 0) {
            const PythagoreanTriple& p = triples[i - 1];
            EXPECT_TRUE(p.a < t.a || (p.a == t.a && p.b < t.b)) << "ordered by a, then b";
        }
    }
}

TEST(QuestionValues, IntegersAndUnknownKinds)
{
    zvSrand(11);
    MExpression e;
    ASSERT_TRUE(randomNumber(e, 5, 5, RandomInteger));
    EXPECT_EQ(valueOf(e), 5);
    // The loop below never yields 0 with this flag set, but a range that holds nothing except 0
    // still gives 0.
    ASSERT_TRUE(randomNumber(e, 0, 0, RandomInteger, true));
    EXPECT_EQ(valueOf(e), 0);
    // Kind 7 is unknown: the call still reports success and stores -99, which lies outside the
    // requested 1 to 2.
    ASSERT_TRUE(randomNumber(e, 1, 2, 7));
    EXPECT_EQ(valueOf(e), -99);
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(randomNumber(e, -3, 3, RandomInteger, true, 2));
        const double v = valueOf(e);
        EXPECT_NE(v, 0);
        EXPECT_NE(v, 2);
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 3);
    }
    // The widest range does not overflow.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(randomNumber(e, INT_MIN, INT_MAX, RandomInteger));
}

TEST(QuestionValues, DrawsThatCannotSucceedReportFailure)
{
    // 42 lies outside both ranges tried here, so an untouched expression can be told from a drawn
    // one.
    MExpression e(42);
    // The only value is the excluded one.
    EXPECT_FALSE(randomNumber(e, 5, 5, RandomInteger, false, 5));
    // At one decimal place the range 3 to 3 holds 3.0 alone, and that is the excluded value.
    EXPECT_FALSE(randomNumber(e, 3, 3, RandomDecimal, false, 3, 0, 1));
    EXPECT_EQ(valueOf(e), 42) << "a failed draw leaves the value alone";
    // A run of 15 letters always holds O; a repeated letter to avoid can never be met.
    EXPECT_STREQ(randomVertexLetters(15, "").data(), "");
    EXPECT_STREQ(randomVertexLetters(2, "qq").data(), "");
    EXPECT_STREQ(randomVertexLetters(26, "").data(), "");
    EXPECT_STREQ(randomVertexLetters(-1, "").data(), "");
}

TEST(QuestionValues, DecimalsFractionsAndMixedNumbers)
{
    zvSrand(5);
    MExpression e;
    for (int i = 0; i < 400; ++i) {
        // The last argument sets the decimal places. With two places the smallest step is 0.01, so
        // draws begin there although the range begins at 0.
        ASSERT_TRUE(randomNumber(e, 0, 1, RandomDecimal, false, 0, 0, 2));
        const double v = valueOf(e);
        EXPECT_GE(v, 0.01);
        EXPECT_LE(v, 1);
        // The tolerance absorbs binary rounding: 0.29 * 100, for instance, comes out as
        // 28.999999999999996.
        EXPECT_NEAR(v * 100, std::round(v * 100), 1e-9);
    }
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(randomNumber(e, 1, 10, RandomFraction));
        const double v = valueOf(e);
        // The bound is 0 and not the 1 passed in, because a fraction below the range's lower end,
        // such as 1/8, is a valid draw.
        EXPECT_GT(v, 0);
        EXPECT_LE(v, 10) << "the integer fall-back stays in the range";
        if (!e.isInteger()) {
            EXPECT_LE(v, 2);
        }
    }
    std::set<int> eighths;
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(randomNumber(e, 1, 10, RandomFraction, false, 0, 8));
        if (e.isInteger())
            continue;
        const double n = valueOf(e) * 8;
        EXPECT_NEAR(n, std::round(n), 1e-9);
        eighths.insert(int(std::round(n)));
    }
    // An even count of eighths would reduce, as 6/8 does to 3/4, so with the denominator fixed at
    // 8 the odd numerators remain. Equality of the sets demands that all eight turn up.
    EXPECT_EQ(eighths, (std::set<int> { 1, 3, 5, 7, 9, 11, 13, 15 }));

    int wholeInRange = 0, mixed = 0;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(randomNumber(e, 1, 12, RandomMixedNumber));
        if (e.isInteger())
            continue;
        ++mixed;
        const double v = valueOf(e);
        wholeInRange += v >= 1 && v < 7;
    }
    // Integer arithmetic: 995 mixed numbers would need more than 895 inside the band. With no
    // mixed numbers at all the check fails too, as 0 is not greater than 0.
    EXPECT_GT(wholeInRange, mixed * 9 / 10);

    int scaled = 0;
    // The range 3 to 3 fixes the value, so the scaled result is known: it counts thousandths, even
    // though one decimal place is asked for.
    ASSERT_TRUE(randomNumberScaled(e, 3, 3, RandomDecimal, scaled, false, 0, 0, 1));
    EXPECT_EQ(scaled, 3000);
}

TEST(QuestionValues, TriplesLettersAndPeople)
{
    zvSrand(3);
    int a = 0, b = 0, c = 0;
    // The limit applies to c and includes it. At 12 the triple 5, 12, 13 is still out of reach, so
    // 3, 4, 5 is the sole choice for both limits.
    for (int limit : { 5, 12 }) {
        ASSERT_TRUE(randomPythagoreanTriple(a, b, c, limit));
        EXPECT_EQ(std::tie(a, b, c), std::make_tuple(3, 4, 5));
    }
    // No side can be -1, so the value shows whether a failed call wrote to its output.
    a = b = c = -1;
    EXPECT_FALSE(randomPythagoreanTriple(a, b, c, 4));
    EXPECT_EQ(a, -1);

    {
        PreferenceScope preferX(theGlobalObject.preferences.VariablePreference, 1);
        for (int i = 0; i < 50; ++i) {
            // With the preference at 1, x wins when the set contains it; "abc" has no x, so one of
            // its own letters must come back.
            EXPECT_EQ(pickVariableLetter("axb"), 'x');
            EXPECT_NE(std::string("abc").find(pickVariableLetter("abc")), std::string::npos);
        }
        EXPECT_EQ(pickVariableLetter(nullptr), 'x');
    }
    {
        PreferenceScope ownLetters(theGlobalObject.preferences.VariablePreference, 0);
        for (int i = 0; i < 50; ++i)
            EXPECT_NE(std::string("xnabmkvrp").find(pickVariableLetter("")), std::string::npos);
    }

    for (int i = 0; i < 200; ++i) {
        // The letter to avoid is given in lower case, yet the capital B is what must be missing
        // from the run.
        const CString run = randomVertexLetters(3, "b");
        ASSERT_EQ(run.GetLength(), 3);
        EXPECT_LT(run.Find('B'), 0);
        EXPECT_LT(run.Find('O'), 0);
        // A run may go forward, as CDE with step 1, or backward, as EDC with step -1, and the
        // second gap must equal the first.
        const int step = run.GetAt(1) - run.GetAt(0);
        EXPECT_TRUE(step == 1 || step == -1) << run.data();
        EXPECT_EQ(run.GetAt(2) - run.GetAt(1), step);
        EXPECT_STRNE(randomPersonOtherThan("Zedu").data(), "Zedu");
    }

    MExpression x, y, z;
    randomVariablePair(x, y, "pq");
    EXPECT_TRUE(MExpression::isEqual(x, MExpression("p")));
    EXPECT_TRUE(MExpression::isEqual(y, MExpression("q")));
    randomVariableTriple(x, y, z, "uvwx"); // not whole triples: the default set
    // Joining the three texts lets one search in the string of default triples check both the
    // letters and their order.
    CString t1 = x.text(1) + y.text(1) + z.text(1);
    EXPECT_NE(std::string("xyzabcmnppqrhjkmpqxyzxyzxyz").find(t1.data()), std::string::npos) << t1.data();
}

TEST(QuestionValues, UnitsFollowThePreference)
{
    // Preference 0 mixes both systems, 1 keeps to metric and 2 to imperial, with system codes 1
    // and 2 to match.
    struct Case
    {
        int preference;
        std::set<std::string> units;
        std::set<int> systems;
    } cases[] = {
        { 0, { "cm", "m", "km", "in", "ft", "yd", "mi" }, { 1, 2 } },
        { 1, { "cm", "m", "km" }, { 1 } },
        { 2, { "in", "ft", "yd", "mi" }, { 2 } },
    };
    zvSrand(8);
    for (const Case& c : cases) {
        PreferenceScope units(theGlobalObject.preferences.Units, c.preference);
        std::set<std::string> seenUnits;
        std::set<int> seenSystems;
        // If seven units are drawn evenly, the chance of missing a given one in 300 draws is
        // (6/7)^300, below 1e-19.
        for (int i = 0; i < 300; ++i) {
            seenUnits.insert(randomLengthUnit().data());
            seenSystems.insert(chooseUnitSystem());
        }
        EXPECT_EQ(seenUnits, c.units) << c.preference;
        EXPECT_EQ(seenSystems, c.systems) << c.preference;
        EXPECT_EQ(prefersImperialUnits(), c.preference == 2);
    }
}

} // namespace question_values_test
