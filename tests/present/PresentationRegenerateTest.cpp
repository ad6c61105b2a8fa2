#include "app/state/ColorSchemePalette.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include "present/MPresentationView.h"
#include "present/MPresentationViewForm.h"
#include "present/MPresentationViewWidget.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace zvtest;

namespace presentation_regenerate_test {

class PresentationRegenerateTest : public FileWindowTest
{
protected:
    void SetUp() override
    {
        FileWindowTest::SetUp();
        zvSrand(41);
        window = std::make_unique<MainWindow>();
    }
    void TearDown() override
    {
        view.reset();
        window.reset();
        FileWindowTest::TearDown();
    }

    // The view over the window from the first number, in the layout given (0 to 4).
    MPresentationView& open(int firstNumber, int layout)
    {
        view = std::make_unique<MPresentationView>(window.get(), firstNumber);
        QAction* layouts[] = { f().actionShowOneQuestion, f().actionShowTwoQuestionsLeftRight,
            f().actionShowTwoQuestionsTopBottom, f().actionShowThreeQuestions, f().actionShowFourQuestions };
        layouts[layout]->trigger();
        return *view;
    }
    MPresentationViewForm& f() const { return *view->form(); }
    bool candidateMode() const
    {
        return f().actionDiscard->isVisible() && f().actionReplace->isVisible() && f().actionAdd->isVisible()
            && !f().actionNext->isVisible() && !f().actionPrevious->isVisible() && !f().actionJump->isVisible();
    }
    // Every pane in use shows its candidate, numbered for its place, when it has one.
    void expectPanesShowCandidates()
    {
        for (int k = 1; k <= view->paneCount(); ++k) {
            if (MExpQuestion* c = view->candidate(k)) {
                EXPECT_EQ(view->pane(k)->question(), c) << "pane " << k;
                EXPECT_EQ(c->number(), view->firstNumber() + k - 1) << "pane " << k;
            }
        }
    }

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<MPresentationView> view;
};

QList<MExpQuestion*> questionsOf(const MGenerator* set)
{
    QList<MExpQuestion*> list;
    for (int i = 0; i < set->questionCount(); ++i)
        list << set->questionAt(i);
    return list;
}

QList<int> numbersOf(const MGenerator* set)
{
    QList<int> numbers;
    for (const MExpQuestion* q : questionsOf(set))
        numbers << q->number();
    return numbers;
}

} // namespace presentation_regenerate_test

using namespace presentation_regenerate_test;

// Two panes on one set and two on the next: each gets a candidate of its own question's set,
// differing from the question it stands for. Discarding brings the document's questions
// back; neither step changes the assignment.
TEST_F(PresentationRegenerateTest, CandidatesShowAndDiscardRestoresWithoutAChange)
{
    appendTallySet(3);
    appendTallySet(3);
    doc().markChanged(false);
    const QByteArray before = doc().exportBytes();
    const int steps = window->undoCount();
    open(2, 4);
    EXPECT_TRUE(f().actionRegenerate->isEnabled());

    f().actionRegenerate->trigger();
    EXPECT_TRUE(candidateMode());
    EXPECT_TRUE(f().actionRegenerate->isVisible());
    EXPECT_TRUE(f().actionRegenerate->isEnabled());
    for (int k = 1; k <= 4; ++k) {
        MExpQuestion* c = view->candidate(k);
        ASSERT_NE(c, nullptr) << "pane " << k;
        const MExpQuestion* shown = doc().findQuestionByNumber(1 + k);
        EXPECT_FALSE(c->hasSameSignature(*shown)) << "pane " << k;
        EXPECT_EQ(doc().findQuestionSet(c), nullptr) << "a candidate is no question of the document";
    }
    expectPanesShowCandidates();
    EXPECT_NE(view->candidate(1), view->candidate(2));

    // Again: every candidate is made anew.
    f().actionRegenerate->trigger();
    EXPECT_TRUE(candidateMode());
    expectPanesShowCandidates();

    f().actionDiscard->trigger();
    EXPECT_FALSE(candidateMode());
    EXPECT_TRUE(f().actionNext->isVisible());
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(view->candidate(k), nullptr);
        EXPECT_EQ(view->pane(k)->question(), doc().findQuestionByNumber(1 + k)) << "pane " << k;
    }
    EXPECT_EQ(doc().exportBytes(), before);
    EXPECT_EQ(window->undoCount(), steps);
    EXPECT_FALSE(doc().isModified());
}

