#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/solids/MRectangularPrismFractionSidesGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

namespace rectangular_prism_fraction_sides_print_test {

using namespace zvtest;

using RectangularPrismFractionSidesPrint = FileWindowTest;

void appendPrismFractionSidesSet(const RectangularPrismFractionSidesFields& fields, bool multipleChoice, int count)
{
    auto* set = new MRectangularPrismFractionSidesGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
}

// Volumes on drawings, missing edges with their captions and worked solutions, and word
// problems, printed with the key after the worksheet: the directions, captions and sentences
// stand on the sheet, and each free-response answer in the key; pictures of the pages are left
// beside the test program for a person to look at.
TEST_F(RectangularPrismFractionSidesPrint, DirectionsSentencesAndAnswersInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(786);
    appendPrismFractionSidesSet({ 1, 0, 0, 2, 1, 0, 0 }, false, 4);
    appendPrismFractionSidesSet({ 2, 0, 1, 1, 0, 1, 1 }, false, 4);
    appendPrismFractionSidesSet({ 3, 1, 0, 0, 0, 0, 1 }, false, 4);
    appendPrismFractionSidesSet({ 1, 0, 0, 3, 1, 0, 1 }, true, 4);

    const QString text
        = printedText(window, 0, 0, QStringLiteral("generators-rectangular-prism-fraction-sides-page")).simplified();
    for (const char* words : { "Find the volume of each right rectangular prism.",
             "Find the missing measure for each right rectangular prism.", "Solve each problem.",
             "A right rectangular prism has a", "Volume =" })
        EXPECT_TRUE(text.contains(QLatin1String(words))) << words;
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    // A fraction prints stacked, its numerator and denominator on the lines above and below, so
    // the key reads each answer as its number, its whole part (if any) and its unit.
    const QString keyText = text.mid(key);
    const QString squeezedKey = QString(keyText).remove(QLatin1Char(' '));
    static const QRegularExpression answerParts(QStringLiteral("^(?:(\\d+)(?: \\d+ / \\d+)?|\\d+ / \\d+) ([a-z]+³?)$"));
    int number = 0;
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            MExpQuestion* q = doc.questionSetAt(s)->questionAt(k);
            const QString answer = q->choice(q->answerIndex()).toInputText().ToQString().simplified();
            const QRegularExpressionMatch m = answerParts.match(answer);
            ASSERT_TRUE(m.hasMatch()) << answer.toStdString();
            // The reader may split a number of the last column ("1 9" for 19) beside the stacked
            // parts of its fraction, so the key is read without its spaces, the unit just after
            // the number.
            const QString numbered = QStringLiteral("%1)%2").arg(++number).arg(m.captured(1));
            const qsizetype at = squeezedKey.indexOf(numbered);
            EXPECT_TRUE(at >= 0 && squeezedKey.mid(at + numbered.size(), 8).contains(m.captured(2)))
                << numbered.toStdString() << " " << m.captured(2).toStdString() << " for " << answer.toStdString();
        }
    }
    EXPECT_EQ(number, 12);
}

} // namespace rectangular_prism_fraction_sides_print_test
