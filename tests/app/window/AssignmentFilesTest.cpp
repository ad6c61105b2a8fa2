#include "app/dialogs/DocumentPromptBoxes.h"
#include "app/services/DialogSeams.h"
#include "app/views/MScreenAssignment.h"
#include "app/views/MScreenPage.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MReadOnlyGenerator.h"
#include "document/assignment/MDocument.h"
#include "figures/ElementCopyHook.h"
#include "figures/MShape.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace assignment_files_test {

using namespace zvtest;

namespace {

using SaveSeam = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
using AskSeam = std::function<int(QWidget*, const QString&, const QString&)>;
using YesNoSeam = std::function<bool(QWidget*, const QString&, const QString&)>;

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString inTemp(const QString& name) { return QDir(testTempDir()).filePath(name); }

QStringList setDirections()
{
    QStringList all;
    for (int i = 0; i < doc().questionSetCount(); ++i)
        all << doc().questionSetAt(i)->directions().ToQString();
    return all;
}

// An assignment of sets with the given directions, saved to the file and then cleared.
QString savedAssignment(const QString& name, const QStringList& directions)
{
    doc().reset();
    for (const QString& d : directions)
        appendTallySet(2, d);
    const QString path = inTemp(name);
    EXPECT_TRUE(doc().saveToFile(path));
    doc().reset();
    doc().markChanged(false);
    return path;
}

class AssignmentFiles : public FileWindowTest
{
};

// What came of typing into the window's file chooser.
struct ChooserRun
{
    bool typed = false;    // the chooser showed, listed its folder and took the keys
    bool timedOut = false; // still open after the longest wait, so cancelled here
    QStringList refusals;  // the text of each box the chooser showed over itself
};

// Runs the command, which shows the window's real file chooser modally. Once the chooser is
// the active window with the keyboard in its name box and lists at least `listed` entries
// (its folder is read on a thread of its own), the names are typed into its window as a
// keyboard types them, so a completion list that opens takes the keys as it would, and the
// typing ended as `finish` says, the click too given to the window at the button. A
// box the chooser shows over itself is recorded and closed, and the chooser cancelled, so a
// refusal ends the run; a chooser still open after the longest wait is cancelled too. All
// that drives the chooser belongs to this call and ends with it.
// How the teacher ends the typing: Enter, or a click on the chooser's Open button.
enum class Finish
{
    Enter,
    ClickOpen,
};

ChooserRun typeIntoFileChooser(
    const QString& typed, Finish finish, int listed, const std::function<void()>& command)
{
    constexpr qint64 kLongestWaitMs = 20000;
    ChooserRun run;
    QObject driver;
    QElapsedTimer waited;
    waited.start();
    auto* poll = new QTimer(&driver);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, &driver, [&run, &waited, typed, finish, listed] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            run.refusals << box->text();
            box->reject();
            if (auto* chooser = qobject_cast<QFileDialog*>(box->parentWidget()))
                chooser->reject();
            return;
        }
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        if (!chooser || !chooser->isVisible())
            return;
        if (waited.elapsed() > kLongestWaitMs) {
            run.timedOut = true;
            chooser->reject();
            return;
        }
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* list = chooser->findChild<QListView*>(QStringLiteral("listView"));
        if (!name || !list) {
            ADD_FAILURE() << "the chooser is not Qt's widget one";
            chooser->reject();
            return;
        }
        if (run.typed || !chooser->isActiveWindow() || QApplication::focusWidget() != name
            || list->model()->rowCount(list->rootIndex()) < listed)
            return;
        run.typed = true;
        // Typed outside this call: a box that Enter opens runs its own loop, in which this
        // timer has to fire again to close it.
        QTimer::singleShot(0, chooser, [chooser, window = QPointer<QWindow>(chooser->windowHandle()), typed, finish] {
            for (const QChar c : typed)
                if (window)
                    QTest::keyClick(window, c.toLatin1());
            if (!window)
                return;
            if (finish == Finish::Enter) {
                QTest::keyClick(window, Qt::Key_Return);
                return;
            }
            auto* buttons = chooser->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
            ASSERT_NE(open, nullptr);
            EXPECT_TRUE(open->isEnabled()) << "Open is on for the typed names";
            const QPoint at = open->mapTo(chooser, open->rect().center());
            // A click outside an open completion list only closes the list, as everywhere in
            // Qt; the teacher clicks again.
            if (QApplication::activePopupWidget())
                QTest::mouseClick(window, Qt::LeftButton, {}, at);
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
            if (window)
                QTest::mouseClick(window, Qt::LeftButton, {}, at);
        });
    });
    poll->start();
    command();
    return run;
}

} // namespace

