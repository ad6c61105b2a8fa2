#include "app/dialogs/MPrintOptionsDlg.h"
#include "app/dialogs/MQueryMergeBehaviorDlg.h"
#include "app/dialogs/ProgressDialogForm.h"
#include "app/state/ColorSchemePalette.h"
#include "app/services/DialogSeams.h"
#include "app/views/MScreenAssignment.h"
#include "app/views/MScreenPage.h"
#include "app/window/MPrintProgress.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/drawing/MDrawContext.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressDialog>
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace printing_test {

using namespace zvtest;

namespace {

QString inTemp(const QString& name) { return QDir(testTempDir()).filePath(name); }

int pdfPageCount(const QString& path)
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(runPoppler(QStringLiteral("pdfinfo"), { path })).captured(1).toInt();
}

// The text of each page of the PDF, which poppler must read without a complaint.
QStringList pdfPages(const QString& path)
{
    EXPECT_TRUE(pdfReadsCleanly(path));
    QStringList pages;
    const int count = pdfPageCount(path);
    for (int page = 1; page <= count; ++page)
        pages << runPoppler(QStringLiteral("pdftotext"),
            { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                QStringLiteral("-layout"), path, QStringLiteral("-") });
    return pages;
}

// Every "a + b =" of a page's text, in reading order.
QStringList questionsIn(const QString& text)
{
    QStringList found;
    const QRegularExpression sum(QStringLiteral("(\\d+)\\s*\\+\\s*(\\d+)\\s*="));
    for (auto it = sum.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        found << m.captured(1) + QLatin1Char('+') + m.captured(2);
    }
    return found;
}

// The number at the foot of a printed page as poppler reads it ("-3-"), or 0 when it has none.
int footNumber(const QString& pageText)
{
    static const QRegularExpression foot(QStringLiteral("^\\s*-(\\d+)-\\s*$"), QRegularExpression::MultilineOption);
    return foot.match(pageText).captured(1).toInt();
}

// A page's words without its foot number: what two prints of the same page share when one
// is a sheet of its own (the blank lines the foot took go with it).
QString withoutFoot(QString pageText)
{
    static const QRegularExpression foot(QStringLiteral("^\\s*-\\d+-\\s*$"), QRegularExpression::MultilineOption);
    return pageText.remove(foot).simplified();
}

using SaveSeam = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

// Three versions of the worksheet alone, the later ones scrambled, each saved as a file.
PrintChoices threeScrambledVersionsSaved()
{
    PrintChoices three;
    three.versions = QStringLiteral("3");
    three.regenerate = false;
    three.scrambleQuestions = true;
    three.saveVersions = true;
    three.toPrint = 1;
    return three;
}

class Printing : public FileWindowTest
{
protected:
    // A heading that shows the version, and sums enough for the worksheet pages asked for
    // (one column of 26 sums a page).
    void buildAssignment(int sums)
    {
        MHeading heading = doc().heading();
        heading.title = "Quiz";
        heading.includeVersion = true;
        heading.version = 1;
        doc().setHeading(heading);
        doc().setColumnCount(1);
        appendTallySet(sums, QStringLiteral("Find each sum."));
        doc().markChanged(false);
    }

    // Prints through the print core onto a PDF, as Print to PDF does.
    QString printWith(MainWindow& window, const PrintChoices& choices, int first, int last, const QString& name)
    {
        MPrintOptionsDlg options(&window);
        choices(&options);
        const QString path = inTemp(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::PageSizeId(doc().pageSizeId())));
        EXPECT_TRUE(window.printDocument(&writer, options, first, last));
        return path;
    }
};

