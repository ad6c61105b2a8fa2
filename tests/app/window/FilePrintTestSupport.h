#pragma once

#include "tests/app/options/TallyTopic.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <gtest/gtest.h>

class MExpQuestion;
class MGenerator;
class MainWindow;
class QDialog;
class QWidget;

namespace zvtest {

// The window state of freshWindowState for every test, with the log's path at hand.
class FileWindowTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString logPath;
};

// A set of count "a + b" questions with the directions, appended to the document (which
// owns it) and numbered; nobody is notified.
TallyGenerator* appendTallySet(int count, const QString& directions = QStringLiteral("Add these."));

// Adds the set to the document, which owns it from here, and generates count questions into
// it as a teacher's accepted options dialog adds it: the directions its settings call for, the
// document's answer showing, every question numbered. Nobody is notified.
void appendGeneratedSet(MGenerator* set, int count);

// Prints the whole document through the print core onto a PDF of that name in the test's
// folder, as Print to PDF writes it, with the options dialog's "to print" and answer format
// chosen and accepted; poppler must read it without a word. Gives the PDF's path, or nothing
// when the print failed.
QString printToPdf(MainWindow& window, int toPrint, int answerFormat, const QString& name);

// printToPdf, then a picture of each page beside the test program (pictureStem-1.png, ...)
// for a person to look at. Gives the text poppler reads from the pages in their layout, or
// nothing when the print failed.
QString printedText(MainWindow& window, int toPrint, int answerFormat, const QString& pictureStem);

// Expects each answer in the printed key (the text from "Answers" on), blanks ignored and the
// minus sign read as a hyphen, as poppler gives them back.
void expectAnswersInKey(const QString& keyText, const QStringList& answers);

// The first question of each set of the document, in order: one of each kind for a picture
// of the answers in context.
QList<MExpQuestion*> firstQuestionOfEachSet();

// The heading's version, whether answers show, and per question its set, number, operands,
// space after and format: what a round trip or a restore must give back (the stored form
// also carries the time of saving).
QStringList documentFacts();

// Sets the print options dialog's controls as a teacher would and accepts it.
struct PrintChoices
{
    int toPrint = 0;
    int ansFormat = 0;
    QString versions = QStringLiteral("1");
    bool regenerate = true;
    bool scrambleQuestions = false;
    bool saveVersions = false;

    int operator()(QDialog* shown) const;
};

// Message boxes shown through the dialog seam, as "title|text", while the recorder lives.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList shown;

private:
    std::function<void(QWidget*, int, const QString&, const QString&)> m_saved;
};

} // namespace zvtest
