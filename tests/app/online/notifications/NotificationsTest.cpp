/*
 * Checks the reading and choosing of feed entries directly, then the whole check against a local
 * HTTP server. The feed tests turn XML built by small helpers into entries, test these against a
 * fixed environment and pick one by position. The task tests serve a feed and a picture, start a
 * task, wait for its finished signal and compare its outcome with what it left in QSettings. Those
 * settings are shared state: the last shown ID stored by one run decides which entries the next
 * run may still choose.
 */
#include "app/online/notifications/MNotification.h"
#include "app/online/notifications/MNotificationsTask.h"
#include "app/online/net/MakerRequests.h"
#include "core/util/MGlobalObject.h"
#include "tests/app/support/LocalHttpServer.h"
#include "tests/app/support/MakerHostTest.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace {

// One feed entry with correct check codes; extra holds further field elements.
QByteArray entry(int id, const QString& image, const QByteArray& extra = {})
{
    // Both image and extra go into the XML unescaped, so a caller must pass text that is already
    // valid there. The code is computed from the same URL, so the entry passes the hash check
    // unless a test alters it.
    return "<Notification><ID>" + QByteArray::number(id) + "</ID><ImageURL>" + image.toUtf8() + "</ImageURL><hURL>"
        + checkCodeOfUrl(QUrl(image)).toUtf8() + "</hURL>" + extra + "</Notification>";
}

QByteArray feed(const QByteArray& entries)
{
    return "<?xml version=\"1.0\"?>\n<CurrentNotifications>\n" + entries + "\n</CurrentNotifications>\n";
}

// The date is fixed so that the date cases do not depend on the day the tests run. The last shown
// ID is not set here; a test that needs one sets it itself.
MNotificationEnvironment grade6Environment()
{
    MNotificationEnvironment environment;
    environment.edition = 1;
    environment.audience = MNotificationsTask::kAudience;
    environment.version = MVersion { 3, 7, 0, 0 };
    environment.today = QDate(2026, 12, 13);
    return environment;
}

TEST(NotificationFeed, InvalidDocumentsGiveTheirReason)
{
    QList<MNotification> entries;
    QString error;
    EXPECT_FALSE(parseNotificationsFeed("<Other/>", entries, &error, nullptr));
    EXPECT_EQ(error, QStringLiteral("Root element is <Other>, not <CurrentNotifications>"));
    // Only the presence of a reason is checked for empty input, not its wording.
    EXPECT_FALSE(parseNotificationsFeed("", entries, &error, nullptr));
    EXPECT_FALSE(error.isEmpty());

    const QByteArray broken = "<CurrentNotifications>\n" + entry(1, "https://a.example/1.png") + "\n"
        + entry(2, "https://a.example/2.png") + "\n<Notification><ID>3</Notification>";
    EXPECT_FALSE(parseNotificationsFeed(broken, entries, &error, nullptr));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Line 4: "))) << error.toStdString();
    // Entries 1 and 2 were complete before the error, yet none is handed over: a document that is
    // not well-formed yields nothing at all.
    EXPECT_TRUE(entries.isEmpty());
}

