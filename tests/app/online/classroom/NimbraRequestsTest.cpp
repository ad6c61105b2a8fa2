/*
 * Runs the classroom client against a local HTTP server and checks both what the client sends and
 * what state it is in afterwards. A test first sets the server's answer for a path, then passes a
 * client call to exchange(), which waits for the matching done signal, stores that signal's
 * arguments in `lastArguments` and returns the last request the server saw. The next exchange()
 * overwrites those arguments, so they must be read before it. The tests cover request bodies and
 * signatures, bad answers, redirects, size and time limits, a change of teacher and the https
 * rule.
 */
#include "app/online/net/MNetworkRequestHelper.h"
#include "app/online/classroom/MNimbraInterface.h"
#include "app/state/MSecretStore.h"
#include "core/util/MGlobalObject.h"
#include "document/online/MNimbraImage.h"
#include "document/online/NimbraSigning.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/app/support/NimbraServiceDouble.h"
#include <QtCore/QDate>
#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>
#include <optional>

using nimbratest::jsonAnswer;

namespace {

// googletest builds a new fixture for each test, so the token, the course list and the routes set
// on `service` start afresh.
class NimbraRequestsTest : public testing::Test
{
protected:
    // Setting the token directly skips the sign-in and gives the Authorization header a fixed,
    // known text.
    void SetUp() override { client.token = QStringLiteral("head.claims.sig"); }

    // Runs until the client's done signal arrives; the request the server saw.
    template <class Signal> LocalHttpServer::Request exchange(Signal signal, const std::function<void()>& call)
    {
        QSignalSpy done(&client, signal);
        // Remembering the count lets a call that sends nothing return an empty request instead of
        // the one left from an earlier call.
        const qsizetype before = service.server.received.size();
        call();
        // wait() counts just the signals that arrive while it runs. A done signal emitted inside
        // call() itself would therefore fail here after five seconds, so the client has to report
        // through the event loop even when it refuses a request.
        EXPECT_TRUE(done.wait(5000));
        // value(0) gives an empty list when no signal came. Later reads of `lastArguments` then
        // yield invalid variants, so the test fails without an out-of-range access.
        lastArguments = done.value(0);
        if (service.server.received.size() <= before)
            return {};
        // After a followed redirect more than one request has arrived; this returns the one that
        // went to the new location.
        return service.server.received.last();
    }

    void expectCommonHeaders(const LocalHttpServer::Request& request)
    {
        EXPECT_EQ(request.headers.value("zavo-client"), QByteArray("Win Desktop/1.1"));
        EXPECT_EQ(request.headers.value("authorization"), QByteArray("Bearer head.claims.sig"));
        EXPECT_EQ(QString::fromUtf8(request.headers.value("user-agent")), MNimbraInterface::userAgent());
    }

    static QByteArray compact(const QJsonObject& object)
    {
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    }

