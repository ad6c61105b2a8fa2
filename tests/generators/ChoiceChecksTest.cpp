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
    EXPECT_FALSE(sameValueFaults({ QStringLiteral("$32"), QStringLiteral("$32.00"), QStringLiteral("$30") }, 0).isEmpty());
    EXPECT_TRUE(sameValueFaults({ QStringLiteral("$32"), QStringLiteral("$31"), QStringLiteral("$30") }, 0).isEmpty());
}

} // namespace