// Each candidate takes its own question's place, numbers kept, in one undo step; undo brings
// the old questions back byte for byte.
TEST_F(PresentationRegenerateTest, ReplacePutsCandidatesInPlaceAsOneUndoStep)
{
    MGenerator* first = appendTallySet(3);
    MGenerator* second = appendTallySet(3);
    doc().markChanged(false);
    const QByteArray before = doc().exportBytes();
    const int steps = window->undoCount();
    open(2, 4);
    f().actionRegenerate->trigger();
    MExpQuestion* made[4];
    for (int k = 1; k <= 4; ++k)
        made[k - 1] = view->candidate(k);

    f().actionReplace->trigger();
    EXPECT_FALSE(candidateMode());
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(view->candidate(k), nullptr);
        EXPECT_EQ(doc().findQuestionByNumber(1 + k), made[k - 1]) << "pane " << k;
        EXPECT_EQ(view->pane(k)->question(), made[k - 1]) << "pane " << k;
    }
    EXPECT_EQ(questionsOf(first).mid(1), (QList<MExpQuestion*> { made[0], made[1] }));
    EXPECT_EQ(questionsOf(second).mid(0, 2), (QList<MExpQuestion*> { made[2], made[3] }));
    EXPECT_EQ(numbersOf(first), (QList<int> { 1, 2, 3 }));
    EXPECT_EQ(numbersOf(second), (QList<int> { 4, 5, 6 }));
    EXPECT_EQ(window->undoCount(), steps + 1);
    EXPECT_TRUE(doc().isModified());

    view.reset();
    window->form()->action(QStringLiteral("actionUndo"))->trigger();
    EXPECT_EQ(doc().exportBytes(), before);
}

