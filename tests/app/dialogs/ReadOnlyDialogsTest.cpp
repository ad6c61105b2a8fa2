/*
 * Checks the two notices about question sets from another edition: the warning shown when a
 * document with such a set is loaded, and the one a read-only set shows in place of its options.
 * The sets come from a generator copied while the global edition name is briefly changed. Dialogs
 * are either built directly or caught on their way through DialogSeams::exec and answered there.
 * The preferences exist both as a global record and in QSettings, so the tests look at both, and
 * the fixture saves and restores the global state they change.
 */
#include "app/dialogs/DocumentPromptBoxes.h"
#include "app/dialogs/MReadOnlyGeneratorDlg.h"
#include "app/dialogs/MReadOnlyGeneratorWarningDlg.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "core/util/MGlobalObject.h"
#include "document/DocumentPrompts.h"
#include "document/MExpQuestion.h"
#include "document/MReadOnlyGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/app/options/TallyTopic.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QSettings>
#include <QtCore/QThreadPool>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace zvtest;

namespace {

// The application's prompts and read-only dialogs for the length of a test, with the
// preferences and the edition put back afterwards.
class ReadOnlyDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Whole copies are taken before anything is changed, so a test may alter any preference or
        // the edition name without restoring it itself.
        m_savedPreferences = theGlobalObject.preferences;
        m_savedEdition = theGlobalObject.productInfo.fullName;
        installDocumentPromptBoxes();
    }
    void TearDown() override
    {
        // Work still running in the thread pool could use the hooks or the preferences, so it has
        // to finish before they are cleared and replaced.
        QThreadPool::globalInstance()->waitForDone();
        DocumentPrompts::message = nullptr;
        DocumentPrompts::askYesNo = nullptr;
        DocumentPrompts::readOnlyNotice = nullptr;
        MReadOnlyGenerator::makeNoticeDialog = nullptr;
        MDocument::lengthQuery = nullptr;
        theGlobalObject.preferences = m_savedPreferences;
        // The tests save preferences as well as changing the record, so putting back the record
        // alone would leave their values in the store.
        theGlobalObject.preferences.save();
        theGlobalObject.productInfo.fullName = m_savedEdition;
    }

    // A set of count questions made by another edition, so it stays read-only here.
    static std::unique_ptr<MReadOnlyGenerator> foreignSet(int count)
    {
        TallyGenerator source;
        // Only accepted questions count towards the total. A refused one stays with the caller and
        // is deleted here, while an accepted one is left to the generator.
        while (source.questionCount() < count) {
            MExpQuestion* q = source.generateQuestion();
            if (!source.acceptQuestion(q))
                delete q;
        }
        const CString edition = theGlobalObject.productInfo.fullName;
        // The other name is in force only while the copy is made, which is what marks the copy as
        // foreign. It goes back at once, so whatever the test does next runs as the real edition.
        theGlobalObject.productInfo.fullName = "Quintara Geometry";
        std::unique_ptr<MReadOnlyGenerator> copy(source.makeReadOnlyCopy());
        theGlobalObject.productInfo.fullName = edition;
        return copy;
    }

    // Reads the store afresh instead of the record in memory. A missing key gives -1, which
    // matches neither 0 nor 1, so a preference that was not written fails the comparison.
    static int storedNotice()
    {
        QSettings settings;
        return settings.value(QStringLiteral("Defaults/ShowReadOnlyNotice"), -1).toInt();
    }

private:
    MPreferences m_savedPreferences;
    CString m_savedEdition;
};

TEST_F(ReadOnlyDialogsTest, WarningStoresItsBoxOnlyWhenAccepted)
{
    struct Case
    {
        bool ticked;
        bool accept; // else Escape
        int expected;
    };
    // A ticked box means "do not show again", so accepting it stores 0, and accepting it unticked
    // stores 1. The last case ticks the box as the first does but leaves by Escape, and the 1
    // stays: rejecting ignores the box.
    for (const Case c : { Case { true, true, 0 }, Case { false, true, 1 }, Case { true, false, 1 } }) {
        // Record and store both start each round at 1, so no result can be left over from the
        // round before.
        theGlobalObject.preferences.ShowReadOnlyNotice = 1;
        theGlobalObject.preferences.save();
        MReadOnlyGeneratorWarningDlg notice(nullptr);
        notice.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&notice));
        auto* box = notice.findChild<QCheckBox*>(QStringLiteral("dontShowAgain"));
        ASSERT_NE(box, nullptr);
        box->setChecked(c.ticked);
        // The real button and a real key are used, so the way from the input to accept or reject
        // is tested along with the storing.
        if (c.accept)
            QTest::mouseClick(notice.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok),
                Qt::LeftButton);
        else
            QTest::keyClick(&notice, Qt::Key_Escape);
        EXPECT_EQ(notice.result(), c.accept ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(theGlobalObject.preferences.ShowReadOnlyNotice, c.expected) << c.ticked << c.accept;
        EXPECT_EQ(storedNotice(), c.expected) << "the preferences were saved";
    }
}