// Page 1, drawn before the file was opened, is drawn again with the opened file's page
// count: its "-1-" stays, as a fresh drawing of the page has it.
TEST_F(AssignmentFiles, OpeningAFileKeepsTheFirstPagesNumber)
{
    doc().setColumnCount(1);
    appendTallySet(60, QStringLiteral("Find each sum."));
    const QString path = inTemp(QStringLiteral("long.zv-qg6"));
    ASSERT_TRUE(doc().saveToFile(path));
    doc().reset();
    doc().markChanged(false);
    MainWindow window;
    window.resize(1000, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MScreenAssignment* view = window.form()->scrollAreaWidgetContents;
    (void)view->pageWidget(1)->pagePixmap();

    ASSERT_TRUE(window.loadAssignment(path));
    QCoreApplication::processEvents();
    ASSERT_GE(view->pageWidgetCount(), 3);
    const QImage shown = view->pageWidget(1)->pagePixmap().toImage();
    view->pageWidget(1)->renderPage();
    const QImage fresh = view->pageWidget(1)->pagePixmap().toImage();
    EXPECT_TRUE(shown == fresh) << "page 1 as shown after opening differs from a fresh drawing";
    ASSERT_TRUE(fresh.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("opened-page-1.png"))));
}

TEST_F(AssignmentFiles, DefaultNameAndStartFolder)
{
    MainWindow window;
    MHeading heading = doc().heading();
    heading.title = "Unit 3: Ratios?";
    doc().setHeading(heading);
    EXPECT_EQ(window.defaultBaseName(), QStringLiteral("Unit 3 Ratios")) << "untitled: the heading, cleaned";
    heading.title = "a<b>c\"d/e\\f|g*h";
    doc().setHeading(heading);
    EXPECT_EQ(window.defaultBaseName(), QStringLiteral("abcdefgh"));

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(window.startDirectory(), documents) << "no last folder";
    const QString folder = inTemp(QStringLiteral("term/week"));
    ASSERT_TRUE(QDir().mkpath(folder));
    window.setCurrentFile(folder + QStringLiteral("/Quiz 4.zv-qg6"));
    EXPECT_EQ(window.defaultBaseName(), QStringLiteral("Quiz 4")) << "a titled assignment keeps its name";
    EXPECT_EQ(window.startDirectory(), folder);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(window.startDirectory(), inTemp(QStringLiteral("term"))) << "a deleted folder gives its parent";
}

