// The posting options dialog: its defaults, the content choices it hands on, the dates
// checked against the chosen courses, and a course list that is reloaded under it.
#include "app/online/classroom/MNimbraInterface.h"
#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include "services/classroom/MNimbraAssignmentOptionsDlg.h"
#include "tests/app/support/NimbraServiceDouble.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>
#include <memory>
#include <functional>

namespace postingoptions {

// Builds a course as the client's replaceFromJson reads it. The status is fixed to ACTIVE, so the
// tests vary nothing but id, title and the two times, written as milliseconds.
QJsonObject courseJson(const QString& id, const QString& title, const QDateTime& start, const QDateTime& end)
{
    return QJsonObject { { QStringLiteral("courseId"), id }, { QStringLiteral("title"), title },
        { QStringLiteral("startDate"), static_cast<double>(start.toMSecsSinceEpoch()) },
        { QStringLiteral("expirationDate"), static_cast<double>(end.toMSecsSinceEpoch()) },
        { QStringLiteral("courseStatus"), QStringLiteral("ACTIVE") } };
}

// The dialog finds its client through theGlobalObject, so the fixture makes sure one is there: it
// uses an existing client, or creates its own and removes it again. The course list is filled
// directly through the client, without a request to the service.
class PostingOptionsDialog : public zvtest::FileWindowTest
{
protected:
    void SetUp() override
    {
        zvtest::FileWindowTest::SetUp();
        service = std::make_unique<nimbratest::ServiceDouble>();
        // An existing client is borrowed. ownClient stays null in that case, and TearDown relies
        // on this to know whether there is anything to delete.
        if (!theGlobalObject.onlineClient) {
            ownClient = std::make_unique<MNimbraInterface>();
            theGlobalObject.onlineClient = ownClient.get();
        }
        // Freshly loaded, so the course list does not reload by itself.
        client().courseList.replaceFromJson(QJsonArray {});
    }
    void TearDown() override
    {
        // A borrowed client outlives the test, so its courses must be cleared here or the next
        // test would find them.
        client().courseList.clear();
        if (ownClient) {
            // The global pointer is cleared before the client is deleted, so it does not point at
            // a destroyed object in between.
            theGlobalObject.onlineClient = nullptr;
            ownClient.reset();
        }
        // The service goes after the client, and the base class is torn down last, the reverse of
        // SetUp.
        service.reset();
        zvtest::FileWindowTest::TearDown();
    }
    // Valid between SetUp and TearDown, where the global pointer is known to be set.
    MNimbraInterface& client() { return *theGlobalObject.onlineClient; }

