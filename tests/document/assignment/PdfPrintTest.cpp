/*
 * Prints assignments to letter-size PDF files and reads them back with the Poppler command-line
 * tools, so the checks see what a reader of the PDF would see. The tests fill the fixture's
 * document, print it next to the test executable, and compare the extracted text with the
 * document's own numbering and page placement. Worksheet pages come first in the PDF and the
 * answer key follows them. One test instead draws to an image and expects it to stay untouched.
 */
#include "core/drawing/MDrawContext.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "graphs/MGraph.h"
#include "tests/document/assignment/DocumentTestSupport.h"
#include "tests/document/assignment/LetterPdf.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>

using zvtest::runPoppler;
using zvtest::SumGenerator;

namespace {

// Builds the text to look for in the PDF from elements 1 and 2 of the signature: 3 and 4 there
// give "3 + 4 =". The spacing has to match what pdftotext extracts, so a change in how sums are
// drawn can require a change here.
QString questionText(const MExpQuestion& q)
{
    return QStringLiteral("%1 + %2 =").arg(q.signature()[1]).arg(q.signature()[2]);
}

} // namespace

class PdfPrinting : public zvtest::DocumentTest
{
protected:
    // A heading with every line, a set of sums in two columns, a set with graphs and
    // figures, and a second set of sums with other directions.
    void buildSample()
    {
        // This is a local heading; the edits below reach the document only through setHeading.
        MHeading heading = doc().heading();
        heading.subtitle = "Grade 6";
        heading.title = "Sums Review";
        heading.nameLabel = "Name";
        heading.dateLabel = "Date";
        heading.periodLabel = "Period";
        heading.includeName = heading.includeDate = heading.includePeriod = heading.includeVersion = true;
        // The test expects this number in the page heading as "ID: 2" and again in the title of
        // the key.
        heading.version = 2;
        doc().setHeading(heading);

        addSet(26, "Find each sum.");
        SumGenerator* figures = addSet(4, "Read the graph and the figure, then find each sum.");
        for (int i = 0; i < figures->questionCount(); ++i) {
            MExpQuestion* q = figures->questionAt(i);
            q->setAnswerFormat(MQuestion::FreeResponse);
            // Questions 0 and 2 of the set get a graph, 1 and 3 get a rectangle, so both kinds of
            // picture are printed.
            if (i % 2 == 0) {
                q->questionGraph = std::make_unique<MGraph>(-5, 5, -5, 5, 1.5, 1.5);
            } else {
                auto* shape = new MShape;
                shape->addRectangleCopy(MRectangle(900.0, 1800.0, CString()));
                q->setWorkShape(shape);
            }
            // The format and the picture have just changed, so a layout measured earlier must not
            // be reused when the pages are laid out.
            q->clearLayoutCache();
        }
        addSet(20, "Add these numbers.");
        doc().renumber();
        doc().setAnswersRevealed(false);
    }
};

TEST_F(PdfPrinting, PagesSizeAndTextsReadBack)
{
    buildSample();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("assignment-sample.pdf");
    const int pages = zvtest::printDocumentToLetterPdf(doc(), path);
    const int worksheet = doc().pageCount(3, true);
    // These are ASSERTs because the indexes below depend on them: pageTexts[1] needs two worksheet
    // pages, and pageTexts[worksheet] needs a page after them.
    ASSERT_GE(worksheet, 2);
    ASSERT_GT(pages, worksheet);
    EXPECT_TRUE(zvtest::pdfReadsCleanly(path));

    const QString info = runPoppler("pdfinfo", { path });
    // The newline after the number makes the whole count match; without it, an expected 3 would
    // also accept 30.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
    // PDF points are 1/72 inch, so 8.5 x 11 inches is 612 x 792.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts"))) << info.toStdString();

    const QString text = runPoppler("pdftotext", { "-layout", path, "-" });
    // pdftotext ends each page with a form feed, so the split leaves an extra piece after the last
    // page. That is why the size may exceed the page count.
    const QStringList pageTexts = text.split(QLatin1Char('\f'));
    ASSERT_GE(pageTexts.size(), pages);
    EXPECT_TRUE(pageTexts[0].contains("Sums Review"));
    EXPECT_TRUE(pageTexts[0].contains("Name___"));
    EXPECT_TRUE(pageTexts[0].contains("ID: 2"));
    EXPECT_TRUE(pageTexts[0].contains("Find each sum."));
    EXPECT_TRUE(pageTexts[1].contains("-2-"));
    // The list counts from zero, so the number of worksheet pages is also the index of the first
    // key page: with 2 worksheet pages, index 2 is page 3.
    EXPECT_TRUE(pageTexts[worksheet].contains("Answers to Sums Review (ID: 2)"));
    for (int s = 0; s < doc().questionSetCount(); ++s) {
        const MGenerator* set = doc().questionSetAt(s);
        for (int i = 0; i < set->questionCount(); ++i) {
            const MExpQuestion* q = set->questionAt(i);
            // Placement pages count from one. Searching just that page proves the question was
            // printed where the layout put it.
            const QString& onPage = pageTexts[q->placement().page - 1];
            EXPECT_TRUE(onPage.contains(questionText(*q))) << questionText(*q).toStdString() << " on page "
                                                           << q->placement().page;
            EXPECT_TRUE(onPage.contains(QStringLiteral("%1)").arg(q->number())));
        }
    }

    // Pictures of every page for a person to look at.
    const QString prefix = QDir(QCoreApplication::applicationDirPath()).filePath("assignment-sample");
    // At 50 dots per inch a letter page becomes about 425 x 550 pixels.
    runPoppler("pdftoppm", { "-r", "50", "-png", path, prefix });
    for (int page = 1; page <= pages; ++page) {
        // pdftoppm pads page numbers to the width of the last one, so this plain number matches
        // its file names while the PDF has at most nine pages.
        const QImage image(QStringLiteral("%1-%2.png").arg(prefix).arg(page));
        EXPECT_FALSE(image.isNull()) << "page " << page;
    }
}

TEST_F(PdfPrinting, ScreenPaintersGetNothing)
{
    addSet(4);
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner scope destroys the context before the image is compared, so drawing on it has
        // ended by then.
        MDrawContext dc(&image);
        dc.setTwipsMapping(0, 0.1);
        doc().printPages(dc, 1, 1, false, true);
    }
    // QImage equality also compares the format, so the reference image needs the same size and
    // format as the painted one.
    QImage blank(200, 200, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(image, blank);
}

// The answer copy's heading says whose answers it shows; the key after it is still titled
// after the assignment, never after the copy's marked heading.
TEST_F(PdfPrinting, AnswerCopyAndItsKeyAreEachTitledFromTheAssignment)
{
    MHeading heading = doc().heading();
    heading.title = "Quiz";
    heading.includeVersion = false;
    doc().setHeading(heading);
    addSet(4);
    doc().setAnswersRevealed(true);
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("answer-copy.pdf");
    zvtest::printDocumentToLetterPdf(doc(), path);
    // Collapsing all whitespace lets a title match even if it was broken across lines.
    const QString text = runPoppler("pdftotext", { path, "-" }).simplified();
    // One match comes from the heading of the answer copy, the other from the key after it.
    EXPECT_EQ(text.count(QStringLiteral("Answers to Quiz")), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Answers to Answers"))) << text.toStdString();
    // Printing must leave the stored title as it was; the "Answers to" wording belongs to the
    // output alone.
    EXPECT_EQ(doc().heading().title, CString("Quiz"));
}