// A name of another kind gets the edition's extension. Only an assignment read from a file
// of an older format is told that it is saved in a new one; a new assignment, or one read
// from a file of the family, is not. The renamed file, when it exists, is replaced only when
// the teacher says so.
TEST_F(AssignmentFiles, SaveAsGivesTheEditionExtensionToOtherNames)
{
    struct Case
    {
        const char* typed;
        const char* written;
        bool renamed;
    };
    const Case cases[] = {
        { "worksheet.txt", "worksheet.zv-qg6", true },
        { "plain", "plain.zv-qg6", true },
        { "upper.ZV-QG6", "upper.ZV-QG6", false },
        { "other.zv-qa1", "other.zv-qa1", false },
    };
    const QString older = savedAssignment(QStringLiteral("lesson.qpa"), { QStringLiteral("Old.") });
    const QString family = savedAssignment(QStringLiteral("unit.zv-qg6"), { QStringLiteral("Ours.") });
    const QString notice = QStringLiteral("New File Name|This file is being saved in a new format with the extension 'zv-qg6'.");
    struct From
    {
        const char* name;
        QString file; // the file the assignment was read from; none for a new one
        bool older;
    };
    const From froms[] = { { "new", QString(), false }, { "older", older, true }, { "family", family, false } };
    for (const From& from : froms) {
        for (const Case& c : cases) {
            QFile::remove(inTemp(QLatin1String(c.written)));
            MainWindow window;
            if (!from.file.isEmpty())
                ASSERT_TRUE(window.loadAssignment(from.file));
            appendTallySet(2);
            doc().markChanged(true);
            ScopedSeam save(DialogSeams::saveFileName, SaveSeam([&](QWidget*, const QString&, const QString&, const QString&) {
                return inTemp(QLatin1String(c.typed));
            }));
            MessageRecorder messages;
            ASSERT_TRUE(window.on_actionSaveAs_triggered()) << c.typed;
            EXPECT_TRUE(QFileInfo::exists(inTemp(QLatin1String(c.written)))) << c.typed;
            EXPECT_EQ(window.currentFile(), inTemp(QLatin1String(c.written)));
            EXPECT_FALSE(window.isWindowModified());
            EXPECT_FALSE(doc().isModified());
            const bool told = c.renamed && from.older;
            EXPECT_EQ(messages.shown, told ? QStringList({ notice }) : QStringList()) << from.name << " " << c.typed;
            doc().reset();
        }
    }

    // Saved again, the file read from an older format is told once more.
    {
        MainWindow window;
        ASSERT_TRUE(window.loadAssignment(older));
        doc().markChanged(true);
        MessageRecorder messages;
        ASSERT_TRUE(window.on_actionSave_triggered());
        EXPECT_EQ(messages.shown, QStringList({ notice }));
        EXPECT_EQ(window.currentFile(), inTemp(QStringLiteral("lesson.zv-qg6")));
        doc().reset();
    }

    // The renamed file exists already: replaced only when the teacher says so, asked with the
    // new format named only where there is an older one.
    for (const From& from : froms) {
        MainWindow window;
        if (!from.file.isEmpty())
            ASSERT_TRUE(window.loadAssignment(from.file));
        appendTallySet(3);
        doc().markChanged(true);
        const QByteArray before = fileBytes(inTemp(QStringLiteral("worksheet.zv-qg6")));
        QStringList asked;
        ScopedSeam save(DialogSeams::saveFileName, SaveSeam([&](QWidget*, const QString&, const QString&, const QString&) {
            return inTemp(QStringLiteral("worksheet.txt"));
        }));
        bool replace = false;
        ScopedSeam ask(DialogSeams::askYesNo, YesNoSeam([&](QWidget*, const QString& title, const QString& text) {
            asked << title + QLatin1Char('|') + text;
            return replace;
        }));
        MessageRecorder messages;
        EXPECT_FALSE(window.on_actionSaveAs_triggered());
        const QString question = from.older
            ? QStringLiteral("New File Name|This file is being saved in a new format with the extension "
                             "'zv-qg6'.\n\n'worksheet.zv-qg6' already exists.  Do you want to replace it?")
            : QStringLiteral("New File Name|'worksheet.zv-qg6' already exists.  Do you want to replace it?");
        EXPECT_EQ(asked, QStringList({ question })) << from.name;
        EXPECT_EQ(fileBytes(inTemp(QStringLiteral("worksheet.zv-qg6"))), before);
        EXPECT_TRUE(window.isWindowModified());
        replace = true;
        EXPECT_TRUE(window.on_actionSaveAs_triggered());
        EXPECT_NE(fileBytes(inTemp(QStringLiteral("worksheet.zv-qg6"))), before);
        EXPECT_TRUE(messages.shown.isEmpty()) << from.name;
        doc().reset();
    }
}