    // Selects the rows of the courses with those titles, in that order.
    static void selectCourses(MNimbraAssignmentOptionsDlg& dialog, const QStringList& titles)
    {
        // The old selection is cleared first, then rows are added one by one, so the dialog sees a
        // change for each. A title that is not in the table is skipped without a failure, and the
        // caller's checks have to notice it.
        auto* table = dialog.findChild<QTableView*>();
        table->clearSelection();
        for (const QString& title : titles)
            for (int row = 0; row < table->model()->rowCount(); ++row)
                if (table->model()->index(row, 0).data().toString() == title)
                    table->selectionModel()->select(table->model()->index(row, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    std::unique_ptr<nimbratest::ServiceDouble> service;
    // Null while the client belongs to someone else.
    std::unique_ptr<MNimbraInterface> ownClient;
};

TEST_F(PostingOptionsDialog, StartsDueTonightAndPostsToTheBankWithoutCourses)
{
    MNimbraAssignmentOptionsDlg dialog(nullptr);
    const auto& ui = dialog.form();
    EXPECT_TRUE(ui.dueTomorrow->isChecked());
    const QDateTime start = ui.startDateTimeEdit->dateTime();
    const QDateTime due = ui.dueDateTimeEdit->dateTime();
    // The default preset is ten in the evening of the following day, whatever the present hour.
    EXPECT_EQ(due, QDateTime(QDate::currentDate().addDays(1), QTime(22, 0))) << "tomorrow is tomorrow";
    // The start is the moment the dialog was built; a minute's tolerance covers the time until
    // this line.
    EXPECT_LE(qAbs(start.secsTo(QDateTime::currentDateTime())), 60);
    // Having no course is not an error: the posting then goes to the assignment bank, and there is
    // nothing to schedule.
    EXPECT_TRUE(dialog.postButton->isEnabled());
    EXPECT_EQ(dialog.postButton->text(), QStringLiteral("Post"));
    EXPECT_EQ(ui.summary->text(), QStringLiteral("Posting to assignment bank only"));
    EXPECT_FALSE(ui.schedulingGroupBox->isEnabled());
    EXPECT_EQ(dialog.nextButton->text(), QStringLiteral("Next"));
    // One button serves both ways. On the first tab it reads Next and opens tab 1, where it reads
    // Back; the second click returns to the first tab, which the picture needs.
    dialog.nextButton->click();
    EXPECT_EQ(ui.tabWidget->currentIndex(), 1);
    EXPECT_EQ(dialog.nextButton->text(), QStringLiteral("Back"));
    dialog.nextButton->click();
    dialog.grab().save(QStringLiteral("/work/shots/posting/options-content.png"));

    dialog.on_dueFriday_clicked(); // the presets wait for a course while none is chosen
    EXPECT_EQ(ui.dueDateTimeEdit->dateTime().date().dayOfWeek(), Qt::Friday)
        << ui.dueDateTimeEdit->dateTime().toString(Qt::ISODate).toStdString();
    // Holds on a Friday after 22:00 too, because the preset then moves to the following week.
    EXPECT_GT(ui.dueDateTimeEdit->dateTime(), ui.startDateTimeEdit->dateTime());
}

TEST_F(PostingOptionsDialog, PresetsAreDueAfterTheStartWhateverTheHour)
{
    // 2031-05-01 is a Thursday.
    const QDate thursday(2031, 5, 1);
    // The expected dates below are all offsets from this day, so a wrong weekday would make the
    // whole table meaningless.
    ASSERT_EQ(thursday.dayOfWeek(), Qt::Thursday);
    const QDate friday = thursday.addDays(1);
    struct Case
    {
        // The moment the dialog takes as the present, then the due times expected from the
        // tomorrow preset and from the Friday preset.
        QDateTime now;
        QDateTime tomorrow;
        QDateTime friday;
    };
    // The Friday preset means the next Friday 22:00 still ahead. On Friday 2 May at 9:00 that is
    // the same evening; at 22:30 it has passed, so the result is 9 May. From Sunday 4 May at 23:00
    // it is also 9 May, while the tomorrow preset gives Monday 5 May.
    const Case cases[] = {
        { QDateTime(thursday, QTime(10, 0)), QDateTime(friday, QTime(22, 0)), QDateTime(friday, QTime(22, 0)) },
        { QDateTime(thursday, QTime(23, 30)), QDateTime(friday, QTime(22, 0)), QDateTime(friday, QTime(22, 0)) },
        { QDateTime(friday, QTime(9, 0)), QDateTime(friday.addDays(1), QTime(22, 0)), QDateTime(friday, QTime(22, 0)) },
        { QDateTime(friday, QTime(22, 30)), QDateTime(friday.addDays(1), QTime(22, 0)),
            QDateTime(friday.addDays(7), QTime(22, 0)) },
        { QDateTime(friday.addDays(2), QTime(23, 0)), QDateTime(friday.addDays(3), QTime(22, 0)),
            QDateTime(friday.addDays(7), QTime(22, 0)) },
    };
    for (const Case& c : cases) {
        const std::string when = c.now.toString(Qt::ISODate).toStdString();
        // Must be in place before the dialog is built, since the constructor already reads the
        // clock for its default dates. A fixed clock also allows exact comparison of the start
        // below.
        ScopedSeam<std::function<QDateTime()>> clock(MNimbraAssignmentOptionsDlg::clock, [&c] { return c.now; });
        MNimbraAssignmentOptionsDlg dialog(nullptr);
        const auto& ui = dialog.form();
        EXPECT_EQ(ui.startDateTimeEdit->dateTime(), c.now) << when << ": opened on the default preset";
        EXPECT_EQ(ui.dueDateTimeEdit->dateTime(), c.tomorrow) << when;
        // The presets wait (disabled) for a course while none is chosen: run them directly.
        dialog.on_dueIn30Min_clicked();
        // The 30-minute preset has just run, so this one has to replace a due date that is not the
        // default.
        dialog.on_dueFriday_clicked();
        EXPECT_EQ(ui.startDateTimeEdit->dateTime(), c.now) << when;
        EXPECT_EQ(ui.dueDateTimeEdit->dateTime(), c.friday) << when;
        dialog.on_dueTomorrow_clicked();
        // Late in the evening a due time of 22:00 on the same day would lie before the start; the
        // start must stay at the present and the due date must move on instead.
        EXPECT_EQ(ui.startDateTimeEdit->dateTime(), c.now) << when << ": the dates are never exchanged";
        EXPECT_EQ(ui.dueDateTimeEdit->dateTime(), c.tomorrow) << when;
    }
}

TEST_F(PostingOptionsDialog, ContentChoicesReachTheRecord)
{
    MNimbraAssignmentOptionsDlg dialog(nullptr);
    const auto& ui = dialog.form();
    ui.scrambleQuestions->setChecked(true);
    ui.scrambleChoices->setChecked(true);
    // Choosing different questions locks the scrambling box but leaves it ticked, so the teacher's
    // choice is back when the option is undone.
    ui.differentQuestions->setChecked(true);
    EXPECT_FALSE(ui.scrambleQuestions->isEnabled());
    EXPECT_TRUE(ui.scrambleQuestions->isChecked()) << "disabling keeps the tick";
    ui.askAdditionalQuestions->setChecked(true);
    EXPECT_TRUE(ui.percentRequired->isEnabled());
    ui.percentRequired->setValue(80);
    ui.choiceDelay->setValue(45); // not taken: delays are off
    ui.hideAnswers->setChecked(true);
    // Switching scheduling off is what leaves both dates invalid in the result below.
    ui.schedulingGroupBox->setChecked(false);
    dialog.accept();
    // Content 1 is what the record writes as DifferentQuestions.
    EXPECT_EQ(dialog.options.content, 1);
    // The record keeps the tick; scrambling is dropped later, when toJson writes a record with
    // different questions.
    EXPECT_TRUE(dialog.options.scrambleQuestions);
    EXPECT_TRUE(dialog.options.scrambleChoices);
    EXPECT_TRUE(dialog.options.askAdditionalQuestions);
    EXPECT_EQ(dialog.options.percentRequired, 80);
    EXPECT_FALSE(dialog.options.delayChoices);
    // The 45 in the form is ignored while delays are off, so the record keeps its initial 10.
    EXPECT_EQ(dialog.options.choiceDelay, 10);
    EXPECT_TRUE(dialog.options.hideAnswers);
    EXPECT_FALSE(dialog.startDateTime.isValid());
    EXPECT_FALSE(dialog.dueDateTime.isValid());

    MNimbraAssignmentOptionsDlg unavailable(nullptr);
    // Without sets that can make more questions, both features that need them are locked, and the
    // tooltip gives the reason.
    unavailable.setAdditionalQuestionsAvailable(false);
    EXPECT_FALSE(unavailable.form().differentQuestions->isEnabled());
    EXPECT_FALSE(unavailable.form().groupBoxAdditionalQuestions->isEnabled());
    EXPECT_EQ(unavailable.form().differentQuestions->toolTip(),
        QStringLiteral("No question sets are capable of generating additional questions"));
}

TEST_F(PostingOptionsDialog, DatesAreCheckedAgainstTheChosenCourses)
{
    // Taken once, so course dates and dialog dates are offsets from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    client().courseList.replaceFromJson(QJsonArray {
        courseJson(QStringLiteral("c-1"), QStringLiteral("Algebra 1"), now.addDays(1), now.addDays(100)),
        courseJson(QStringLiteral("c-2"), QStringLiteral("Geometry"), now.addDays(1), now.addDays(100)),
        courseJson(QStringLiteral("c-3"), QStringLiteral("Math 6"), now.addDays(-10), now.addDays(100)) });
    MNimbraAssignmentOptionsDlg dialog(nullptr);
    const auto& ui = dialog.form();
    // The assignment runs from day 0 to day 3. That fits Math 6 (day -10 to 100), but Algebra 1
    // and Geometry start on day 1, after the assignment does.
    ui.startDateTimeEdit->setDateTime(now);
    ui.dueDateTimeEdit->setDateTime(now.addDays(3));
    ui.tabWidget->setCurrentIndex(1);

    selectCourses(dialog, { QStringLiteral("Math 6") });
    EXPECT_TRUE(dialog.postButton->isEnabled());
    EXPECT_TRUE(ui.schedulingGroupBox->isEnabled());
    EXPECT_EQ(ui.summary->text(), QStringLiteral("Posting to 1 class(es)"));
    EXPECT_EQ(dialog.selectedCourseIds, QStringList { QStringLiteral("c-3") });

    selectCourses(dialog, { QStringLiteral("Algebra 1") });
    // With a single offending course the message stands in the label in full, and the summary is
    // empty while there is an error.
    EXPECT_EQ(ui.errorMsg->text(), QStringLiteral("Assignment start date is before course starts."));
    EXPECT_FALSE(dialog.postButton->isEnabled());
    EXPECT_TRUE(ui.summary->text().isEmpty());

    selectCourses(dialog, { QStringLiteral("Algebra 1"), QStringLiteral("Geometry") });
    // With several courses the label has a short text with a link, and the full text listing the
    // courses goes to errorDetails.
    EXPECT_TRUE(ui.errorMsg->text().contains(QStringLiteral("More...")));
    EXPECT_TRUE(ui.errorMsg->text().contains(QStringLiteral("color:red")));
    EXPECT_TRUE(dialog.errorDetails.endsWith(QStringLiteral("these courses:\n   Algebra 1\n   Geometry")))
        << dialog.errorDetails.toStdString();
    dialog.grab().save(QStringLiteral("/work/shots/posting/options-courses-light.png"));

    QString shownDetails;
    {
        ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [&](QDialog* box) {
            // QMessageBox gives its text label this object name, so the text can be read without
            // showing the box.
            shownDetails = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            return 0;
        });
        // Calls the slot directly, as a click on the link would.
        dialog.on_errorMsg_linkActivated(QStringLiteral("1"));
    }
    EXPECT_EQ(shownDetails, dialog.errorDetails);