// Candidates join the end of their questions' sets in one undo step; the later set moves up
// by what the earlier one gained, and the panes keep their numbers.
TEST_F(PresentationRegenerateTest, AddAppendsCandidatesAsOneUndoStep)
{
    MGenerator* first = appendTallySet(3);
    MGenerator* second = appendTallySet(3);
    doc().markChanged(false);
    const QByteArray before = doc().exportBytes();
    const QList<MExpQuestion*> firstBefore = questionsOf(first);
    const QList<MExpQuestion*> secondBefore = questionsOf(second);
    const int steps = window->undoCount();
    open(3, 4); // question 3 of the first set, 4 to 6 of the second
    f().actionRegenerate->trigger();
    MExpQuestion* made[4];
    for (int k = 1; k <= 4; ++k)
        made[k - 1] = view->candidate(k);

    f().actionAdd->trigger();
    EXPECT_FALSE(candidateMode());
    EXPECT_EQ(questionsOf(first), (firstBefore + QList<MExpQuestion*> { made[0] }));
    EXPECT_EQ(questionsOf(second), (secondBefore + QList<MExpQuestion*> { made[1], made[2], made[3] }));
    EXPECT_EQ(numbersOf(first), (QList<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(numbersOf(second), (QList<int> { 5, 6, 7, 8, 9, 10 }));
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(view->pane(k)->question(), doc().findQuestionByNumber(2 + k)) << "pane " << k;
    EXPECT_EQ(view->pane(2)->question(), made[0]);
    EXPECT_EQ(window->undoCount(), steps + 1);
    EXPECT_TRUE(doc().isModified());

    view.reset();
    window->form()->action(QStringLiteral("actionUndo"))->trigger();
    EXPECT_EQ(doc().exportBytes(), before);
}

// On the last question with four panes only the first pane gets a candidate; added, it makes
// a next question to move to.
TEST_F(PresentationRegenerateTest, AtTheEndOnlyFilledPanesGetCandidates)
{
    MGenerator* set = appendTallySet(3);
    doc().markChanged(false);
    open(3, 4);
    EXPECT_FALSE(f().actionNext->isEnabled());
    f().actionRegenerate->trigger();
    ASSERT_NE(view->candidate(1), nullptr);
    for (int k = 2; k <= 4; ++k) {
        EXPECT_EQ(view->candidate(k), nullptr) << "pane " << k;
        EXPECT_EQ(view->pane(k)->question(), nullptr) << "pane " << k;
    }
    f().actionAdd->trigger();
    EXPECT_EQ(set->questionCount(), 4);
    EXPECT_EQ(set->questionAt(3)->number(), 4);
    EXPECT_EQ(view->pane(2)->question(), set->questionAt(3));
    EXPECT_TRUE(f().actionNext->isEnabled());
    EXPECT_TRUE(f().actionPrevious->isEnabled());
}

// A set that can make only the shown question still shows its last try, which Add then
// drops as a repeat while the other pane's candidate joins its set; a set that makes nothing
// leaves its pane on the document's question, and Replace then changes nothing.
TEST_F(PresentationRegenerateTest, SetsThatRunOutKeepTheLastTryOrNone)
{
    TallyGenerator* single = appendTallySet(1);
    single->fields.low = single->fields.high = 1;
    TallyGenerator* other = appendTallySet(1);
    // The single set's question becomes the only one it can make.
    MExpQuestion* only = single->generateQuestion();
    ASSERT_NE(only, nullptr);
    ASSERT_TRUE(single->replaceQuestion(single->questionAt(0), only));
    doc().renumber();
    doc().markChanged(false);
    const int steps = window->undoCount();

    open(1, 1); // two panes: the single set's question and the other set's
    f().actionRegenerate->trigger();
    ASSERT_NE(view->candidate(1), nullptr);
    EXPECT_TRUE(view->candidate(1)->hasSameSignature(*only));
    EXPECT_EQ(view->pane(1)->question(), view->candidate(1));
    MExpQuestion* added = view->candidate(2);
    ASSERT_NE(added, nullptr);
    f().actionAdd->trigger();
    EXPECT_EQ(questionsOf(single), QList<MExpQuestion*> { only });
    EXPECT_EQ(questionsOf(other).value(1), added);
    EXPECT_EQ(numbersOf(other), (QList<int> { 2, 3 }));
    EXPECT_EQ(window->undoCount(), steps + 1);

    {
        TallySwitches switches;
        TallyGenerator::questionsLeft = 0; // every build fails now
        f().actionRegenerate->trigger();
        EXPECT_EQ(view->candidate(1), nullptr);
        EXPECT_EQ(view->candidate(2), nullptr);
        EXPECT_EQ(view->pane(1)->question(), only);
        EXPECT_TRUE(candidateMode());
    }
    doc().markChanged(false);
    const QByteArray before = doc().exportBytes();
    f().actionReplace->trigger();
    EXPECT_EQ(doc().exportBytes(), before);
    EXPECT_EQ(window->undoCount(), steps + 2) << "the Add and the clean mark, no more";
    EXPECT_FALSE(doc().isModified());
}

// With auto-hide on, new candidates hide the answers; the ways out leave the switch alone,
// and put questions follow the document's revealed answers.
TEST_F(PresentationRegenerateTest, AnswersFollowAutoHideAndTheDocument)
{
    appendTallySet(4);
    doc().setAnswersRevealed(true);
    doc().markChanged(false);
    open(1, 1);
    f().actionAutoHide->setChecked(true);
    f().actionShowAnswers->setChecked(true);
    f().actionRegenerate->trigger();
    EXPECT_FALSE(f().actionShowAnswers->isChecked());
    EXPECT_FALSE(view->pane(1)->answersShown());

    for (QAction* way : { f().actionReplace, f().actionAdd }) {
        f().actionRegenerate->trigger();
        MExpQuestion* made[2] = { view->candidate(1), view->candidate(2) };
        f().actionShowAnswers->setChecked(false);
        way->trigger();
        EXPECT_FALSE(f().actionShowAnswers->isChecked());
        for (MExpQuestion* q : made) {
            ASSERT_NE(doc().findQuestionSet(q), nullptr) << way->objectName().toStdString();
            EXPECT_EQ(q->answersRevealed(), 1) << way->objectName().toStdString();
        }
        f().actionShowAnswers->setChecked(true);
    }
    f().actionAutoHide->setChecked(false);
    f().actionRegenerate->trigger();
    EXPECT_TRUE(f().actionShowAnswers->isChecked());
    f().actionDiscard->trigger();
    EXPECT_TRUE(f().actionShowAnswers->isChecked());
}

// Candidates still shown when the window closes, or when it is destroyed, are freed
// (AddressSanitizer reports a leak otherwise); the document is as it was.
TEST_F(PresentationRegenerateTest, ClosingFreesTheCandidates)
{
    appendTallySet(5);
    doc().markChanged(false);
    const QByteArray before = doc().exportBytes();
    open(1, 4);
    f().actionRegenerate->trigger();
    ASSERT_NE(view->candidate(4), nullptr);
    view->close();
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(view->candidate(k), nullptr);
    EXPECT_EQ(doc().exportBytes(), before);

    open(2, 3);
    f().actionRegenerate->trigger();
    ASSERT_NE(view->candidate(3), nullptr);
    view.reset();
    EXPECT_EQ(doc().exportBytes(), before);
}

// Candidate mode as a teacher sees it, light and dark.
TEST_F(PresentationRegenerateTest, DrawsCandidateMode)
{
    appendTallySet(6);
    doc().markChanged(false);
    for (const bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
        open(2, 4);
        view->showNormal();
        view->resize(1200, 800);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        f().actionRegenerate->trigger();
        EXPECT_TRUE(candidateMode());
        QCoreApplication::processEvents();
        EXPECT_TRUE(saveSheet(view->grab().toImage(),
            dark ? QStringLiteral("presentation-candidates-dark.png") : QStringLiteral("presentation-candidates.png")));
        view->close();
        view.reset();
    }
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    QCoreApplication::processEvents();
}
