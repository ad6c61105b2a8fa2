/*
 * Shared helpers for tests that print, save and inspect an assignment through the main window.
 * They work on the global document: sets are generated into it, printing writes it to a PDF in the
 * test directory, and the finished file is read back with poppler's tools as a check or as text.
 * The fixture keeps prompts from blocking, and the recorder and print choices stand in for message
 * boxes and the print dialog. Failures are reported through gtest from inside the helpers, which
 * then carry on or return an empty value, so callers should expect both.
 */
#include "tests/app/window/FilePrintTestSupport.h"

#include "app/dialogs/MPrintOptionsDlg.h"
#include "app/services/DialogSeams.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "document/DocumentPrompts.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MRestartGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <algorithm>

namespace zvtest {

void FileWindowTest::SetUp()
{
    // An earlier test may have installed the real message boxes; these tests never block.
    DocumentPrompts::message = [](DocumentPrompts::Kind, const QString&, const QString&) {};
    // Every question is answered with no; a test that needs a yes has to install its own answer.
    DocumentPrompts::askYesNo = [](const QString&, const QString&) { return false; };
    DocumentPrompts::readOnlyNotice = [] {};
    freshWindowState();
    logPath = QDir(testTempDir()).filePath(QStringLiteral("debug.log"));
}

// The prompts are cleared last, so that one raised while the window state is ended still finds a
// handler.
void FileWindowTest::TearDown()
{
    endWindowState();
    DocumentPrompts::message = nullptr;
    DocumentPrompts::askYesNo = nullptr;
    DocumentPrompts::readOnlyNotice = nullptr;
}

void appendGeneratedSet(MGenerator* set, int count)
{
    MDocument& doc = theGlobalObject.document();
    // The set is handed to the document before it has questions, so the caller must not delete it.
    doc.questionSets.AddTail(set);
    // A draw may repeat a question the set holds; a topic that runs short fails below.
    for (int guard = 0; set->questionCount() < count && guard < std::max(300, 50 * count); ++guard) {
        // The set keeps a question it accepts; one it refuses still belongs to this loop and is
        // deleted. The loop ends after 50 tries per question wanted but no fewer than 300, so 1
        // question gets 300 tries and 10 get 500.
        MExpQuestion* q = set->generateQuestion();
        if (q && !set->acceptQuestion(q))
            delete q;
    }
    EXPECT_EQ(set->questionCount(), count);
    if (auto* restart = dynamic_cast<MRestartGenerator*>(set))
        restart->setDirections();
    set->setAnswersRevealed(doc.answersRevealed());
    // Comes last, so the new questions are counted too and can be found by number.
    doc.renumber();
}

TallyGenerator* appendTallySet(int count, const QString& directions)
{
    auto* set = new TallyGenerator;
    appendGeneratedSet(set, count);
    // Set after the questions are generated, so the given text is what stands at the end.
    set->setGeneratedDirections(CString(directions));
    return set;
}

namespace {

// The print alone, not yet read back: the path, or nothing when printing failed.
QString writePdf(MainWindow& window, int toPrint, int answerFormat, const QString& name)
{
    // This dialog is not shown. Its boxes are set directly, and accept takes the choices over
    // before printing reads them.
    MPrintOptionsDlg options(&window);
    options.findChild<QComboBox*>(QStringLiteral("toPrint"))->setCurrentIndex(toPrint);
    options.findChild<QComboBox*>(QStringLiteral("ansFormat"))->setCurrentIndex(answerFormat);
    options.accept();
    const QString pdf = QDir(testTempDir()).filePath(name);
    {
        // The inner block ends the writer's life before the path is returned, so the PDF is
        // complete when a caller opens it.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::PageSizeId(theGlobalObject.document().pageSizeId())));
        if (!window.printDocument(&writer, options, 1, 0)) {
            ADD_FAILURE() << "printing " << name.toStdString() << " failed";
            return {};
        }
    }
    return pdf;
}

} // namespace

QString printToPdf(MainWindow& window, int toPrint, int answerFormat, const QString& name)
{
    const QString pdf = writePdf(window, toPrint, answerFormat, name);
    // A failed print has been reported already; checking a missing file would only add a second
    // failure.
    if (!pdf.isEmpty())
        EXPECT_TRUE(pdfReadsCleanly(pdf)) << name.toStdString();
    return pdf;
}

QString printedText(MainWindow& window, int toPrint, int answerFormat, const QString& pictureStem)
{
    const QString name = pictureStem + QStringLiteral(".pdf");
    const QString pdf = writePdf(window, toPrint, answerFormat, name);
    if (pdf.isEmpty())
        return {};
    // The pictures for a person are poppler's drawing of every page, so that drawing is the
    // reading that must pass without a word.
    EXPECT_TRUE(pdfReadsCleanly(pdf, QDir(QCoreApplication::applicationDirPath()).filePath(pictureStem), 80))
        << name.toStdString();
    // The dash as output name makes pdftotext write to standard output, and -layout keeps the text
    // arranged as on the page.
    return runPoppler(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
}

// Spacing and the minus sign may differ between the typed and the printed answer. The key's U+2212
// becomes a plain hyphen and blanks are dropped on both sides, so "x = 18" is sought as "x=18".
// Answers must be written with the plain hyphen. The search is for a substring, so "x=180" would
// match too.
void expectAnswersInKey(const QString& keyText, const QStringList& answers)
{
    QString key = keyText;
    key.replace(QChar(0x2212), QLatin1Char('-'));
    key.remove(QLatin1Char(' '));
    for (QString a : answers)
        EXPECT_TRUE(key.contains(a.remove(QLatin1Char(' ')))) << a.toStdString() << " in the key";
}

// Each set needs at least one question. The pointers still belong to the document and are good
// only while it keeps those questions.
QList<MExpQuestion*> firstQuestionOfEachSet()
{
    MDocument& doc = theGlobalObject.document();
    QList<MExpQuestion*> first;
    for (int i = 0; i < doc.questionSetCount(); ++i)
        first << doc.questionSetAt(i)->questionAt(0);
    return first;
}

// Describes the document as text, so that two states can be compared and a difference read in the
// failure message. After the version and the answers flag comes one entry per question: question 2
// in set 0 with signature values 3 and 4 begins "0:2 3+4".
QStringList documentFacts()
{
    const MDocument& doc = theGlobalObject.document();
    QStringList facts { QString::number(doc.heading().version), QString::number(doc.answersRevealed()) };
    for (int s = 0; s < doc.questionSetCount(); ++s) {
        const MGenerator* set = doc.questionSetAt(s);
        for (int i = 0; i < set->questionCount(); ++i) {
            const MExpQuestion* q = set->questionAt(i);
            facts << QStringLiteral("%1:%2 %3+%4 space %5 format %6")
                         .arg(s)
                         .arg(q->number())
                         .arg(q->signature()[1])
                         .arg(q->signature()[2])
                         .arg(q->spaceAfter())
                         .arg(q->answerFormat());
        }
    }
    return facts;
}

// The function installed here holds this object's address, so the recorder must stay where it is.
// The destructor puts the earlier function back; nested recorders have to end in reverse order.
MessageRecorder::MessageRecorder() : m_saved(DialogSeams::message)
{
    DialogSeams::message = [this](QWidget*, int, const QString& title, const QString& text) {
        shown << title + QLatin1Char('|') + text;
    };
}

MessageRecorder::~MessageRecorder() { DialogSeams::message = std::move(m_saved); }

// Plays the teacher at the print dialog when installed as the exec seam. Any other dialog fails
// the test and counts as cancelled.
int PrintChoices::operator()(QDialog* shown) const
{
    auto* dialog = qobject_cast<MPrintOptionsDlg*>(shown);
    EXPECT_NE(dialog, nullptr);
    if (!dialog)
        return 0;
    dialog->findChild<QComboBox*>(QStringLiteral("toPrint"))->setCurrentIndex(toPrint);
    dialog->findChild<QComboBox*>(QStringLiteral("ansFormat"))->setCurrentIndex(ansFormat);
    dialog->findChild<QLineEdit*>(QStringLiteral("numVersions"))->setText(versions);
    dialog->findChild<QCheckBox*>(QStringLiteral("regenQuestions"))->setChecked(regenerate);
    dialog->findChild<QCheckBox*>(QStringLiteral("scrambleQuestions"))->setChecked(scrambleQuestions);
    dialog->findChild<QCheckBox*>(QStringLiteral("saveVersions"))->setChecked(saveVersions);
    dialog->accept();
    // Returns what accept left behind and not a fixed 1, so the caller sees the dialog's own
    // verdict.
    return dialog->result();
}

} // namespace zvtest