    // The palette belongs to the whole application and has to be put back after the pictures.
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(50, 50, 50));
    dark.setColor(QPalette::ButtonText, Qt::white);
    QApplication::setPalette(dark);
    // Lets the widgets handle the palette change before the colors are read.
    QCoreApplication::processEvents();
    // The color stands in two places, in the rich text of the message and in the label's style
    // sheet, and both have to follow the palette.
    EXPECT_TRUE(ui.errorMsg->text().contains(QStringLiteral("color:tomato")));
    EXPECT_EQ(ui.errorMsg->styleSheet(), QStringLiteral("color:tomato"));
    dialog.grab().save(QStringLiteral("/work/shots/posting/options-courses-dark.png"));
    ui.tabWidget->setCurrentIndex(0);
    dialog.grab().save(QStringLiteral("/work/shots/posting/options-content-dark.png"));
    QApplication::setPalette(saved);
    QCoreApplication::processEvents();

    // Without scheduling the dates do not matter.
    ui.schedulingGroupBox->setChecked(false);
    // The start is still before both courses begin, yet the error no longer counts and the two
    // courses stay chosen.
    dialog.updatePostButton();
    EXPECT_TRUE(dialog.postButton->isEnabled());
    EXPECT_EQ(ui.summary->text(), QStringLiteral("Posting to 2 class(es)"));
}