    // Members are destroyed in reverse order, so the client goes away before the service it talks
    // to.
    nimbratest::ServiceDouble service;
    MNimbraInterface client;
    QList<QVariant> lastArguments;
};

MMathList nimbraRequestsPicture()
{
    MShape shape;
    shape.addRectangleCopy(MRectangle(1200.0, 600.0, CString()));
    return MMathList { MMathObject(shape) };
}

TEST_F(NimbraRequestsTest, JsonRequestsCarryTheirPathsHeadersAndBodies)
{
    // The product info is global and outlives this test, so the edition and version are saved here
    // and put back after the agent text is checked. The checks in between are EXPECT, which do not
    // leave the function, so the restoring lines are reached even when one fails.
    MProductInfo& product = theGlobalObject.productInfo;
    const int savedEdition = product.edition;
    const MVersion savedVersion = product.version;
    product.setBuildEdition();
    product.setEdition(1);
    const QString agent = MNimbraInterface::userAgent();
    EXPECT_TRUE(agent.startsWith(QStringLiteral("G6"))) << agent.toStdString();
    EXPECT_TRUE(agent.contains(QStringLiteral(" v3.07 on "))) << agent.toStdString();
    product.setEdition(savedEdition);
    product.version = savedVersion;

    const QByteArray a(32, 'a');
    // In base64 the bytes fb ff 00 split into the values 62, 63, 60 and 0. The first two are the
    // digits where the URL alphabet (- and _) differs from the plain one (+ and /), so this hash
    // would expose a mix-up that `a` cannot.
    const QByteArray b = QByteArray::fromHex("fbff") + QByteArray(30, '\0');
    service.server.routes["/assignment_/queryimages"]
        = jsonAnswer(200, R"({"NeededImages":[")" + toBase64UrlText(b).toLatin1() + R"(",5]})");
    LocalHttpServer::Request request = exchange(&MNimbraInterface::doneQueryImages, [&] {
        client.queryImages({ a, b });
    });
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QByteArray("/assignment_/queryimages"));
    expectCommonHeaders(request);
    EXPECT_EQ(request.headers.value("content-type"), QByteArray("application/json"));
    // QJsonObject keeps its keys sorted, so the order of the inserts does not matter and the
    // bodies can be compared byte for byte.
    QJsonObject expected = MNimbraInterface::baseJson();
    expected.insert(QStringLiteral("ImageHash"), QJsonArray { toBase64UrlText(a), toBase64UrlText(b) });
    EXPECT_EQ(request.body, compact(expected));
    EXPECT_FALSE(lastArguments.value(0).value<MNimbraActionResult>().failed);
    EXPECT_EQ(lastArguments.value(1).value<QList<QByteArray>>(), (QList<QByteArray> { b, QByteArray() }))
        << "a name that is not a string gives an empty entry";

    service.server.routes["/assignment_/post"] = jsonAnswer(201, "{}");
    const QJsonObject assignment { { QStringLiteral("Title"), QStringLiteral("Ratios") } };
    // An empty file makes the body plain JSON; the multipart form with a file is tested further
    // down.
    request = exchange(&MNimbraInterface::donePostAssignment, [&] { client.postAssignment(assignment, QByteArray()); });
    EXPECT_EQ(request.path, QByteArray("/assignment_/post"));
    expectCommonHeaders(request);
    expected = MNimbraInterface::baseJson();
    expected.insert(QStringLiteral("Assignment"), assignment);
    EXPECT_EQ(request.body, compact(expected));
    // The signature is recomputed here from the raw body and the test keys.
    EXPECT_EQ(request.headers.value("zavo-hmac"), hmacSha256("key-for-tests", request.body + "suffix").toHex());
    const auto posted = lastArguments.value(0).value<MNimbraActionResult>();
    EXPECT_FALSE(posted.failed) << "201 is a success";
    EXPECT_EQ(posted.httpStatus, 201);
    EXPECT_EQ(posted.contentType, QStringLiteral("application/json")) << "the charset parameter is cut off";

    service.server.routes["/faculty_/zavogetcourses"] = jsonAnswer(200, "[]");
    request = exchange(&MNimbraInterface::doneUpdateCourseList, [&] { client.requestCourseList(); });
    EXPECT_EQ(request.method, QByteArray("GET"));
    EXPECT_EQ(request.path, QByteArray("/faculty_/zavogetcourses"));
    expectCommonHeaders(request);
    EXPECT_TRUE(request.body.isEmpty());