TEST_F(Printing, PageRangesSplitIntoWorksheetAndAnswers)
{
    MainWindow window;
    buildAssignment(40);
    const int worksheet = doc().pageCount(3, true);
    ASSERT_GE(worksheet, 2) << "the sums fill more than one worksheet page";
    const int key = doc().pageCount(0, true) - worksheet;
    ASSERT_GE(key, 1);

    // The whole of kind 0: the reference every range is cut from.
    const QStringList all = pdfPages(printWith(window, PrintChoices {}, 1, 0, QStringLiteral("all.pdf")));
    ASSERT_EQ(all.size(), worksheet + key);
    EXPECT_FALSE(all[0].contains(QStringLiteral("Answers to")));
    EXPECT_TRUE(all[worksheet].contains(QStringLiteral("Answers to Quiz (ID: 1)")));

    auto pagesFrom = [](int first, int last) {
        QList<int> pages;
        for (int page = first; page <= last; ++page)
            pages << page;
        return pages;
    };
    struct Case
    {
        PrintChoices choices;
        int first;
        int last;
        QList<int> pagesOfAll; // the expected pages, as indices into the whole print
    };
    PrintChoices justAnswers;
    justAnswers.toPrint = 2;
    PrintChoices justWorksheet;
    justWorksheet.toPrint = 1;
    const Case cases[] = {
        // The last worksheet page, then the first answer page on a page of its own.
        { PrintChoices {}, worksheet, worksheet + 1, { worksheet - 1, worksheet } },
        // Just the answers count answer pages; a last page above the count prints to the end.
        { justAnswers, 1, 99, pagesFrom(worksheet, worksheet + key - 1) },
        { justWorksheet, 2, 0, pagesFrom(1, worksheet - 1) },
        { PrintChoices {}, worksheet + 1, worksheet + 1, { worksheet } },
    };
    for (const Case& c : cases) {
        const QStringList pages = pdfPages(printWith(window, c.choices, c.first, c.last, QStringLiteral("range.pdf")));
        ASSERT_EQ(pages.size(), c.pagesOfAll.size()) << c.first << "-" << c.last;
        for (int i = 0; i < pages.size(); ++i)
            EXPECT_EQ(withoutFoot(pages[i]), withoutFoot(all[c.pagesOfAll[i]])) << c.first << "-" << c.last << " page " << i;
    }

    // Answers in context: the worksheet without answers, then the same pages with them.
    PrintChoices inContext;
    inContext.ansFormat = 2;
    doc().setAnswersRevealed(true);
    const QStringList context =
        pdfPages(printWith(window, inContext, 1, 2 * worksheet, QStringLiteral("context.pdf")));
    ASSERT_EQ(context.size(), 2 * worksheet);
    for (int page = 0; page < worksheet; ++page) {
        EXPECT_EQ(context[page], all[page]) << "no answers on the worksheet, whatever the screen shows";
        EXPECT_EQ(questionsIn(context[worksheet + page]), questionsIn(context[page]));
        EXPECT_NE(context[worksheet + page], context[page]) << "the second copy shows its answers";
    }
    EXPECT_FALSE(context[0].contains(QStringLiteral("Answers to"))) << "the worksheet's heading is its own";
    EXPECT_TRUE(context[worksheet].contains(QStringLiteral("Answers to Quiz"))) << "the answer copy is marked";
    EXPECT_EQ(doc().answersRevealed(), 1) << "the screen's choice is put back";
}

// Every printed page of an assignment whose worksheet runs over pages carries its number; a
// part printed alone is a sheet of its own, numbered from 1, a one-page key too. Only the
// pages of a one-page worksheet carry none, printed together or apart, unless the part
// printed alone runs over pages itself.
TEST_F(Printing, ASheetPrintedAloneIsNumberedFromOne)
{
    struct Size
    {
        int sums;
        bool longKey; // the key fills more than one page
        bool longWorksheet;
    };
    for (const Size& size : { Size { 400, true, true }, Size { 60, false, true }, Size { 5, false, false } }) {
        SCOPED_TRACE(size.sums);
        doc().reset();
        MainWindow window;
        buildAssignment(size.sums);
        const int worksheet = doc().pageCount(3, true);
        const int key = doc().pageCount(0, false);
        const int oddKey = doc().pageCount(1, false);
        ASSERT_EQ(worksheet >= 2, size.longWorksheet);
        ASSERT_EQ(key >= 2, size.longKey);

        // A sheet of count pages numbered from 1, unless both it and the worksheet are one page.
        auto numbered = [worksheet](int count) {
            QList<int> numbers;
            for (int i = 1; i <= count; ++i)
                numbers << (count > 1 || worksheet > 1 ? i : 0);
            return numbers;
        };
        // Printed together, worksheet and key are one sheet: numbered as the worksheet is.
        auto together = [worksheet](int count) {
            QList<int> numbers;
            for (int i = 1; i <= count; ++i)
                numbers << (worksheet > 1 ? i : 0);
            return numbers;
        };
        PrintChoices whole;
        PrintChoices keyAlone;
        keyAlone.toPrint = 2;
        PrintChoices oddKeyAlone = keyAlone;
        oddKeyAlone.ansFormat = 1;
        PrintChoices inContextAlone = keyAlone;
        inContextAlone.ansFormat = 2;
        PrintChoices worksheetAlone;
        worksheetAlone.toPrint = 1;
        PrintChoices twoKeys = keyAlone;
        twoKeys.versions = QStringLiteral("2");
        twoKeys.regenerate = false;
        struct Case
        {
            const char* name;
            PrintChoices choices;
            QList<int> feet;
        };
        const Case cases[] = {
            { "worksheet and key", whole, together(worksheet + key) },
            { "key alone", keyAlone, numbered(key) },
            { "odd answers alone", oddKeyAlone, numbered(oddKey) },
            { "answers in context alone", inContextAlone, together(worksheet) },
            { "worksheet alone", worksheetAlone, together(worksheet) },
            { "key alone, two versions", twoKeys, numbered(key) + numbered(key) },
        };
        for (const Case& c : cases) {
            QList<int> feet;
            const QString pdf = printWith(window, c.choices, 1, 0, QStringLiteral("numbers.pdf"));
            for (const QString& page : pdfPages(pdf))
                feet << footNumber(page);
            EXPECT_EQ(feet, c.feet) << c.name;
            // The key alone, for a reader to look at its feet.
            if (c.choices.toPrint == 2 && c.choices.ansFormat == 0 && c.choices.versions == QStringLiteral("1"))
                runPoppler(QStringLiteral("pdftoppm"),
                    { QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf,
                        QDir(QCoreApplication::applicationDirPath())
                            .filePath(QStringLiteral("answer-sheet-alone-%1").arg(size.sums)) });
        }
    }
}

