/*
 * Turns questions, figures and whole question sets into text, pictures and bytes that a test can
 * compare, and drives an options dialog through its real widgets. Sets go through an in-memory
 * archive, and small byte edits of the stored record make the broken or newer records a test
 * needs. Pictures are measured first and drawn second, because the image must have its size before
 * anything lands on it. With a dialog the order matters: it is shown and exposed, its pending
 * samples are awaited, and only then is it clicked, with another wait after each click that starts
 * new samples.
 */
#include "tests/generators/TopicTestSupport.h"

#include "app/options/MQueryOptionsDialog.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MRestartGenerator.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"
#include "tests/core/RecordingPaintSink.h"
#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QThreadPool>
#include <QtCore/QStringList>
#include <QtCore/QtEndian>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>
#include <memory>

namespace zvtest {

void TopicTest::TearDown() { QThreadPool::globalInstance()->waitForDone(); }
QImage questionsWithAnswersShown(const QList<MExpQuestion*>& questions)
{
    int width = 0;
    int height = 0;
    for (MExpQuestion* q : questions) {
        // The questions stay revealed after this call, since nothing sets them back.
        q->setAnswersRevealed(1);
        MDrawContext measuring;
        measuring.setTwipsMapping(0, 1.0);
        MIntSize size;
        q->printQuestion(size, measuring, MIntPoint(0, 0), true, true, false);
        width = std::max(width, size.cx);
        height += size.cy;
    }
    const int margin = 360;
    const double scale = 2;
    // Sizes are in twips, 15 to a pixel at scale 1. A widest question of 9000 twips gives (9000 +
    // 720) * 2 / 15 = 1296 pixels.
    QImage image(int((width + 2 * margin) * scale / 15), int((height + 2 * margin) * scale / 15), QImage::Format_RGB32);
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, scale);
    int y = margin;
    for (MExpQuestion* q : questions) {
        MIntSize drawn;
        // Logical y grows upwards, so a place further down the sheet has a more negative y.
        q->printQuestion(drawn, context, MIntPoint(margin, -y), false, true, false);
        y += drawn.cy;
    }
    context.end();
    return image;
}

void expectAnsweredSheet(const QList<MExpQuestion*>& questions, const QString& name)
{
    const QImage sheet = questionsWithAnswersShown(questions);
    // Both checks are non-fatal, so a sheet without red ink is still saved and can be looked at.
    EXPECT_TRUE(hasRedInk(sheet));
    EXPECT_TRUE(saveSheet(sheet, name));
}

int usualSpaceAfter(const MExpQuestion& q, bool multipleChoice)
{
    if (multipleChoice)
        return 250;
    // Only the free-response case needs a layout: an answer box 300 twips high gives 700.
    MDrawContext context;
    MLayoutBox box;
    MIntPoint position;
    MMathList answer = q.choice(q.answerIndex());
    answer.layout(&box, &context, &position, 1);
    return box.height() + 400;
}

bool hasRedInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits leave room for smoothed edges: pure red covering half a white pixel is
            // about (255, 128, 128) and counts, while a quarter cover, about (255, 191, 191), does
            // not. White fails on green and blue, black on red.
            if (c.red() > 200 && c.green() < 150 && c.blue() < 150)
                return true;
        }
    }
    return false;
}

void collectSignaturesByText(MGenerator& set, int draws, QHash<QString, QList<qint32>>& seen)
{
    for (int i = 0; i < draws; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        // A fatal failure leaves this helper alone; the caller runs on with the map as filled so
        // far.
        ASSERT_NE(q, nullptr);
        const QString text = q->getQuestion().toInputText().ToQString();
        const auto& s = q->signature();
        const QList<qint32> sig(s.begin(), s.end());
        if (seen.contains(text)) {
            EXPECT_EQ(seen.value(text), sig) << text.toStdString();
        }
        // The map is not cleared at the start, so several calls can gather into one. After a
        // mismatch the later signature replaces the earlier one.
        seen.insert(text, sig);
    }
}

QString joinedPageText(QString accessibleText)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // Line breaks must become blanks before the tags go: "<L>two</L><L>cups</L>" gives "two cups",
    // but would give "twocups" if the tags were removed first.
    accessibleText.replace(QLatin1String("</L><L>"), QLatin1String(" ")).replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    return accessibleText.remove(tag);
}

QStringList spokenLines(const MMathList& list)
{
    // A vertical list that stands beside other items is not split; the whole list is then read as
    // one line.
    const MMathObject* only = list.count() == 1 ? list.itemAt(0) : nullptr;
    const MVerticalList* lines = only ? only->verticalList() : nullptr;
    if (!lines)
        return { list.accessibleText(1).ToQString() };
    QStringList spoken;
    for (int l = 0; l < lines->lineCount(); ++l)
        spoken << lines->lineAt(l)->accessibleText(1).ToQString();
    return spoken;
}

QString plainPageText(const QString& accessibleText)
{
    // The quotes go before the blanks are simplified, so that the gap a lone quote leaves closes
    // up too.
    return joinedPageText(accessibleText).remove(QLatin1Char('`')).simplified();
}

QString spokenTexts(MExpQuestion& question)
{
    QStringList texts { question.accessibleText().ToQString() };
    for (const MMathList* list : question.contentLists())
        texts << list->accessibleText(1).ToQString();
    for (const MShape* figure : question.figures())
        texts << figure->description(1).ToQString();
    return texts.join(QLatin1Char('\n'));
}

