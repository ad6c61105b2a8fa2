// The heard checks on texts as they were said: those that read right stay free of faults, and
// each kind of text a listener cannot follow is found.
#include "tests/generators/texts/HeardFigureChecks.h"

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "figures/MLabel.h"
#include "figures/MTriangle.h"
#include "tests/generators/texts/TextFormChecks.h"
#include <QtCore/QString>
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace heard_figure_checks_test {

using namespace zvtest;

// Guards against false alarms: every text here must pass both the introduction check and the sign
// check.
TEST(HeardFigureChecks, TextsThatReadRightStayRight)
{
    // Several rows sit just outside a pattern. A colon followed by a backtick or a letter
    // introduces something; "#4" has a digit where the sign check wants a letter; the "#" of "C#"
    // follows a word character, which the lookbehind rules out.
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

// The counterpart of the test above: each text holds one fault that its check must report.
TEST(HeardFigureChecks, IntroductionsWithNothingAfterThemAndSignsAreFound)
{
    // The first colon is followed by `-2` and passes; only the last one, with the text's end
    // behind it, is a fault.
    EXPECT_FALSE(emptyIntroductionFault(QStringLiteral("Answer:  `-2`  Written on the figure:")).isEmpty());
    // Here a blank and a full stop follow the colon, so the sentence ends before anything is
    // introduced, although more text comes later.
    EXPECT_FALSE(emptyIntroductionFault(QStringLiteral("Labeled measurements: .  Answer:  `6`")).isEmpty());
    // The sign check allows one blank between "#" and the word; the next line covers the sign set
    // directly against it.
    EXPECT_FALSE(spokenSignFault(QStringLiteral("A dot plot, horizontal axis # Words")).isEmpty());
    EXPECT_FALSE(spokenSignFault(QStringLiteral("titled #Hurricanes Each Year")).isEmpty());
}

// Each figure's words as a listener works them out, against its key: a row that reads right and
// one whose words make another number.
TEST(HeardFigureChecks, WhatAListenerWorksOutIsTheKey)
{
    struct Row
    {
        const char* hidden;
        const char* key;
        // True when the words must lead to the key, so that no fault is returned.
        bool right;
    };
    // The first two rows differ only in how 3 km is said. As a part it lies inside the 7 km,
    // giving (3 + 7) / 2 × 7 = 35; after "plus" it is added, giving (3 + 10) / 2 × 7 = 45.5, which
    // is not the key. In rows with an unknown, the key is put in its place: 1 1/3 × 4 1/2 makes
    // the stated 6, while 1 1/3 × 4 1/3 does not. For the 9 by 5 by 8 solid the key's unit chooses
    // the sum: mi² asks for the surface, 314, and mi³ for the volume, 360.
    const Row rows[] = {
        { "a trapezoid with a base of `3` km; a base of `7` km, with a part of `3` km; a height of `7` km", "Answer:  35 km²", true },
        { "a trapezoid with a base of `3` km; a base of `7` km plus `3` km; a height of `7` km", "Answer:  35 km²", false },
        { "a triangle with a base of `5` ft; a height of `4` ft", "Answer:  10 ft²", true },
        { "a triangle with a base of `13/3` yd; a height of `5/2` yd", "Answer:  `5 5/12` yd²", true },
        { "a parallelogram with a base of `7` in with 1 tick mark; sides: an unlabeled side with 2 tick marks; a height of `3` in", "Answer:  21 in²", true },
        { "a parallelogram with a base of `6` km; a height of `4` km", "Answer:  12 km²", false },
        { "a kite with sides: an unlabeled side with 2 tick marks; a diagonal of `4` cm plus `2` cm; a diagonal of `5` cm plus `5` cm", "Answer:  30 cm²", true },
        { "a triangle with a base of an unknown number of km; a height of `3` km; Area = `9` km²", "Answer:  `6` km", true },
        { "a rectangle with sides: `1 1/3` km, an unknown number of km; Area = `6` km²", "Answer:  `4` `1/2` km", true },
        { "a rectangle with sides: `1 1/3` km, an unknown number of km; Area = `6` km²", "Answer:  `4` `1/3` km", false },
        { "a solid with two rectangular bases joined by 4 rectangular faces with a length of an unknown number of yd, a width of `2` yd and a height of `2 1/3` yd; Volume = `21` yd³",
            "Answer:  `4` `1/2` yd", true },
        { "a solid with two rectangular bases joined by 4 rectangular faces with a length of 9 mi, a width of 5 mi and a height of 8 mi", "Answer:  `314` mi²", true },
        { "a solid with two rectangular bases joined by 4 rectangular faces with a length of 9 mi, a width of 5 mi and a height of 8 mi", "Answer:  `360` mi³", true },
        { "a solid with two rectangular bases joined by 4 rectangular faces with a length of 9 mi, a width of 5 mi and a height of 8 mi", "Answer:  `300` mi²", false },
        { "On the grid: a shaded triangle with vertices at (4, 2), (4, 8) and (7, 2).", "Answer:  `9` units²", true },
        { "On the grid: a shaded triangle with vertices at (4, 2), (4, 8) and (7, 2).", "Answer:  `18` units²", false },
        { "Showing a polygon with vertices at (1, 3), (2, 9), (5, 9), and (6, 3).", "Answer:  `24` units²", true },
        { "Showing a point at (4, -4) labeled A; a point at (2, -4) labeled B.", "Answer:  x coordinates `4-2` = `2` units", true },
        { "Showing a point at (4, -4) labeled A; a point at (1, -4) labeled B.", "Answer:  x coordinates `4-2` = `2` units", false },
    };
    // An empty result also comes back where no figure or key can be read, so a right row alone
    // does not show that its words were understood. A wrong row of the same kind does.
    for (const Row& row : rows) {
        // The rows hold ² and ³ as UTF-8, and the check reads the key's power from those
        // characters, so the decoding matters to the result.
        const QString hidden = QString::fromUtf8(row.hidden);
        // The shown text is the hidden one with the key after it, because the check looks for the
        // last "Answer:" in it and takes the number after the last "= " that follows.
        const QString fault = heardArithmeticFault(hidden, hidden + QStringLiteral("  ") + QString::fromUtf8(row.key));
        EXPECT_EQ(fault.isEmpty(), row.right) << row.hidden << " | " << row.key << " | " << fault.toStdString();
    }
}

// A figure whose words leave out one of the measures written on it is found, whichever it is;
// its own words, which say them all, are not.
TEST(HeardFigureChecks, AMeasureWrittenOnTheFigureButNotSaidIsFound)
{
    // Builds a label whose text is a number with its unit and nothing more, the form the check
    // recognises as a measure.
    const auto written = [](const char* text) {
        MLabel label(text, MPoint(), 68, CString());
        // The text is set as the description too: the check passes over a label whose description
        // is empty, taking it as not shown.
        label.descriptionText = text;
        return label;
    };
    MTriangle triangle(0, 0, 4000, 0, 0, 3000, CString("T"));
    triangle.addSideLabel(1, written("4 in"), 0, 40, 0);
    triangle.addSideLabel(3, written("2 1/2 in"), 0, 40, 0);
    // The figure's own words serve as the control, so a change in how a triangle describes its
    // side labels can fail this test as well.
    const QString own = triangle.description(1).ToQString();
    EXPECT_TRUE(TextFormChecks::unsaidMeasureFault(triangle, 1, own).isEmpty()) << own.toStdString();
    // Each of these two texts says one measure and omits the other, so the check has to look for
    // both labels and not stop at the first one it finds.
    EXPECT_FALSE(TextFormChecks::unsaidMeasureFault(triangle, 1, QStringLiteral("a triangle with a base of 4 in")).isEmpty());
    EXPECT_FALSE(TextFormChecks::unsaidMeasureFault(triangle, 1, QStringLiteral("a triangle with a height of 2 1/2 in")).isEmpty());
    // A number said as part of another is not the measure said.
    EXPECT_FALSE(TextFormChecks::unsaidMeasureFault(triangle, 1, QStringLiteral("a base of 14 in; a height of 12 1/2 in")).isEmpty());
}

} // namespace heard_figure_checks_test