TEST_F(Printing, ThreeScrambledVersionsToPdfThroughTheWindow)
{
    MainWindow window;
    buildAssignment(12);
    const QString assignment = inTemp(QStringLiteral("Quiz.zv-qg6"));
    ASSERT_TRUE(window.writeAssignment(assignment));
    const QStringList before = documentFacts();
    const QStringList originalOrder = questionsIn(pdfPages(printWith(window, PrintChoices {}, 1, 1, QStringLiteral("one.pdf")))[0]);

    // A version file that exists already is replaced only when the teacher agrees.
    const QString taken = inTemp(QStringLiteral("Quiz 3.zv-qg6"));
    {
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    QStringList asked;
    ScopedSeam ask(DialogSeams::askYesNo,
        std::function<bool(QWidget*, const QString&, const QString&)>([&](QWidget*, const QString&, const QString& text) {
            asked << text;
            return false;
        }));
    ScopedSeam options(DialogSeams::exec, std::function<int(QDialog*)>(threeScrambledVersionsSaved()));
    const QString pdf = inTemp(QStringLiteral("versions.pdf"));
    QString offered;
    ScopedSeam save(DialogSeams::saveFileName, SaveSeam([&](QWidget*, const QString&, const QString& dir, const QString& filter) {
        offered = dir;
        EXPECT_EQ(filter, QStringLiteral("PDF (*.pdf)"));
        return pdf;
    }));
    MessageRecorder messages;
    window.on_actionPrint_to_PDF_triggered();
    EXPECT_EQ(offered, QDir(testTempDir()).filePath(QStringLiteral("Quiz")));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();

    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 3) << "one worksheet page per version";
    QList<QStringList> orders;
    for (int v = 0; v < 3; ++v) {
        EXPECT_TRUE(pages[v].contains(QStringLiteral("ID: %1").arg(v + 1))) << pages[v].toStdString();
        orders << questionsIn(pages[v]);
        QStringList sorted = orders.last();
        QStringList expected = originalOrder;
        sorted.sort();
        expected.sort();
        EXPECT_EQ(sorted, expected) << "version " << v + 1 << " scrambles the same questions";
    }
    EXPECT_EQ(orders[0], originalOrder) << "the first version is the assignment as it is";
    EXPECT_TRUE(orders[1] != orders[0] || orders[2] != orders[0]) << "later versions are scrambled";

    EXPECT_TRUE(QFileInfo::exists(inTemp(QStringLiteral("Quiz 2.zv-qg6"))));
    EXPECT_EQ(asked, QStringList({ "'Quiz 3.zv-qg6' already exists.  Do you want to replace it?" }));
    QFile kept(taken);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));

    EXPECT_EQ(documentFacts(), before) << "the assignment is restored after printing";
    EXPECT_EQ(doc().heading().version, 1);
    EXPECT_FALSE(window.isWindowModified());
}