TEST_F(AssignmentFiles, UnsavedChangesQuestionGuardsNewAndOpen)
{
    const QString other = savedAssignment(QStringLiteral("other.zv-qg6"), { QStringLiteral("Other.") });
    struct Case
    {
        int answer;          // Yes 0, No 1, Cancel 2
        QString saveAsPath;  // what Save As gives after Yes; empty is cancel
        bool goesOn;
    };
    const Case cases[] = {
        { 2, {}, false },
        { 1, {}, true },
        { 0, {}, false },
        { 0, inTemp(QStringLiteral("kept.zv-qg6")), true },
    };
    for (bool open : { false, true }) {
        for (const Case& c : cases) {
            MainWindow window;
            doc().reset();
            appendTallySet(2, QStringLiteral("Mine."));
            doc().markChanged(true);
            int asked = 0;
            ScopedSeam question(MainWindow::askYesNoCancel, AskSeam([&](QWidget*, const QString&, const QString& text) {
                ++asked;
                EXPECT_EQ(text, QStringLiteral("This assignment has been modified.  Do you want to save your changes?"));
                return c.answer;
            }));
            ScopedSeam save(DialogSeams::saveFileName,
                SaveSeam([&](QWidget*, const QString&, const QString&, const QString&) { return c.saveAsPath; }));
            ScopedSeam choose(DialogSeams::openFileName,
                SaveSeam([&](QWidget*, const QString& caption, const QString&, const QString&) {
                    EXPECT_EQ(caption, QStringLiteral("Open Assignment"));
                    return other;
                }));
            if (open)
                window.on_actionOpen_triggered();
            else
                window.on_actionNew_triggered();
            EXPECT_EQ(asked, 1);
            const QStringList expected = !c.goesOn ? QStringList({ "Mine." })
                : open                             ? QStringList({ "Other." })
                                                   : QStringList();
            EXPECT_EQ(setDirections(), expected) << "open " << open << " answer " << c.answer;
            EXPECT_EQ(window.isWindowModified(), !c.goesOn);
            if (c.goesOn)
                EXPECT_EQ(window.currentFile(), open ? other : QString());
            if (!c.saveAsPath.isEmpty())
                EXPECT_TRUE(QFileInfo::exists(c.saveAsPath)) << "Yes saved first";
        }
    }
}

