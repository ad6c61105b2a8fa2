/*
 * Drives the course list widget against a local HTTP server that plays the classroom service, with
 * a client object between them. courseListJson turns a table of rows into the service's answer,
 * SetUp installs it as a route, and loadedWidget creates a widget and waits for the client's
 * doneUpdateCourseList before a test reads the table. The course list belongs to the client, so
 * widgets on the same client share its rows and its time of loading. A route must be set, and a
 * signal spy created, before the action that sends the request.
 */
#include "app/online/classroom/MNimbraInterface.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "services/classroom/MNimbraAddCourseDlg.h"
#include "services/classroom/MNimbraCourseListWidget.h"
#include "tests/app/support/NimbraServiceDouble.h"
#include "tests/services/classroom/ClassroomShots.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using nimbratest::jsonAnswer;

namespace {

// Milliseconds of local midnight, days from today.
qint64 courseListDay(int days)
{
    // Counts calendar days and takes the day's first moment, so 1 is the start of tomorrow even
    // when a clock change makes today 23 or 25 hours long.
    return QDate::currentDate().addDays(days).startOfDay().toMSecsSinceEpoch();
}

// A row holds id, title, first day, expiration day and status; the two days are offsets from
// today, so the rows keep their meaning whatever the date of the run.
QByteArray courseListJson(const QList<std::tuple<const char*, const char*, int, int, const char*>>& rows)
{
    // The times go out as JSON numbers. A double holds whole numbers exactly up to 2^53, far above
    // today's millisecond counts, so the cast loses nothing.
    QJsonArray array;
    for (const auto& [id, title, start, end, status] : rows)
        array.append(QJsonObject { { QStringLiteral("courseId"), QLatin1String(id) },
            { QStringLiteral("title"), QLatin1String(title) },
            { QStringLiteral("startDate"), static_cast<double>(courseListDay(start)) },
            { QStringLiteral("expirationDate"), static_cast<double>(courseListDay(end)) },
            { QStringLiteral("courseStatus"), QLatin1String(status) } });
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The rows are deliberately not in start order: by start the four shown ones run c2 (-60), c1
// (-30), c5 (-10), c3 (40), by expiration c3 (60), c2 (120), c1 (150), c5 (300). Changing an
// offset changes the row numbers the tests use.
const QList<std::tuple<const char*, const char*, int, int, const char*>> kCourseListRows = {
    { "c1", "Algebra Readiness", -30, 150, "ACTIVE" },
    { "c2", "Period 2 Math", -60, 120, "ACTIVE" },
    { "c3", "Summer Bridge", 40, 60, "FUTURE" },
    { "c4", "Old Course", -400, -200, "EXPIRED" },
    { "c5", "algebra club", -10, 300, "ACTIVE" },
};

class CourseListWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Token and route must both stand before a widget is created, because its constructor
        // already starts the load.
        client.token = nimbratest::tokenExpiringIn(3600);
        service.server.routes["/faculty_/zavogetcourses"] = jsonAnswer(200, courseListJson(kCourseListRows));
    }
    // The color scheme is shared by the whole program, so a test that switched to dark must not
    // hand it on to the next one.
    void TearDown() override { ZQt::setColorScheme(ZQt::ColorScheme::Light); }

    qsizetype courseRequests() const
    {
        // Counts by path, so sign-in and add-course requests to the same server do not disturb the
        // number.
        return std::count_if(service.server.received.cbegin(), service.server.received.cend(),
            [](const LocalHttpServer::Request& r) { return r.path == "/faculty_/zavogetcourses"; });
    }

    // A widget whose first automatic load has been answered.
    std::unique_ptr<MNimbraCourseListWidget> loadedWidget()
    {
        // The spy exists before the widget so that it cannot miss the signal. The client's list
        // must be absent or older than a day; with a fresh list no request goes out and the wait
        // ends in a failure after five seconds.
        QSignalSpy done(&client, &MNimbraInterface::doneUpdateCourseList);
        auto widget = std::make_unique<MNimbraCourseListWidget>(client, nullptr);
        widget->resize(520, 260);
        widget->show();
        // EXPECT and not ASSERT: the fatal form returns without a value, which a function with a
        // result cannot do.
        EXPECT_TRUE(done.wait(5000));
        return widget;
    }

