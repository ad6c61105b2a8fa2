/*
 * Exercises the print options dialog through its named child controls: how the choices combine
 * into a print kind and variation flags, which version counts can be accepted, and what is kept in
 * QSettings. The first test works on one dialog throughout, so its later steps build on the state
 * left by earlier ones. The second cancels one dialog, accepts another, then reads the settings
 * directly and through a third dialog.
 */
#include "app/dialogs/MPrintOptionsDlg.h"
#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

// Finds a child by both type and object name. A miss is reported with the name but still returns
// null, since ASSERT_NE cannot be used in a function that returns a value.
template <class W> W* control(const MPrintOptionsDlg& dialog, const char* name)
{
    W* found = dialog.findChild<W*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(PrintOptionsDialog, FreshDefaultsAndWhatEachChoiceGives)
{
    MPrintOptionsDlg dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Printing Options"));
    auto* toPrint = control<QComboBox>(dialog, "toPrint");
    auto* ansFormat = control<QComboBox>(dialog, "ansFormat");
    auto* versions = control<QLineEdit>(dialog, "numVersions");
    auto* variation = control<QGroupBox>(dialog, "variationBox");
    EXPECT_EQ(toPrint->currentText(), QStringLiteral("Print assignment and answers"));
    EXPECT_EQ(ansFormat->currentText(), QStringLiteral("Answers in context"));
    EXPECT_EQ(versions->text(), QStringLiteral("1"));
    // With a single version there is nothing to vary, so the group is off even though
    // regenQuestions inside the options is already checked.
    EXPECT_FALSE(variation->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(dialog, "regenQuestions")->isChecked());
    // isEnabledTo() leaves out the disabled group itself, so this sees the combo box's own state,
    // which follows scrambleQuestions.
    EXPECT_FALSE(control<QComboBox>(dialog, "scrambleType")->isEnabledTo(variation));
    EXPECT_EQ(control<QComboBox>(dialog, "scrambleType")->accessibleName(), QStringLiteral("Scramble scope"));
    EXPECT_EQ(dialog.printKind(), 2);
    EXPECT_TRUE(dialog.includeAssignment());
    EXPECT_EQ(dialog.numVersions(), 1);
    EXPECT_EQ(dialog.variationFlags(), 1);

    struct Case
    {
        int toPrint;
        int format;
        int kind;
        bool include;
        bool formatEnabled;
    };
    // When answers are printed, the kind equals the format index, with or without the assignment.
    // Printing just the assignment gives 3 whatever the format is.
    const Case cases[] = {
        { 0, 0, 0, true, true },
        { 0, 1, 1, true, true },
        { 1, 0, 3, true, false }, // just the assignment: the answer format does not count
        { 2, 2, 2, false, true },
    };
    for (const Case& c : cases) {
        toPrint->setCurrentIndex(c.toPrint);
        ansFormat->setCurrentIndex(c.format);
        EXPECT_EQ(dialog.printKind(), c.kind) << c.toPrint << c.format;
        EXPECT_EQ(dialog.includeAssignment(), c.include);
        EXPECT_EQ(ansFormat->isEnabled(), c.formatEnabled);
    }

    // Digits only; a count outside 1 to 99 stays as typed, and OK refuses it rather than
    // taking a count cut to two digits.
    struct Typed
    {
        const char* keys;
        const char* shown;
        bool okOn;
        bool variationOn;
    };
    // Variation needs a valid count above 1. "1x" loses its x and leaves 1, so OK is on but
    // variation is off; "05" counts as 5 and turns both on.
    const Typed typed[] = {
        { "3", "3", true, true }, { "0", "0", false, false }, { "05", "05", true, true }, { "1x", "1", true, false },
        { "123", "123", false, false }, { "10000", "10000", false, false }, { "", "", false, false },
        { "99", "99", true, true },
    };
    QPushButton* ok = control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
    for (const Typed& t : typed) {
        // Typing adds to the text already there, so each case starts from an empty field.
        versions->clear();
        QTest::keyClicks(versions, QLatin1String(t.keys));
        EXPECT_EQ(versions->text(), QLatin1String(t.shown)) << t.keys;
        EXPECT_EQ(ok->isEnabled(), t.okOn) << t.keys;
        EXPECT_EQ(variation->isEnabled(), t.variationOn) << t.keys;
        // The number is compared only where OK would accept it; for the refused texts no value is
        // expected.
        if (t.okOn)
            EXPECT_EQ(dialog.numVersions(), QString::fromLatin1(t.shown).toInt()) << t.keys;
    }

    // A count above 1 keeps the variation group enabled; a disabled check box would ignore the
    // mouse clicks that follow.
    versions->setText(QStringLiteral("3"));
    QTest::mouseClick(control<QCheckBox>(dialog, "regenQuestions"), Qt::LeftButton);
    QTest::mouseClick(control<QCheckBox>(dialog, "scrambleChoices"), Qt::LeftButton);
    // The first click takes away the 1 of regenQuestions and the second adds the 2 of
    // scrambleChoices.
    EXPECT_EQ(dialog.variationFlags(), 2);
    control<QCheckBox>(dialog, "scrambleQuestions")->setChecked(true);
    EXPECT_TRUE(control<QComboBox>(dialog, "scrambleType")->isEnabledTo(variation));
    for (int scope : { 0, 1, 2 }) {
        control<QComboBox>(dialog, "scrambleType")->setCurrentIndex(scope);
        // The scope picks one bit, 4, 8 or 16, on top of the 2 already set, so the three rounds
        // expect 6, 10 and 18.
        EXPECT_EQ(dialog.variationFlags(), 2 + (4 << scope));
    }

    // Enter takes only a count in the range.
    dialog.show();
    versions->clear();
    QTest::keyClicks(versions, QStringLiteral("100"));
    QTest::keyClick(versions, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "100 versions are refused, not cut to 10";
    // Removing the last digit turns the refused 100 into 10, so the same key now closes the
    // dialog.
    QTest::keyClick(versions, Qt::Key_Backspace);
    QTest::keyClick(versions, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.numVersions(), 10);
}

TEST(PrintOptionsDialog, ChoicesAreStoredOnlyWhenAccepted)
{
    {
        MPrintOptionsDlg dialog(nullptr);
        control<QComboBox>(dialog, "toPrint")->setCurrentIndex(2);
        control<QComboBox>(dialog, "ansFormat")->setCurrentIndex(1);
        QTest::keyClicks(control<QLineEdit>(dialog, "numVersions"), QStringLiteral("4"));
        control<QCheckBox>(dialog, "saveVersions")->setChecked(true);
        dialog.reject();
    }
    // Holds only if the PrintOptions group is absent when the test begins, so settings from an
    // accepted dialog must not carry over from another test.
    EXPECT_FALSE(QSettings().childGroups().contains(QStringLiteral("PrintOptions"))) << "cancel stores nothing";
    {
        MPrintOptionsDlg dialog(nullptr);
        control<QComboBox>(dialog, "toPrint")->setCurrentIndex(2);
        control<QComboBox>(dialog, "ansFormat")->setCurrentIndex(1);
        control<QCheckBox>(dialog, "scrambleQuestions")->setChecked(true);
        control<QComboBox>(dialog, "scrambleType")->setCurrentIndex(1);
        control<QCheckBox>(dialog, "regenQuestions")->setChecked(false);
        control<QLineEdit>(dialog, "numVersions")->setText(QStringLiteral("4"));
        control<QCheckBox>(dialog, "saveVersions")->setChecked(true);
        dialog.accept();
    }
    // Reads the raw keys, so renaming a key in the dialog fails here even if it still loads what
    // it saved.
    QSettings settings;
    settings.beginGroup(QStringLiteral("PrintOptions"));
    EXPECT_EQ(settings.value("WhatToPrint").toInt(), 2);
    EXPECT_EQ(settings.value("ansFormat").toInt(), 1);
    EXPECT_EQ(settings.value("scrambleType").toInt(), 1);
    EXPECT_TRUE(settings.value("scrambleQuestions").toBool());
    EXPECT_FALSE(settings.value("regenQuestions").toBool());
    EXPECT_FALSE(settings.value("scrambleChoices").toBool());

    MPrintOptionsDlg again(nullptr);
    EXPECT_EQ(again.includeAssignment(), false);
    // Answers only (2) with format 1 gives kind 1, the format index again.
    EXPECT_EQ(again.printKind(), 1);
    // Scope 1 gives 4 << 1 = 8; regenQuestions and scrambleChoices were stored as off and add
    // nothing.
    EXPECT_EQ(again.variationFlags(), 8);
    EXPECT_TRUE(control<QComboBox>(again, "scrambleType")->isEnabledTo(control<QGroupBox>(again, "variationBox")))
        << "follows the loaded check box";
    EXPECT_EQ(again.numVersions(), 1) << "the count is never kept";
    // saveVersions was checked when the dialog was accepted, yet a new dialog starts without it,
    // just as the count of 4 falls back to 1.
    EXPECT_FALSE(again.saveEachVersion());
}

} // namespace
