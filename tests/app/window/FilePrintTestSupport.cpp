#include "tests/app/window/FilePrintTestSupport.h"

#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include "document/DocumentPrompts.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>

namespace zvtest {

void FileWindowTest::SetUp()
{
    // An earlier test may have installed the real message boxes; these tests never block.
    DocumentPrompts::message = [](DocumentPrompts::Kind, const QString&, const QString&) {};
    DocumentPrompts::askYesNo = [](const QString&, const QString&) { return false; };
    DocumentPrompts::readOnlyNotice = [] {};
    freshWindowState();
    logPath = QDir(testTempDir()).filePath(QStringLiteral("debug.log"));
}

void FileWindowTest::TearDown()
{
    endWindowState();
    DocumentPrompts::message = nullptr;
    DocumentPrompts::askYesNo = nullptr;
    DocumentPrompts::readOnlyNotice = nullptr;
}

TallyGenerator* appendTallySet(int count, const QString& directions)
{
    MDocument& doc = theGlobalObject.document();
    auto* set = new TallyGenerator;
    doc.questionSets.AddTail(set);
    for (int guard = 0; set->questionCount() < count && guard < 50 * count; ++guard) {
        MExpQuestion* q = set->generateQuestion();
        if (!set->acceptQuestion(q))
            delete q;
    }
    EXPECT_EQ(set->questionCount(), count);
    set->setGeneratedDirections(CString(directions));
    set->setAnswersRevealed(doc.answersRevealed());
    doc.renumber();
    return set;
}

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

MessageRecorder::MessageRecorder() : m_saved(DialogSeams::message)
{
    DialogSeams::message = [this](QWidget*, int, const QString& title, const QString& text) {
        shown << title + QLatin1Char('|') + text;
    };
}

MessageRecorder::~MessageRecorder() { DialogSeams::message = std::move(m_saved); }

} // namespace zvtest
