/*
 * Builds one document from eight small question sets, prints it to PDF and looks for the answers
 * in the text taken back out of that PDF. The two template and text helpers feed the single test:
 * one fills a set and hands it to the document, the other spells an answer as the key is expected
 * to show it. The document is the global one, so the test resets it before use and again at the
 * end. Sets must be added and renumbered before printing, because the expected strings carry the
 * question numbers. A second print with the answers shown follows, and both prints are turned into
 * pictures.
 */
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/decimals/MDecimalMultAreaDiagramsGenerator.h"
#include "generators/decimals/MDecimalMultiplicationGenerator.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/document/assignment/LetterPdf.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

// Fills the set with count free-response questions and hands it to the document.
template <class Set, class Fields> void addDecimalProductSet(MDocument& doc, const Fields& fields, int count)
{
    auto* set = new Set;
    set->fields = fields;
    set->setAnswerType(0);
    // Attempts are capped at 20 per question wanted, so 2 questions allow 40 and a set that keeps
    // refusing ends the loop. A refused question is still the caller's and is deleted here.
    for (int guard = 0; set->questionCount() < count && guard < 20 * count; ++guard) {
        MExpQuestion* q = set->generateQuestion();
        if (q && !set->acceptQuestion(q))
            delete q;
    }
    EXPECT_EQ(set->questionCount(), count);
    set->setAnswersRevealed(doc.answersRevealed());
    // The set now stays with the document; nothing here deletes it.
    doc.questionSets.AddTail(set);
}

// The answer as the key writes it.
QString decimalProductAnswerText(MExpQuestion& q)
{
    // A single expression gives its input text, a lone text item its string, and any other answer
    // an empty string.
    const MMathList& answer = q.choice(q.answerIndex());
    if (const MExpression* e = answer.singleExpression()) {
        CString text;
        e->toInputText(text);
        return text.ToQString();
    }
    const CString* text = answer.count() == 1 ? answer.itemAt(0)->text() : nullptr;
    return text ? text->ToQString() : QString();
}

} // namespace

// One page of each way the two topics ask, printed with the answer key as a teacher prints
// it: every answer stands in the key beside its number, and the pages are left as pictures.
TEST(DecimalProductPages, EachComplexityPrintsWithItsAnswersInTheKey)
{
    MDocument& doc = theGlobalObject.document();
    doc.reset();
    doc.setColumnCount(1);
    doc.setAnswersRevealed(false);
    // The fixed seed comes before the first draw, so that the questions can be repeated.
    zvSrand(722723);
    // The last field runs through 0 to 3 while the one before it alternates 0, 1, 0, 1.
    for (int complexity = 0; complexity < 4; ++complexity)
        addDecimalProductSet<MDecimalMultAreaDiagramsGenerator>(
            doc, DecimalMultAreaDiagramsFields { 1, 1, 1, 1, complexity % 2, complexity }, 2);
    for (const DecimalMultiplicationFields& f : { DecimalMultiplicationFields { 2, 1, 0, 0, 0, 0, 0 },
             DecimalMultiplicationFields { 3, 0, 1, 1, 1, 1, 1 }, DecimalMultiplicationFields { 2, 3, 0, 0, 1, 0, 1 },
             DecimalMultiplicationFields { 4, 2, 0, 1, 0, 0, 2 } })
        addDecimalProductSet<MDecimalMultiplicationGenerator>(doc, f, 2);
    doc.renumber();

    const QDir pictures(QCoreApplication::applicationDirPath());
    const QString path = pictures.filePath(QStringLiteral("generators-decimal-products.pdf"));
    printDocumentToLetterPdf(doc, path);
    EXPECT_TRUE(pdfReadsCleanly(path));
    const QString text = runPoppler(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0) << "an answer key follows the worksheet";
    // Only the text from the heading on is searched, so a match in the worksheet does not count.
    QString answers = text.mid(key);
    // The layout option pads with spaces; without them "3) 0.26" is found as "3)0.26".
    answers.remove(QLatin1Char(' '));
    for (int i = 0; i < doc.questionSetCount(); ++i) {
        MGenerator* set = doc.questionSetAt(i);
        for (int k = 0; k < set->questionCount(); ++k) {
            MExpQuestion* q = set->questionAt(k);
            const QString expected = QStringLiteral("%1)%2").arg(q->number()).arg(decimalProductAnswerText(*q));
            EXPECT_TRUE(answers.contains(expected)) << expected.toStdString() << " in the key";
        }
    }
    runPoppler(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), path,
            pictures.filePath(QStringLiteral("generators-decimal-products-page")) });

    // The worksheet with its answers shown: the answer figures in red over the work.
    for (int i = 0; i < doc.questionSetCount(); ++i)
        doc.questionSetAt(i)->setAnswersRevealed(1);
    // The document and each set hold their own flag, so both are switched.
    doc.setAnswersRevealed(true);
    const QString revealed = pictures.filePath(QStringLiteral("generators-decimal-products-revealed.pdf"));
    printDocumentToLetterPdf(doc, revealed);
    EXPECT_TRUE(pdfReadsCleanly(revealed));
    runPoppler(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), revealed,
            pictures.filePath(QStringLiteral("generators-decimal-products-revealed-page")) });
    doc.reset();
}