// Every box a teacher meets on a failed Open, the document's among them, passes the message
// seam: each file gets exactly one, saying what is wrong with it, and the open assignment
// stays as it was.
TEST_F(AssignmentFiles, AFailedOpenShowsOneMessageAndLeavesTheAssignmentAsItWas)
{
    const QString good = savedAssignment(QStringLiteral("good.zv-qg6"), { QStringLiteral("Good.") });
    const QByteArray bytes = fileBytes(good);
    QByteArray flipped = bytes;
    flipped[bytes.size() / 2] = char(flipped[bytes.size() / 2] ^ 0x5A);
    QByteArray newer = bytes;
    newer[16] = 4;

    const QString edition = QStringLiteral("Quintara Grade 6 Math|");
    const QString corrupted = QStringLiteral("Corrupted File|");
    const QString incomplete = corrupted
        + QStringLiteral("The assignment you are trying to open is incomplete: the file ends before all of its "
                         "contents.  It may have been cut short while it was saved or copied.");
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString message; // title|text, %1 the path
        bool onDisk = true;
        // Not a regular file: 1 a named pipe (opening it for reading would wait for a writer),
        // 2 a folder.
        int special = 0;
    };
    const QString badFile
        = edition + QStringLiteral("Could not open file %1\n\nThe file may be corrupted or from an incompatible version.");
    const Case cases[] = {
        { "empty", QByteArray(), edition + QStringLiteral("Could not open file %1\n\nThe file is empty.") },
        { "cut inside the magic numbers", bytes.left(10), incomplete },
        { "cut after the version", bytes.left(20), incomplete },
        { "cut inside the payload", bytes.left(40), incomplete },
        { "missing its last byte", bytes.left(bytes.size() - 1), incomplete },
        { "flipped payload byte", flipped,
            corrupted
                + QStringLiteral(
                    "The assignment you are trying to open has been corrupted.  It may also be from a newer "
                    "version of the software.  Please update your software and try again.") },
        { "garbage", QByteArray("These are some notes, not an assignment at all."),
            corrupted
                + QStringLiteral("The assignment you are trying to open does not appear to be a valid assignment "
                                 "file.  It may also be from a newer version of the software.  Please try updating "
                                 "your software and trying again.") },
        { "newer version", newer,
            QStringLiteral(
                "Unable to Open Assignment|The assignment you are trying to open was saved with a newer "
                "version of our software.  Please update your software and try again.  (Error D2-3 <-- 4)") },
        { "missing", QByteArray(), edition + QStringLiteral("Could not open file %1\n\nNo such file or directory"),
            false },
        { "named pipe", QByteArray(), badFile, false, 1 },
        { "folder", QByteArray(), badFile, false, 2 },
    };
    installDocumentPromptBoxes();
    MainWindow window;
    ASSERT_TRUE(window.loadAssignment(good));
    appendTallySet(1, QStringLiteral("Changed."));
    doc().markChanged(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = inTemp(QStringLiteral("%1.zv-qg6").arg(QLatin1String(c.name)));
        if (c.onDisk)
            writeBytes(path, c.bytes);
        if (c.special == 1)
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (c.special == 2)
            ASSERT_TRUE(QDir().mkpath(path));
        ScopedSeam keepChanges(
            MainWindow::askYesNoCancel, AskSeam([](QWidget*, const QString&, const QString&) { return 1; }));
        ScopedSeam choose(DialogSeams::openFileName,
            SaveSeam([&path](QWidget*, const QString&, const QString&, const QString&) { return path; }));
        MessageRecorder messages;
        window.on_actionOpen_triggered();
        EXPECT_EQ(messages.shown, QStringList({ c.message.arg(path) }));
        EXPECT_EQ(setDirections(), QStringList({ "Good.", "Changed." }));
        EXPECT_EQ(window.currentFile(), good) << "the assignment keeps its file";
        EXPECT_TRUE(window.isWindowModified()) << "and its unsaved changes";
    }
    MReadOnlyGenerator::makeNoticeDialog = nullptr;
    MDocument::lengthQuery = nullptr;
    const QStringList titleAndText = incomplete.split(QLatin1Char('|'));
    EXPECT_TRUE(saveMessageBoxPicture(2, titleAndText[0], titleAndText[1], QStringLiteral("open-incomplete-file.png")));
}

TEST_F(AssignmentFiles, SaveOpenRoundTripAndAReadOnlyFolderKeepsTheOldFile)
{
    MainWindow window;
    appendTallySet(3, QStringLiteral("First."));
    appendTallySet(2, QStringLiteral("Second."));
    doc().markChanged(true);
    const QString folder = inTemp(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/unit.zv-qg6");
    ScopedSeam save(DialogSeams::saveFileName,
        SaveSeam([&](QWidget*, const QString&, const QString&, const QString&) { return path; }));
    ASSERT_TRUE(window.on_actionSave_triggered()) << "untitled: Save runs Save As";
    EXPECT_EQ(window.windowTitle(), QStringLiteral("unit.zv-qg6[*] - Quintara Grade 6 Math"));
    const QByteArray old = fileBytes(path);
    const QStringList saved = documentFacts();

    // The name typed without its extension, as Save took it, opens the file.
    doc().reset();
    doc().markChanged(false);
    ScopedSeam bare(DialogSeams::openFileName,
        SaveSeam([&](QWidget*, const QString&, const QString&, const QString&) { return folder + QStringLiteral("/unit"); }));
    MessageRecorder opened;
    window.on_actionOpen_triggered();
    EXPECT_TRUE(opened.shown.isEmpty()) << opened.shown.join('\n').toStdString();
    EXPECT_EQ(window.currentFile(), path);
    EXPECT_EQ(documentFacts(), saved) << "open gives back what was saved";
    EXPECT_FALSE(window.isWindowModified());

    appendTallySet(1, QStringLiteral("Third."));
    doc().markChanged(true);
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    MessageRecorder messages;
    // The superuser writes anywhere; act as an ordinary user while saving.
    const bool root = geteuid() == 0;
    if (root)
        ASSERT_EQ(seteuid(65534), 0);
    const bool savedAgain = window.on_actionSave_triggered();
    if (root)
        ASSERT_EQ(seteuid(0), 0);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(savedAgain);
    EXPECT_EQ(fileBytes(path), old) << "the old file is whole";
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("Quintara Grade 6 Math|Could not write to file ") + path));
    EXPECT_TRUE(window.isWindowModified()) << "the change is still unsaved";
}

