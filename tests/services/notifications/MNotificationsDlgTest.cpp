/*
 * Checks the dialog that shows a picture with a link, first alone and then at the end of the
 * start-up path. Alone, it is built with different links to see which of them a click hands to the
 * browser. At start-up, a local server delivers an XML feed and the picture it names, the main
 * window's task fetches both, and a replaced exec function inspects the dialog instead of blocking
 * on it. The fixture saves and restores the product information, because the allowed host is read
 * from that shared global.
 */
#include "app/online/notifications/MNotification.h"
#include "app/online/net/MakerRequests.h"
#include "app/services/AppServices.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/widgets/MClickableLabel.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "services/notifications/MNotificationsDlg.h"
#include "tests/app/support/LocalHttpServer.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QBuffer>
#include <QtCore/QDate>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

// A picture such as the maker would announce something with.
QPixmap notificationPicture()
{
    // The size matters beyond this function: the start-up test expects 240 by 120 again after the
    // picture has gone through PNG and the server.
    QImage image(240, 120, QImage::Format_RGB32);
    image.fill(QColor(40, 110, 200));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("New topics\nfor Grade 6"));
    // The painter has to let go of the image before the image is converted.
    painter.end();
    return QPixmap::fromImage(image);
}

class NotificationsDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        zvtest::freshWindowState();
        // Kept before the host is changed, so that TearDown can hand the next test the original
        // values.
        savedProduct = theGlobalObject.productInfo;
        theGlobalObject.productInfo.webSiteHost = QStringLiteral("www.maker.test");
    }
    void TearDown() override
    {
        theGlobalObject.productInfo = savedProduct;
        zvtest::endWindowState();
    }

    MProductInfo savedProduct;
};

TEST_F(NotificationsDlgTest, OnlyTheMakersHttpsPageOpensOnAClick)
{
    QList<QUrl> opened;
    // Stands in for the desktop's browser call and records each address, so no browser starts
    // during the test.
    ScopedSeam<std::function<bool(const QUrl&)>> browser(DesktopSeams::openUrl, [&](const QUrl& url) {
        opened << url;
        return true;
    });
    const std::pair<const char*, bool> cases[] = {
        { "https://www.maker.test/news/spring.html", true },
        { "http://www.maker.test/news/spring.html", false },
        { "https://elsewhere.example/www.maker.test", false },
        { "file:///home/teacher/.bashrc", false },
        { "", false },
    };
    for (const auto& [text, opens] : cases) {
        opened.clear();
        MNotificationsDlg dialog(notificationPicture(), QUrl(QString::fromLatin1(text)), nullptr);
        dialog.show();
        auto* label = dialog.findChild<MClickableLabel*>(QStringLiteral("imageLabel"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->cursor().shape(), opens ? Qt::PointingHandCursor : Qt::ArrowCursor) << text;
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(opened, opens ? QList<QUrl>({ QUrl(QString::fromLatin1(text)) }) : QList<QUrl>()) << text;
        EXPECT_TRUE(dialog.isVisible()) << "a click leaves the dialog open";
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Close)->click();
        EXPECT_EQ(dialog.result(), 0);
    }
}

// At start-up the chosen notification is shown through the main window's hook, with its
// picture and link, and the next check is set.
TEST_F(NotificationsDlgTest, StartupShowsTheChosenNotification)
{
    // Server and manager are declared ahead of the window, so they outlive it and the requests it
    // starts.
    LocalHttpServer server;
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    theGlobalObject.networkManager = &manager;
    theGlobalObject.productInfo.webSiteHost = server.hostAndPort();
    theGlobalObject.productInfo.version = MVersion { 3, 7, 0, 0 };
    theGlobalObject.preferences.UseHttps = 2;
    theGlobalObject.preferences.AutoCheckForUpdates = 0;
    theGlobalObject.preferences.ShowNotifications = 1;
    MakerRequests::httpsOnly = false; // the local server speaks plain http
    // A date or an id left by an earlier run could suppress the check or make notification 3 look
    // already seen.
    QSettings().remove(QStringLiteral("Defaults/NextNotificationCheck"));
    QSettings().remove(QStringLiteral("Notifications/LastNotificationReceived"));

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    notificationPicture().save(&buffer, "PNG");
    const QString image = QStringLiteral("http://") + server.hostAndPort() + QStringLiteral("/n/3.png");
    const QString link = QStringLiteral("http://") + server.hostAndPort() + QStringLiteral("/news");
    LocalHttpServer::Answer feed;
    // Both addresses contain the server's host and port, so their check codes are computed here
    // and cannot be fixed text.
    feed.body = "<CurrentNotifications><Notification><ID>3</ID><ImageURL>" + image.toUtf8() + "</ImageURL><hURL>"
        + checkCodeOfUrl(QUrl(image)).toUtf8() + "</hURL><ClickURL>" + link.toUtf8() + "</ClickURL><hClickURL>"
        + checkCodeOfUrl(QUrl(link)).toUtf8() + "</hClickURL></Notification></CurrentNotifications>";
    server.routes.insert("/notifications/notifications.xml", feed);
    LocalHttpServer::Answer picture;
    picture.body = png;
    server.routes.insert("/n/3.png", picture);

    QSize shownPicture;
    QUrl shownLink;
    int shown = 0;
    // A real exec would block until someone closed the dialog. What the test wants to know is
    // copied out here, while the dialog still exists.
    ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [&](QDialog* dialog) {
        ++shown;
        auto* notice = qobject_cast<MNotificationsDlg*>(dialog);
        // ASSERT_NE cannot be used in a lambda that returns a value, hence the separate test for
        // null.
        EXPECT_NE(notice, nullptr);
        if (notice) {
            shownPicture = notice->findChild<MClickableLabel*>(QStringLiteral("imageLabel"))->pixmap().size();
            shownLink = notice->clickUrl();
        }
        return 0;
    });
    // Keeps the test runner's own command line away from the window.
    ScopedSeam<std::function<QStringList()>> arguments(MainWindow::arguments, [] { return QStringList({ "program" }); });
    {
        // The block destroys the window before the globals it uses are put back below.
        MainWindow window;
        window.completeStartup();
        ASSERT_NE(window.notificationsTask(), nullptr);
        // The window drops its task when the work is over, so a null pointer marks the end.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.notificationsTask() == nullptr; }, 5000));
    }
    // TearDown does not reset these two, and the manager is local to this test.
    MakerRequests::httpsOnly = true;
    theGlobalObject.networkManager = nullptr;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shownPicture, QSize(240, 120));
    EXPECT_EQ(shownLink, QUrl(link));
    EXPECT_EQ(QSettings().value(QStringLiteral("Notifications/LastNotificationReceived")).toInt(), 3);
    EXPECT_EQ(QSettings().value(QStringLiteral("Defaults/NextNotificationCheck")).toDate(), QDate::currentDate().addDays(2));
}

// The dialog for a person to look at, light and dark.
TEST_F(NotificationsDlgTest, GrabsTheNotificationLightAndDark)
{
    for (const bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        MNotificationsDlg dialog(notificationPicture(), QUrl(QStringLiteral("https://www.maker.test/news")), nullptr);
        dialog.show();
        // Lets the pending layout and paint events run before the picture is taken.
        QApplication::processEvents();
        const QImage shot = dialog.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(zvtest::saveSheet(shot, QStringLiteral("notification-%1.png").arg(dark ? "dark" : "light")));
    }
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
}

} // namespace
