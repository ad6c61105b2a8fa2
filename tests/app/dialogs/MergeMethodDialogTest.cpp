/*
 * Drives the modal merge-method dialog through MPreferences::chooseMergeMethod() and checks both
 * the method returned and the one left in MergeMethod. Each case queues its clicks first and then
 * makes the blocking call, whose event loop delivers them to the dialog. A second test reads the
 * texts and starting answers of a dialog that is not shown.
 */
#include "app/dialogs/MQueryMergeBehaviorDlg.h"
#include "core/util/MPreferences.h"
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

namespace {

// Answers the modal dialog once it is up: clicks the named controls, then OK or Cancel.
void answerDialog(QStringList clicks, bool accept)
{
    // The zero timer fires only when an event loop runs, so this must be called before the dialog
    // is opened. The arguments are captured by value because the function has returned by then.
    QTimer::singleShot(0, [clicks, accept] {
        auto* dialog = qobject_cast<MQueryMergeBehaviorDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (const QString& name : clicks)
            QTest::mouseClick(dialog->findChild<QAbstractButton*>(name), Qt::LeftButton);
        auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QTest::mouseClick(box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    });
}

TEST(MergeMethodDialogTest, AnswersDriveTheStoredMethod)
{
    struct Case
    {
        QStringList clicks;
        bool accept;
        // 0 is the preselected grouping, 1 is append and 3 reports a cancelled dialog.
        int expectedResult;
        // 2 stands for no remembered method, so it stays 2 unless "remember" is checked and OK is
        // pressed.
        int expectedStored;
    };
    const Case cases[] = {
        { {}, true, 0, 2 },                                                         // OK untouched: asks again next time
        { { QStringLiteral("append"), QStringLiteral("remember") }, true, 1, 1 },  // append, always
        { { QStringLiteral("append") }, true, 1, 2 },
        { { QStringLiteral("remember") }, true, 0, 0 },
        { { QStringLiteral("append"), QStringLiteral("remember") }, false, 3, 2 }, // cancel changes nothing
    };
    // The query hook is static and outlives this test, so the former one is kept and put back
    // after the loop.
    const auto saved = MPreferences::mergeMethodQuery;
    MPreferences::mergeMethodQuery = [] { return MQueryMergeBehaviorDlg::ask(nullptr); };
    for (const Case& c : cases) {
        // Fresh preferences for each case: the 1 remembered by the second case must not carry over
        // to the third, which expects 2.
        MPreferences prefs;
        prefs.setDefaults();
        answerDialog(c.clicks, c.accept);
        EXPECT_EQ(prefs.chooseMergeMethod(), c.expectedResult) << c.clicks.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(prefs.MergeMethod, c.expectedStored);
    }
    MPreferences::mergeMethodQuery = saved;
}

TEST(MergeMethodDialogTest, BuildsItsControls)
{
    MQueryMergeBehaviorDlg dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Merge Method"));
    auto* organize = dialog.findChild<QRadioButton*>(QStringLiteral("organize"));
    ASSERT_NE(organize, nullptr);
    EXPECT_TRUE(organize->isChecked());
    EXPECT_EQ(organize->text(), QStringLiteral("Group similar topics together"));
    EXPECT_EQ(dialog.findChild<QRadioButton*>(QStringLiteral("append"))->text(),
        QStringLiteral("Place the assignments end to end"));
    EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("remember"))->text(), QStringLiteral("Always do it this way"));
    EXPECT_EQ(dialog.selectedMethod(), 0);
    // Differs from the selected 0 because "remember" starts unchecked.
    EXPECT_EQ(dialog.methodToRemember(), 2);
}

} // namespace
