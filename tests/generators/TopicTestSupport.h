#pragma once

#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "document/MExpQuestion.h"
#include "tests/support/NamedWidget.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

class MGenerator;
class QImage;
class MRestartGenerator;
class QAbstractButton;

class MMathList;
class MShape;

namespace zvtest {

// What a figure draws: every line, outline, fill, text and picture with its colour and its
// place rounded to a twip. Two figures that print alike give the same text, whatever values
// they were built from; their stored records may differ where nothing shows.
QString drawnFigure(MShape& figure);

// The set's whole stored record (base record, then the topic's).
QByteArray storeSet(MGenerator& set);
// Reads a stored record into the set; archive exceptions pass through.
void loadSet(MGenerator& set, const QByteArray& bytes);
// The record with the topic part (the last tailSize bytes) replaced.
QByteArray withTail(const QByteArray& record, int tailSize, const QByteArray& tail);

// Stores the set and expects its record to end with the topic's tail, then reads the record
// into back and expects the very same record from it. Gives the record, or nothing when its
// tail is not the expected one (the callers stop there).
template <class Set> QByteArray storedRoundTrip(Set& set, const QByteArray& tail, Set& back)
{
    const QByteArray record = storeSet(set);
    if (!record.endsWith(tail)) {
        ADD_FAILURE() << "stored tail " << toHex(record.right(tail.size()));
        return {};
    }
    loadSet(back, record);
    EXPECT_EQ(storeSet(back), record);
    return record;
}
template <class Set> QByteArray storedRoundTrip(Set& set, const QByteArray& tail)
{
    Set back;
    return storedRoundTrip(set, tail, back);
}

// The topic's tail with its schema number (the first 32-bit integer) one past the stored one.
QByteArray withNewerSchema(const QByteArray& tail);
// A record whose topic schema is newer than the program's is refused as from a later version,
// and one cut short inside the topic's settings as broken.
template <class Set> void expectNewerAndCutRecordsRefused(const QByteArray& record, const QByteArray& tail)
{
    Set newer;
    EXPECT_THROW(loadSet(newer, withTail(record, tail.size(), withNewerSchema(tail))), MLoadingFutureVersionException);
    Set cut;
    EXPECT_THROW(loadSet(cut, record.left(record.size() - 3)), MArchiveException);
}

// The fixture of the topic tests: dialogs build their samples on the global pool, and a test
// must not end while a sample pass still reads its dialog.
class TopicTest : public testing::Test
{
protected:
    void TearDown() override;
};

// Makes that many questions and gives each question text with its signature; a text seen
// twice must bring the same signature both times.
void collectSignaturesByText(MGenerator& set, int draws, QHash<QString, QList<qint32>>& seen);
// How many different signatures the map holds: as many as its keys when different questions
// never share one.
template <class Key> qsizetype distinctSignatureCount(const QHash<Key, QList<qint32>>& signatures)
{
    QSet<QList<qint32>> distinct;
    for (const auto& sig : signatures)
        distinct.insert(sig);
    return distinct.size();
}

// Count, least, greatest and twice the median of values sorted ascending: what two different
// data sets must agree on when a summary signature (count, extremes, median, rounded mean and
// spread) cannot tell them apart.
template <class T> QList<T> sortedSummary(const QList<T>& sorted)
{
    if (sorted.isEmpty())
        return {};
    const qsizetype n = sorted.size();
    return { T(n), sorted.first(), sorted.last(), sorted[(n - 1) / 2] + sorted[n / 2] };
}

// An accessible text as one line of the page: its lines joined by a blank, hard spaces as
// blanks, the markup dropped; math quotes and runs of blanks stay for the caller to judge.
QString joinedPageText(QString accessibleText);
// The same with the math quotes dropped and the blanks simplified.
QString plainPageText(const QString& accessibleText);
// The number part of a measure the page shows as "?": the mark, or the words a reader hears
// for it ("an unknown number of" before the unit).
inline bool isUnknownMeasure(const QString& number)
{
    return number == QLatin1String("?") || number == QLatin1String("an unknown number of");
}

// Each line of a list as a reader is told it: the lines of a list that is one vertical list
// apart, else the whole list as one line.
QStringList spokenLines(const MMathList& list);

// Everything the question says in words, one text a line: its accessible text as the page
// shows it, each of its lists with answers shown, and the description of each figure.
QString spokenTexts(MExpQuestion& question);

// The figures one line of a question's text holds.
QList<MShape*> lineFigures(const MMathList& line);

// The figures of a question a page shows: its work and answer figures, then those on the lines
// of its text as the page shows it (the list owns them; keep it alive while they are read).
QList<MShape*> questionFigures(MExpQuestion& question, MMathList& shown);

// The questions printed one below the other with their answers shown, as a key "in context"
// prints them, at twice the screen scale on white.
QImage questionsWithAnswersShown(const QList<MExpQuestion*>& questions);
// Whether any pixel is plainly red: answer ink landed.
bool hasRedInk(const QImage& image);
// The usual space after a question, worked out here: 250 twips under a multiple-choice
// question, else the height of its laid-out answer plus 400.
int usualSpaceAfter(const MExpQuestion& q, bool multipleChoice);
// The questions drawn answered as one sheet, which must show red answer ink, saved beside the
// test program under the given name.
void expectAnsweredSheet(const QList<MExpQuestion*>& questions, const QString& name);
// Makes perForm questions of each settings record, in free response and then multiple choice,
// expects each to leave the usual space after it, and saves them all as one answered sheet.
template <class Set, class Fields>
void expectUsualSpaceAndAnsweredSheet(Set& set, const QList<Fields>& forms, const QString& name, int perForm = 3)
{
    QList<MExpQuestion*> shown;
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    for (const Fields& f : forms) {
        set.fields = f;
        for (int mc : { 0, 1 }) {
            set.setAnswerType(mc);
            for (int i = 0; i < perForm; ++i) {
                std::unique_ptr<MExpQuestion> q(set.makeQuestion());
                ASSERT_NE(q, nullptr);
                EXPECT_EQ(q->spaceAfter(), usualSpaceAfter(*q, mc));
                shown << q.get();
                owned.push_back(std::move(q));
            }
        }
    }
    expectAnsweredSheet(shown, name);
}

// Shown and exposed, so that clicks reach the controls.
void showAndExpose(QWidget* dialog);
// A click on a check box's or radio button's indicator.
void clickIndicator(QAbstractButton* button);
// Waits until the dialog's sample pass ends (or two minutes).
bool waitForSamplesOf(QWidget* dialog);
// Lets the window's layout come to rest, as the teacher sees it: a size that changes posts
// another layout pass, so one round of events may leave a widget a line short. True once no
// widget's place or scroll range has moved over a few rounds (or false after three seconds).
bool settleLayout(QWidget* window);

} // namespace zvtest