TEST_F(ReadOnlyDialogsTest, WarningFormHasItsTextsAndNames)
{
    MReadOnlyGeneratorWarningDlg notice(nullptr);
    EXPECT_EQ(notice.objectName(), QStringLiteral("MReadOnlyGeneratorWarningDlg"));
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("Read-Only Questions"));
    EXPECT_FALSE(notice.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(notice.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    EXPECT_EQ(notice.findChild<QLabel*>(QStringLiteral("label"))->text(),
        QStringLiteral("Some questions in this assignment are from a different program, or a newer version of this "
                       "program.  You will be able to move, delete, and toggle them between free response and "
                       "multiple choice, but you will not be able to regenerate them."));
    EXPECT_EQ(notice.findChild<QLabel*>(QStringLiteral("label_2"))->text(),
        QStringLiteral("This is indicated by text like [Alg1] in front of the question set's description."));
    auto* box = notice.findChild<QCheckBox*>(QStringLiteral("dontShowAgain"));
    EXPECT_EQ(box->text(), QStringLiteral("Don't show this again"));
    // The box starts ticked, so a plain OK turns the notice off. The loading test below relies on
    // this when it accepts without touching the box.
    EXPECT_TRUE(box->isChecked());
    // OK is the sole button; leaving without storing is done by closing or Escape.
    EXPECT_EQ(notice.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->standardButtons(), QDialogButtonBox::Ok);
}

// Opening a file with a set of another edition shows the notice once, over the main window;
// ticking its box stops it for the next file.
TEST_F(ReadOnlyDialogsTest, OpeningAForeignSetShowsTheWarningUntilTicked)
{
    MDocument source;
    source.reset();
    // release() gives the set up to the document's list; the test does not delete it afterwards.
    source.questionSets.AddTail(foreignSet(2).release());
    QByteArray bytes;
    ASSERT_TRUE(source.saveToBytes(bytes));

    theGlobalObject.preferences.ShowReadOnlyNotice = 1;
    int notices = 0;
    // Adds 1 only when the cast succeeds, so another kind of dialog would be accepted but not
    // counted.
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>([&notices](QDialog* d) {
        notices += qobject_cast<MReadOnlyGeneratorWarningDlg*>(d) != nullptr;
        d->accept(); // the box is ticked at the start
        return d->result();
    }));
    MDocument opened;
    opened.reset();
    ASSERT_TRUE(opened.loadFromBytes(bytes));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(theGlobalObject.preferences.ShowReadOnlyNotice, 0);
    // The same bytes are loaded again. Accepting the first notice left the preference at 0, so the
    // count stays at 1 although the set is just as foreign.
    ASSERT_TRUE(opened.loadFromBytes(bytes));
    EXPECT_EQ(notices, 1);
    EXPECT_NE(dynamic_cast<MReadOnlyGenerator*>(opened.questionSetAt(0)), nullptr);
}

// A read-only set's options are a notice; whatever it answers, the questions stay.
TEST_F(ReadOnlyDialogsTest, ReadOnlySetShowsItsNoticeAndKeepsItsQuestions)
{
    std::unique_ptr<MReadOnlyGenerator> set = foreignSet(3);
    // Taken before the notice is run, to be compared afterwards: the snapshot covers the settings,
    // and the text shows that the first question was not replaced.
    const QByteArray before = set->settingsSnapshot();
    const CString firstQuestion = set->questionAt(0)->questionInputText();
    QStringList titles;
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>([&titles](QDialog* d) {
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        titles << d->windowTitle();
        QTest::mouseClick(d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok),
            Qt::LeftButton);
        return d->result();
    }));
    // The notice is accepted with OK, and the answer is still 0, so the caller is not told of a
    // change.
    EXPECT_EQ(set->editOptions(1, 1, -1, CString("Edit && Continue")), 0);
    // Comparing with a list of one title checks the title and also that exactly one dialog was
    // run.
    EXPECT_EQ(titles, QStringList { QStringLiteral("Read-Only Question Set") });
    ASSERT_EQ(set->questionCount(), 3);
    EXPECT_EQ(set->questionAt(0)->questionInputText(), firstQuestion);
    EXPECT_EQ(set->settingsSnapshot(), before);

    auto* notice = dynamic_cast<MReadOnlyGeneratorDlg*>(set->optionsDialog());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->objectName(), QStringLiteral("MReadOnlyGeneratorDlg"));
    // inherits() looks the class up by name in the meta-object, so the base classes need not be
    // included here.
    EXPECT_TRUE(notice->inherits("MQueryOptionsDialog"));
    EXPECT_TRUE(notice->inherits("MMFCDialog"));
    EXPECT_EQ(notice->findChild<QLabel*>(QStringLiteral("label"))->text(),
        QStringLiteral("This question set was created in a different program.  The questions in it cannot be "
                       "regenerated in this program."));
    EXPECT_EQ(notice->findChild<QPushButton*>(QStringLiteral("ok")), nullptr) << "none of the common controls";
    EXPECT_FALSE(notice->samplesPending());
}

// Both notices, light and dark, for a person to look at.
TEST_F(ReadOnlyDialogsTest, GrabsBothNoticesLightAndDark)
{
    std::unique_ptr<MReadOnlyGenerator> set = foreignSet(1);
    auto* setNotice = dynamic_cast<QDialog*>(set->optionsDialog());
    ASSERT_NE(setNotice, nullptr);
    // Both dialogs are made once, before the loop, and live through the change of scheme. They
    // must therefore follow it, not merely pick up the colours when built.
    MReadOnlyGeneratorWarningDlg warning(nullptr);
    for (const bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        QApplication::processEvents();
        // The cast gives both entries the type QDialog*; a braced list of two different pointer
        // types would not compile.
        for (QDialog* d : { static_cast<QDialog*>(&warning), setNotice }) {
            d->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
            const QImage shot = d->grab().toImage();
            const QString name = QStringLiteral("%1-%2.png").arg(d->objectName(), dark ? "dark" : "light");
            EXPECT_TRUE(saveSheet(shot, name)) << name.toStdString();
            // Samples the dialog's ground at the middle of its top edge, two pixels down; a grey
            // below 128 counts as dark.
            EXPECT_EQ(qGray(shot.pixel(shot.width() / 2, 2)) < 128, dark) << name.toStdString();
            d->hide();
        }
    }
    // The fixture does not touch the colour scheme, so the test puts Light back itself.
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
}

} // namespace
