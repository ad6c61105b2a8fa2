/*
 * Drives the sign-in and add-course dialogs through their widgets, found by object name, and
 * checks labels, markings and the values left after acceptance. Sign-in requests go through the
 * fixture's client to a local service double whose routes each test sets first; answers arrive
 * through the event loop, so the tests wait on signals. The main distinction kept here is between
 * a refusal by the service, which marks the fields, and a sign-in that was never judged, which
 * must not. Scoped seams replace the browser, modal execution and network time limits for one
 * block at a time.
 */
#include "app/online/net/MNetworkRequestHelper.h"
#include "app/online/classroom/MNimbraInterface.h"
#include "app/services/AppServices.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "core/util/MGlobalObject.h"
#include "services/classroom/MNimbraAddCourseDlg.h"
#include "services/classroom/MNimbraSignInDlg.h"
#include "tests/app/support/NimbraServiceDouble.h"
#include "tests/services/classroom/ClassroomShots.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QSettings>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QUrl>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using nimbratest::jsonAnswer;

namespace {

// Finds a descendant by type and object name. A miss is reported with the name but does not stop
// the test, and null is returned, so names here must match those in the dialogs.
template <class T> T* classroomChild(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

class ClassroomDialogsTest : public testing::Test
{
protected:
    // Several tests end their loop in the dark scheme; resetting it keeps that from reaching the
    // next test.
    void TearDown() override { ZQt::setColorScheme(ZQt::ColorScheme::Light); }

    nimbratest::ServiceDouble service;
    MNimbraInterface client;
};

TEST_F(ClassroomDialogsTest, SignInDialogSignsInOnceAndClosesOnSuccess)
{
    service.server.routes["/authentication_/signin"] = jsonAnswer(
        200, QJsonDocument(QJsonObject { { QStringLiteral("Token"), nimbratest::tokenExpiringIn(3600) } }).toJson());
    MNimbraSignInDlg dialog(client, nullptr);
    dialog.show();
    classroomChild<QLineEdit>(&dialog, "emailEdit")->setText(QStringLiteral("ada@school.invalid"));
    classroomChild<QLineEdit>(&dialog, "passwordEdit")->setText(QStringLiteral("secret"));
    auto* buttons = classroomChild<QDialogButtonBox>(&dialog, "buttonBox");
    buttons->button(QDialogButtonBox::Ok)->click();
    // The first click disables the whole box, so the second click below has no effect. The count
    // of one received request further down confirms it.
    EXPECT_FALSE(buttons->isEnabled()) << "a second OK cannot send a second sign-in";
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(dialog.isVisible()) << "OK alone does not close the dialog";
    // Created after the clicks without missing anything: the dialog is still open at this point,
    // and the answer is handled only while the wait runs events.
    QSignalSpy finished(&dialog, &QDialog::finished);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(service.server.received.size(), 1);
    EXPECT_TRUE(client.isSignedIn());
}

TEST_F(ClassroomDialogsTest, SignInDialogSaysWhyItFailedAndMarksTheFields)
{
    // The first message below contains this name, so it is fixed before the texts are compared.
    theGlobalObject.productInfo.translatedFullName = QStringLiteral("Quintara Grade 6 Math");
    // All three answers come with status 400, and the nextStep value picks the message. An empty
    // object names no step and falls back to the advice about email and password.
    const std::pair<QByteArray, QString> cases[] = {
        { R"({"nextStep":"update-app"})",
            QStringLiteral("Update Quintara Grade 6 Math to keep posting to Zavo Works.") },
        { R"({"nextStep":"sign-in-on-web"})",
            QStringLiteral("Sign in once at %1, then try again.").arg(theGlobalObject.productInfo.classroomWebHost) },
        { R"({})", QStringLiteral("Check the email address and password and try again.") },
    };
    for (const bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        for (const auto& [body, message] : cases) {
            service.server.routes["/authentication_/signin"] = jsonAnswer(400, body);
            // A new dialog for each case, so no marking or message carries over from the one
            // before.
            MNimbraSignInDlg dialog(client, nullptr);
            dialog.show();
            auto* email = classroomChild<QLineEdit>(&dialog, "emailEdit");
            auto* password = classroomChild<QLineEdit>(&dialog, "passwordEdit");
            email->setText(QStringLiteral("ada@school.invalid"));
            password->setText(QStringLiteral("wrong"));
            // The message may need more lines than the dialog had room for. The height is noted
            // first so the checks below can show that the dialog never shrinks and fits its
            // wrapped text.
            const int heightBefore = dialog.height();
            // Watches the client and not the dialog, because a failed sign-in leaves the dialog
            // open and it would not finish.
            QSignalSpy done(&client, &MNimbraInterface::doneSignIn);
            classroomChild<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
            ASSERT_TRUE(done.wait(5000));
            auto* information = classroomChild<QLabel>(&dialog, "label_2");
            EXPECT_EQ(information->text(), message);
            EXPECT_EQ(information->accessibleName(), QStringLiteral("Information. ") + message);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(classroomChild<QDialogButtonBox>(&dialog, "buttonBox")->isEnabled());
            EXPECT_EQ(email->styleSheet(), QStringLiteral("QLineEdit { color: red; }"));
            // The whole password is selected, so the next key typed replaces it.
            EXPECT_EQ(password->selectedText(), QStringLiteral("wrong"));
            EXPECT_GE(dialog.height(), heightBefore);
            EXPECT_GE(dialog.height(), dialog.layout()->totalHeightForWidth(dialog.width()));
            if (body == "{}")
                classroomtest::saveShot(dialog, QStringLiteral("sign-in-failed-%1.png").arg(dark ? "dark" : "light"));
            // Typing takes the marking away; the message stays.
            QTest::keyClick(password, Qt::Key_A);
            // One key in the password field clears the marking of both fields, since either of
            // them may have been the wrong one.
            EXPECT_TRUE(email->styleSheet().isEmpty());
            EXPECT_TRUE(password->styleSheet().isEmpty());
            EXPECT_EQ(information->text(), message);
            dialog.reject();
        }
    }
}

TEST_F(ClassroomDialogsTest, SignInDialogLinksOpenTheServicePagesByMouseOrKey)
{
    QList<QUrl> opened;
    ScopedSeam<std::function<bool(const QUrl&)>> browser(DesktopSeams::openUrl, [&](const QUrl& url) {
        opened << url;
        return true;
    });
    MProductInfo& product = theGlobalObject.productInfo;
    // A copy by value, while product above refers to the global itself; the last line of the test
    // writes the copy back.
    const MProductInfo saved = product;
    QSettings().setValue(QStringLiteral("Services/ClassroomWebHost"), QStringLiteral("classroom.test.invalid"));
    QSettings().setValue(QStringLiteral("Services/ClassroomFacultyHost"), QStringLiteral("faculty.test.invalid"));
    // The product info keeps its own copy of the addresses, so changed settings count only after
    // they are read again.
    product.readServiceAddresses();
    MNimbraSignInDlg dialog(client, nullptr);
    dialog.show();
    auto* about = classroomChild<QLabel>(&dialog, "aboutLabel");
    auto* signUp = classroomChild<QLabel>(&dialog, "signUpLabel");
    EXPECT_EQ(about->focusPolicy(), Qt::StrongFocus);
    // The signal stands for a mouse click on the link, and the two key presses below cover the
    // keyboard. The order of the three matters, as the list of opened addresses is compared in
    // sequence.
    emit about->linkActivated(QStringLiteral("2"));
    QTest::keyClick(signUp, Qt::Key_Space);
    QTest::keyClick(about, Qt::Key_Return);
    EXPECT_EQ(opened,
        (QList<QUrl> { QUrl(QStringLiteral("https://classroom.test.invalid/")),
            QUrl(QStringLiteral("https://faculty.test.invalid/signup")),
            QUrl(QStringLiteral("https://classroom.test.invalid/")) }));

    // A host setting that is not a plain host name opens nothing.
    opened.clear();
    QSettings().setValue(QStringLiteral("Services/ClassroomWebHost"), QStringLiteral("evil.example/x@classroom.test"));
    product.readServiceAddresses();
    // This is the dialog built before the setting changed, so the host has to be looked up when
    // the link is used and not kept from construction.
    emit about->linkActivated(QStringLiteral("2"));
    EXPECT_TRUE(opened.isEmpty());
    product = saved;
}

// The sign-in dialog of one attempt: its answer, the message shown and whether the fields
// were marked, and the button box's state when the answer came.
struct SignInAttempt
{
    // False if no answer came within five seconds; the other fields are filled in either way, so
    // callers check this one first.
    bool answered = false;
    QString message;
    bool marked = false;
    bool buttonsEnabled = false;
    // Time from the click on OK until the answer, or until the wait gave up.
    qint64 elapsedMs = 0;
};

// Shared by the deadline test and the status tests, because the user is told the same whether the
// service was too slow or failed.
const QString kSignInNotAnsweredText = QStringLiteral(
    "The classroom service did not answer, so the sign-in was not checked. Check the network connection and try "
    "again.");

// Makes one attempt with a dialog of its own. That dialog is destroyed on return, so everything
// the tests compare is copied into the result first.
SignInAttempt attemptSignIn(MNimbraInterface& client)
{
    MNimbraSignInDlg dialog(client, nullptr);
    dialog.show();
    classroomChild<QLineEdit>(&dialog, "emailEdit")->setText(QStringLiteral("ada@school.invalid"));
    classroomChild<QLineEdit>(&dialog, "passwordEdit")->setText(QStringLiteral("right"));
    QSignalSpy done(&client, &MNimbraInterface::doneSignIn);
    QElapsedTimer clock;
    clock.start();
    classroomChild<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    SignInAttempt attempt;
    // The wait counts only signals that arrive after it starts. Even a sign-in that is never sent
    // must therefore report through the event loop and not during the click, or this would be
    // false.
    attempt.answered = done.wait(5000);
    attempt.elapsedMs = clock.elapsed();
    attempt.message = classroomChild<QLabel>(&dialog, "label_2")->text();
    attempt.marked = !classroomChild<QLineEdit>(&dialog, "emailEdit")->styleSheet().isEmpty();
    attempt.buttonsEnabled = classroomChild<QDialogButtonBox>(&dialog, "buttonBox")->isEnabled();
    return attempt;
}

TEST_F(ClassroomDialogsTest, ASignInNeverSentDoesNotBlameThePassword)
{
    // Without this setting the client gives up before any request, which the empty list of
    // received requests confirms at the end.
    QSettings().remove(QStringLiteral("NimbraService/CredentialMatrix"));
    const SignInAttempt attempt = attemptSignIn(client);
    ASSERT_TRUE(attempt.answered);
    EXPECT_EQ(attempt.message,
        QStringLiteral("The classroom service is not configured on this computer, so the sign-in was not sent."));
    EXPECT_FALSE(attempt.marked) << "fields that were never checked are not marked wrong";
    EXPECT_TRUE(attempt.buttonsEnabled);
    EXPECT_TRUE(service.server.received.isEmpty());
}

TEST_F(ClassroomDialogsTest, ATricklingSignInEndsAtItsDeadlineAndTheDialogIsUsableAgain)
{
    // Two limits apply: this one to the request as a whole, the next to a stretch without data.
    // The second is set far higher so that it cannot be what ends the request. At one byte per 50
    // ms, only about 8 bytes arrive in 400 ms.
    ScopedSeam<int> deadline(MNetworkRequestHelper::requestDeadlineMs, 400);
    ScopedSeam<int> silence(MNetworkRequestHelper::transferTimeoutMs, 5000);
    LocalHttpServer::Answer trickle = jsonAnswer(
        200, QJsonDocument(QJsonObject { { QStringLiteral("Token"), nimbratest::tokenExpiringIn(3600) } }).toJson());
    trickle.chunkBytes = 1; // one byte every 50 ms: never silent, never done in time
    trickle.chunkIntervalMs = 50;
    service.server.routes["/authentication_/signin"] = trickle;
    const SignInAttempt attempt = attemptSignIn(client);
    ASSERT_TRUE(attempt.answered);
    // The bound lies between the two limits, leaving a slow machine room above 400 ms while still
    // failing if the request lasted until 5000 ms.
    EXPECT_LT(attempt.elapsedMs, 3000);
    EXPECT_TRUE(attempt.buttonsEnabled);
    EXPECT_EQ(attempt.message, kSignInNotAnsweredText);
    EXPECT_FALSE(attempt.marked) << "the service never judged the password";
    EXPECT_FALSE(client.isSignedIn());
}

// A service that fails without refusing the credentials has not checked them either.
TEST_F(ClassroomDialogsTest, ASignInTheServiceNeverJudgedDoesNotBlameThePassword)
{
    // Status 400 counts as a refusal in the tests above; these three say nothing about the
    // password and must lead to the neutral message.
    for (const int status : { 500, 503, 404 }) {
        service.server.routes["/authentication_/signin"] = jsonAnswer(status, R"({"error":"unavailable"})");
        const SignInAttempt attempt = attemptSignIn(client);
        ASSERT_TRUE(attempt.answered) << status;
        EXPECT_EQ(attempt.message, kSignInNotAnsweredText) << status;
        EXPECT_FALSE(attempt.marked) << status;
        EXPECT_TRUE(attempt.buttonsEnabled) << status;
    }
}

TEST_F(ClassroomDialogsTest, ShowSignInDialogPrefillsTheRememberedEmail)
{
    for (const int remember : { 1, 0 }) {
        theGlobalObject.preferences.NimbraRememberEmail = remember;
        // Set in both passes, so the empty field in the second one comes from the preference and
        // not from a missing address.
        client.email = QStringLiteral("ada@school.invalid");
        QString shownEmail;
        bool passwordFocused = false;
        // The dialog exists only while showSignInDialog runs, so its text and focus are copied out
        // from inside the hook.
        ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [&](QDialog* dialog) {
            dialog->show();
            QApplication::setActiveWindow(dialog);
            shownEmail = classroomChild<QLineEdit>(dialog, "emailEdit")->text();
            // With the email filled in, only the password is left to type, so the focus should
            // start there; without it the focus must be elsewhere.
            passwordFocused = dialog->focusWidget() == classroomChild<QLineEdit>(dialog, "passwordEdit");
            if (remember == 1) {
                ZQt::setColorScheme(ZQt::ColorScheme::Light);
                classroomtest::saveShot(*dialog, QStringLiteral("sign-in-light.png"));
                ZQt::setColorScheme(ZQt::ColorScheme::Dark);
                classroomtest::saveShot(*dialog, QStringLiteral("sign-in-dark.png"));
            }
            // Ends the dialog as a cancel would, so no request is needed and showSignInDialog
            // reports false.
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(client.showSignInDialog());
        EXPECT_EQ(shownEmail, remember ? QStringLiteral("ada@school.invalid") : QString()) << remember;
        EXPECT_EQ(passwordFocused, remember == 1);
    }
}

TEST_F(ClassroomDialogsTest, AddCourseDialogHoldsItsValuesAfterAcceptance)
{
    // Deliberately out of title order, with an archived course and one that has no ID, to exercise
    // the clone list checked below.
    client.courseList.replaceFromJson(QJsonDocument::fromJson(R"([
        {"courseId":"b-1","title":"beta","courseStatus":"ARCHIVED"},
        {"courseId":"a-1","title":"Alpha","courseStatus":"ACTIVE"},
        {"title":"No id","courseStatus":"ACTIVE"}])")
                                          .array());
    for (const bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        MNimbraAddCourseDlg dialog(client.courseList, nullptr);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create New Course"));
        auto* ok = classroomChild<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok);
        auto* title = classroomChild<QLineEdit>(&dialog, "title");
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClick(title, Qt::Key_Space);
        EXPECT_TRUE(ok->isEnabled()) << "a title of blanks counts";
        QTest::keyClick(title, Qt::Key_Backspace);
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClicks(title, QStringLiteral("Period 3 "));

        auto* start = classroomChild<QDateEdit>(&dialog, "startDate");
        const QDate today = QDate::currentDate();
        EXPECT_EQ(start->date(), today);
        EXPECT_EQ(start->minimumDate(), today);
        EXPECT_EQ(start->maximumDate(), today.addYears(1));

        auto* summary = classroomChild<QLabel>(&dialog, "summaryLabel");
        auto* duration = classroomChild<QComboBox>(&dialog, "duration");
        // One semester is 15724800000 ms, or 182 days, and the course ends the day before that
        // span is over: a start on 1 January 2025 gives 1 July for one semester and 30 December
        // for two. The span is added in milliseconds, so a clock change in between can shift the
        // date compared with adding whole days; keep it in that form.
        const auto expectedEnd = [&](int semesters) {
            return today.startOfDay()
                .addMSecs(semesters * 15724800000LL)
                .addDays(-1)
                .toString(QStringLiteral("M/d/yy"));
        };
        EXPECT_EQ(
            summary->text(), QStringLiteral("Course good through %1.  Requires 1 seat/student.").arg(expectedEnd(1)));
        // The second entry means two semesters. The summary must follow the change at once, in
        // both its date and its plural.
        duration->setCurrentIndex(1);
        EXPECT_EQ(
            summary->text(), QStringLiteral("Course good through %1.  Requires 2 seats/student.").arg(expectedEnd(2)));
        EXPECT_EQ(summary->styleSheet(), dark ? QStringLiteral("color:lightblue") : QStringLiteral("color:blue"));

        auto* clone = classroomChild<QComboBox>(&dialog, "cloneComboBox");
        // One leading entry plus the two courses with an ID, sorted by title. The course without
        // an ID is left out, as there would be nothing to clone from, while the archived one is
        // still offered.
        ASSERT_EQ(clone->count(), 3);
        EXPECT_EQ(clone->itemText(1), QStringLiteral("Alpha"));
        EXPECT_EQ(clone->itemText(2), QStringLiteral("beta"));
        clone->setCurrentIndex(2);
        classroomtest::saveShot(dialog, QStringLiteral("add-course-%1.png").arg(dark ? "dark" : "light"));
        ok->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // From here on the dialog's own members are read, not its widgets, as a caller would do
        // after the dialog has closed.
        EXPECT_EQ(dialog.title, QStringLiteral("Period 3 ")) << "kept as typed";
        EXPECT_EQ(dialog.startDate, today);
        EXPECT_EQ(dialog.numSemesters, 2);
        EXPECT_EQ(dialog.cloneFrom, QStringLiteral("b-1")) << "the ID, not the title";
    }

    // With no courses there is nothing to clone, so the box and its label are disabled.
    MNimbraCourseList none;
    MNimbraAddCourseDlg empty(none, nullptr);
    EXPECT_FALSE(classroomChild<QComboBox>(&empty, "cloneComboBox")->isEnabled());
    EXPECT_FALSE(classroomChild<QLabel>(&empty, "cloneLabel")->isEnabled());
    classroomChild<QLineEdit>(&empty, "title")->setText(QStringLiteral("T"));
    // Accepted directly without being shown; the untouched choices must still give usable values,
    // no clone source and one semester.
    empty.accept();
    EXPECT_TRUE(empty.cloneFrom.isEmpty());
    EXPECT_EQ(empty.numSemesters, 1);
}

} // namespace
