/*
 * Runs the download dialog against a local HTTP server and checks when it appears, what it says
 * and what its exec() returns. Each transfer test replaces DialogSeams::exec, the point where the
 * dialog would be shown, either to count the calls or to operate the dialog and then run its real
 * event loop. The expected result is 1 for a good reply and 0 for a failed or canceled one. The
 * last test has no reply at all and feeds the progress slots directly, which makes the texts
 * exact.
 */
#include "services/net/MDownloader.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "tests/app/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace downloadertest {

// The label is found by its object name. findChild gives null for an unknown name and the result
// is used unchecked, so the name must exist in the dialog.
QString labelText(QDialog* dialog, const char* name)
{
    return dialog->findChild<QLabel*>(QLatin1String(name))->text();
}

QPushButton* button(QDialog* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(QLatin1String(name));
}

// Fixture with a local server and a network manager that bypasses any system proxy, so requests go
// straight to the server. TearDown restores the light scheme because the picture test ends in the
// dark one.
class MDownloaderTest : public testing::Test
{
protected:
    void SetUp() override { manager.setProxy(QNetworkProxy::NoProxy); }
    void TearDown() override { ZQt::setColorScheme(ZQt::ColorScheme::Light); }

    QNetworkReply* get(const char* path)
    {
        QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(server.url(QString::fromLatin1(path)))));
        // With the manager as parent, a reply the test does not delete goes away with the fixture.
        reply->setParent(&manager);
        return reply;
    }
    // A body of the size that trickles out over about the time given.
    void serveSlowly(const QByteArray& path, int milliseconds)
    {
        // The body is 40 chunks of 1024 bytes, so the interval is the total time divided by 40:
        // 800 ms gives a chunk every 20 ms. Times below 40 ms divide to an interval of 0.
        LocalHttpServer::Answer slow { 200, QByteArray(40 * 1024, 's') };
        slow.chunkBytes = 1024;
        slow.chunkIntervalMs = milliseconds / 40;
        server.routes.insert(path, slow);
    }

    // Declared before the manager and so destroyed after it: the manager and its replies go while
    // the server still exists.
    LocalHttpServer server;
    QNetworkAccessManager manager;
};

TEST_F(MDownloaderTest, AQuickReplyIsNeverShown)
{
    server.routes.insert("/ok", { 200, "done" });
    server.routes.insert("/broken", { 500, "no" });
    int shown = 0;
    // The comma expression counts the call and returns 0, so a dialog that did appear would also
    // spoil the expected result of 1.
    ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [&](QDialog*) { return ++shown, 0; });
    for (const auto& [path, result] : { std::pair { "/ok", 1 }, std::pair { "/broken", 0 } }) {
        MDownloader downloader(get(path), nullptr);
        // Two seconds is far longer than a local answer takes, so the reply finishes before the
        // dialog is due.
        downloader.showDelay = 2000;
        EXPECT_EQ(downloader.exec(), result) << path;
        EXPECT_FALSE(downloader.isVisible());
    }
    EXPECT_EQ(shown, 0);
}

TEST_F(MDownloaderTest, ASlowReplyShowsAfterTheDelayAndClosesItself)
{
    serveSlowly("/slow", 800);
    QElapsedTimer clock;
    clock.start();
    // Stays at -1 if the dialog is never shown, which fails the check against 200 below.
    qint64 shownAt = -1;
    QString details;
    ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [&](QDialog* dialog) {
        shownAt = clock.elapsed();
        // Pictures of the running transfer, light and dark, taken the first time its speed
        // shows; the dialog is watched rather than read once, since a busy machine delays
        // the first speed sample.
        auto* watch = new QTimer(dialog);
        QObject::connect(watch, &QTimer::timeout, dialog, [&, dialog, watch] {
            const QString now = labelText(dialog, "details");
            if (!now.contains(QStringLiteral("/s")))
                return;
            // Stopped before the pictures are taken, since processEvents below could otherwise
            // deliver another timeout and enter this handler again.
            watch->stop();
            details = now;
            for (const bool dark : { false, true }) {
                ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
                QApplication::processEvents();
                const QImage shot = dialog->grab().toImage();
                // Samples one pixel near the top edge, in the middle: a gray value below 128
                // counts as dark, which shows that the scheme reached the dialog.
                EXPECT_EQ(qGray(shot.pixel(shot.width() / 2, 2)) < 128, dark);
                zvtest::saveSheet(shot, QStringLiteral("download-dialog-%1.png").arg(dark ? "dark" : "light"));
            }
        });
        watch->start(20);
        // The qualified call skips virtual dispatch and runs QDialog's own event loop, in which
        // the watch timer and the transfer go on.
        return dialog->QDialog::exec();
    });
    MDownloader downloader(get("/slow"), nullptr);
    // The delay of 200 ms lies well inside a transfer of about 800 ms. The clock started before
    // the downloader was made, so shownAt includes the whole delay.
    downloader.showDelay = 200;
    EXPECT_EQ(downloader.exec(), 1);
    // Shown after its delay, and while the transfer still ran (its speed was seen).
    EXPECT_GE(shownAt, 200);
    EXPECT_FALSE(details.isEmpty());
    EXPECT_EQ(labelText(&downloader, "status"), QStringLiteral("Done"));
    EXPECT_TRUE(labelText(&downloader, "details").isEmpty());
    // "12.0 KB / 40.0 KB (30%) at 25.4 KB/s"
    EXPECT_TRUE(details.contains(QStringLiteral(" / 40.0 KB ("))) << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("/s"))) << details.toStdString();
}

