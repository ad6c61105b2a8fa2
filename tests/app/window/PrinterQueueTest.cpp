// Printing to real print queues: a print system of the test's own with an A4 queue, a
// Letter queue and one that refuses jobs; the window prints through the real print dialog,
// accepted as a teacher would, and poppler reads what each queue made.
#include "app/dialogs/MPrintOptionsDlg.h"
#include "app/services/DialogSeams.h"
#include "app/window/MPrintJob.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"
#include "tests/app/window/CupsTestServer.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace printer_queue_test {

using namespace zvtest;

namespace {

// Once the window's modal dialog shows, does what the teacher does in it and accepts it.
void whenDialogShows(std::function<void(QDialog*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
        dialog->accept();
    });
    timer->start();
}

// In the print dialog: the queue, and a run of pages (first 0 for all).
void choosePrinter(QDialog* dialog, const QString& queue)
{
    auto* queues = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(queues, nullptr);
    const int index = queues->findText(queue);
    ASSERT_GE(index, 0) << queue.toStdString() << " is not listed";
    queues->setCurrentIndex(index);
    QApplication::processEvents();
}

struct PageWord
{
    double left = 0;
    double right = 0;
    double bottom = 0;
};

// Each page's size in points and where its foot number ("-n-") stands, by page number.
struct PrintedPage
{
    QSizeF size;
    int foot = 0;
    PageWord footWord;
};

QList<PrintedPage> readPages(const QString& pdf)
{
    QList<PrintedPage> pages;
    const QString html = runPoppler(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">-(\\d+)-</word>"));
    const QStringList parts = html.split(QStringLiteral("</page>"));
    for (const QString& part : parts) {
        const auto p = page.match(part);
        if (!p.hasMatch())
            continue;
        PrintedPage printed;
        printed.size = QSizeF(p.captured(1).toDouble(), p.captured(2).toDouble());
        for (auto it = word.globalMatch(part); it.hasNext();) {
            const auto w = it.next();
            printed.foot = w.captured(4).toInt();
            printed.footWord = { w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble() };
        }
        pages << printed;
    }
    return pages;
}

QList<int> footNumbers(const QList<PrintedPage>& pages)
{
    QList<int> numbers;
    for (const PrintedPage& page : pages)
        numbers << page.foot;
    return numbers;
}

// Where each page's foot number stands from the paper's middle, in points, as Print to PDF
// puts it on the assignment's own paper: a page placed on other paper keeps it, scaled.
double ownFootOffset(MainWindow& window)
{
    const QList<PrintedPage> own = readPages(printToPdf(window, 1, 0, QStringLiteral("own-paper")));
    EXPECT_FALSE(own.isEmpty());
    if (own.isEmpty())
        return 0;
    return (own[0].footWord.left + own[0].footWord.right) / 2.0 - own[0].size.width() / 2.0;
}

// The page is centred across the paper, scaled to its width or height, never cut.
void expectPlacedWhole(const QList<PrintedPage>& pages, double ownOffset, double scale)
{
    for (const PrintedPage& page : pages) {
        EXPECT_NEAR((page.footWord.left + page.footWord.right) / 2.0 - page.size.width() / 2.0, ownOffset * scale, 1.5)
            << "the page is centred across the paper";
        EXPECT_LT(page.footWord.bottom, page.size.height() - 9.0) << "the foot is on the paper";
    }
}

} // namespace