// The progress windows are wide enough for their titles: the print run's shows the program's
// name, a progress form's its own title with the program's name after it, each in bold with
// room for an icon and three buttons (narrower, the window manager cuts the print run's to
// "Quinta... Math").
TEST_F(Printing, TheProgressWindowsAreWideEnoughForTheirTitles)
{
    // The program runs under its product's name, which the title bar shows.
    struct ProgramName
    {
        const QString test = QCoreApplication::applicationName();
        ~ProgramName() { QCoreApplication::setApplicationName(test); }
    } restored;
    const QString program = theGlobalObject.productInfo.fullName.ToQString();
    ASSERT_EQ(program, QStringLiteral("Quintara Grade 6 Math"));
    QCoreApplication::setApplicationName(program);
    MainWindow window;
    buildAssignment(12);
    const MPrintProgress run(&window, doc(), 3);
    auto* printing = window.findChild<QProgressDialog*>();
    ASSERT_NE(printing, nullptr);
    QDialog generating(&window);
    generating.setWindowTitle(QStringLiteral("Generating..."));
    ProgressDialogForm::build(&generating, QStringLiteral("label"), QStringLiteral("Generating 1 of 10..."));

    struct Case
    {
        QDialog* dialog;
        QString title;
        const char* picture;
    };
    const Case cases[] = {
        { printing, program, "print-progress.png" },
        { &generating, QStringLiteral("Generating... \u2014 ") + program, "generate-progress.png" },
    };
    for (const Case& c : cases) {
        // The print run's shows once the run has taken a second; here at once.
        c.dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.dialog));
        QFont font = QApplication::font(c.dialog);
        font.setBold(true);
        const QFontMetrics metrics(font);
        // An icon and three buttons, each about as wide as the bar is high.
        const int bar = metrics.height() + 8;
        EXPECT_GE(c.dialog->width(), metrics.horizontalAdvance(c.title) + 4 * bar)
            << "the title bar shows \"" << c.title.toStdString() << "\" whole";

        // The window with a title bar drawn over it in that font, for a person to look at.
        const QImage picture = c.dialog->grab().toImage();
        QImage framed(picture.width(), picture.height() + bar, QImage::Format_RGB32);
        framed.fill(QColor(60, 60, 60));
        QPainter painter(&framed);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, framed.width(), bar), Qt::AlignCenter, c.title);
        painter.drawImage(0, bar, picture);
        painter.end();
        EXPECT_TRUE(framed.save(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(c.picture))));
        c.dialog->hide();
    }
}

// Neither the PDF writer nor a printer writing a PDF file can take a page back: a run
// cancelled from its progress dialog after pages were written leaves no PDF, and a PDF of
// that name from before exactly as it was, whether Print to PDF or the print dialog's file
// took it. A run that finishes replaces it. The cancel comes while the second version's
// file is asked about, between two versions' pages.
TEST_F(Printing, CancelledPrintToPdfLeavesNoPartOfAPdf)
{
    MainWindow window;
    buildAssignment(12);
    ASSERT_TRUE(window.writeAssignment(inTemp(QStringLiteral("Quiz.zv-qg6"))));
    {
        QFile taken(inTemp(QStringLiteral("Quiz 2.zv-qg6")));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.write("keep me");
    }
    QString pdf;
    ScopedSeam save(DialogSeams::saveFileName,
        SaveSeam([&](QWidget*, const QString&, const QString&, const QString&) { return pdf; }));
    bool cancel = true;
    int asked = 0;
    ScopedSeam ask(DialogSeams::askYesNo,
        std::function<bool(QWidget*, const QString&, const QString&)>([&](QWidget*, const QString&, const QString&) {
            ++asked;
            QProgressDialog* progress = window.findChild<QProgressDialog*>();
            EXPECT_NE(progress, nullptr) << "the run shows its progress";
            if (cancel && progress)
                progress->cancel();
            return false;
        }));
    ScopedSeam dialog(
        DialogSeams::printDialog, std::function<bool(QWidget*, QPrinter*, int)>([&](QWidget*, QPrinter* printer, int) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return true;
        }));
    ScopedSeam options(DialogSeams::exec, std::function<int(QDialog*)>(threeScrambledVersionsSaved()));
    MessageRecorder messages;

    for (const bool throughPrinter : { false, true }) {
        const auto print = [&] {
            if (throughPrinter)
                window.on_actionPrint_triggered();
            else
                window.on_actionPrint_to_PDF_triggered();
        };
        const QTemporaryDir folder(inTemp(QStringLiteral("cancel-XXXXXX")));
        const QByteArray older("%PDF-1.4 an older print");
        cancel = true;
        for (bool existed : { false, true }) {
            pdf = folder.filePath(existed ? QStringLiteral("older.pdf") : QStringLiteral("new.pdf"));
            if (existed) {
                QFile file(pdf);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(older);
            }
            asked = 0;
            print();
            EXPECT_EQ(asked, 1) << "cancelled before the third version";
            QFile kept(pdf);
            if (existed) {
                ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
                EXPECT_EQ(kept.readAll(), older) << "the older PDF is as it was";
            } else {
                EXPECT_FALSE(kept.exists()) << "no part of a PDF";
            }
            EXPECT_EQ(
                QDir(folder.path()).entryList(QDir::Files), QStringList(QFileInfo(pdf).fileName()).mid(existed ? 0 : 1))
                << "nothing written beside it is left either";
        }
        cancel = false;
        print();
        EXPECT_EQ(pdfPages(pdf).size(), 3) << "a run that finishes replaces the older PDF";
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList(QFileInfo(pdf).fileName()));
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