// A figure whose reader refuses what its writer wrote: the kind of stored form a save has to
// catch before it replaces the teacher's file. It copies itself without its stored form, so
// the pages still draw it.
class UnreadableFigure : public MShape
{
    ZV_DECLARE_SERIAL(UnreadableFigure)
public:
    void Serialize(CArchive& ar) override
    {
        MShape::Serialize(ar);
        if (ar.IsLoading())
            MArchiveCorruptData().raise();
    }
};
ZV_IMPLEMENT_SERIAL(UnreadableFigure, "MShape", 1)
const bool unreadableFigureCopies = [] {
    registerElementCopy(&UnreadableFigure::classUnreadableFigure, [](const MGeometryElement& e) -> MGeometryElement* {
        return new UnreadableFigure(static_cast<const UnreadableFigure&>(e));
    });
    return true;
}();

// A topic whose options record its reader refuses: saved, its set would open read-only.
class UnrestorableTally : public TallyGenerator
{
    ZV_DECLARE_SERIAL(UnrestorableTally)
public:
    void Serialize(CArchive& ar) override
    {
        TallyGenerator::Serialize(ar);
        if (ar.IsLoading())
            MArchiveCorruptData().raise();
    }
};
ZV_IMPLEMENT_SERIAL(UnrestorableTally, "TallyGenerator", 1)

TEST_F(AssignmentFiles, ASaveThatDoesNotReadBackKeepsTheOldFileAndSaysSo)
{
    MainWindow window;
    appendTallySet(2, QStringLiteral("First."));
    const QString path = inTemp(QStringLiteral("unit.zv-qg6"));
    ScopedSeam save(DialogSeams::saveFileName,
        SaveSeam([&](QWidget*, const QString&, const QString&, const QString&) { return path; }));
    ASSERT_TRUE(window.on_actionSave_triggered());
    const QByteArray old = fileBytes(path);

    TallyGenerator* broken = appendTallySet(1, QStringLiteral("Second."));
    broken->questionAt(0)->setWorkShape(new UnreadableFigure);
    doc().markChanged(true);
    MessageRecorder messages;
    EXPECT_FALSE(window.on_actionSave_triggered());
    EXPECT_EQ(fileBytes(path), old) << "the old file is whole";
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith(
        QStringLiteral("Quintara Grade 6 Math|The assignment could not be saved.")))
        << messages.shown[0].toStdString();
    EXPECT_TRUE(window.isWindowModified()) << "the change is still unsaved";
    // The log names the set, its class and the stored class that refused.
    const QString log = QString::fromUtf8(fileBytes(QDir(testTempDir()).filePath(QStringLiteral("debug.log"))));
    EXPECT_TRUE(log.contains(QStringLiteral("set 2 ")) && log.contains(QStringLiteral("(TallyGenerator)"))
        && log.contains(QStringLiteral("reading UnreadableFigure in ")))
        << log.toStdString();

    // A set that would come back read-only does not count as read back either.
    broken->questionAt(0)->setWorkShape(nullptr);
    appendGeneratedSet(new UnrestorableTally, 1);
    EXPECT_FALSE(window.on_actionSave_triggered());
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(QString::fromUtf8(fileBytes(QDir(testTempDir()).filePath(QStringLiteral("debug.log"))))
                    .contains(QStringLiteral("(UnrestorableTally) does not read back: its options do not read back")));

    // Without them the same assignment saves, and opens with both sets.
    delete doc().questionSets.RemoveTail();
    ASSERT_TRUE(window.on_actionSave_triggered());
    doc().reset();
    ASSERT_TRUE(window.loadAssignment(path));
    EXPECT_EQ(setDirections(), QStringList({ "First.", "Second." }));
}