class PrinterQueues : public FileWindowTest
{
protected:
    static void SetUpTestSuite()
    {
        s_server = std::make_unique<CupsTestServer>();
        if (s_server->failure().isEmpty())
            s_server->addQueue(QStringLiteral("A4"), QStringLiteral("A4"), true)
                && s_server->addQueue(QStringLiteral("Letter"), QStringLiteral("Letter"))
                && s_server->addQueue(QStringLiteral("Refusing"), QStringLiteral("A4"))
                && s_server->refuseJobs(QStringLiteral("Refusing"));
    }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        FileWindowTest::SetUp();
        if (!s_server->failure().isEmpty())
            GTEST_SKIP() << "no print system of the test's own: " << s_server->failure().toStdString();
    }

    // A heading with a title, and sums enough for worksheet pages (26 sums a page).
    void buildAssignment(int sums, QPageSize::PageSizeId paper)
    {
        MHeading heading = doc().heading();
        heading.title = "Queue quiz";
        doc().setHeading(heading);
        doc().setPageSizeCode(paper);
        doc().setColumnCount(1);
        appendTallySet(sums, QStringLiteral("Find each sum."));
        doc().markChanged(false);
    }

    // Prints through File > Print with the options chosen, the dialog handled by act.
    static void submit(MainWindow& window, const PrintChoices& choices, const QString& queue,
        std::function<void(QDialog*)> act = {})
    {
        ScopedSeam options(DialogSeams::exec, std::function<int(QDialog*)>(choices));
        whenDialogShows([&](QDialog* dialog) {
            choosePrinter(dialog, queue);
            if (act)
                act(dialog);
        });
        window.on_actionPrint_triggered();
    }

    // As submit, and gives what the queue made.
    static QString print(MainWindow& window, const PrintChoices& choices, const QString& queue,
        std::function<void(QDialog*)> act = {})
    {
        submit(window, choices, queue, std::move(act));
        return s_server->takeOutput(queue);
    }

    static MDocument& doc() { return theGlobalObject.document(); }

    static std::unique_ptr<CupsTestServer> s_server;
};

std::unique_ptr<CupsTestServer> PrinterQueues::s_server;

// Each paper on each queue that has it: the job is on the assignment's paper and
// orientation, not the queue's default, and every page is whole with its number.
TEST_F(PrinterQueues, EveryPageWholeOnEitherPaper)
{
    struct Case
    {
        QPageSize::PageSizeId paper;
        int orientation;
        QString queue;
    };
    const Case cases[] = {
        { QPageSize::Letter, 0, QStringLiteral("A4") },
        { QPageSize::A4, 0, QStringLiteral("Letter") },
        { QPageSize::Letter, 0, QStringLiteral("Letter") },
        { QPageSize::A4, 0, QStringLiteral("A4") },
        { QPageSize::A4, 1, QStringLiteral("Letter") },
    };
    MainWindow window;
    buildAssignment(62, QPageSize::Letter);
    for (const Case& c : cases) {
        SCOPED_TRACE((QPageSize(c.paper).name() + (c.orientation ? QStringLiteral(" landscape") : QString())
            + QStringLiteral(" on ") + c.queue).toStdString());
        doc().setPageSizeCode(c.paper);
        doc().setOrientation(c.orientation);
        doc().markChanged(false);
        QList<int> numbers;
        for (int n = 1; n <= doc().pageCount(3, true); ++n)
            numbers << n;
        ASSERT_GE(numbers.size(), 3);
        const QString pdf = print(window, PrintChoices { 1 }, c.queue, [&](QDialog* dialog) {
            auto* printer = static_cast<QPrintDialog*>(dialog)->printer();
            EXPECT_EQ(printer->pageLayout().pageSize().id(), c.paper) << "the dialog opens on the assignment's paper";
        });
        ASSERT_FALSE(pdf.isEmpty());
        const QSizeF asked = s_server->lastJobPaper();
        EXPECT_TRUE(pdfReadsCleanly(pdf,
            QStringLiteral("queue-%1%2-on-%3").arg(QPageSize(c.paper).key(), c.orientation ? QStringLiteral("-landscape") : QString(), c.queue), 50));
        const QList<PrintedPage> pages = readPages(pdf);
        EXPECT_EQ(footNumbers(pages), numbers);
        // A printer takes its paper upright: a landscape page comes turned on it.
        const QSizeF sheet = QPageSize(c.paper).size(QPageSize::Point);
        EXPECT_NEAR(asked.width(), sheet.width(), 1.0) << "the job asks the system for the assignment's paper";
        EXPECT_NEAR(asked.height(), sheet.height(), 1.0) << "the job asks the system for the assignment's paper";
        for (const PrintedPage& page : pages) {
            EXPECT_NEAR(page.size.width(), sheet.width(), 1.0) << "the job is on the assignment's paper";
            EXPECT_NEAR(page.size.height(), sheet.height(), 1.0) << "the job is on the assignment's paper";
        }
        if (c.orientation == 0)
            expectPlacedWhole(pages, ownFootOffset(window), 1.0);
    }
    doc().setOrientation(0);
    doc().markChanged(false);
}