    static QStringList shownTitles(MNimbraCourseListWidget& widget)
    {
        // Reads the model attached to the view, so the titles come filtered and in the order on
        // screen.
        auto* table = widget.findChild<QTableView*>(QStringLiteral("tableView"));
        QStringList titles;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            titles << table->model()->index(row, 0).data().toString();
        return titles;
    }

    // Declared before the client, so the server is destroyed after it.
    nimbratest::ServiceDouble service;
    MNimbraInterface client;
};

TEST_F(CourseListWidgetTest, LoadsWhenOlderThanADayAndShowsCurrentCoursesByStart)
{
    auto widget = loadedWidget();
    EXPECT_EQ(courseRequests(), 1);
    EXPECT_EQ(
        shownTitles(*widget), (QStringList { "Period 2 Math", "Algebra Readiness", "algebra club", "Summer Bridge" }))
        << "active and future only, by start date";
    auto* table = widget->findChild<QTableView*>(QStringLiteral("tableView"));
    EXPECT_TRUE(table->isEnabled());
    // Row 0 is Period 2 Math, the earliest start. It expires at the start of day 120, so its last
    // full day, the one displayed, is day 119.
    const QModelIndex lastDay = table->model()->index(0, 2);
    EXPECT_EQ(
        lastDay.data().toString(), QLocale::system().toString(QDate::currentDate().addDays(119), QLocale::ShortFormat))
        << "the day before the expiration";
    // The user role carries the expiration itself, day 120, and not the day before it that the
    // text shows.
    EXPECT_EQ(lastDay.data(Qt::UserRole).toDateTime().toMSecsSinceEpoch(), courseListDay(120));
    EXPECT_EQ(table->model()->index(3, 3).data().toString(), QStringLiteral("Future"));
    EXPECT_EQ(table->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Last Day"));

    // Sorting by the last day orders by the expiration.
    table->sortByColumn(2, Qt::AscendingOrder);
    // Summer Bridge starts last but expires first, on day 60 against 120, 150 and 300, so the two
    // sort orders cannot be confused.
    EXPECT_EQ(shownTitles(*widget).first(), QStringLiteral("Summer Bridge"));

    // Loaded a moment ago: no request; a day and a minute ago: a request.
    MNimbraCourseListWidget fresh(client, nullptr);
    EXPECT_EQ(courseRequests(), 1);
    // A day has 1440 minutes; 1441 puts the shared list just past the limit.
    client.courseList.lastUpdated = QDateTime::currentDateTime().addSecs(-1441 * 60);
    QSignalSpy done(&client, &MNimbraInterface::doneUpdateCourseList);
    MNimbraCourseListWidget old(client, nullptr);
    // Checked before the event loop runs again, so the table is disabled by the constructor and
    // not by a later event.
    EXPECT_FALSE(old.findChild<QTableView*>(QStringLiteral("tableView"))->isEnabled()) << "disabled while loading";
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(courseRequests(), 2);
}

TEST_F(CourseListWidgetTest, FilterAndSelectionSurviveARefresh)
{
    auto widget = loadedWidget();
    auto* table = widget->findChild<QTableView*>(QStringLiteral("tableView"));
    QSignalSpy selection(widget.get(), &MNimbraCourseListWidget::selectionChanged);
    // Select without Clear adds to the selection. Row 1 is c1 and row 3 is c3 in start order.
    table->selectionModel()->select(
        table->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(
        table->model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(selection.count(), 2);
    EXPECT_EQ(widget->selectedCourseIds(), (QStringList { "c1", "c3" }));

    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    classroomtest::saveShot(*widget, QStringLiteral("course-list-light.png"));
    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    classroomtest::saveShot(*widget, QStringLiteral("course-list-dark.png"));

    // The service drops c3 to archived and adds c6: c1 stays selected, nothing else is.
    auto rows = kCourseListRows;
    // Element 4 of the row tuple is the status. The rows are a copy, so the shared constant keeps
    // its FUTURE for the other tests.
    std::get<4>(rows[2]) = "ARCHIVED";
    rows.append({ "c6", "Period 6", -5, 170, "ACTIVE" });
    service.server.routes["/faculty_/zavogetcourses"] = jsonAnswer(200, courseListJson(rows));
    QSignalSpy done(&client, &MNimbraInterface::doneUpdateCourseList);
    widget->findChild<QToolButton*>(QStringLiteral("refreshButton"))->click();
    // The click itself disables the table; the answer that enables it again needs the event loop.
    EXPECT_FALSE(table->isEnabled());
    ASSERT_TRUE(done.wait(5000));
    EXPECT_TRUE(table->isEnabled());
    // c1, c2, c5 and c6 are left; the archived c3 and the expired c4 are not shown.
    EXPECT_EQ(shownTitles(*widget).size(), 4);
    // The selection has to follow the course id: row 3, which held c3, now holds c6, so restoring
    // by row number would select a course nobody chose.
    EXPECT_EQ(widget->selectedCourseIds(), QStringList { "c1" });

    const qsizetype before = selection.count();
    auto* filter = widget->findChild<QLineEdit*>(QStringLiteral("filter"));
    filter->setText(QStringLiteral("ALGEBRA"));
    EXPECT_EQ(shownTitles(*widget), (QStringList { "Algebra Readiness", "algebra club" })) << "any case, any place";
    filter->setText(QStringLiteral("zzz"));
    EXPECT_TRUE(shownTitles(*widget).isEmpty());
    EXPECT_TRUE(filter->isVisible()) << "the filter stays while the service has courses";
    // Two texts were set, hence two more signals at least; the lower bound leaves room for a
    // further one when the selected c1 is filtered out.
    EXPECT_GE(selection.count(), before + 2) << "every change of the filter text is announced";
}

// A failed course creation keeps the rows; a failed refresh empties them, since the courses
// may belong to an account the token no longer speaks for. Both say why.
TEST_F(CourseListWidgetTest, FailedRequestsSayWhyAndAFailedRefreshShowsNoStaleRows)
{
    auto widget = loadedWidget();
    // The display time is a static member shared by all course list widgets, so it is shortened
    // here and set back at the end of the test.
    MNimbraCourseListWidget::noticeMs = 200;
    auto* notice = widget->findChild<QLabel*>(QStringLiteral("notice"));
    // The status is 200 but the body is a web page instead of JSON, so success cannot be judged by
    // the status alone.
    LocalHttpServer::Answer html = LocalHttpServer::Answer::fromRecording(
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html>portal</html>");
    service.server.routes["/faculty_/zavogetcourses"] = html;
    service.server.routes["/faculty_/zavoaddcourse"] = jsonAnswer(500, "{}");

    // The replaced exec fills in and accepts the dialog at once; a modal dialog would block the
    // test waiting for a user.
    ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("title"))->setText(QStringLiteral("Period 7"));
        dialog->accept();
        return dialog->result();
    });
    QSignalSpy added(&client, &MNimbraInterface::doneAddCourse);
    widget->findChild<QToolButton*>(QStringLiteral("newCourseButton"))->click();
    ASSERT_TRUE(added.wait(5000));
    EXPECT_EQ(notice->text(), QStringLiteral("Add course failed"));
    EXPECT_EQ(notice->styleSheet(), QStringLiteral("color:red"));
    // The client still holds all five courses, the expired c4 included; the table shows four of
    // them.
    EXPECT_EQ(client.courseList.courses.size(), 5u);
    EXPECT_EQ(shownTitles(*widget).size(), 4);

    auto* table = widget->findChild<QTableView*>();
    table->selectRow(0);
    ASSERT_EQ(widget->selectedCourses().size(), 1);
    // Created after the row is selected, so the signal counted below comes from the refresh.
    QSignalSpy selection(widget.get(), &MNimbraCourseListWidget::selectionChanged);
    QSignalSpy done(&client, &MNimbraInterface::doneUpdateCourseList);
    widget->findChild<QToolButton*>(QStringLiteral("refreshButton"))->click();
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(notice->text(), QStringLiteral("Refresh failed"));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(shownTitles(*widget).isEmpty());
    EXPECT_TRUE(widget->selectedCourses().isEmpty());
    EXPECT_GE(selection.count(), 1) << "whoever holds the selection hears that it is gone";
    // Keeps the event loop running for up to three seconds, which lets the 200 ms notice time run
    // out.
    QTRY_VERIFY_WITH_TIMEOUT(notice->text().isEmpty(), 3000);
    MNimbraCourseListWidget::noticeMs = 8000;
}

TEST_F(CourseListWidgetTest, ASecondTeacherSeesNoneOfTheFirstTeachersCourses)
{
    auto widget = loadedWidget();
    ASSERT_EQ(shownTitles(*widget).size(), 4);
    widget->findChild<QTableView*>()->selectRow(0);
    QSignalSpy selection(widget.get(), &MNimbraCourseListWidget::selectionChanged);
    // Another teacher signs in on the same program (the answer does not matter: the sign-in
    // starts by forgetting the account).
    service.server.routes["/authentication_/signin"] = jsonAnswer(401, "{}");
    QSignalSpy signedIn(&client, &MNimbraInterface::doneSignIn);
    client.signIn(QStringLiteral("bob@school.invalid"), QStringLiteral("pw"));
    // No event has been processed since signIn, so the rows vanish within the call, before the
    // service has answered.
    EXPECT_TRUE(shownTitles(*widget).isEmpty());
    EXPECT_TRUE(widget->selectedCourses().isEmpty());
    EXPECT_GE(selection.count(), 1);
    ASSERT_TRUE(signedIn.wait(5000));

    // The next course list shown loads the new teacher's courses.
    const qsizetype before = courseRequests();
    auto next = loadedWidget();
    // Exactly one more request: the new widget loads, and the first one, still alive, does not
    // send its own.
    EXPECT_EQ(courseRequests(), before + 1);
}

TEST_F(CourseListWidgetTest, WithoutCoursesOffersTheFirstOneByKeyboard)
{
    // An empty array is a successful answer, unlike the HTML page of the failure test, so the
    // first-course label appears and no notice does.
    service.server.routes["/faculty_/zavogetcourses"] = jsonAnswer(200, "[]");
    service.server.routes["/faculty_/zavoaddcourse"]
        = jsonAnswer(201, R"({"courseId":"n1","title":"Period 1","courseStatus":"FUTURE"})");
    auto widget = loadedWidget();
    auto* first = widget->findChild<QLabel*>(QStringLiteral("addFirstClassLabel"));
    auto* filter = widget->findChild<QLineEdit*>(QStringLiteral("filter"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(filter->isVisible());
    EXPECT_FALSE(widget->findChild<QLabel*>(QStringLiteral("notice"))->isVisible());
    classroomtest::saveShot(*widget, QStringLiteral("course-list-empty-light.png"));

    int dialogs = 0;
    ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [&](QDialog* dialog) {
        ++dialogs;
        dialog->findChild<QLineEdit*>(QStringLiteral("title"))->setText(QStringLiteral("Period 1"));
        // Index 1 is the second duration entry and arrives in the request as numSemesters 2.
        dialog->findChild<QComboBox*>(QStringLiteral("duration"))->setCurrentIndex(1);
        dialog->accept();
        return dialog->result();
    });
    QSignalSpy added(&client, &MNimbraInterface::doneAddCourse);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Space);
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(added.wait(5000));
    // The add request is still the last one received, so no reload of the list has followed it.
    const QJsonObject sent = QJsonDocument::fromJson(service.server.received.last().body).object();
    EXPECT_EQ(sent.value(QStringLiteral("title")).toString(), QStringLiteral("Period 1"));
    EXPECT_EQ(sent.value(QStringLiteral("numSemesters")).toInt(), 2);
    EXPECT_FALSE(sent.contains(QStringLiteral("cloneFrom")));
    // The list route still answers with an empty array, so this row can only come from the answer
    // to the add request.
    EXPECT_EQ(shownTitles(*widget), QStringList { "Period 1" });
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(filter->isVisible());
    EXPECT_TRUE(widget->selectedCourseIds().isEmpty()) << "a new course is not selected by itself";
}

} // namespace