TEST_F(PostingOptionsDialog, AReloadThatDropsTheChosenCoursesLeavesNothingChosen)
{
    const QDateTime now = QDateTime::currentDateTime();
    client().courseList.replaceFromJson(QJsonArray {
        courseJson(QStringLiteral("c-1"), QStringLiteral("Algebra 1"), now.addDays(-1), now.addDays(100)) });
    MNimbraAssignmentOptionsDlg dialog(nullptr);
    selectCourses(dialog, { QStringLiteral("Algebra 1") });
    ASSERT_EQ(dialog.selectedCourseIds, QStringList { QStringLiteral("c-1") });

    // The service's new list lacks the course: the old record is deleted under the dialog.
    client().courseList.replaceFromJson(QJsonArray {
        courseJson(QStringLiteral("c-9"), QStringLiteral("Other"), now.addDays(-1), now.addDays(100)) });
    // The list was replaced directly, without a request, so the signal that follows a successful
    // load is sent by hand.
    emit client().doneUpdateCourseList(true);
    // The choice must not keep a pointer to the deleted course record, nor be carried over to c-9,
    // which now takes its row.
    EXPECT_TRUE(dialog.selectedCourseIds.isEmpty());
    EXPECT_EQ(dialog.form().summary->text(), QStringLiteral("Posting to assignment bank only"));
    EXPECT_FALSE(dialog.form().schedulingGroupBox->isEnabled());
    dialog.updatePostButton(); // a date change reads the selection afresh
    // With nothing chosen the posting falls back to the bank, which needs no course.
    EXPECT_TRUE(dialog.postButton->isEnabled());
}

} // namespace postingoptions
