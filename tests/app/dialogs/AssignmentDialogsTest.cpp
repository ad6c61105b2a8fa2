/*
 * Exercises the dialogs for directions, heading, assignment length and page setup by finding their
 * widgets by object name and typing, clicking or setting values as a user would. The fixture gives
 * the tests a known page and margins in the global document, since the directions preview depends
 * on them, and puts the light colour scheme back afterwards. The tests look at what the widgets
 * show as well as at what the dialogs return, and the last one saves pictures of all four dialogs
 * in both schemes.
 */
#include "app/dialogs/MChangeDirectionsDlg.h"
#include "app/dialogs/MHeadingOptions.h"
#include "app/dialogs/MPageSetupDialog.h"
#include "app/dialogs/MQueryNumQuestionsDlg.h"
#include "app/forms/OptionsForm.h"
#include "app/state/ColorSchemePalette.h"
#include "app/widgets/MHeadingWidget.h"
#include "app/widgets/MMathListWidget.h"
#include "core/util/MGlobalObject.h"
#include "core/util/ZQtColorScheme.h"
#include "document/assignment/MDocument.h"
#include "document/assignment/MHeading.h"
#include "graphs/MMathList.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QSettings>
#include <QtGui/QPageSize>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

class AssignmentDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The document is global, so the page size and margins are set again after the reset; line
        // wrapping in the previews would otherwise depend on what the state holds.
        freshWindowState();
        doc().setPageSizeCode(QPageSize::Letter);
        doc().setDesiredMargins(MIntRect(1440, 1440, 1440, 1440));
    }
    void TearDown() override
    {
        // The scheme belongs to the whole application and would carry over into the next test.
        // Events are processed before the window state is taken down, so that widgets still get
        // the change.
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
        endWindowState();
    }
    static MDocument& doc() { return theGlobalObject.document(); }
    // Reports a missing widget by name but still returns null, because a fatal assertion cannot be
    // used in a function that returns a value.
    template <class T> static T* child(QWidget& dialog, const char* name)
    {
        T* found = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QPushButton* okButton(QWidget& dialog)
    {
        return child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
    }
};

// Turns the parsed list back into input text, so that the preview can be compared as a plain
// string.
QString previewText(MChangeDirectionsDlg& dialog) { return dialog.preview()->list().toInputText().ToQString(); }

TEST_F(AssignmentDialogsTest, DirectionsPreviewFollowsTypingAndOkStores)
{
    MChangeDirectionsDlg dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Directions"));
    dialog.setDirections(CString("Simplify."));
    auto* editor = child<QPlainTextEdit>(dialog, "plainTextEdit");
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Simplify."));
    EXPECT_EQ(previewText(dialog), QStringLiteral("Simplify."));

    dialog.show();
    editor->setFocus();
    // Typing is to add to the text already loaded, so the cursor has to stand at its end.
    editor->moveCursor(QTextCursor::End);
    // After every keystroke the preview holds the editor's text as it reads.
    auto rendered = [](const QString& text) {
        // Parses the editor's text separately and reads it back. Comparing with the raw text would
        // be too strict, since a bracket that is still open need not read back exactly as typed.
        MMathList list;
        list.setText(CString(text), 100000, nullptr);
        return list.toInputText().ToQString();
    };
    QStringList seen { previewText(dialog) };
    // Thirteen keystrokes, so with the starting text at most 14 previews are collected.
    for (const QChar c : QStringLiteral(" Use [ x^2 ].")) {
        QTest::keyClick(editor, c.toLatin1());
        EXPECT_EQ(previewText(dialog), rendered(editor->toPlainText())) << editor->toPlainText().toStdString();
        seen << previewText(dialog);
    }
    // Some keystrokes may leave the preview as it was. Asking for at least nine different texts
    // still rules out a preview that stands still while the comparison in the loop happens to
    // hold.
    seen.removeDuplicates();
    EXPECT_GT(seen.size(), 8) << "the preview changed as the text grew";
    EXPECT_TRUE(dialog.preview()->list().hasMathContent()) << "the bracketed part reads as math";
    EXPECT_EQ(dialog.directions(), CString("Simplify.")) << "nothing is stored before OK";

    // The text the dialog already holds leaves what was typed alone.
    dialog.setDirections(CString("Simplify."));
    // The dialog still holds "Simplify." because OK has not been pressed, so setting that same
    // text again must not reload the editor and lose the typing.
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Simplify. Use [ x^2 ]."));

    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Simplify. Use [ x^2 ].")) << "Tab inserts nothing";
    EXPECT_FALSE(editor->hasFocus()) << "Tab moves the focus on";

    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    EXPECT_EQ(dialog.directions(), CString("Simplify. Use [ x^2 ]."));
}

