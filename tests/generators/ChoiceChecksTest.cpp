// The sweeps' own judges: a choice that stands out must be found, and choices that read
// alike must pass.
#include "tests/generators/ChoiceChecks.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

// One row shared by the three tables whose checks take a plain list of texts. In the agreement
// table the list may mix a question sentence with its choices; in the other two it holds choices
// only, and the loops pass index 0, so the first text must be the answer.
struct UnitCase
{
    const char* what;
    QStringList texts;
    // True when the check must return at least one line. The loops test only whether the list is
    // empty, so the wording and number of the lines are free to change.
    bool fault;
};

TEST(ChoiceChecks, UnitAgreementFindsTheOnlyChoiceThatAgrees)
{
    // The word has to be judged across all the texts of a row: "1 cup" is correct alone, and
    // becomes the telltale only beside "6 cup". The passing rows guard against a rule that is too
    // eager. "cup" may follow 1/2, 1 and 3/4 alike, and "red" follows both 1 and 2 without being a
    // unit, since "marble" or "marbles" comes after it.
    const UnitCase cases[] = {
        { "singular after larger numbers, the answer 1 alone agrees",
            { QStringLiteral("How many cups of flour?"), QStringLiteral("6 cup"), QStringLiteral("2 cup"),
                QStringLiteral("1 cup"), QStringLiteral("4 cup") },
            true },
        { "plural after 1", { QStringLiteral("6 cups"), QStringLiteral("1 cups"), QStringLiteral("2 cups") }, true },
        { "singular after a larger number where the plural is written",
            { QStringLiteral("She has 8 cups."), QStringLiteral("6 cup"), QStringLiteral("3 cup") }, true },
        { "each number with its own form",
            { QStringLiteral("6 cups"), QStringLiteral("1 cup"), QStringLiteral("2 cups") }, false },
        { "a fraction of a unit reads singular",
            { QStringLiteral("1/2 cup"), QStringLiteral("1 cup"), QStringLiteral("3/4 cup") }, false },
        { "a word after a larger number that a noun follows",
            { QStringLiteral("1 red marble and 2 red marbles"), QStringLiteral("3 marbles") }, false },
    };
    // Comparing against the expected flag tests both directions, a missed fault and a false alarm.
    // The check runs a second time in the message so that a false alarm prints the lines that
    // caused it.
    for (const UnitCase& c : cases)
        EXPECT_EQ(!unitAgreementFaults(c.texts).isEmpty(), c.fault)
            << c.what << ": " << unitAgreementFaults(c.texts).join(QLatin1String("; ")).toStdString();
}