// Versions are made on a copy: the open file, its history and its pages stay exactly as
// they were, page numbers and all.
TEST_F(Printing, VersionsLeaveTheOpenAssignmentItsHistoryAndItsPages)
{
    const QString assignment = inTemp(QStringLiteral("Kept.zv-qg6"));
    {
        MainWindow writer;
        buildAssignment(60);
        ASSERT_TRUE(writer.writeAssignment(assignment));
    }
    doc().reset();
    doc().markChanged(false);
    MainWindow window;
    ASSERT_TRUE(window.loadAssignment(assignment));
    MScreenAssignment* view = window.form()->scrollAreaWidgetContents;
    const auto pagePictures = [&] {
        QList<QImage> pictures;
        for (int page = 1; page <= view->pageWidgetCount(); ++page) {
            view->pageWidget(page)->renderPage();
            pictures << view->pageWidget(page)->pagePixmap().toImage();
        }
        return pictures;
    };
    const QStringList facts = documentFacts();
    const QList<QImage> pages = pagePictures();
    ASSERT_GE(pages.size(), 4) << "three worksheet pages and the key";
    const MExpQuestion* first = doc().questionSetAt(0)->questionAt(0);

    PrintChoices versions;
    versions.toPrint = 1;
    versions.versions = QStringLiteral("2");
    versions.regenerate = false;
    versions.scrambleQuestions = true;
    ScopedSeam options(DialogSeams::exec, std::function<int(QDialog*)>(versions));
    const QString pdf = inTemp(QStringLiteral("kept.pdf"));
    ScopedSeam save(DialogSeams::saveFileName, SaveSeam([&](QWidget*, const QString&, const QString&, const QString&) {
        return pdf;
    }));
    window.on_actionPrint_to_PDF_triggered();
    QCoreApplication::processEvents();
    ASSERT_GT(pdfPageCount(pdf), pages.size()) << "two versions printed";

    EXPECT_FALSE(window.form()->action(QLatin1String("actionUndo"))->isEnabled());
    EXPECT_EQ(window.undoCount(), 0);
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(documentFacts(), facts);
    EXPECT_EQ(doc().questionSetAt(0)->questionAt(0), first) << "the open assignment keeps its own questions";
    const QList<QImage> after = pagePictures();
    ASSERT_EQ(after.size(), pages.size());
    for (int page = 0; page < pages.size(); ++page)
        EXPECT_TRUE(after[page] == pages[page]) << "page " << page + 1 << " changed";
}

TEST_F(Printing, PrintGoesThroughThePrintDialogWithItsRange)
{
    MainWindow window;
    buildAssignment(40);
    const QString pdf = inTemp(QStringLiteral("printer.pdf"));
    int offeredPages = -1;
    ScopedSeam dialog(DialogSeams::printDialog,
        std::function<bool(QWidget*, QPrinter*, int)>([&](QWidget*, QPrinter* printer, int pageCount) {
            offeredPages = pageCount;
            EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::Letter);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setFromTo(2, 2);
            return true;
        }));
    PrintChoices kindZero;
    ScopedSeam options(DialogSeams::exec, std::function<int(QDialog*)>(kindZero));
    window.on_actionPrint_triggered();
    EXPECT_EQ(offeredPages, doc().pageCount(0, true));
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Answers to")));
    EXPECT_FALSE(questionsIn(pages[0]).isEmpty());

    // An untitled assignment that saves its versions asks for a name first; without one
    // nothing prints.
    window.setCurrentFile(QString());
    PrintChoices saving;
    saving.versions = QStringLiteral("2");
    saving.saveVersions = true;
    ScopedSeam savingOptions(DialogSeams::exec, std::function<int(QDialog*)>(saving));
    int saveAsked = 0;
    ScopedSeam save(DialogSeams::saveFileName, SaveSeam([&](QWidget*, const QString&, const QString&, const QString&) {
        ++saveAsked;
        return QString();
    }));
    QFile::remove(pdf);
    offeredPages = -1;
    window.on_actionPrint_triggered();
    EXPECT_EQ(offeredPages, 0) << "several versions print whole: no page range";
    EXPECT_EQ(saveAsked, 1);
    EXPECT_FALSE(QFileInfo::exists(pdf) && QFileInfo(pdf).size() > 0) << "nothing printed";
}