TEST_F(MDownloaderTest, WithoutAutoCloseOkDecidesByTheReply)
{
    server.routes.insert("/ok", { 200, "done" });
    server.routes.insert("/missing", { 404, "no" });
    for (const auto& [path, result] : { std::pair { "/ok", 1 }, std::pair { "/missing", 0 } }) {
        ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [&](QDialog* dialog) {
            // The cancel button disappears when the reply is done. isVisibleTo asks whether the
            // button would show together with the dialog, so it also works while the dialog itself
            // is hidden.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !button(dialog, "cancelButton")->isVisibleTo(dialog); }, 5000));
            EXPECT_TRUE(button(dialog, "okButton")->isVisibleTo(dialog));
            // The click is queued so that it arrives inside the event loop started on the next
            // line; made directly, it would come before there was a loop to end.
            QTimer::singleShot(0, dialog, [dialog] { button(dialog, "okButton")->click(); });
            return dialog->QDialog::exec();
        });
        MDownloader downloader(get(path), nullptr);
        downloader.autoClose = false;
        EXPECT_EQ(downloader.exec(), result) << path;
        if (result == 0) {
            EXPECT_EQ(labelText(&downloader, "status"), QStringLiteral("Error"));
            EXPECT_EQ(labelText(&downloader, "details"), QStringLiteral("Content not found"));
        }
    }
}

TEST_F(MDownloaderTest, CancelAbortsTheReply)
{
    server.silent = true;
    ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [&](QDialog* dialog) {
        EXPECT_EQ(labelText(dialog, "status"), QStringLiteral("Connecting..."));
        // The status is still the connecting one when the dialog opens; the click comes 50 ms into
        // its event loop and ends a request that has had no answer.
        QTimer::singleShot(50, dialog, [dialog] { button(dialog, "cancelButton")->click(); });
        return dialog->QDialog::exec();
    });
    QNetworkReply* reply = get("/never");
    MDownloader downloader(reply, nullptr);
    EXPECT_EQ(downloader.exec(), 0);
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
    EXPECT_EQ(labelText(&downloader, "details"), QStringLiteral("Operation canceled"));
}

TEST_F(MDownloaderTest, ProgressTexts)
{
    MDownloader downloader(nullptr, nullptr);
    auto* bar = downloader.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    EXPECT_EQ(downloader.windowTitle(), QStringLiteral("Downloading..."));
    EXPECT_FALSE(button(&downloader, "okButton")->isVisibleTo(&downloader));
    // A total of 0 means the size is unknown: the text shows only the bytes so far, and a maximum
    // of 0 turns the bar into Qt's busy indicator.
    downloader.replyUploadProgress(512, 0);
    EXPECT_EQ(labelText(&downloader, "status"), QStringLiteral("Sending request..."));
    EXPECT_EQ(labelText(&downloader, "details"), QStringLiteral("512 B"));
    EXPECT_EQ(bar->maximum(), 0);
    downloader.replyDownloadProgress(0, 20 * 1024 * 1024);
    EXPECT_EQ(labelText(&downloader, "status"), QStringLiteral("Downloading..."));
    EXPECT_EQ(labelText(&downloader, "details"), QStringLiteral("0 B / 20.0 MB (0%)"));
    // 76800 / 1024 is 75.0 KB and 20866662 / 1048576 is 19.9 MB. The share is about 0.37 percent,
    // shown as 0%, while the bar takes the raw byte counts.
    downloader.replyDownloadProgress(76800, 20866662);
    EXPECT_EQ(labelText(&downloader, "details"), QStringLiteral("75.0 KB / 19.9 MB (0%)"));
    EXPECT_EQ(bar->maximum(), 20866662);
    EXPECT_EQ(bar->value(), 76800);
}

} // namespace downloadertest