QList<MShape*> lineFigures(const MMathList& line)
{
    QList<MShape*> figures;
    // There is no count here: the first null item ends the loop.
    for (int i = 0; MMathObject* item = line.itemAt(i); ++i) {
        if (item->shape())
            figures << item->shape();
    }
    return figures;
}

QList<MShape*> questionFigures(MExpQuestion& question, MMathList& shown)
{
    QList<MShape*> figures;
    for (MShape* s : { question.workShape(), question.answerShape() }) {
        if (s)
            figures << s;
    }
    for (int l = 0; l < shown.lineCount(); ++l) {
        if (MMathList* line = shown.line(l))
            figures += lineFigures(*line);
    }
    return figures;
}

QByteArray storeSet(MGenerator& set)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    set.Serialize(ar);
    ar.Close();
    return bytes;
}

void loadSet(MGenerator& set, const QByteArray& bytes)
{
    // The archive takes a pointer it could write through, so it gets a copy and the caller's
    // record stays as it was for later comparison. If reading throws, the exception leaves from
    // here and the locals are cleaned up by unwinding.
    QByteArray copy = bytes;
    CArchive ar(&copy, CArchive::load);
    set.Serialize(ar);
    ar.Close();
}

QByteArray withTail(const QByteArray& record, int tailSize, const QByteArray& tail)
{
    // The new tail may differ in length from the old: a record of 100 bytes with a tailSize of 24
    // keeps its first 76 bytes, whatever follows them.
    return record.left(record.size() - tailSize) + tail;
}

QByteArray withNewerSchema(const QByteArray& tail)
{
    // Four bytes are read without a length check, so the tail must hold at least that many. A tail
    // with schema 3 comes back with schema 4 and its other bytes unchanged.
    const qint32 schema = qFromLittleEndian<qint32>(tail.constData());
    return Bytes().i32(schema + 1).raw(tail.mid(4));
}

void showAndExpose(QWidget* dialog)
{
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
}

void clickIndicator(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    // The default click lands in the middle of the widget, which on a wide button can be blank
    // space beyond the label; six pixels from the left edge meets the indicator.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

bool waitForSamplesOf(QWidget* dialog)
{
    auto* d = qobject_cast<MQueryOptionsDialog*>(dialog);
    // Another kind of dialog, or one with nothing pending, counts as finished at once; waiting for
    // a signal that has no reason to come would use up the whole time limit.
    if (!d || !d->samplesPending())
        return true;
    // A sanitized build on a loaded machine can take many seconds over four samples; the wait
    // ends as soon as they are there.
    QSignalSpy spy(d, &MQueryOptionsDialog::samplesFinished);
    return spy.wait(120000);
}

bool settleLayout(QWidget* window)
{
    const auto layoutNow = [window] {
        QList<int> marks;
        const QList<QWidget*> widgets = window->findChildren<QWidget*>() << window;
        for (const QWidget* w : widgets) {
            const QRect g = w->geometry();
            marks << g.x() << g.y() << g.width() << g.height();
            // A scroll range can change while the bar itself keeps its place, so geometry alone
            // would miss it. A widget that comes or goes alters the list's length and so counts as
            // movement too.
            if (const auto* bar = qobject_cast<const QScrollBar*>(w))
                marks << bar->maximum();
        }
        return marks;
    };
    QElapsedTimer clock;
    clock.start();
    QList<int> last = layoutNow();
    int still = 0;
    while (still < 3 && clock.elapsed() < 3000) {
        QCoreApplication::sendPostedEvents();
        QTest::qWait(10);
        const QList<int> now = layoutNow();
        // Three equal rounds in a row are needed, and any change starts the count again: equal,
        // equal, moved, equal, equal, equal counts 1, 2, 0, 1, 2, 3.
        still = now == last ? still + 1 : 0;
        last = now;
    }
    return still >= 3;
}

// What a figure draws: every line, outline, fill, text and picture with its colour and its
// place rounded to a twip. Two figures that print alike read the same here, whatever values
// they were built from; their stored records may differ where nothing shows.
QString drawnFigure(MShape& figure)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MIntSize size;
    const MIntPoint corner(0, 0);
    figure.drawAtTopLeft(&size, &context, &corner, 0);
    QStringList calls;
    for (const RecordingPaintSink::Call& call : sink.calls) {
        QStringList parts { QString::number(call.kind), call.pen.color().name(QColor::HexArgb),
            QString::number(qRound(call.pen.widthF())), call.brush.color().name(QColor::HexArgb), call.text,
            call.font.family(), QString::number(qRound(call.font.pointSizeF() * 10)) };
        const auto place = [&](const QPointF& p) {
            // Points are recorded before their transform, so they are mapped first; figures that
            // reach the same place through different transforms then read alike.
            const QPointF drawn = call.transform.map(p);
            parts << QStringLiteral("%1,%2").arg(qRound(drawn.x())).arg(qRound(drawn.y()));
        };
        for (const QPointF& p : call.points)
            place(p);
        for (int i = 0; i < call.path.elementCount(); ++i)
            place(call.path.elementAt(i));
        // A null rectangle adds nothing, which keeps calls that carry no rectangle from gaining
        // two meaningless corners.
        if (!call.rect.isNull()) {
            place(call.rect.topLeft());
            place(call.rect.bottomRight());
        }
        calls << parts.join(QLatin1Char(' '));
    }
    // Calls keep their drawing order, so the same marks drawn in another order give a different
    // text.
    return calls.join(QLatin1Char(';'));
}

} // namespace zvtest