// A bare name typed into the chooser becomes a PDF file by its name: nothing else adds
// ".pdf" on this platform. The name so made is replaced only when the teacher agrees.
TEST_F(Printing, PrintToPdfGivesABareNameItsExtension)
{
    MainWindow window;
    buildAssignment(4);
    PrintChoices plain;
    ScopedSeam options(DialogSeams::exec, std::function<int(QDialog*)>(plain));
    QString typed;
    ScopedSeam save(DialogSeams::saveFileName,
        SaveSeam([&](QWidget*, const QString&, const QString&, const QString&) { return typed; }));
    QStringList asked;
    bool agree = false;
    ScopedSeam ask(DialogSeams::askYesNo,
        std::function<bool(QWidget*, const QString&, const QString&)>([&](QWidget*, const QString&, const QString& text) {
            asked << text;
            return agree;
        }));
    MessageRecorder messages;

    const struct
    {
        const char* typed;
        const char* written;
    } names[] = { { "day1", "day1.pdf" }, { "Day2.PDF", "Day2.PDF" }, { "week 3.5", "week 3.5.pdf" } };
    for (const auto& name : names) {
        typed = inTemp(QString::fromLatin1(name.typed));
        window.on_actionPrint_to_PDF_triggered();
        EXPECT_EQ(pdfPageCount(inTemp(QString::fromLatin1(name.written))), 2) << name.typed;
        if (QString::fromLatin1(name.typed) != QString::fromLatin1(name.written))
            EXPECT_FALSE(QFileInfo::exists(typed)) << name.typed << ": no file without the extension";
    }
    EXPECT_TRUE(asked.isEmpty()) << asked.join('\n').toStdString();

    // "day1.pdf" exists now: typing "day1" again asks, and a refusal keeps the file.
    const QString existing = inTemp(QStringLiteral("day1.pdf"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    typed = inTemp(QStringLiteral("day1"));
    window.on_actionPrint_to_PDF_triggered();
    EXPECT_EQ(asked, QStringList({ "day1.pdf already exists.\nDo you want to replace it?" }));
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
    kept.close();
    agree = true;
    window.on_actionPrint_to_PDF_triggered();
    EXPECT_EQ(pdfPageCount(existing), 2) << "replaced once the teacher agrees";
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

} // namespace

namespace {

// The dialogs the commands show and a printed page, light and dark, beside the test program.
TEST_F(Printing, PicturesOfTheDialogsAndAPrintedPage)
{
    MainWindow window;
    buildAssignment(12);
    MessageRecorder quiet;
    for (bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
        const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        MPrintOptionsDlg options(&window);
        options.findChild<QLineEdit*>(QStringLiteral("numVersions"))->setText(QStringLiteral("3"));
        options.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&options));
        EXPECT_TRUE(saveSheet(options.grab().toImage(), QStringLiteral("print-options-%1.png").arg(scheme)));
        MQueryMergeBehaviorDlg merge(&window);
        merge.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&merge));
        EXPECT_TRUE(saveSheet(merge.grab().toImage(), QStringLiteral("merge-method-%1.png").arg(scheme)));
    }
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    QCoreApplication::processEvents();

    PrintChoices twoVersions;
    twoVersions.versions = QStringLiteral("2");
    twoVersions.regenerate = false;
    twoVersions.scrambleQuestions = true;
    const QString pdf = printWith(window, twoVersions, 1, 0, QStringLiteral("pictured.pdf"));
    EXPECT_TRUE(pdfReadsCleanly(pdf));
    const QString png = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("printed-version"));
    runPoppler(QStringLiteral("pdftoppm"), { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf, png });
    EXPECT_TRUE(QFileInfo::exists(png + QStringLiteral("-1.png")));
}

} // namespace

} // namespace printing_test