// A run of pages prints exactly those pages, whether chosen as from/to or typed as a list.
TEST_F(PrinterQueues, ARangePrintsExactlyThePagesAskedFor)
{
    MainWindow window;
    buildAssignment(40, QPageSize::Letter);
    const int total = doc().pageCount(0, true);
    ASSERT_EQ(total, 4);
    const QString pdf = print(window, PrintChoices { 0 }, QStringLiteral("Letter"), [](QDialog* dialog) {
        auto* pages = dialog->findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
        ASSERT_NE(pages, nullptr);
        ASSERT_TRUE(pages->isEnabled());
        pages->setChecked(true);
        dialog->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"))->setText(QStringLiteral("3-4"));
    });
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(pdfReadsCleanly(pdf, QStringLiteral("queue-range-3-4"), 50));
    const QString text = runPoppler(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    EXPECT_EQ(readPages(pdf).size(), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Answers"))) << "the answer key is printed";

    const QString middle = print(window, PrintChoices { 0 }, QStringLiteral("Letter"), [](QDialog* dialog) {
        auto* range = dialog->findChild<QRadioButton*>(QStringLiteral("printRange"));
        ASSERT_NE(range, nullptr);
        range->setChecked(true);
        dialog->findChild<QSpinBox*>(QStringLiteral("from"))->setValue(2);
        dialog->findChild<QSpinBox*>(QStringLiteral("to"))->setValue(3);
    });
    ASSERT_FALSE(middle.isEmpty());
    EXPECT_EQ(footNumbers(readPages(middle)), (QList<int> { 2, 3 }));
}

// Several versions print whole: the range is off and every version's pages come out.
TEST_F(PrinterQueues, VersionsPrintWholeAndJobsCarryTheTitle)
{
    MainWindow window;
    buildAssignment(40, QPageSize::Letter);
    const int pages = doc().pageCount(3, true);
    const QString pdf = print(window, PrintChoices { .toPrint = 1, .versions = QStringLiteral("2") }, QStringLiteral("Letter"),
        [](QDialog* dialog) {
            for (const char* name : { "pagesRadioButton", "pagesLineEdit", "printRange" })
                if (auto* widget = dialog->findChild<QWidget*>(QLatin1String(name)))
                    EXPECT_FALSE(widget->isEnabled()) << name;
        });
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(readPages(pdf).size(), 2 * pages);
    ASSERT_FALSE(s_server->finishedJobTitles().isEmpty());
    EXPECT_EQ(s_server->finishedJobTitles().constLast(), MPrintJob::title(doc()));
}

// A job the system refuses, or a queue gone before Print is pressed, is said so.
TEST_F(PrinterQueues, ARefusedJobIsReported)
{
    MainWindow window;
    buildAssignment(10, QPageSize::Letter);
    {
        MessageRecorder messages;
        submit(window, PrintChoices { 1 }, QStringLiteral("Refusing"));
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("\"Refusing\""))) << messages.shown[0].toStdString();
        EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("not accepting"))) << messages.shown[0].toStdString();
    }
    ASSERT_TRUE(s_server->addQueue(QStringLiteral("Leaving"), QStringLiteral("A4")));
    MessageRecorder messages;
    submit(window, PrintChoices { 1 }, QStringLiteral("Leaving"),
        [](QDialog*) { ASSERT_TRUE(s_server->removeQueue(QStringLiteral("Leaving"))); });
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].toStdString(),
        "Quintara Grade 6 Math|Could not print: the printer \"Leaving\" is no longer available.");
}

// The print dialog's Properties show the assignment's paper, not the queue's default, and
// accepted untouched the job keeps it.
TEST_F(PrinterQueues, PropertiesShowTheAssignmentsPaper)
{
    MainWindow window;
    buildAssignment(10, QPageSize::Letter);
    QString shown;
    const QString pdf = print(window, PrintChoices { 1 }, QStringLiteral("A4"), [&](QDialog* dialog) {
        auto* properties = dialog->findChild<QAbstractButton*>(QStringLiteral("properties"));
        ASSERT_NE(properties, nullptr);
        QTimer::singleShot(0, [&] {
            whenDialogShows([&](QDialog* page) {
                QApplication::processEvents();
                if (auto* papers = page->findChild<QComboBox*>(QStringLiteral("pageSizeCombo")))
                    shown = papers->currentText();
            });
        });
        properties->click();
    });
    EXPECT_EQ(shown, QStringLiteral("US Letter")) << "the queue's name for Letter";
    ASSERT_FALSE(pdf.isEmpty());
    const QList<PrintedPage> pages = readPages(pdf);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_NEAR(pages[0].size.width(), 612, 1.0);
    EXPECT_NEAR(s_server->lastJobPaper().width(), 612, 1.0);
}