TEST(NotificationFeed, EntriesWithAnErrorAreSkippedAndTheOthersKept)
{
    // Each pair holds a faulty entry and the exact line reported for it. Without a usable ID the
    // entry is reported as 0, which is also why -3 does not appear as the entry's number. Entries
    // 5 to 9 have a correct image URL and code, so the extra element alone is at fault.
    const std::pair<QByteArray, const char*> bad[] = {
        { "<Notification><ImageURL>https://a.example/x.png</ImageURL><hURL>x</hURL></Notification>",
            "Notification 0: ID is missing" },
        { "<Notification><ID>-3</ID></Notification>", "Notification 0: ID must be a positive integer, not \"-3\"" },
        { entry(5, "https://a.example/x.png", "<ForProducts>0x40</ForProducts>"),
            "Notification 5: ForProducts must be an integer, not \"0x40\"" },
        { entry(6, "https://a.example/x.png", "<Platform>linux</Platform>"),
            "Notification 6: Platform is not recognized: \"linux\"" },
        { entry(7, "https://a.example/x.png", "<MinVersion>1.2.3.4.5</MinVersion>"),
            "Notification 7: MinVersion is not a version number: \"1.2.3.4.5\"" },
        { entry(8, "https://a.example/x.png", "<MaxVersion>v2</MaxVersion>"),
            "Notification 8: MaxVersion is not a version number: \"v2\"" },
        { entry(9, "https://a.example/x.png", "<StartDate>someday</StartDate>"),
            "Notification 9: StartDate is not a recognized date: \"someday\"" },
        { "<Notification><ID>10</ID><ImageURL>ftp://a.example/x.png</ImageURL><hURL>x</hURL></Notification>",
            "Notification 10: ImageURL is missing or is not an absolute http(s) URL" },
        { "<Notification><ID>11</ID><ImageURL>https://a.example/x.png</ImageURL></Notification>",
            "Notification 11: hURL is missing" },
    };
    for (const auto& [xml, line] : bad) {
        QList<MNotification> entries;
        QStringList skipped;
        QString error;
        // The good entry 20 comes after the faulty one, which shows that reading carries on past
        // an error.
        ASSERT_TRUE(parseNotificationsFeed(feed(xml + entry(20, "https://a.example/ok.png")), entries, &error, &skipped))
            << error.toStdString();
        // Comparing the whole list also proves that a faulty entry is reported once, not once per
        // problem.
        EXPECT_EQ(skipped, QStringList({ QLatin1String(line) }));
        ASSERT_EQ(entries.size(), 1) << line;
        EXPECT_EQ(entries[0].id, 20);
    }

    QList<MNotification> entries;
    // The ID 9 nested in an unknown element must not replace the entry's own ID 4. The platform is
    // matched without regard to case or surrounding blanks, the date is in month-day-year order,
    // and a short version is filled up with zeros.
    ASSERT_TRUE(parseNotificationsFeed(feed(entry(4, "https://a.example/x.png",
                                           "<Platform> WIN </Platform><EndDate>12-31-2026</EndDate><Extra><ID>9</ID></Extra>"
                                           "<MinVersion>3.5</MinVersion>")),
        entries, nullptr, nullptr));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].platform, 1);
    EXPECT_EQ(entries[0].endDate, QDate(2026, 12, 31));
    EXPECT_EQ(entries[0].minVersion, (MVersion { 3, 5, 0, 0 }));
    // No MaxVersion was given, so this is the default upper limit.
    EXPECT_EQ(entries[0].maxVersion, (MVersion { 10, 0, 0, 0 }));
    EXPECT_EQ(entries[0].id, 4);
}

TEST(NotificationFeed, EligibilityAndSelection)
{
    const QString image = QStringLiteral("https://a.example/p.png");
    // If parsing gave no entry, value(0) returns a default-constructed one, so a failure shows up
    // as failed expectations rather than an access out of range.
    auto parsed = [&](int id, const QByteArray& extra) {
        QList<MNotification> entries;
        EXPECT_TRUE(parseNotificationsFeed(feed(entry(id, image, extra)), entries, nullptr, nullptr));
        return entries.value(0);
    };
    MNotificationEnvironment environment = grade6Environment();
    environment.lastShownId = 4;
    // A null reason means that the text is not compared. The end date counts as a valid day, since
    // an entry ending on today's 2026-12-13 passes. A wrong code for the click URL rejects the
    // whole entry, but a code beside an empty 2x image URL is ignored.
    const std::tuple<int, QByteArray, bool, const char*> cases[] = {
        { 4, "", false, "ID 4 is not above the last shown ID 4" },
        { 5, "", true, "" },
        { 5, "<EndDate>2026-12-13</EndDate>", true, "" },
        { 5, "<StartDate>2026-12-14</StartDate>", false, "Today is outside 2026-12-14 to 2050-01-01" },
        { 5, "<ForProducts>64</ForProducts>", true, "" },
        { 5, "<ForProducts>0</ForProducts>", false, "Not for this product (ForProducts = 0)" },
        { 5, "<MinVersion>3.8</MinVersion>", false, "For versions 3.08 to 10.00 only" },
        { 5, "<Platform>mac</Platform>", false, "For Mac only" },
        { 5, "<ClickURL>https://a.example/go</ClickURL><hClickURL>bad</hClickURL>", false, nullptr },
        { 5, "<Image2xResURL></Image2xResURL><hImage2xResURL>bad</hImage2xResURL>", true, "" },
    };
    for (const auto& [id, extra, eligible, reason] : cases) {
        QString why;
        EXPECT_EQ(parsed(id, extra).isEligible(environment, &why), eligible) << extra.constData();
        if (reason)
            EXPECT_EQ(why, QLatin1String(reason)) << extra.constData();
    }
    MNotification caseOnly = parsed(5, "");
    // Changing only the case of a correct code must make it fail, so codes are compared
    // case-sensitively.
    caseOnly.imageUrlCode = caseOnly.imageUrlCode.toLower();
    QString why;
    EXPECT_FALSE(caseOnly.isEligible(environment, &why));
    EXPECT_TRUE(why.startsWith(QStringLiteral("Wrong hash for image URL.  Should be ZC")));
    EXPECT_EQ(checkCodeOfUrl(QUrl(image)).size(), 21);

    QList<MNotification> entries;
    ASSERT_TRUE(parseNotificationsFeed(
        feed(entry(7, image) + entry(6, image, "<Platform>mac</Platform>") + entry(5, image) + entry(5, image + "?b")),
        entries, nullptr, nullptr));
    int eligible = 0;
    QStringList reasons;
    // The result is a position in the list, not an ID. The entry with ID 6 is out, leaving 7, 5
    // and 5; the lowest ID wins, and of the two with ID 5 the earlier one, at position 2, is
    // taken. The count of 3 includes both duplicates.
    EXPECT_EQ(selectNotification(entries, environment, eligible, &reasons), 2);
    EXPECT_EQ(eligible, 3);
    EXPECT_EQ(reasons, QStringList({ "Notification 6 not eligible: For Mac only" }));
}

