/*
 * Brings the shared global object to a known state around each window test and supplies the steps
 * such tests share: filling the document with questions, saving a message box picture and
 * imitating pointer input. The functions that touch the document work on the one held by
 * theGlobalObject, so freshWindowState comes before a test's own changes and endWindowState after
 * them.
 */
#include "tests/app/window/WindowTestSupport.h"

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/ThreadHandover.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "tests/app/options/TallyTopic.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QThreadPool>
#include <QtGui/QCursor>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>
#include <QtWidgets/QMessageBox>
#include <gtest/gtest.h>

namespace zvtest {

void freshWindowState()
{
    theGlobalObject.preferences.setDefaults();
    theGlobalObject.productInfo.setBuildEdition();
    theGlobalObject.productInfo.setEdition(theGlobalObject.productInfo.edition);
    theGlobalObject.document().reset();
    theGlobalObject.document().markChanged(false);
    theGlobalObject.log.setPath(CString(QDir(testTempDir()).filePath(QStringLiteral("debug.log"))));
}

void endWindowState()
{
    // A sample preview still running after its dialog closed reads the document reset here.
    zvWaitForHandedOver(*QThreadPool::globalInstance());
    theGlobalObject.log.setPath(CString());
    theGlobalObject.document().reset();
    theGlobalObject.preferences.setDefaults();
}

MGenerator* addTallySet(int count, int seed, int low, int high, TallyGenerator* set)
{
    // Seeding comes before the first question is drawn, so that the same arguments give the same
    // draws.
    zvSrand(seed);
    if (!set)
        set = new TallyGenerator;
    set->fields.low = low;
    set->fields.high = high;
    set->setAnswersRevealed(theGlobalObject.document().answersRevealed());
    // Refused questions are deleted and drawn again, with at most 50 tries per question wanted: a
    // count of 5 stops after 250. A range too narrow for the count thus fails the expectation
    // below instead of looping for ever.
    for (int guard = 0; set->questionCount() < count && guard < 50 * count; ++guard) {
        MExpQuestion* q = set->generateQuestion();
        if (!set->acceptQuestion(q))
            delete q;
    }
    EXPECT_EQ(set->questionCount(), count);
    MDocument& doc = theGlobalObject.document();
    doc.questionSets.AddTail(set);
    doc.renumber();
    doc.markChanged(true);
    return set;
}

bool saveMessageBoxPicture(int icon, const QString& title, const QString& text, const QString& name)
{
    // Shown without exec(), so no modal loop waits for a click. The icon must be the number of a
    // QMessageBox::Icon.
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text, QMessageBox::Ok);
    box.show();
    const bool saved = saveSheet(box.grab().toImage(), name);
    box.hide();
    return saved;
}

void movePointer(QWidget* widget, const QPoint& at)
{
    EXPECT_EQ(QTestPrivate::qtestMouseButtons, Qt::NoButton) << "a button an earlier press held is still down";
    const QPoint global = widget->mapToGlobal(at);
    // The window handle exists only once the native window has been created, so show the widget
    // before calling this.
    QWindow* window = widget->window()->windowHandle();
    QCursor::setPos(global);
    QTest::mouseMove(window, window->mapFromGlobal(global));
}

void secondClickOfDoubleClick(QWidget* widget, const QPoint& at)
{
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

MDocument& doc()
{
    return theGlobalObject.document();
}

} // namespace zvtest