// Page setup shows the assignment's paper and, accepted untouched, keeps it: on either
// queue's paper, with the margins as they were, nothing is changed, so the title gets no
// mark, there is nothing to undo and quitting asks nothing. Turning the page still counts.
TEST_F(PrinterQueues, PageSetupKeepsTheAssignmentsPaper)
{
    struct Case
    {
        QPageSize::PageSizeId paper;
        MIntRect margins;
    };
    const Case cases[] = {
        { QPageSize::Letter, MIntRect(1440, 1440, 1440, 1440) },
        { QPageSize::A4, MIntRect(1080, 720, 1134, 567) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QPageSize(c.paper).key().toStdString());
        MainWindow window;
        buildAssignment(10, c.paper);
        doc().setDesiredMargins(c.margins);
        doc().setOrientation(0);
        doc().markChanged(false);
        window.resetUndo();
        window.onDocumentChanged(false);
        const double before = doc().layoutPages(false, false);
        const int steps = window.undoCount();
        whenDialogShows([](QDialog*) {});
        window.on_actionPageSetup_triggered();
        EXPECT_EQ(doc().pageSizeId(), c.paper);
        EXPECT_EQ(doc().desiredMargins(), c.margins);
        EXPECT_EQ(doc().layoutPages(false, false), before);
        EXPECT_FALSE(doc().isModified());
        EXPECT_FALSE(window.isWindowModified()) << "no mark in the title";
        EXPECT_EQ(window.undoCount(), steps) << "nothing to undo";
        EXPECT_TRUE(window.maybeSave()) << "nothing to save";

        whenDialogShows([](QDialog* dialog) {
            auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("landscape"));
            ASSERT_NE(landscape, nullptr);
            landscape->click();
        });
        window.on_actionPageSetup_triggered();
        EXPECT_EQ(doc().orientation(), 1);
        EXPECT_TRUE(window.isWindowModified());
        EXPECT_EQ(window.undoCount(), steps + 1);
        doc().setOrientation(0);
        doc().markChanged(false);
    }
}

// Without a print system: a PDF printer given other paper than the assignment's, as a
// teacher picks it in the dialog, takes each page scaled to fit and centred, never cut.
TEST_F(FileWindowTest, OtherPaperTakesEachPageCentredAndWhole)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    doc.setPageSizeCode(QPageSize::A4);
    doc.setColumnCount(1);
    appendTallySet(62, QStringLiteral("Find each sum."));
    MPrintOptionsDlg options(&window);
    PrintChoices { 1 }(&options);
    const QString pdf = QDir(testTempDir()).filePath(QStringLiteral("a4-on-letter.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    ASSERT_TRUE(window.printDocument(&printer, options, 1, 0));
    EXPECT_TRUE(pdfReadsCleanly(pdf, QStringLiteral("a4-on-letter-pdf"), 50));
    const QList<PrintedPage> pages = readPages(pdf);
    QList<int> numbers;
    for (int n = 1; n <= doc.pageCount(3, true); ++n)
        numbers << n;
    EXPECT_EQ(footNumbers(pages), numbers);
    const double ownOffset = ownFootOffset(window);
    expectPlacedWhole(pages, ownOffset, std::min(612.0 / 595.276, 792.0 / 841.89));
    doc.markChanged(false);
}

// Print to PDF where no file can be written names the file and the cause.
TEST_F(FileWindowTest, PrintToPdfIntoAnUnwritableFolderSaysWhy)
{
    MainWindow window;
    appendTallySet(5);
    const QString notAFolder = QDir(testTempDir()).filePath(QStringLiteral("plain-file"));
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ScopedSeam options(DialogSeams::exec, std::function<int(QDialog*)>(PrintChoices { 1 }));
    ScopedSeam save(DialogSeams::saveFileName,
        std::function<QString(QWidget*, const QString&, const QString&, const QString&)>(
            [&](QWidget*, const QString&, const QString&, const QString&) {
                return notAFolder + QStringLiteral("/sheet.pdf");
            }));
    MessageRecorder messages;
    window.on_actionPrint_to_PDF_triggered();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("\"sheet.pdf\""))) << messages.shown[0].toStdString();
    EXPECT_FALSE(messages.shown[0].contains(QStringLiteral("could not be initialized")));
    theGlobalObject.document().markChanged(false);
}

} // namespace printer_queue_test