TEST_F(AssignmentDialogsTest, DirectionsCancelEmptyAndWrapWidth)
{
    {
        MChangeDirectionsDlg dialog(nullptr);
        dialog.setDirections(CString("Old."));
        // Changes the editor without OK, so that Cancel has something to throw away.
        child<QPlainTextEdit>(dialog, "plainTextEdit")->setPlainText(QStringLiteral("New."));
        QTest::mouseClick(child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        EXPECT_EQ(dialog.directions(), CString("Old."));
    }
    {
        MChangeDirectionsDlg dialog(nullptr);
        dialog.setDirections(CString("Old."));
        child<QPlainTextEdit>(dialog, "plainTextEdit")->clear();
        EXPECT_TRUE(dialog.preview()->list().isEmpty());
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        // Empty directions are a valid answer: OK stores them and does not keep the old text.
        EXPECT_TRUE(dialog.directions().IsEmpty());
    }
    // Wider margins wrap the same text into more lines.
    const CString longText("Write each expression in simplest form, then check your answer by substituting a value "
                           "for the variable and comparing both sides of the equation carefully.");
    // Only the first and third margins vary. They are set in the document before the dialog is
    // made, because that is where it gets them: no margin is passed to it. A new dialog for each
    // call keeps the two heights independent.
    auto heightWithMargins = [&](int margin) {
        doc().setDesiredMargins(MIntRect(margin, 1440, margin, 1440));
        MChangeDirectionsDlg dialog(nullptr);
        dialog.setDirections(longText);
        return dialog.preview()->sizeHint().height();
    };
    // The two margins take 2 * 4320 = 8640 from the line in the first call and 2 * 720 = 1440 in
    // the second, so the first has less room and must come out taller.
    EXPECT_GT(heightWithMargins(3 * 1440), heightWithMargins(720));
}

TEST_F(AssignmentDialogsTest, DirectionsPreviewFollowsTheColourScheme)
{
    MChangeDirectionsDlg dialog(nullptr);
    dialog.setDirections(CString("Graph each line."));
    // Both colours are read while the light scheme is on, to have something to compare with after
    // the switch.
    const QRgb lightBase = dialog.preview()->backgroundColor();
    const int lightText = dialog.textColor();
    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    // Lets the open dialog take in the new scheme before its colours are read again.
    QCoreApplication::processEvents();
    EXPECT_NE(dialog.preview()->backgroundColor(), lightBase);
    // qGray runs from 0 to 255, so a value below 128 lies in the darker half.
    EXPECT_LT(qGray(dialog.preview()->backgroundColor()), 128) << "a dark base";
    EXPECT_NE(dialog.textColor(), lightText);
    const QColor text = QApplication::palette("QDialog").color(QPalette::WindowText);
    // Red sits in the lowest byte, the reverse of QRgb. For example, red 0x12, green 0x34 and blue
    // 0x56 pack to 0x563412.
    EXPECT_EQ(dialog.textColor(), text.red() | (text.green() << 8) | (text.blue() << 16)) << "packed 0xBBGGRR";
}

TEST_F(AssignmentDialogsTest, HeadingDialogLoadsEditsAndLeavesTheDocumentAlone)
{
    MHeading original = doc().heading();
    original.subtitle = "Algebra 1";
    original.title = "Quiz 3";
    original.nameLabel = "Name";
    original.includeName = true;
    original.version = 250; // beyond the field's range
    doc().setHeading(original);

    MHeadingOptions dialog(&doc(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Modify Heading"));
    dialog.show();
    // Keyboard focus is only reported in an active window, so the hasFocus check further down
    // depends on this wait.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The names cross over: the field title1 shows the heading's subtitle and title2 its title.
    // The checks below and the edit of title2 rely on this.
    auto* title1 = child<QLineEdit>(dialog, "title1");
    auto* title2 = child<QLineEdit>(dialog, "title2");
    EXPECT_EQ(title1->text(), QStringLiteral("Algebra 1"));
    EXPECT_EQ(title2->text(), QStringLiteral("Quiz 3"));
    EXPECT_TRUE(title2->hasFocus());
    EXPECT_EQ(title2->selectedText(), QStringLiteral("Quiz 3"));
    // The stored 250 is cut to 99, the highest number the field takes.
    EXPECT_EQ(child<QSpinBox>(dialog, "version")->value(), 99);
    EXPECT_EQ(child<QLineEdit>(dialog, "nameLabel")->accessibleName(), QStringLiteral("Name label"));

    // Unchecking the name line takes it out of the preview at once; its label stays.
    auto* preview = child<MHeadingWidget>(dialog, "preview");
    // Pictures taken before and after the click show whether the preview was really redrawn, which
    // the dialog's data alone would not tell.
    const QImage withName = preview->grab().toImage();
    QTest::mouseClick(child<QCheckBox>(dialog, "showName"), Qt::LeftButton);
    EXPECT_FALSE(dialog.heading().includeName);
    EXPECT_NE(preview->grab().toImage(), withName);
    EXPECT_EQ(child<QLineEdit>(dialog, "nameLabel")->text(), QStringLiteral("Name"));

    title2->selectAll();
    QTest::keyClicks(title2, "Test 4");
    child<QLineEdit>(dialog, "dateLabel")->setText(QStringLiteral("Date"));
    child<QCheckBox>(dialog, "showDate")->setChecked(true);
    child<QSpinBox>(dialog, "version")->setValue(7);
    child<QCheckBox>(dialog, "showVersion")->setChecked(true);
    // The edits were made without pressing any button, so the dialog's own heading has to follow
    // each field as it changes.
    const MHeading& edited = dialog.heading();
    EXPECT_EQ(edited.title, CString("Test 4"));
    EXPECT_EQ(edited.dateLabel, CString("Date"));
    EXPECT_TRUE(edited.includeDate);
    EXPECT_EQ(edited.version, 7);
    EXPECT_TRUE(edited.includeVersion);
    // The comparison is with the copy made before the dialog opened, so an edit written through to
    // the document would show up here.
    EXPECT_EQ(doc().heading(), original) << "the dialog changes nothing outside itself";
}

TEST_F(AssignmentDialogsTest, LengthDialogChecksTheRange)
{
    MQueryNumQuestionsDlg dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Assignment Length"));
    // The arguments are the minimum, the current number and the maximum, as the field and the
    // messages below show.
    dialog.setRange(5, 12, 40);
    auto* field = child<QLineEdit>(dialog, "numQuestions");
    auto* message = child<QLabel>(dialog, "errorMsg");
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("12"));
    EXPECT_TRUE(okButton(dialog)->isEnabled());
    EXPECT_TRUE(message->text().isEmpty());

    // The steps run in order on one dialog, and the text is typed key by key, so intermediate
    // numbers count. For "30" the 3 alone is below 5 and brings up the minimum message; the 0 then
    // makes the number valid and enables OK, but the message stays. For "45" the 4 first shows the
    // minimum, and the 5 replaces it with the maximum.
    struct Step
    {
        const char* typed;
        bool okEnabled;
        const char* message;
    } steps[] = {
        { "", false, "" },            // clearing says nothing
        { "9", true, "" },
        { "3", false, "Minimum is 5" },
        { "30", true, "Minimum is 5" }, // the minimum stays shown once shown
        { "45", false, "Maximum is 40" },
        // A keystroke that is no digit is refused, and the field says the range.
        { "3a", false, "Enter 5 to 40" },
        // Every digit stays: a number past the maximum is refused whole, never cut to "30".
        { "300", false, "Maximum is 40" },
    };
    for (const Step& s : steps) {
        field->clear();
        QTest::keyClicks(field, s.typed);
        EXPECT_EQ(okButton(dialog)->isEnabled(), s.okEnabled) << s.typed;
        EXPECT_EQ(message->text(), QLatin1String(s.message)) << s.typed;
    }
    EXPECT_EQ(field->text(), QStringLiteral("300"));
    // The steps above ran on a hidden dialog. It has to be shown now, because the checks on Enter
    // are made by whether it is still visible.
    dialog.show();
    EXPECT_TRUE(saveSheet(dialog.grab().toImage(), QStringLiteral("length-dialog-range-message.png")));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter takes no number outside the range";
    // Takes "300" back to "30", which lies within 5 to 40, so the next Enter is accepted.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.numQuestions(), 30);

    EXPECT_EQ(message->styleSheet(), QStringLiteral("QLabel { color:blue; }"));
    // The message colour must follow a change of scheme, even though the dialog has already been
    // closed.
    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    QCoreApplication::processEvents();
    EXPECT_EQ(message->styleSheet(), QStringLiteral("QLabel { color:lightblue; }"));
}

// Returns the margins as left, top, right, bottom, the same order that setMargins is given in
// these tests, so the two can be compared directly.
std::array<double, 4> shownMargins(MPageSetupDialog& dialog)
{
    std::array<double, 4> values {};
    const char* names[] = { "leftMargin", "topMargin", "rightMargin", "bottomMargin" };
    for (int i = 0; i < 4; ++i)
        values[i] = dialog.findChild<QDoubleSpinBox*>(QLatin1String(names[i]))->value();
    return values;
}

TEST_F(AssignmentDialogsTest, PageSetupFormTurnsAndConvertsMarginsOnce)
{
    // The dialog starts in the units remembered in the settings, so a known choice is stored
    // before it is made.
    QSettings().setValue(QStringLiteral("Defaults/MarginUnits"), 0);
    MPageSetupDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Page Setup"));
    // A handler connected a second time, and the form's notice as well, must not turn or
    // convert the margins twice.
    auto* orientation = child<QComboBox>(dialog, "pageOrientation");
    auto* units = child<QComboBox>(dialog, "unitsCombo");
    // These connections come on top of the dialog's own handling, so one change of the combo box
    // arrives several times and must take effect once.
    QObject::connect(orientation, &QComboBox::currentIndexChanged, &dialog,
        &MPageSetupDialog::on_pageOrientation_currentIndexChanged);
    QObject::connect(units, &QComboBox::currentIndexChanged, &dialog, &MPageSetupDialog::on_unitsCombo_currentIndexChanged);
    QObject::connect(orientation, &QComboBox::currentIndexChanged, &dialog,
        [&dialog](int) { dialog.formWidgetChanged(findFormNode(&dialog, QStringLiteral("pageOrientation")), 0); });

    // Four different margins make any wrong turn visible. Index 1 moves each one place on: left
    // takes the bottom's 0.25, top the left's 1, right the top's 0.5 and bottom the right's 0.75.
    // A second turn would give 0.75, 0.25, 1, 0.5. Index 0 turns them back.
    dialog.setMargins({ 1, 0.5, 0.75, 0.25 });
    orientation->setCurrentIndex(1);
    EXPECT_EQ(shownMargins(dialog), (std::array<double, 4> { 0.25, 1, 0.5, 0.75 }));
    orientation->setCurrentIndex(0);
    EXPECT_EQ(shownMargins(dialog), (std::array<double, 4> { 1, 0.5, 0.75, 0.25 }));

    // With a factor of 2.54, 1 becomes 2.54, 4 becomes 10.16 and 0.5 becomes 1.27. Converting
    // twice would make the first 6.452. The 4 is there because its result passes 10, and the way
    // back must give the starting numbers exactly.
    dialog.setMargins({ 1, 4, 0.5, 0 });
    units->setCurrentIndex(1);
    EXPECT_EQ(shownMargins(dialog), (std::array<double, 4> { 2.54, 10.16, 1.27, 0 }))
        << "converted once, rounded to three places, not cut at 10";
    units->setCurrentIndex(0);
    EXPECT_EQ(shownMargins(dialog), (std::array<double, 4> { 1, 4, 0.5, 0 }));
    units->setCurrentIndex(1);
}

TEST_F(AssignmentDialogsTest, PageSetupFormRemembersTheUnits)
{
    QSettings().setValue(QStringLiteral("Defaults/MarginUnits"), 0);
    {
        MPageSetupDialog dialog(nullptr);
        EXPECT_EQ(child<QComboBox>(dialog, "unitsCombo")->currentIndex(), 0);
        // The dialog goes out of scope without OK, so the check after this block shows that the
        // choice of units is stored without it.
        child<QComboBox>(dialog, "unitsCombo")->setCurrentIndex(1);
    }
    EXPECT_EQ(QSettings().value(QStringLiteral("Defaults/MarginUnits")).toInt(), 1);
    MPageSetupDialog again(nullptr);
    EXPECT_EQ(child<QComboBox>(again, "unitsCombo")->currentIndex(), 1);
    // A dialog that was given no margins shows zeros, whichever units it remembers.
    EXPECT_EQ(shownMargins(again), (std::array<double, 4> { 0, 0, 0, 0 }));
}

// Every dialog of this family and its preview, light and dark, beside the test program.
TEST_F(AssignmentDialogsTest, PicturesLightAndDark)
{
    MHeading heading = doc().heading();
    // A first title too long for the room beside the name line: the preview wraps it.
    heading.subtitle = "Algebra 1, second period: linear equations and inequalities with their graphs";
    heading.title = "Chapter 4 Review";
    heading.includeName = heading.includeDate = heading.includeVersion = true;
    heading.nameLabel = "Name";
    heading.dateLabel = "Date";
    heading.version = 2;
    doc().setHeading(heading);
    for (bool dark : { false, true }) {
        // The scheme is set before the dialogs are made, so each is built in the colours it is
        // pictured in.
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
        const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        auto picture = [&scheme](QWidget& dialog, const char* name) {
            dialog.show();
            // A fatal assertion in a lambda leaves only the lambda: if a window does not appear,
            // its picture is skipped and the test goes on with the next dialog.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            // The name joins dialog and scheme, as in "change-directions-dark.png", so the two
            // passes save eight separate files.
            EXPECT_TRUE(saveSheet(dialog.grab().toImage(), QStringLiteral("%1-%2.png").arg(QLatin1String(name), scheme)));
        };
        MChangeDirectionsDlg directions(nullptr);
        directions.setDirections(CString("Solve for [ x ]. Write your answer as a fraction [ 3/4 ] in simplest form."));
        picture(directions, "change-directions");
        MHeadingOptions headingDialog(&doc(), nullptr);
        picture(headingDialog, "modify-heading");
        MQueryNumQuestionsDlg length(nullptr);
        length.setRange(5, 12, 40);
        // 3 lies outside the 5 to 40 set above, so this picture is taken with an entry that is out
        // of range.
        child<QLineEdit>(length, "numQuestions")->setText(QStringLiteral("3"));
        picture(length, "assignment-length");
        MPageSetupDialog pageSetup(nullptr);
        pageSetup.setMargins({ 1, 0.5, 0.75, 0.25 });
        picture(pageSetup, "page-setup-form");
    }
}

} // namespace