TEST(ChoiceChecks, FormAndValueFindTheChoiceThatStandsOut)
{
    // No answer index is given, so only the comparison of mixed numbers with improper fractions,
    // or of decimals with fractions, can report here. 1 1/35 is the one mixed number beside 211/35
    // and 71/35.
    EXPECT_FALSE(choiceFormFaults({ QStringLiteral("y = 211/35"), QStringLiteral("y = 1 1/35"),
                                      QStringLiteral("y = 71/35"), QStringLiteral("y = 1/35") })
                     .isEmpty());
    // The lone 1/35 is no odd one out among three mixed numbers: it is below 1, so it has no mixed
    // form to be written in.
    EXPECT_TRUE(choiceFormFaults({ QStringLiteral("y = 6 1/35"), QStringLiteral("y = 1 1/35"),
                                     QStringLiteral("y = 2 1/35"), QStringLiteral("y = 1/35") })
                    .isEmpty());
    // These rows need the answer's place, since they compare it with whole numbers. With 6 2/3, 7,
    // 7 1/3 and 6, two choices are mixed numbers, so the answer 6 2/3 is not alone and the row
    // passes. The 2 in cm^2 belongs to the unit and must not count towards a choice's form.
    const UnitCase wholeCases[] = {
        { "the only mixed number among whole numbers",
            { QStringLiteral("6 2/3 cm^2"), QStringLiteral("7 cm^2"), QStringLiteral("8 cm^2"), QStringLiteral("6 cm^2") },
            true },
        { "the only decimal among whole numbers",
            { QStringLiteral("12.5"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("11") }, true },
        { "the only whole number among fractions",
            { QStringLiteral("5 ft"), QStringLiteral("14/3 ft"), QStringLiteral("16/3 ft"), QStringLiteral("17/3 ft") },
            true },
        { "fractions and whole numbers mixed",
            { QStringLiteral("6 2/3 cm^2"), QStringLiteral("7 cm^2"), QStringLiteral("7 1/3 cm^2"), QStringLiteral("6 cm^2") },
            false },
        { "all whole, squared units", { QStringLiteral("6 cm^2"), QStringLiteral("7 cm^2"), QStringLiteral("8 cm^2") },
            false },
        { "all mixed numbers",
            { QStringLiteral("6 2/3 cm^2"), QStringLiteral("5 1/3 cm^2"), QStringLiteral("7 1/3 cm^2") }, false },
    };
    for (const UnitCase& c : wholeCases)
        EXPECT_EQ(!choiceFormFaults(c.texts, 0).isEmpty(), c.fault)
            << c.what << ": " << choiceFormFaults(c.texts, 0).join(QLatin1String("; ")).toStdString();
    // This reuses the first row with 7 cm^2 as the answer, so that row must stay the one with a
    // lone mixed number. 6 2/3 still stands alone, but now as a wrong choice, which is the concern
    // of wrongFormFaults and not of this check.
    EXPECT_TRUE(choiceFormFaults(wholeCases[0].texts, 1).isEmpty()) << "a wrong choice alone in its form gives nothing away";
    // "$32" and "$32.00" differ as texts and agree as amounts, so a plain comparison of strings
    // would miss this pair.
    EXPECT_FALSE(sameValueFaults({ QStringLiteral("$32"), QStringLiteral("$32.00"), QStringLiteral("$30") }, 0).isEmpty());
    EXPECT_TRUE(sameValueFaults({ QStringLiteral("$32"), QStringLiteral("$31"), QStringLiteral("$30") }, 0).isEmpty());
}

TEST(ChoiceChecks, StoryNumbersAndWrongFormsFindTheChoiceThatStandsAlone)
{
    // The numbers that count are 23 and 30. The check gets no answer index, so it judges the
    // choices against each other without knowing which is right.
    const QString story = QStringLiteral("Last week Jasmine ran 23 kilometers more than Kristin. Jasmine ran 30 kilometers.");
    // Only "x + 23 = 30" holds both story numbers; the others hold none, as 33, 44, 15, 20, 29 and
    // 47 are not in the story.
    EXPECT_FALSE(storyNumberFaults(story, { QStringLiteral("x + 33 = 44"), QStringLiteral("x + 15 = 20"),
                                              QStringLiteral("x + 29 = 47"), QStringLiteral("x + 23 = 30") })
                     .isEmpty());
    // Every choice now holds both 23 and 30, so matching numbers picks out none of them.
    EXPECT_TRUE(storyNumberFaults(story, { QStringLiteral("x - 23 = 30"), QStringLiteral("x + 30 = 23"),
                                             QStringLiteral("x / 23 = 30"), QStringLiteral("x + 23 = 30") })
                    .isEmpty());
    // Whole tokens only: 23.5 is no 23, and values alone use none of the story.
    EXPECT_TRUE(storyNumberFaults(QStringLiteral("Round 23.5 and 30.5."),
        { QStringLiteral("23 and 30"), QStringLiteral("24"), QStringLiteral("22") })
                    .isEmpty());

    // Index 0 is the answer, and the odd form sits in a wrong choice. 239/5 is the one fraction
    // beside 48, 60 and 12, while 3^(1/2) is a fault because "12 inches" has no root. The last two
    // rows show the limits: roots are fine once the answer has one too, and a whole exponent such
    // as in^2 is not a root.
    const UnitCase formCases[] = {
        { "a root where the answer has none",
            { QStringLiteral("12 inches"), QStringLiteral("3^(1/2) inches"), QStringLiteral("6 inches") }, true },
        { "the one fraction among whole numbers",
            { QStringLiteral("48 tokens"), QStringLiteral("239/5 tokens"), QStringLiteral("60 tokens"),
                QStringLiteral("12 tokens") },
            true },
        { "roots in the answer and the wrong choices",
            { QStringLiteral("2^(1/2)"), QStringLiteral("3^(1/2)"), QStringLiteral("5^(1/2)") }, false },
        { "an exponent is no fractional power",
            { QStringLiteral("48 in^2"), QStringLiteral("36 in^2"), QStringLiteral("60 in^2") }, false },
    };
    for (const UnitCase& c : formCases)
        EXPECT_EQ(!wrongFormFaults(c.texts, 0).isEmpty(), c.fault)
            << c.what << ": " << wrongFormFaults(c.texts, 0).join(QLatin1String("; ")).toStdString();
}

// One row for the checks that also need the key's place. Tables whose check takes no question text
// leave that field empty, and the drawn labels default to none so that most rows can stop at the
// expected result.
struct ShownCase
{
    const char* what;
    QString question;
    QStringList choices;
    int key;
    bool fault;
    // What the question's figure draws: a number line's tick labels.
    QStringList drawn = {};
};

TEST(ChoiceChecks, RangeFindsAWrongChoicePastWhatTheQuestionAllows)
{
    // The key is 68 - 11 = 57, and 79 = 68 + 11 is a believable slip. 748 = 68 * 11 is past the
    // limit of 120 years.
    const QString age = QStringLiteral("How old is Jill if she will be 68 years old in eleven years?");
    // The key is 40 - 10 = 30. Adding gives 50, still near the story's numbers, while multiplying
    // gives 400, ten times the largest of them.
    const QString balls = QStringLiteral("Jo won 40 super bouncy balls at the fair and gave some away.  She only has 10 remaining.  How many did she give away?");
    // The sentence holds no number, so apart from the key the range can come only from the labels
    // passed as drawn.
    const QString elevation = QStringLiteral("The point on the number line represents an elevation relative to sea level in meters.  What elevation is represented?");
    // The largest label is 400, so 350 fits on the line and 3,500 is almost nine times past it.
    // Without the labels, 350 would be measured against the key 10 alone.
    const QStringList line { QStringLiteral("-200"), QStringLiteral("0"), QStringLiteral("200"), QStringLiteral("400") };
    // Several passing rows are large values with an excuse. $72 is the key $7.20 with its point
    // moved, 216 is 18 * 12 for two bare numbers, and 100 is natural for a percent even though the
    // question's only number is 2. 307 / 30 must be read as one value of about 10.2, near 22 / 5
    // and 35 / 6; read as a separate 307 it would look far out of range.
    const ShownCase cases[] = {
        { "an age over 120 years", age, { QStringLiteral("57 years"), QStringLiteral("79 years"), QStringLiteral("748 years") }, 0, true },
        { "a count far past every number of the story", balls,
            { QStringLiteral("30 balls"), QStringLiteral("50 balls"), QStringLiteral("400 balls") }, 0, true },
        { "a lone number's wrong choice far from it", QStringLiteral("[ -(-8) ]"),
            { QStringLiteral("[ 8 ]"), QStringLiteral("[ -8 ]"), QStringLiteral("[ 46 ]") }, 0, true },
        { "the mistakes a story allows", age, { QStringLiteral("57 years"), QStringLiteral("79 years"), QStringLiteral("68 years") }, 0, false },
        { "the point moved is a slip of place value", QStringLiteral("Each pen costs $3.60.  How much do 2 pens cost in all?"),
            { QStringLiteral("$7.20"), QStringLiteral("$72"), QStringLiteral("$5.60") }, 0, false },
        { "a product of two numbers asked about bare", QStringLiteral("[ 18 ], [ 12 ]"),
            { QStringLiteral("[ 36 ]"), QStringLiteral("[ 216 ]"), QStringLiteral("[ 6 ]") }, 0, false },
        { "a percent reaches 100", QStringLiteral("What percent of the rounds had fewer than 2 hits in the whole game?"),
            { QStringLiteral("[ 0 ]%"), QStringLiteral("[ 75 ]%"), QStringLiteral("[ 100 ]%") }, 0, false },
        { "a spaced fraction is one number", QStringLiteral("The recipe calls for [ 22 / 5 ] cups of flour.  She put in [ 35 / 6 ] cups.  How many extra?"),
            { QStringLiteral("[ 43 / 30 ] cups"), QStringLiteral("[ 307 / 30 ] cups"), QStringLiteral("[ 30 / 43 ] cups") }, 0, false },
        { "another point of the line the question draws", elevation,
            { QStringLiteral("10 meters"), QStringLiteral("350 meters"), QStringLiteral("-150 meters") }, 0, false, line },
        { "a choice far past the line the question draws", elevation,
            { QStringLiteral("10 meters"), QStringLiteral("3,500 meters"), QStringLiteral("-150 meters") }, 0, true, line },
    };
    for (const ShownCase& c : cases)
        EXPECT_EQ(!rangeFaults(c.question, c.choices, c.key, c.drawn).isEmpty(), c.fault)
            << c.what << ": " << rangeFaults(c.question, c.choices, c.key, c.drawn).join(QLatin1String("; ")).toStdString();
}

TEST(ChoiceChecks, TheKeyStandsOutByItsTextNumbersOrForm)
{
    // Both equations stand on one line, so they count as one shared text. The wrong endings used
    // below are 25 + 9 = 34 and 25 * 9 = 225, against the key's 25 - 9 = 16.
    const QString eq = QStringLiteral("[x + 9 = 25]  or  [x = 25 - 9]");
    const QString wrongEq = QStringLiteral("[x - 9 = 25]  or  [x = 25 + 9]");
    // The limit is more than half: the key's equation line in three of four choices is a fault, in
    // two of four it is not. "Simplified:" stands in all three choices of its row, so it separates
    // none of them and passes.
    const ShownCase common[] = {
        { "the key's equation in three of four choices", {},
            { eq + QStringLiteral("\n[x = 16]"), eq + QStringLiteral("\n[x = 34]"), eq + QStringLiteral("\n[x = 225]"),
                wrongEq + QStringLiteral("\n[x = 34]") },
            0, true },
        { "the key's equation in two of four", {},
            { eq + QStringLiteral("\n[x = 16]"), eq + QStringLiteral("\n[x = 34]"), wrongEq + QStringLiteral("\n[x = 34]"),
                QStringLiteral("[x + 7 = 20]\n[x = 13]") },
            0, false },
        { "a line every choice holds", {},
            { QStringLiteral("Simplified:\n[ 8 ]"), QStringLiteral("Simplified:\n[ -8 ]"), QStringLiteral("Simplified:\n[ 7 ]") }, 0,
            false },
        { "a series that wraps into fewer lines still states its last item", {},
            { QStringLiteral("Median = 4.5, Mean = 5, \nRange = 6, Q1 = 4 and \nIQR = 3"),
                QStringLiteral("Median = 3.5, Mean = 4, \nRange = 7, Q1 = 3 and \nIQR = 1"),
                QStringLiteral("Median = 5.5, Mean = 6, \nRange = 8, Q1 = 5 and \nIQR = 3"),
                QStringLiteral("Median = 6, Mean = 6, Range = 9, \nQ1 = 3 and IQR = 5") },
            0, false },
        { "a series line in three of four", {},
            { QStringLiteral("Median = 4.5, Mean = 5, \nRange = 6 and IQR = 3"),
                QStringLiteral("Median = 4.5, Mean = 5, \nRange = 7 and IQR = 1"),
                QStringLiteral("Median = 4.5, Mean = 5, \nRange = 8 and IQR = 2"),
                QStringLiteral("Median = 6, Mean = 6, \nRange = 9 and IQR = 5") },
            0, true },
    };
    for (const ShownCase& c : common)
        EXPECT_EQ(!commonestTextFaults(c.choices, c.key).isEmpty(), c.fault) << c.what;

    const QString study = QStringLiteral("Shreya planned to study for [ 8 ] hours, but studied for only [ 7 ] hours.  What fraction did she complete?");
    // 7 / 8 holds both story numbers and is a fault while no other choice does; adding 8 / 7 gives
    // a second such choice and clears it. In the jar row the key 1 / 4 counts only its 4, because
    // a 1 is ignored, so it falls short of two numbers.
    const ShownCase story[] = {
        { "the key alone of the story's numbers, a fraction's two counted as two", study,
            { QStringLiteral("[ 7 / 8 ]"), QStringLiteral("[ 1 / 3 ]"), QStringLiteral("[ 1 / 2 ]"), QStringLiteral("[ 1 / 4 ]") }, 0, true },
        { "the numbers divided the wrong way round", study,
            { QStringLiteral("[ 7 / 8 ]"), QStringLiteral("[ 8 / 7 ]"), QStringLiteral("[ 1 / 8 ]"), QStringLiteral("[ 1 / 4 ]") }, 0, false },
        { "a 1 is no sign of the story", QStringLiteral("A jar holds [ 4 ] cups.  She puts in [ 1 ] cup.  What fraction is filled?"),
            { QStringLiteral("[ 1 / 4 ]"), QStringLiteral("[ 3 / 4 ]"), QStringLiteral("[ 1 / 3 ]") }, 0, false },
    };
    for (const ShownCase& c : story)
        EXPECT_EQ(!keyStoryNumberFaults(c.question, c.choices, c.key).isEmpty(), c.fault) << c.what;

    // A fault needs the key alone and the wrong choices alike. "t = 6 * d" stands against two
    // equations of the shape "d = ... * t", but "=", "<" and ">" give three different shapes, so
    // no pair points at the key. In the last row "x + 3 = 6" shares the key's shape; if unit words
    // counted, "cup" against "cups" would wrongly set the key apart.
    const ShownCase form[] = {
        { "a whole rate among three fraction rates", {},
            { QStringLiteral("[t = 6 * d]"), QStringLiteral("[t = (1 / 6) * d]"), QStringLiteral("[t = (1 / 6) * d]"),
                QStringLiteral("[t = (1 / 3) * d]") },
            0, true },
        { "the one plot of whole numbers among plots of halves", {},
            { QStringLiteral("the box runs from 15 to 19 with the median line at 16"),
                QStringLiteral("the box runs from 14.5 to 19 with the median line at 16"),
                QStringLiteral("the box runs from 15 to 20.5 with the median line at 17.5") },
            0, true },
        { "the key's equation alone in its shape", {},
            { QStringLiteral("[t = 6 * d]"), QStringLiteral("[d = 6 * t]"), QStringLiteral("[d = 3 * t]") }, 0, true },
        { "a wrong choice shares the key's form", {},
            { QStringLiteral("[t = 6 * d]"), QStringLiteral("[t = (1 / 6) * d]"), QStringLiteral("[t = 5 * d]"),
                QStringLiteral("[t = (1 / 5) * d]") },
            0, false },
        { "three relations are three shapes", {},
            { QStringLiteral("[abs(-3) = 3]"), QStringLiteral("[abs(-3) < 3]"), QStringLiteral("[abs(-3) > 3]") }, 0, false },
        { "a unit's word is no shape", {},
            { QStringLiteral("[x + 3 = 4]\n[ 1 ] cup"), QStringLiteral("[x = 4 + 3]\n[ 7 ] cups"),
                QStringLiteral("[x + 3 = 6]\n[ 3 ] cups") },
            0, false },
    };
    // The same list serves as both arguments because these rows have no separate figure texts. The
    // plot descriptions are therefore read for their number form and for equation shape alike.
    for (const ShownCase& c : form)
        EXPECT_EQ(!keyFormFaults(c.choices, c.choices, c.key).isEmpty(), c.fault)
            << c.what << ": " << keyFormFaults(c.choices, c.choices, c.key).join(QLatin1String("; ")).toStdString();
}

} // namespace
