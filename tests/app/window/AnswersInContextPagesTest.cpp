// Answers in context printed to PDF through the print core: the worksheet again with its
// answers shown, under the answer title, prints every question however many lines that title
// takes beside the worksheet's own.

#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"
#include "document/assignment/MHeading.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>


namespace answersincontextpagestest {

using namespace zvtest;

using AnswersInContextPages = FileWindowTest;

MDocument& doc() { return theGlobalObject.document(); }

int pageCountOf(const QString& pdf)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(runPoppler(QStringLiteral("pdfinfo"), { pdf })).captured(1).toInt();
}

QString pageText(const QString& pdf, int page)
{
    return runPoppler(QStringLiteral("pdftotext"),
        { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
            QStringLiteral("-layout"), pdf, QStringLiteral("-") });
}

// The numbered sums of the pages, in reading order ("7) 3 + 4").
QStringList sumsOn(const QString& pdf, int first, int last)
{
    static const QRegularExpression sum(QStringLiteral("(\\d+)\\)\\s+(\\d+)\\s*\\+\\s*(\\d+)"));
    QStringList found;
    for (int page = first; page <= last; ++page) {
        for (auto it = sum.globalMatch(pageText(pdf, page)); it.hasNext();) {
            const auto m = it.next();
            found << QStringLiteral("%1) %2+%3").arg(m.captured(1), m.captured(2), m.captured(3));
        }
    }
    return found;
}

TEST_F(AnswersInContextPages, EveryQuestionPrintsWhenTheAnswerTitleTakesMoreRoom)
{
    struct Case
    {
        const char* what;
        const char* picture;
        const char* title;
        bool nameAndDate;
    };
    // A title that fits its lines beside the name and date, and one more word of "Answers to"
    // wraps; an untitled heading of no lines, where "Answers" is a line the worksheet lacks.
    const Case cases[] = {
        { "long title", "answers-in-context-long-title", "Sums of whole numbers for the third week of the autumn term, with and without carrying", true },
        { "bare heading", "answers-in-context-bare-heading", "", false },
    };
    for (const Case& c : cases) {
        freshWindowState();
        MainWindow window;
        MHeading heading = doc().heading();
        heading.title = c.title;
        heading.includeName = c.nameAndDate;
        heading.includeDate = c.nameAndDate;
        heading.includePeriod = false;
        heading.includeAdditional = false;
        heading.includeVersion = false;
        doc().setHeading(heading);
        doc().setColumnCount(1);
        appendTallySet(30, QStringLiteral("Find each sum."));
        // Spread to fill two pages, as the desired length does: the worksheet's last question
        // stands at the foot of its last page.
        doc().fitToPageCount(2.0, false);
        const int worksheet = doc().pageCount(3, true);
        ASSERT_EQ(worksheet, 2) << c.what;

        const QString both = printToPdf(window, 0, 2, QStringLiteral("context-both.pdf"));
        const QStringList onWorksheet = sumsOn(both, 1, worksheet);
        ASSERT_EQ(onWorksheet.size(), 30) << c.what;
        const int pages = pageCountOf(both);
        // Pictures of the pages beside the test program, for a person to look at.
        EXPECT_TRUE(pdfReadsCleanly(
            both, QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(c.picture)), 40));
        EXPECT_EQ(sumsOn(both, worksheet + 1, pages).join(QStringLiteral(", ")).toStdString(),
            onWorksheet.join(QStringLiteral(", ")).toStdString())
            << c.what << ": every sum in the answer copy";
        EXPECT_TRUE(pageText(both, pages).contains(QStringLiteral("30)"))) << c.what << ": the last sum ends the print";

        // The answers alone: the answer copy as a print of its own.
        const QString alone = printToPdf(window, 2, 2, QStringLiteral("context-alone.pdf"));
        EXPECT_EQ(pageCountOf(alone), pages - worksheet) << c.what;
        EXPECT_EQ(sumsOn(alone, 1, pageCountOf(alone)).join(QStringLiteral(", ")).toStdString(),
            onWorksheet.join(QStringLiteral(", ")).toStdString())
            << c.what;
        EXPECT_EQ(doc().pageCount(2, true), pages) << c.what << ": the print dialog offers every page";
        EXPECT_EQ(doc().pageCount(3, true), worksheet) << c.what << ": the worksheet's own count stays";
    }
}

// The number at a page's foot ("-2-"), 0 for none.
int footOf(const QString& pageText)
{
    static const QRegularExpression foot(QStringLiteral("^\\s*-(\\d+)-\\s*$"), QRegularExpression::MultilineOption);
    return foot.match(pageText).captured(1).toInt();
}

// A one-page worksheet whose copy takes two pages (its "Answers" is a line the bare heading
// lacks): the copy runs over pages, so its pages carry their numbers, alone or after it.
TEST_F(AnswersInContextPages, ACopyRunningOverPagesIsNumbered)
{
    freshWindowState();
    MainWindow window;
    MHeading heading = doc().heading();
    heading.title = "";
    heading.includeName = heading.includeDate = heading.includePeriod = false;
    heading.includeAdditional = heading.includeVersion = false;
    doc().setHeading(heading);
    doc().setColumnCount(1);
    appendTallySet(15, QStringLiteral("Find each sum."));
    doc().fitToPageCount(1.0, false);
    ASSERT_EQ(doc().pageCount(3, true), 1);
    ASSERT_EQ(doc().pageCount(2, false), 2);
    const struct
    {
        const char* what;
        int toPrint;
        QList<int> feet;
    } cases[] = {
        { "worksheet and copy", 0, { 0, 1, 2 } },
        { "copy alone", 2, { 1, 2 } },
    };
    for (const auto& c : cases) {
        const QString pdf = printToPdf(window, c.toPrint, 2, QStringLiteral("context-numbers.pdf"));
        QList<int> feet;
        for (int page = 1; page <= pageCountOf(pdf); ++page)
            feet << footOf(pageText(pdf, page));
        EXPECT_EQ(feet, c.feet) << c.what;
    }
}

} // namespace answersincontextpagestest