    service.server.routes["/faculty_/zavoaddcourse"] = jsonAnswer(200, R"({"courseId":"n1","title":"Period 3"})");
    const QDate start(2031, 9, 1);
    // The second round passes a null string, for which the cloneFrom member must be left out, not
    // sent empty.
    for (const QString& cloneFrom : { QStringLiteral("c-7"), QString() }) {
        request
            = exchange(&MNimbraInterface::doneAddCourse, [&] { client.addCourse("Period 3", start, cloneFrom, 2); });
        EXPECT_EQ(request.path, QByteArray("/faculty_/zavoaddcourse"));
        expectCommonHeaders(request);
        expected = MNimbraInterface::baseJson();
        // The start goes out as milliseconds at local midnight. For 2031 that is about 1.95e12,
        // far below 2^53, so the double holds it exactly.
        expected.insert(QStringLiteral("start"), static_cast<double>(start.startOfDay().toMSecsSinceEpoch()));
        expected.insert(QStringLiteral("title"), QStringLiteral("Period 3"));
        if (!cloneFrom.isEmpty())
            expected.insert(QStringLiteral("cloneFrom"), cloneFrom);
        expected.insert(QStringLiteral("numSemesters"), 2);
        EXPECT_EQ(request.body, compact(expected)) << "no cloneFrom member at all without a course to clone";
    }
    // Both rounds were answered with the same course ID "n1", and each answer was appended: adding
    // does not look for an ID already in the list.
    EXPECT_EQ(client.courseList.courses.size(), 2u);
}

TEST_F(NimbraRequestsTest, MultipartBodiesNameTheirParts)
{
    service.server.routes["/assignment_/uploadimages"] = jsonAnswer(200, "{}");
    LocalHttpServer::Request request = exchange(&MNimbraInterface::doneUploadImages, [&] { client.uploadImages({}); });
    EXPECT_EQ(request.path, QByteArray("/assignment_/uploadimages"));
    expectCommonHeaders(request);
    EXPECT_TRUE(request.headers.value("content-type").startsWith("multipart/form-data; boundary="));
    EXPECT_TRUE(request.body.contains("Content-Disposition: form-data; name=\"details\"\r\n\r\n"
        + QJsonDocument(MNimbraInterface::baseJson()).toJson(QJsonDocument::Compact)))
        << "the details part goes also without images";
    EXPECT_FALSE(lastArguments.value(0).value<MNimbraActionResult>().failed);

    MMathList picture = nimbraRequestsPicture();
    MNimbraImage image(picture);
    // With an empty SVG the search for the part below would succeed without any picture bytes in
    // the body.
    ASSERT_FALSE(image.gzippedSvg.isEmpty());
    // The image is passed by address, so it has to live until the exchange is over.
    request = exchange(&MNimbraInterface::doneUploadImages, [&] { client.uploadImages({ { image.hash, &image } }); });
    EXPECT_TRUE(request.body.contains("Content-Type: image/svg+xml\r\n"));
    EXPECT_TRUE(request.body.contains("Content-Encoding: gzip\r\n"));
    EXPECT_TRUE(request.body.contains("form-data; name=\"math-image\"; filename=\""
        + toBase64UrlText(image.hash).toLatin1() + "\"\r\n\r\n" + image.gzippedSvg));

    service.server.routes["/assignment_/post"] = jsonAnswer(200, "{}");
    const QByteArray file("zv-qg6 file bytes");
    request = exchange(&MNimbraInterface::donePostAssignment, [&] { client.postAssignment(QJsonObject(), file); });
    QJsonObject expected = MNimbraInterface::baseJson();
    expected.insert(QStringLiteral("Assignment"), QJsonObject());
    const QByteArray json = QJsonDocument(expected).toJson(QJsonDocument::Compact);
    // Even with a file attached, the header signs just the JSON text plus the suffix, not the
    // multipart body. The file has a signature of its own, used as its file name.
    EXPECT_EQ(request.headers.value("zavo-hmac"), hmacSha256("key-for-tests", json + "suffix").toHex());
    const qsizetype jsonPart = request.body.indexOf("form-data; name=\"json_assignment\"\r\n\r\n" + json);
    const qsizetype filePart = request.body.indexOf("form-data; name=\"original_assignment\"; filename=\""
        + hmacSha256("key-for-tests", file + "suffix").toHex() + "\"\r\n\r\n" + file);
    // indexOf() gives -1 for a missing part. Checking this one against 0 and the next against this
    // one proves that both are there and in order.
    EXPECT_GE(jsonPart, 0);
    EXPECT_GT(filePart, jsonPart) << "the signed JSON first, then the file named by its signature";
    EXPECT_TRUE(request.body.contains("Content-Type: application/octet-stream\r\n"));
}

