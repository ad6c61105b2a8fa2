// The sweeps' own judges: a choice that stands out must be found, and choices that read
// alike must pass.
#include "tests/generators/ChoiceChecks.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

struct UnitCase
{
    const char* what;
    QStringList texts;
    bool fault;
};

TEST(ChoiceChecks, UnitAgreementFindsTheOnlyChoiceThatAgrees)
{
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
    for (const UnitCase& c : cases)
        EXPECT_EQ(!unitAgreementFaults(c.texts).isEmpty(), c.fault)
            << c.what << ": " << unitAgreementFaults(c.texts).join(QLatin1String("; ")).toStdString();
}

TEST(ChoiceChecks, FormAndValueFindTheChoiceThatStandsOut)
{
    EXPECT_FALSE(choiceFormFaults({ QStringLiteral("y = 211/35"), QStringLiteral("y = 1 1/35"),
                                      QStringLiteral("y = 71/35"), QStringLiteral("y = 1/35") })
                     .isEmpty());
    EXPECT_TRUE(choiceFormFaults({ QStringLiteral("y = 6 1/35"), QStringLiteral("y = 1 1/35"),
                                     QStringLiteral("y = 2 1/35"), QStringLiteral("y = 1/35") })
                    .isEmpty());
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
    EXPECT_TRUE(choiceFormFaults(wholeCases[0].texts, 1).isEmpty()) << "a wrong choice alone in its form gives nothing away";
    EXPECT_FALSE(sameValueFaults({ QStringLiteral("$32"), QStringLiteral("$32.00"), QStringLiteral("$30") }, 0).isEmpty());
    EXPECT_TRUE(sameValueFaults({ QStringLiteral("$32"), QStringLiteral("$31"), QStringLiteral("$30") }, 0).isEmpty());
}

TEST(ChoiceChecks, StoryNumbersAndWrongFormsFindTheChoiceThatStandsAlone)
{
    const QString story = QStringLiteral("Last week Jasmine ran 23 kilometers more than Kristin. Jasmine ran 30 kilometers.");
    EXPECT_FALSE(storyNumberFaults(story, { QStringLiteral("x + 33 = 44"), QStringLiteral("x + 15 = 20"),
                                              QStringLiteral("x + 29 = 47"), QStringLiteral("x + 23 = 30") })
                     .isEmpty());
    EXPECT_TRUE(storyNumberFaults(story, { QStringLiteral("x - 23 = 30"), QStringLiteral("x + 30 = 23"),
                                             QStringLiteral("x / 23 = 30"), QStringLiteral("x + 23 = 30") })
                    .isEmpty());
    // Whole tokens only: 23.5 is no 23, and values alone use none of the story.
    EXPECT_TRUE(storyNumberFaults(QStringLiteral("Round 23.5 and 30.5."),
        { QStringLiteral("23 and 30"), QStringLiteral("24"), QStringLiteral("22") })
                    .isEmpty());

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

} // namespace