TEST_F(AssignmentFiles, MergeJoinsReadableFilesAndNamesTheOthers)
{
    const QString first = savedAssignment(QStringLiteral("first.zv-qg6"), { QStringLiteral("A"), QStringLiteral("C") });
    const QString broken = inTemp(QStringLiteral("broken.zv-qg6"));
    writeBytes(broken, QByteArray("not an assignment at all"));
    const QString third = savedAssignment(QStringLiteral("third.zv-qg6"), { QStringLiteral("B") });

    struct Case
    {
        int method; // the merge question's answer; 3 cancels
        QStringList expected;
    };
    const Case cases[] = {
        { 1, { "A", "B", "A", "A", "C", "B" } },
        { 0, { "A", "A", "A", "B", "B", "C" } },
        { 3, { "A", "B", "A" } },
    };
    for (const Case& c : cases) {
        doc().reset();
        appendTallySet(2, QStringLiteral("A"));
        appendTallySet(2, QStringLiteral("B"));
        appendTallySet(2, QStringLiteral("A"));
        doc().setAnswersRevealed(false);
        doc().markChanged(false);
        MainWindow window;
        ScopedSeam choose(DialogSeams::openFileNames,
            std::function<QStringList(QWidget*, const QString&, const QString&, const QString&)>(
                [&](QWidget*, const QString& caption, const QString&, const QString&) {
                    EXPECT_EQ(caption, QStringLiteral("Merge Assignments"));
                    return QStringList({ first, broken, third });
                }));
        theGlobalObject.preferences.MergeMethod = 2;
        ScopedSeam query(MPreferences::mergeMethodQuery, std::function<MPreferences::MergeAnswer()>([&] {
            MPreferences::MergeAnswer answer;
            answer.accepted = c.method != 3;
            answer.selectedMethod = c.method;
            answer.methodToRemember = 2;
            return answer;
        }));
        MessageRecorder messages;
        window.on_actionMerge_triggered();
        EXPECT_EQ(setDirections(), c.expected) << "method " << c.method;
        if (c.method == 3) {
            EXPECT_TRUE(messages.shown.isEmpty());
            EXPECT_FALSE(window.isWindowModified()) << "a cancelled merge changes nothing";
            continue;
        }
        EXPECT_EQ(messages.shown, QStringList({ "Quintara Grade 6 Math|The following file(s) could not be merged:\n\n"
                                                "broken.zv-qg6\n\nThey may be corrupted or from an incompatible version." }));
        EXPECT_TRUE(window.isWindowModified());
        for (int i = 0; i < doc().questionSetCount(); ++i)
            EXPECT_EQ(doc().questionSetAt(i)->answersRevealed(), 0) << "merged sets show answers like the rest";
        EXPECT_EQ(doc().questionSetAt(0)->questionAt(0)->number(), 1);
        EXPECT_EQ(doc().questionSetAt(5)->questionAt(1)->number(), 12) << "renumbered";
    }
}

