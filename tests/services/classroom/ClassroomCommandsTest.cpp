/*
 * Triggers the main window's sign-in and sign-out actions and checks that their enabled states
 * follow the client, then takes pictures of the classroom preference page. The window's commands
 * reach the client through theGlobalObject, so the fixture puts its own client there for each test
 * and restores the earlier one afterwards. The sign-in dialog is filled in from inside the
 * replaced exec hook, where the test waits for the service double to answer before the command
 * continues.
 */
#include "app/online/classroom/MNimbraInterface.h"
#include "app/preferences/MPreferencePageNimbra.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include "core/util/MPreferences.h"
#include "tests/app/support/NimbraServiceDouble.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/services/classroom/ClassroomShots.h"
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

// The main window's sign-in and sign-out commands against the service double.
class ClassroomCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        zvtest::freshWindowState();
        saved = theGlobalObject.onlineClient;
        theGlobalObject.onlineClient = &client;
    }
    // The window is a local of the test and already gone here, so the global pointer to it is
    // cleared.
    void TearDown() override
    {
        theGlobalObject.onlineClient = saved;
        theGlobalObject.mainWindow = nullptr;
        zvtest::endWindowState();
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
    }

    // Declared before the client, so the double is there first and outlives it.
    nimbratest::ServiceDouble service;
    MNimbraInterface client;
    MNimbraInterface* saved = nullptr;
};

TEST_F(ClassroomCommandsTest, SignInAndSignOutFollowTheClientsState)
{
    service.server.routes["/authentication_/signin"] = nimbratest::jsonAnswer(
        200, QJsonDocument(QJsonObject { { QStringLiteral("Token"), nimbratest::tokenExpiringIn(3600) } }).toJson());
    MainWindow window;
    theGlobalObject.mainWindow = &window;
    // Called by hand only for the starting state; after the two commands the states must be right
    // without it.
    window.updateActions();
    QAction* signIn = window.findChild<QAction*>(QStringLiteral("actionNimbraSignIn"));
    QAction* signOut = window.findChild<QAction*>(QStringLiteral("actionNimbraSignOut"));
    ASSERT_TRUE(signIn && signOut);
    EXPECT_TRUE(signIn->isEnabled());
    EXPECT_FALSE(signOut->isEnabled());

    QWidget* dialogParent = nullptr;
    // Runs in place of the modal loop. The wait processes events until the answer closes the
    // dialog, and the dialog's result goes back to the command as exec would return it.
    ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [&](QDialog* dialog) {
        dialogParent = dialog->parentWidget();
        dialog->show();
        dialog->findChild<QLineEdit*>(QStringLiteral("emailEdit"))->setText(QStringLiteral("ada@school.invalid"));
        dialog->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->setText(QStringLiteral("pw"));
        QSignalSpy finished(dialog, &QDialog::finished);
        dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(finished.wait(5000));
        return dialog->result();
    });
    signIn->trigger();
    EXPECT_EQ(dialogParent, &window);
    EXPECT_TRUE(client.isSignedIn());
    EXPECT_FALSE(signIn->isEnabled());
    EXPECT_TRUE(signOut->isEnabled());

    // Gives the list a course, since otherwise the check for an empty list after signing out would
    // prove nothing.
    client.courseList.replaceFromJson(QJsonDocument::fromJson(R"([{"courseId":"1"}])").array());
    signOut->trigger();
    EXPECT_FALSE(client.isSignedIn());
    EXPECT_TRUE(client.courseList.courses.empty()) << "the command forgets the courses";
    EXPECT_TRUE(signIn->isEnabled());
    EXPECT_FALSE(signOut->isEnabled());
}

TEST_F(ClassroomCommandsTest, PreferencePagePictures)
{
    MPreferences copy;
    copy.setDefaults();
    for (const bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        // Built anew after each change of scheme, so each picture shows a page made under its own
        // colors.
        MPreferencePageNimbra page(&copy, nullptr);
        page.show();
        classroomtest::saveShot(page, QStringLiteral("preference-page-%1.png").arg(dark ? "dark" : "light"));
    }
}

} // namespace