LocalHttpServer::Answer notificationAnswer(int status, const QByteArray& body)
{
    LocalHttpServer::Answer answer;
    answer.status = status;
    answer.body = body;
    return answer;
}

class NotificationsTaskTest : public MakerHostTest
{
protected:
    void SetUp() override
    {
        MakerHostTest::SetUp();
        theGlobalObject.productInfo.edition = 1;
        // The unequal sides, 40 by 20, let a test recognize this picture by its size after it was
        // downloaded.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    QString url(const char* path) const { return QStringLiteral("http://") + server.hostAndPort() + QLatin1String(path); }
    // The spy is attached before begin() because the task may finish within that call. In that
    // case wait() would look for a second signal and time out, so the count is tested first.
    MNotificationsTask::Outcome run(MNotificationsTask& task)
    {
        QSignalSpy finished(&task, &MNotificationsTask::finished);
        task.begin();
        EXPECT_TRUE(finished.count() == 1 || finished.wait(5000));
        EXPECT_EQ(finished.count(), 1);
        return task.outcome();
    }
    static QDate nextCheck() { return QSettings().value(QStringLiteral("Defaults/NextNotificationCheck")).toDate(); }
    static int lastShown() { return QSettings().value(QStringLiteral("Notifications/LastNotificationReceived"), 0).toInt(); }

    QByteArray png;
};

TEST_F(NotificationsTaskTest, LowestEligibleEntryIsShownOnceItsPictureArrives)
{
    // Both entries are eligible although the higher ID comes first. The click URL needs its
    // correct code, or entry 5 would be rejected and 7 chosen.
    server.routes.insert("/notifications/notifications.xml",
        notificationAnswer(200,
            feed(entry(7, url("/seven.png"))
                + entry(5, url("/five.png"),
                    "<ClickURL>https://a.example/go</ClickURL><hClickURL>"
                        + checkCodeOfUrl(QUrl(QStringLiteral("https://a.example/go"))).toUtf8() + "</hClickURL>"))));
    server.routes.insert("/five.png", notificationAnswer(200, png));
    MNotificationsTask task(nullptr);
    EXPECT_EQ(run(task), MNotificationsTask::Success);
    EXPECT_EQ(task.notification().id, 5);
    EXPECT_EQ(task.picture().size(), QSize(40, 20));
    EXPECT_EQ(task.clickUrl(), QUrl(QStringLiteral("https://a.example/go")));
    EXPECT_EQ(lastShown(), 5);
    // With a further eligible entry still waiting, the next check is due in one day instead of
    // two.
    EXPECT_EQ(nextCheck(), QDate::currentDate().addDays(1)) << "two were eligible";
    EXPECT_TRUE(server.requests.first().contains("User-Agent: Notification check for "));

    // Next time the entry with ID 7 is the one; its picture is an HTML page.
    server.routes.insert("/seven.png", notificationAnswer(200, "<html>not a picture</html>"));
    MNotificationsTask again(nullptr);
    // ID 5 is now the last shown, so only 7 is left. Its reply has status 200 but does not decode
    // as an image. The last shown ID stays at 5, so 7 is not used up by the failed try.
    EXPECT_EQ(run(again), MNotificationsTask::ImageUnavailable);
    EXPECT_EQ(lastShown(), 5);
    EXPECT_EQ(nextCheck(), QDate::currentDate().addDays(2));
}

TEST_F(NotificationsTaskTest, FailuresEndWithTheirOutcomeAndTheNextDate)
{
    const std::tuple<int, QByteArray, MNotificationsTask::Outcome> cases[] = {
        { 404, "gone", MNotificationsTask::CannotConnect },
        { 200, "<Other/>", MNotificationsTask::XmlInvalid },
        { 200, feed(""), MNotificationsTask::NothingToShow },
        // Past the cap the transfer is stopped as it arrives: the feed did not arrive.
        { 200, feed(QByteArray(MNotificationsTask::kMaxFeedBytes, ' ')), MNotificationsTask::CannotConnect },
    };
    for (const auto& [status, body, outcome] : cases) {
        // Removing the date keeps the value written in the previous round from satisfying this
        // round's check.
        QSettings().remove(QStringLiteral("Defaults/NextNotificationCheck"));
        server.routes.insert("/notifications/notifications.xml", notificationAnswer(status, body));
        MNotificationsTask task(nullptr);
        EXPECT_EQ(run(task), outcome) << body.constData();
        EXPECT_EQ(nextCheck(), QDate::currentDate().addDays(2)) << body.constData();
        EXPECT_TRUE(task.picture().isNull());
    }
    // Without a network manager no request can be made, and the task must still finish with an
    // outcome.
    theGlobalObject.networkManager = nullptr;
    MNotificationsTask offline(nullptr);
    EXPECT_EQ(run(offline), MNotificationsTask::CannotConnect);
}

TEST_F(NotificationsTaskTest, PictureIsFetchedOverHttpsOnly)
{
    QSettings().remove(QStringLiteral("Notifications/LastNotificationReceived"));
    server.routes.insert("/notifications/notifications.xml", notificationAnswer(200, feed(entry(5, url("/five.png")))));
    server.routes.insert("/five.png", notificationAnswer(200, png));
    // The feed is asked for over plain http; by the time its answer names the picture,
    // plain http is refused, so the picture is never asked for.
    MNotificationsTask task(nullptr);
    // The steps of run() are written out here because the switch to https only must fall between
    // begin() and the wait, in which the event loop delivers the feed's answer.
    QSignalSpy finished(&task, &MNotificationsTask::finished);
    task.begin();
    MakerRequests::httpsOnly = true;
    ASSERT_TRUE(finished.count() == 1 || finished.wait(5000));
    EXPECT_EQ(task.outcome(), MNotificationsTask::ImageUnavailable);
    // The single request is the one for the feed.
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(lastShown(), 0);

    // Over https the same feed and picture come through.
    if (!server.enableTls())
        GTEST_SKIP() << "no TLS on this machine";
    theGlobalObject.preferences.UseHttps = 1;
    // The feed must be served anew because the earlier one names the picture by an http address,
    // which is still refused here.
    server.routes.insert("/notifications/notifications.xml", notificationAnswer(200, feed(entry(5, server.url("/five.png")))));
    MNotificationsTask secure(nullptr);
    QSignalSpy secureFinished(&secure, &MNotificationsTask::finished);
    secure.begin();
    ASSERT_TRUE(secureFinished.count() == 1 || secureFinished.wait(10000));
    EXPECT_EQ(secure.outcome(), MNotificationsTask::Success);
    // Entry 5 could be chosen again because the refused picture had not been recorded as shown.
    EXPECT_EQ(lastShown(), 5);
}

} // namespace