// The real file chooser, listing day1.zv-qg6: "day1" typed and Enter, or a click on Open,
// opens it, as Save As took the name, and so does a name with a dot and a blank, or a whole
// path, typed without the extension; for Merge each typed name of several too. A name that names a file keeps it,
// and one that names nothing with any extension is refused by the chooser, which says which.
TEST_F(AssignmentFiles, TheRealFileChooserTakesANameTypedWithoutItsExtension)
{
    const QString folder = inTemp(QStringLiteral("chooser"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString day1 = savedAssignment(QStringLiteral("chooser/day1.zv-qg6"), { QStringLiteral("Day one.") });
    const QString week = savedAssignment(QStringLiteral("chooser/week 2.5.zv-qg6"), { QStringLiteral("Week two.") });
    const QString plain = savedAssignment(QStringLiteral("chooser/plain"), { QStringLiteral("Plain.") });
    savedAssignment(QStringLiteral("chooser/plain.zv-qg6"), { QStringLiteral("Not this.") });
    // What the chooser lists under the edition's filter: the three with the extension.
    constexpr int kListed = 3;

    MainWindow window;
    ScopedSeam keepChanges(
        MainWindow::askYesNoCancel, AskSeam([](QWidget*, const QString&, const QString&) { return 1; }));
    theGlobalObject.preferences.MergeMethod = 1;
    struct Case
    {
        bool merge;
        QString typed;
        Finish finish;
        QString opened; // Open only: the window's file afterwards
        QStringList directions;
        QString refused; // the name the chooser's box says it cannot find
    };
    const Finish enter = Finish::Enter;
    const Finish click = Finish::ClickOpen;
    const Case cases[] = {
        { false, QStringLiteral("day1"), enter, day1, { "Day one." }, {} },
        { false, QStringLiteral("day1"), click, day1, { "Day one." }, {} },
        { false, QStringLiteral("week 2.5"), enter, week, { "Week two." }, {} },
        { false, QStringLiteral("week 2.5"), click, week, { "Week two." }, {} },
        { false, folder + QStringLiteral("/week 2.5"), enter, week, { "Week two." }, {} },
        { false, QStringLiteral("day1.zv-qg6"), enter, day1, { "Day one." }, {} },
        { false, QStringLiteral("plain"), enter, plain, { "Plain." }, {} },
        { false, QStringLiteral("day3"), enter, {}, {}, QStringLiteral("day3") },
        { true, QStringLiteral("\"day1\" \"week 2.5\""), enter, {}, { "Day one.", "Week two." }, {} },
        { true, QStringLiteral("\"day1\" \"week 2.5\""), click, {}, { "Day one.", "Week two." }, {} },
        { true, QStringLiteral("\"day1\" \"day3\""), enter, {}, {}, QStringLiteral("day3") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + (c.finish == click ? ", Open clicked" : ", Enter"));
        doc().reset();
        doc().markChanged(false);
        // The window reads its stored settings, its last folder among them, once its events
        // first run (inside the first chooser); the last file, set anew for each case, puts
        // every chooser in the test's folder.
        window.setCurrentFile(day1);
        window.setCurrentFile(QString());
        const ChooserRun run = typeIntoFileChooser(c.typed, c.finish, kListed, [&] {
            if (c.merge)
                window.on_actionMerge_triggered();
            else
                window.on_actionOpen_triggered();
        });
        EXPECT_TRUE(run.typed);
        EXPECT_FALSE(run.timedOut) << "the chooser neither returned nor refused";
        if (c.refused.isEmpty()) {
            EXPECT_TRUE(run.refusals.isEmpty()) << run.refusals.join('\n').toStdString();
        } else {
            const QString notFound = QStringLiteral("\nFile not found.\nPlease verify the correct file name was given.");
            EXPECT_EQ(run.refusals, QStringList({ c.refused + notFound }));
        }
        if (!c.merge)
            EXPECT_EQ(window.currentFile().toStdString(), c.opened.toStdString());
        EXPECT_EQ(setDirections(), c.directions);
    }
}

} // namespace assignment_files_test
