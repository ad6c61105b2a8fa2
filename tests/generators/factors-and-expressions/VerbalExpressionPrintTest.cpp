#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/factors-and-expressions/MVerbalExpressionMSGenerator.h"
#include "generators/factors-and-expressions/MVerbalExpressionMSNumericGenerator.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

namespace {

using VerbalExpressionPrint = zvtest::FileWindowTest;

// A set of eight of the topic with every phrase enabled (its other settings as the caller
// made them), added as an accepted dialog adds it; gives the phrases its questions read.
QStringList appendVerbalSet(MRestartGenerator* set, VerbalPhraseFields& phrases, bool multipleChoice)
{
    for (qint32* f : { &phrases.m_bSum, &phrases.m_bMoreThan, &phrases.m_bIncreasedBy, &phrases.m_bPlus,
             &phrases.m_bQuotient, &phrases.m_bDividedBy, &phrases.m_bHalf, &phrases.m_bDifference,
             &phrases.m_bLessThan, &phrases.m_bDecreasedBy, &phrases.m_bMinus, &phrases.m_bProduct,
             &phrases.m_bTimes, &phrases.m_bTwice, &phrases.m_bSquared, &phrases.m_bCubed, &phrases.m_bToTheNth })
        *f = 1;
    set->setAnswerType(multipleChoice ? 1 : 0);
    zvtest::appendGeneratedSet(set, 8);
    QStringList phrasesRead;
    for (int k = 0; k < set->questionCount(); ++k)
        phrasesRead << set->questionAt(k)->getQuestion().toInputText().ToQString();
    return phrasesRead;
}

// A set of each topic, free response and multiple choice, printed with the answer key: the
// worksheet says each phrase and the directions, the key follows; pictures of the pages
// beside the test program for a person to look at.
TEST_F(VerbalExpressionPrint, SetsPrintWithTheirPhrasesAndAnswerKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    doc.setColumnCount(1);
    zvSrand(1401);
    auto* letters = new MVerbalExpressionMSGenerator;
    QStringList phrases = appendVerbalSet(letters, letters->fields, false);
    auto* words = new MVerbalExpressionMSGenerator;
    words->fields.m_nVariableStyle = 1;
    phrases += appendVerbalSet(words, words->fields, true);
    auto* cross = new MVerbalExpressionMSNumericGenerator;
    phrases += appendVerbalSet(cross, cross->fields, false);
    auto* dot = new MVerbalExpressionMSNumericGenerator;
    dot->fields.m_nMultiplicationSymbol = 1;
    phrases += appendVerbalSet(dot, dot->fields, true);

    QString text = zvtest::printedText(window, 0, 0, QStringLiteral("generators-verbal-expressions-page"));
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    const QString sheet = text.left(key);
    EXPECT_TRUE(sheet.contains(QStringLiteral("Write each as an algebraic expression.")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Write each as a numeric expression.")));
    for (const QString& p : phrases)
        EXPECT_TRUE(sheet.contains(p)) << p.toStdString();
    // The numeric key shows its products with a cross in the first numeric set.
    EXPECT_TRUE(text.mid(key).contains(QChar(0x00D7)));
}

} // namespace