// What the service double answers, and how the client must read it.
struct NimbraBadReply
{
    const char* name;
    LocalHttpServer::Answer answer;
    // Null skips the post-assignment check for that row; the course list checks run for it all the
    // same.
    const char* errorText;
    // The add-course request's answer, when it differs.
    std::optional<LocalHttpServer::Answer> addAnswer = std::nullopt;
};

// A bad answer to adding a course keeps the courses; a bad answer to loading them drops them,
// since the token may no longer speak for the teacher they belong to. The sign-in stays.
TEST_F(NimbraRequestsTest, BadRepliesKeepTheSignInAndShowNoStaleCourses)
{
    // The token must be in the store before restoreSignIn(), which takes the sign-in from there
    // and so replaces the fixed token of SetUp().
    MSecretStore::write(QStringLiteral("Nimbra/token"), nimbratest::tokenExpiringIn(3600));
    client.restoreSignIn();
    ASSERT_TRUE(client.isSignedIn());
    const QString token = client.token;
    const LocalHttpServer::Answer good = jsonAnswer(200, R"([{"courseId":"1","title":"Kept","courseStatus":"ACTIVE"}])");

    LocalHttpServer::Answer html = LocalHttpServer::Answer::fromRecording(
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>Sign in to the network</body></html>");
    LocalHttpServer::Answer cut = jsonAnswer(200, R"([{"courseId":"2","ti)");
    // The answer announces 400 bytes but its body holds 20, so the reply ends early.
    cut.contentLength = 400;
    LocalHttpServer::Answer silent;
    // The client has to give up by itself before the five seconds in exchange() are over, or the
    // wait there fails.
    silent.silent = true;
    // Loading expects an array and adding expects an object. What is the wrong shape for one is
    // right for the other, so the "other shape" row needs a separate answer for adding.
    const NimbraBadReply cases[] = {
        { "HTML page", html, "Reply is not JSON (text/html)" },
        { "truncated body", cut, nullptr },
        { "server error", jsonAnswer(500, R"({"error":"x"})"), "Internal server error" },
        { "timeout", silent, "Operation canceled" },
        { "JSON of the other shape", jsonAnswer(200, R"({"courseId":"3"})"), nullptr,
            jsonAnswer(200, R"([{"courseId":"3"}])") },
        { "JSON that does not parse", jsonAnswer(200, "[{"), nullptr },
        { "no content", jsonAnswer(204, ""), "HTTP Code 204" },
    };
    for (const NimbraBadReply& bad : cases) {
        // The previous round left this route with a bad answer and the list empty. Loading the
        // good list again gives each case one course and a valid load time to lose.
        service.server.routes["/faculty_/zavogetcourses"] = good;
        exchange(&MNimbraInterface::doneUpdateCourseList, [&] { client.requestCourseList(); });
        ASSERT_EQ(client.courseList.courses.size(), 1u) << bad.name;
        const QDateTime loaded = client.courseList.lastUpdated;

        service.server.routes["/faculty_/zavoaddcourse"] = bad.addAnswer.value_or(bad.answer);
        exchange(&MNimbraInterface::doneAddCourse,
            [&] { client.addCourse(QStringLiteral("New"), QDate::currentDate(), QString(), 1); });
        EXPECT_FALSE(lastArguments.value(0).toBool()) << bad.name;
        ASSERT_EQ(client.courseList.courses.size(), 1u) << bad.name;
        EXPECT_EQ(client.courseList.courses[0]->title, QStringLiteral("Kept")) << bad.name;
        // The load time must be exactly the old one: a failed add neither renews nor invalidates
        // it.
        EXPECT_EQ(client.courseList.lastUpdated, loaded) << bad.name;

        service.server.routes["/faculty_/zavogetcourses"] = bad.answer;
        // Created after the good load, the spy counts just the clearing caused by the bad answer.
        QSignalSpy cleared(&client, &MNimbraInterface::coursesCleared);
        exchange(&MNimbraInterface::doneUpdateCourseList, [&] { client.requestCourseList(); });
        EXPECT_FALSE(lastArguments.value(0).toBool()) << bad.name;
        EXPECT_TRUE(client.courseList.courses.empty()) << bad.name;
        EXPECT_FALSE(client.courseList.lastUpdated.isValid()) << bad.name << ": reloaded when next shown";
        EXPECT_EQ(cleared.count(), 1) << bad.name;
        EXPECT_TRUE(client.isSignedIn()) << bad.name;
        EXPECT_EQ(client.token, token) << bad.name;
        // The stored copy is checked as well as the one in memory, since losing it would sign the
        // teacher out at the next start.
        EXPECT_EQ(MSecretStore::read(QStringLiteral("Nimbra/token")), token) << bad.name;

        if (bad.errorText) {
            service.server.routes["/assignment_/post"] = bad.answer;
            exchange(
                &MNimbraInterface::donePostAssignment, [&] { client.postAssignment(QJsonObject(), QByteArray()); });
            const auto result = lastArguments.value(0).value<MNimbraActionResult>();
            EXPECT_TRUE(result.failed) << bad.name;
            EXPECT_EQ(result.errorText, QString::fromLatin1(bad.errorText)) << bad.name;
        }
    }
}

TEST_F(NimbraRequestsTest, CredentialsFollowNoRedirectToAnotherHost)
{
    LocalHttpServer other; // another host: another origin
    other.body = R"({"Token":"x"})";
    // The Location is an absolute URL on the second server, so following it would show up in
    // `other.received`.
    auto away = [&](int status) {
        LocalHttpServer::Answer answer(status);
        answer.headers.append({ QByteArray("Location"), other.url(QStringLiteral("/stolen")).toLatin1() });
        return answer;
    };
    // Clients usually turn a POST into a GET after 301, 302 or 303, but 307 and 308 repeat the
    // method and the body. With those two the password itself would travel to the other host.
    for (const int status : { 301, 302, 303, 307, 308 }) {
        service.server.routes["/authentication_/signin"] = away(status);
        service.server.routes["/faculty_/zavogetcourses"] = away(status);
        service.server.routes["/assignment_/post"] = away(status);
        exchange(&MNimbraInterface::doneSignIn, [&] { client.signIn(QStringLiteral("ada@school.invalid"), "pw"); });
        EXPECT_FALSE(lastArguments.value(0).toBool()) << status;
        EXPECT_FALSE(client.isSignedIn()) << status;
        // The failed sign-in has left the client signed out. The token is put back so that the
        // next two requests have a credential that could leak.
        client.token = QStringLiteral("head.claims.sig");
        exchange(&MNimbraInterface::doneUpdateCourseList, [&] { client.requestCourseList(); });
        EXPECT_FALSE(lastArguments.value(0).toBool()) << status;
        exchange(&MNimbraInterface::donePostAssignment, [&] { client.postAssignment(QJsonObject(), "file"); });
        const auto result = lastArguments.value(0).value<MNimbraActionResult>();
        EXPECT_TRUE(result.failed) << status;
        EXPECT_EQ(result.errorText, QStringLiteral("Redirect to another host refused")) << status;
    }
    EXPECT_TRUE(other.received.isEmpty()) << "neither the token nor the sign-in body reached the other host";

    // A redirect within the service's own host is followed, credentials and all.
    LocalHttpServer::Answer moved(307);
    // A path without a host resolves against the service's own address, so this redirect stays on
    // the same host.
    moved.headers.append({ QByteArray("Location"), QByteArray("/faculty_/zavogetcourses2") });
    service.server.routes["/faculty_/zavogetcourses"] = moved;
    service.server.routes["/faculty_/zavogetcourses2"] = jsonAnswer(200, R"([{"courseId":"9","courseStatus":"ACTIVE"}])");
    const LocalHttpServer::Request request
        = exchange(&MNimbraInterface::doneUpdateCourseList, [&] { client.requestCourseList(); });
    EXPECT_TRUE(lastArguments.value(0).toBool());
    EXPECT_EQ(request.path, QByteArray("/faculty_/zavogetcourses2"));
    EXPECT_EQ(request.headers.value("authorization"), QByteArray("Bearer head.claims.sig"));
}

TEST_F(NimbraRequestsTest, ACourseListHasItsCapsAndEveryRequestItsDeadline)
{
    // Megabytes of numbers are no course list: refused by their size, at once.
    QByteArray zeros = "[0";
    // The text starts with 2 bytes and grows by 2 until it has 4194304, and the closing bracket
    // makes 4194305. It is valid JSON, so its size and not a syntax error has to be the reason for
    // the refusal.
    while (zeros.size() < 4 * 1024 * 1024)
        zeros += ",0";
    zeros += "]";
    service.server.routes["/faculty_/zavogetcourses"] = jsonAnswer(200, zeros);
    QElapsedTimer clock;
    clock.start();
    exchange(&MNimbraInterface::doneUpdateCourseList, [&] { client.requestCourseList(); });
    EXPECT_FALSE(lastArguments.value(0).toBool());
    EXPECT_TRUE(client.courseList.courses.empty());
    EXPECT_LT(clock.elapsed(), 4000);
    // Unless the limit lies below 4 MiB, the body of zeros above would not exceed it and the check
    // would show nothing.
    EXPECT_LT(MNimbraInterface::kMaxCourseListBytes, qint64(4) * 1024 * 1024);
    EXPECT_GE(MNimbraInterface::kMaxCourseListBytes, MNimbraCourseList::kMaxCourses * 512)
        << "room for the longest list of ordinary course records";

    // A server that trickles is never silent, so only the deadline ends the request.
    ScopedSeam<int> deadline(MNetworkRequestHelper::requestDeadlineMs, 300);
    // Pauses of 50 ms stay far below this silence limit of 5000 ms, so it cannot be what ends the
    // request; the 300 ms deadline has to.
    ScopedSeam<int> silence(MNetworkRequestHelper::transferTimeoutMs, 5000);
    LocalHttpServer::Answer trickle = jsonAnswer(200, R"([{"courseId":"1","title":"Slow","courseStatus":"ACTIVE"}])");
    // The body has 57 bytes, so at one byte every 50 ms it needs about 2.8 seconds. That is longer
    // than both the deadline and the 2000 ms allowed below, so a client that waited for the full
    // answer would fail the check.
    trickle.chunkBytes = 1;
    trickle.chunkIntervalMs = 50;
    service.server.routes["/faculty_/zavogetcourses"] = trickle;
    clock.restart();
    exchange(&MNimbraInterface::doneUpdateCourseList, [&] { client.requestCourseList(); });
    EXPECT_FALSE(lastArguments.value(0).toBool());
    EXPECT_LT(clock.elapsed(), 2000);
    // The same slow answer is given to a post, because that signal carries the error text.
    service.server.routes["/assignment_/post"] = trickle;
    exchange(&MNimbraInterface::donePostAssignment, [&] { client.postAssignment(QJsonObject(), QByteArray()); });
    EXPECT_EQ(lastArguments.value(0).value<MNimbraActionResult>().errorText, QStringLiteral("No complete answer in time"));
}

TEST_F(NimbraRequestsTest, AnotherTeachersSignInFindsNoneOfTheFirstTeachersCourses)
{
    const QByteArray signedIn
        = QJsonDocument(QJsonObject { { QStringLiteral("Token"), nimbratest::tokenExpiringIn(3600) },
                            { QStringLiteral("FirstName"), QStringLiteral("Ada") } })
              .toJson();
    service.server.routes["/authentication_/signin"] = jsonAnswer(200, signedIn);
    service.server.routes["/faculty_/zavogetcourses"]
        = jsonAnswer(200, R"([{"courseId":"a1","title":"Ada's class","courseStatus":"ACTIVE"}])");
    exchange(&MNimbraInterface::doneSignIn, [&] { client.signIn(QStringLiteral("ada@school.invalid"), "pw"); });
    ASSERT_TRUE(client.isSignedIn());
    exchange(&MNimbraInterface::doneUpdateCourseList, [&] { client.requestCourseList(); });
    ASSERT_EQ(client.courseList.courses.size(), 1u);

    // Bob signs in on the same program: nothing of Ada's is left, whatever his sign-in says.
    for (const int status : { 200, 401 }) {
        // The 200 round answers Bob with the very reply Ada got, so a new sign-in has to clear the
        // courses even when the name in the reply is unchanged.
        service.server.routes["/authentication_/signin"] = status == 200 ? jsonAnswer(200, signedIn) : jsonAnswer(401, "{}");
        QSignalSpy cleared(&client, &MNimbraInterface::coursesCleared);
        exchange(&MNimbraInterface::doneSignIn, [&] { client.signIn(QStringLiteral("bob@school.invalid"), "pw"); });
        // One signal per sign-in: clearing twice, for example both at the start and at the answer,
        // would fail here.
        EXPECT_EQ(cleared.count(), 1) << status;
        EXPECT_TRUE(client.courseList.courses.empty()) << status;
        // 1440 minutes are one day. A cleared list has no load time and so counts as older than
        // that.
        EXPECT_GT(client.courseList.minutesSinceUpdate(), 1440.0) << status << ": the list loads afresh";
        if (status == 401)
            EXPECT_TRUE(client.firstName.isEmpty());
        // Fills the list again, so that the second round, and after it the sign-out, have courses
        // to remove.
        exchange(&MNimbraInterface::doneUpdateCourseList, [&] { client.requestCourseList(); });
    }
    // And a sign-out.
    ASSERT_FALSE(client.courseList.courses.empty());
    // There is no wait before the check, so signOut() must have emptied the list by the time it
    // returns.
    client.signOut();
    EXPECT_TRUE(client.courseList.courses.empty());
}

TEST_F(NimbraRequestsTest, RequestsGoOnlyOverHttps)
{
    // The local server speaks plain http, so with this switch off the client must refuse both
    // requests before sending. exchange() still expects a done signal for each, so the refusal
    // must be reported and not just swallowed.
    ScopedSeam<std::function<bool()>> noPlainHttp(MNimbraInterface::plainHttpAllowed, [] { return false; });
    exchange(&MNimbraInterface::doneUploadImages, [&] { client.uploadImages({}); });
    exchange(&MNimbraInterface::doneUpdateCourseList, [&] { client.requestCourseList(); });
    EXPECT_TRUE(service.server.requests.isEmpty()) << "nothing reached the plain http server";
    EXPECT_FALSE(lastArguments.value(0).toBool());

    // Reporting SSL as supported makes the next checks independent of the TLS libraries on the
    // machine. They just build a request and send nothing.
    ScopedSeam<std::function<bool()>> ssl(MNetworkRequestHelper::sslSupported, [] { return true; });
    EXPECT_EQ(client.makeRequest(MNimbraInterface::kSignInPath).url().scheme(), QStringLiteral("https"));
    // SetUp() has set a token, so its absence here shows that the sign-in path is left without one
    // on purpose.
    EXPECT_FALSE(client.makeRequest(MNimbraInterface::kSignInPath).hasRawHeader("Authorization"));
}

} // namespace
