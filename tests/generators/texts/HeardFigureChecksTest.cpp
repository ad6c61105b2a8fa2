// The heard checks on texts as they were said: those that read right stay free of faults, and
// each kind of text a listener cannot follow is found.
#include "tests/generators/texts/HeardFigureChecks.h"

#include <QtCore/QString>
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace heard_figure_checks_test {

using namespace zvtest;

TEST(HeardFigureChecks, TextsThatReadRightStayRight)
{
    const char* const readRight[] = {
        "Find the area.  A trapezoid with a base of `3` km; a base of `7` km, with a part of `3` km; a height of `7` km.",
        "Answer:  `-2`",
        "Points are labeled A and B.  Answer:  A: (1, 2)",
        "A histogram titled number of Words in Book Titles, horizontal axis number of Words",
        "room #4, C# notes",
        "A coordinate plane with both axes from -5 to 5, gridlines every 1 unit.",
    };
    for (const char* text : readRight) {
        EXPECT_TRUE(emptyIntroductionFault(QString::fromUtf8(text)).isEmpty()) << text;
        EXPECT_TRUE(spokenSignFault(QString::fromUtf8(text)).isEmpty()) << text;
    }
}

TEST(HeardFigureChecks, IntroductionsWithNothingAfterThemAndSignsAreFound)
{
    EXPECT_FALSE(emptyIntroductionFault(QStringLiteral("Answer:  `-2`  Written on the figure:")).isEmpty());
    EXPECT_FALSE(emptyIntroductionFault(QStringLiteral("Labeled measurements: .  Answer:  `6`")).isEmpty());
    EXPECT_FALSE(spokenSignFault(QStringLiteral("A dot plot, horizontal axis # Words")).isEmpty());
    EXPECT_FALSE(spokenSignFault(QStringLiteral("titled #Hurricanes Each Year")).isEmpty());
}

} // namespace heard_figure_checks_test
