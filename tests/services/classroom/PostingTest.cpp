// A posting carried to the classroom double request by request: the records and pictures it
// sends, its signatures and multipart bodies, each failure reported and nothing half-posted
// called a success, and one posting at a time.
#include "app/online/net/MNetworkRequestHelper.h"
#include "app/online/classroom/MNimbraInterface.h"
#include "app/services/DialogSeams.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include "document/online/MNimbraImage.h"
#include "document/online/MNimbraQuestionSet.h"
#include "document/online/NimbraSigning.h"
#include "services/classroom/MNimbraAssignment.h"
#include "services/classroom/MExportToNimbraProgressDlg.h"
#include "services/classroom/MNimbraAssignmentOptionsDlg.h"
#include "services/classroom/MPostNimbraAssignmentTask.h"
#include "tests/app/support/NimbraServiceDouble.h"
#include "tests/app/options/TallyTopic.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/services/classroom/PostingTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QTimeZone>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QMessageBox>
#include <gtest/gtest.h>
#include <memory>

namespace postingflow {

using Request = LocalHttpServer::Request;

// The three requests in the order a posting with pictures makes them. The same strings key the
// double's route table and serve as the expected values for paths(), so both sides of a test
// change together.
const QByteArray kQueryPath = "/assignment_/queryimages";
const QByteArray kUploadPath = "/assignment_/uploadimages";
const QByteArray kPostPath = "/assignment_/post";

// Spins the event loop until done() holds or ms have passed. The closing call to done() decides
// the result, so a condition met in the very last round still counts as success.
bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        // processEvents alone does not deliver deferred deletions when no outer event loop is
        // running, which is why they are sent separately on the next line.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // As the main loop would once the command returned: a refused posting deletes itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

// Builds the service's answer to the picture query. The hashes come in as raw bytes and go out as
// base64url text, the form in which the posting names its pictures; an empty list gives an empty
// NeededImages array.
QByteArray neededJson(const QList<QByteArray>& hashes)
{
    QJsonArray list;
    for (const QByteArray& hash : hashes)
        list.append(toBase64UrlText(hash));
    return QJsonDocument(QJsonObject { { QStringLiteral("NeededImages"), list } }).toJson(QJsonDocument::Compact);
}

// What the teacher saw at the end of a posting.
struct Outcome
{
    QStringList messages;    // title: text of the one-button boxes
    QString failureText;     // the failure box's text
    QString failureDetails;  // and its details
};

// Runs a posting from the main window's hook against a local service. SetUp leaves a signed-in
// client and routes that succeed, a test overrides what it needs, post() plays the teacher, and
// the test then reads the Outcome and the requests the server received.
class Posting : public zvtest::FileWindowTest
{
protected:
    void SetUp() override
    {
        zvtest::FileWindowTest::SetUp();
        service = std::make_unique<nimbratest::ServiceDouble>();
        // An existing global client is reused. Only when there is none does the fixture create
        // one, and a set ownClient then tells TearDown to withdraw it again.
        if (!theGlobalObject.onlineClient) {
            ownClient = std::make_unique<MNimbraInterface>();
            theGlobalObject.onlineClient = ownClient.get();
        }
        // An expiry an hour ahead counts as signed in, so no sign-in is asked for. Tests that need
        // the signed-out state reset the expiry to a null QDateTime.
        client().token = QStringLiteral("posting-token");
        client().tokenExpiry = QDateTime::currentDateTime().addSecs(3600);
        // Freshly loaded, so the options dialog's course list does not reload by itself.
        client().courseList.replaceFromJson(QJsonArray {});
        // The service takes everything unless a test says otherwise.
        server().routes.insert(kQueryPath, nimbratest::jsonAnswer(200, neededJson({})));
        server().routes.insert(kUploadPath, nimbratest::jsonAnswer(200, "{}"));
        server().routes.insert(kPostPath, nimbratest::jsonAnswer(201, "{}"));
    }
    void TearDown() override
    {
        // A test that ended early on a fatal assertion can leave a posting in flight, and that
        // posting needs the client and the service. It gets up to five seconds to end before
        // either is taken away.
        waitFor([] { return !MNimbraAssignment::running(); }, 5000);
        client().token.clear();
        client().tokenExpiry = QDateTime();
        // The global pointer is cleared before the client is destroyed, so it does not dangle in
        // between. A client that was there before the test stays and is merely signed out.
        if (ownClient) {
            theGlobalObject.onlineClient = nullptr;
            ownClient.reset();
        }
        service.reset();
        zvtest::FileWindowTest::TearDown();
    }

    MNimbraInterface& client() { return *theGlobalObject.onlineClient; }
    LocalHttpServer& server() { return service->server; }
    // Keeps arrival order and repeats, so one comparison checks which requests were made, how
    // often and in what sequence.
    QList<QByteArray> paths() const
    {
        QList<QByteArray> list;
        for (const Request& r : service->server.received)
            list.append(r.path);
        return list;
    }

    // Posts the document through the main window's hook, answering the options dialog with
    // onOptions and every box as the teacher would, and waits for the posting to end.
    Outcome post(const std::function<void(MNimbraAssignmentOptionsDlg&)>& onOptions = {}, const QString& shot = {})
    {
        Outcome outcome;
        // Both seams write into the local outcome by reference, so the posting has to end inside
        // this function. That is why the wait stands before the return and is not left to the
        // tests.
        ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [&](QDialog* dialog) {
            if (auto* options = qobject_cast<MNimbraAssignmentOptionsDlg*>(dialog)) {
                // At this point the posting exists and its pictures are drawn, but no request has
                // gone out. The callback may therefore read MNimbraAssignment::running(), alter
                // the posting, or set routes that depend on its picture hashes.
                if (onOptions)
                    onOptions(*options);
                options->accept();
                return static_cast<int>(QDialog::Accepted);
            }
            // The failure report arrives as a QMessageBox through exec, while plain notices come
            // through the message seam below. Keeping the two apart lets a test tell a failed
            // posting from one that was stopped or succeeded.
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                outcome.failureText = box->text();
                outcome.failureDetails = box->detailedText();
                if (!shot.isEmpty()) {
                    // The details are already copied into the outcome. Emptying them here removes
                    // the details button from the pictures taken next.
                    box->setDetailedText(QString());
                    box->show();
                    postingtest::saveLightAndDarkShots(*box, shot);
                }
                return static_cast<int>(QMessageBox::Ok);
            }
            // Other dialogs, such as the export progress dialog, really run, because the posting
            // depends on the work done in them.
            return dialog->exec();
        });
        ScopedSeam<std::function<void(QWidget*, int, const QString&, const QString&)>> message(DialogSeams::message,
            [&](QWidget*, int icon, const QString& title, const QString& text) {
                outcome.messages.append(title + QStringLiteral(": ") + text);
                if (!shot.isEmpty())
                    postingtest::saveMessageShots(icon, title, text, shot);
            });
        // The hook can return while requests are still under way, so its return does not mean that
        // the posting has ended; running() becoming null does.
        MainWindow::assignmentPoster()(nullptr);
        // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(waitFor([] { return !MNimbraAssignment::running(); }));
        return outcome;
    }

    std::unique_ptr<nimbratest::ServiceDouble> service;
    std::unique_ptr<MNimbraInterface> ownClient;
};

// The pictures the posting will offer: the same document always draws the same ones.
QList<QByteArray> pictureHashesOfRunningPosting()
{
    // Keying by hash merges a picture that occurs in several questions or sets, so each hash is
    // returned once. The order of a QHash is arbitrary, so callers must sort before comparing.
    // Call this only while a posting runs, as running() is dereferenced unchecked.
    QHash<QByteArray, MNimbraImage*> table;
    for (const MNimbraQuestionSet* set : MNimbraAssignment::running()->questionSets)
        set->collectImages(table);
    return table.keys();
}

// Follows one successful posting through all three requests and checks each body against what the
// posting held when the options dialog was open. The first set supplies the pictures and the tally
// set has none, so the assignment mixes both kinds.
TEST_F(Posting, SendsTheQueriedPicturesThenTheSignedAssignmentWithItsFile)
{
    postingtest::appendTopicSet(theGlobalObject.document(), "MCoordinatePlaneShapesGenerator", 3);
    zvtest::appendTallySet(2);
    theGlobalObject.document().heading().title = CString("Week 3");
    QList<QByteArray> offered, asked;
    const Outcome outcome = post([&](MNimbraAssignmentOptionsDlg&) {
        offered = pictureHashesOfRunningPosting();
        // Indexes 0 and 2 are used below, hence at least three pictures. A fatal assertion leaves
        // only this lambda, not the test.
        ASSERT_GE(offered.size(), 3);
        // The service lacks two of them, and one it names is not the posting's.
        asked = { offered[0], offered[2] };
        // The route can only be set here because the hashes are not known until the pictures are
        // drawn. The 32-byte name of x's matches no picture, and the upload must pass over it
        // without failing.
        server().routes.insert(kQueryPath,
            nimbratest::jsonAnswer(200, neededJson({ offered[0], offered[2], QByteArray(32, 'x') })));
    });
    EXPECT_EQ(outcome.messages, QStringList { QStringLiteral("Zavo Works: Assignment successfully posted.") })
        << outcome.failureDetails.toStdString();
    // Fatal, because the checks below index the first three requests directly.
    ASSERT_EQ(paths(), (QList<QByteArray> { kQueryPath, kUploadPath, kPostPath }));
    const QList<Request>& seen = server().received;

    // The query names every picture once.
    const QJsonObject query = QJsonDocument::fromJson(seen[0].body).object();
    QStringList queried;
    for (const QJsonValue& v : query.value(QStringLiteral("ImageHash")).toArray())
        queried.append(v.toString());
    QStringList expected;
    for (const QByteArray& hash : offered)
        expected.append(toBase64UrlText(hash));
    // Both lists are sorted because the hash table gives no fixed order. Comparing lists and not
    // sets also catches a picture that is named twice.
    queried.sort();
    expected.sort();
    EXPECT_EQ(queried, expected);

    // The upload carries the details and exactly the two pictures asked for, gzipped.
    const QList<postingtest::FormPart> upload = postingtest::formParts(seen[1].headers.value("content-type"), seen[1].body);
    // One details part plus the two pictures asked for; the unknown name must add nothing.
    ASSERT_EQ(upload.size(), 3);
    EXPECT_TRUE(upload[0].headers.value("content-disposition").contains("name=\"details\""));
    QStringList uploaded;
    for (int i = 1; i < 3; ++i) {
        const QByteArray disposition = upload[i].headers.value("content-disposition");
        // The 10 is the length of filename=" including the quote, so at points to the first
        // character of the name. For filename="abc" the next line takes the text up to the closing
        // quote, abc.
        const qsizetype at = disposition.indexOf("filename=\"") + 10;
        const QByteArray name = disposition.mid(at, disposition.indexOf('"', at) - at);
        uploaded.append(QString::fromLatin1(name));
        EXPECT_EQ(upload[i].headers.value("content-encoding"), "gzip");
        const QByteArray svg = zvtest::gunzip(upload[i].body);
        EXPECT_TRUE(svg.contains("<svg")) << "the picture reads back";
        EXPECT_EQ(toBase64UrlText(nimbraSignature(upload[i].body)), QString::fromLatin1(name))
            << "a picture is named by the signature of its gzip bytes";
    }
    uploaded.sort();
    QStringList askedNames { toBase64UrlText(asked[0]), toBase64UrlText(asked[1]) };
    askedNames.sort();
    EXPECT_EQ(uploaded, askedNames);

    // The post: the signed assignment JSON and the assignment file.
    const QList<postingtest::FormPart> posted = postingtest::formParts(seen[2].headers.value("content-type"), seen[2].body);
    ASSERT_EQ(posted.size(), 2);
    // The header signs the JSON part alone, in hex, and not the whole multipart body. Changing the
    // bytes of that part after signing would break this match.
    EXPECT_EQ(seen[2].headers.value("zavo-hmac"), nimbraSignature(posted[0].body).toHex());
    const QJsonObject assignment = QJsonDocument::fromJson(posted[0].body).object().value(QStringLiteral("Assignment")).toObject();
    EXPECT_EQ(assignment.value(QStringLiteral("Title")).toString(), QStringLiteral("Week 3"));
    EXPECT_EQ(assignment.value(QStringLiteral("Options")).toObject().value(QStringLiteral("Content")).toString(),
        QStringLiteral("SameQuestions"));
    EXPECT_FALSE(assignment.contains(QStringLiteral("Courses"))) << "no course chosen";
    const QJsonArray sets = assignment.value(QStringLiteral("Generator")).toArray();
    // There is one Generator entry for each question set, in document order: three questions from
    // the topic set, then two from the tally set.
    ASSERT_EQ(sets.size(), 2);
    EXPECT_EQ(sets[0].toObject().value(QStringLiteral("Question")).toArray().size(), 3);
    EXPECT_EQ(sets[1].toObject().value(QStringLiteral("Question")).toArray().size(), 2);
    // The attached file must equal a fresh export made after the posting, so this also fails if
    // posting changes what the document exports. Its file name carries the signature in hex,
    // unlike the pictures, which use base64url.
    EXPECT_EQ(posted[1].body, theGlobalObject.document().exportBytes());
    EXPECT_TRUE(posted[1].headers.value("content-disposition").contains(nimbraSignature(posted[1].body).toHex()));
    // This flag is global and outlives the posting, so it must be off again afterwards or later
    // text output would be affected.
    EXPECT_FALSE(theGlobalObject.unicodeSymbolOutput);
}

// Tally questions draw no pictures, so there is nothing to query or upload and both steps must be
// skipped, not sent empty.
TEST_F(Posting, WithoutPicturesTheFirstRequestIsThePost)
{
    zvtest::appendTallySet(3);
    const Outcome outcome = post({}, QStringLiteral("posting-succeeded"));
    EXPECT_EQ(paths(), QList<QByteArray> { kPostPath });
    EXPECT_EQ(outcome.messages.size(), 1) << outcome.failureText.toStdString() << outcome.failureDetails.toStdString();
}

// Each case spoils one of the three requests. The expected paths show where the posting must stop:
// a refused upload, for instance, ends with the query and the upload and must never reach the
// post.
TEST_F(Posting, EveryFailureIsReportedAndNothingHalfPostedCountsAsSuccess)
{
    struct Case
    {
        const char* name;
        QByteArray path;
        LocalHttpServer::Answer answer;
        QList<QByteArray> expectedPaths;
    };
    LocalHttpServer::Answer refused;
    refused.status = 500;
    refused.body = "busy";
    // A silent answer leaves the request open, so the case ends only when the client gives up by
    // itself, which has to happen within the 20 seconds waitFor allows.
    LocalHttpServer::Answer silent;
    silent.silent = true;
    // Status 200 with a web page as its body, as a network's sign-in page would give. The status
    // alone must not count as success; the posting has to look at the content as well.
    const LocalHttpServer::Answer html = LocalHttpServer::Answer::fromRecording(
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>Sign in to the network</body></html>");
    const Case cases[] = {
        { "upload refused", kUploadPath, refused, { kQueryPath, kUploadPath } },
        { "post never answered", kPostPath, silent, { kQueryPath, kUploadPath, kPostPath } },
        { "query answered by a page", kQueryPath, html, { kQueryPath } },
        { "post answered by a page", kPostPath, html, { kQueryPath, kUploadPath, kPostPath } },
    };
    postingtest::appendTopicSet(theGlobalObject.document(), "MCoordinatePlaneShapesGenerator", 1);
    bool shotTaken = false;
    for (const Case& c : cases) {
        // The server and the document are shared by all cases, so old requests are dropped to let
        // paths() show this round alone.
        server().received.clear();
        const Outcome outcome = post(
            [&](MNimbraAssignmentOptionsDlg&) {
                // The good answers are put back first and the case's own answer last, so that it
                // wins. Asking for every picture makes sure the upload takes place. The post route
                // is not restored: after the silent case, the next one stops at the query and the
                // last one replaces the route. A new case that needs a good post must restore it.
                server().routes.insert(kQueryPath, nimbratest::jsonAnswer(200, neededJson(pictureHashesOfRunningPosting())));
                server().routes.insert(kUploadPath, nimbratest::jsonAnswer(200, "{}"));
                server().routes.insert(c.path, c.answer);
            },
            shotTaken ? QString() : QStringLiteral("posting-failed"));
        shotTaken = true;
        EXPECT_TRUE(outcome.messages.isEmpty()) << c.name << ": " << outcome.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(outcome.failureText, QStringLiteral("There was an error posting the assignment.")) << c.name;
        EXPECT_FALSE(outcome.failureDetails.isEmpty()) << c.name;
        EXPECT_EQ(paths(), c.expectedPaths) << c.name;
    }
}

// The first posting is held open by a post that gets no answer, and the hook is called again
// meanwhile. The second call must end with a message and leave the first posting undisturbed.
TEST_F(Posting, ASecondPostingIsRefusedWhileOneRuns)
{
    zvtest::appendTallySet(2);
    LocalHttpServer::Answer silent;
    silent.silent = true;
    server().routes.insert(kPostPath, silent);
    // Long enough for the second attempt to meet the first still waiting.
    MNetworkRequestHelper::transferTimeoutMs = 3000;
    QStringList messages;
    // The test has its own seams because post() waits for the posting to end, and here the second
    // attempt must come before that.
    ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [](QDialog* dialog) {
        if (auto* options = qobject_cast<MNimbraAssignmentOptionsDlg*>(dialog)) {
            options->accept();
            return static_cast<int>(QDialog::Accepted);
        }
        return qobject_cast<QMessageBox*>(dialog) ? static_cast<int>(QMessageBox::Ok) : dialog->exec();
    });
    ScopedSeam<std::function<void(QWidget*, int, const QString&, const QString&)>> message(DialogSeams::message,
        [&](QWidget*, int icon, const QString& title, const QString& text) {
            messages.append(text);
            postingtest::saveMessageShots(icon, title, text, QStringLiteral("posting-busy"));
        });
    MainWindow::assignmentPoster()(nullptr);
    // With no pictures the post is the only request, so one received request proves that the first
    // posting is now waiting for its answer.
    ASSERT_TRUE(waitFor([&] { return server().received.size() == 1; }));
    MainWindow::assignmentPoster()(nullptr);
    // Checked straight after the call without running the event loop, so the refusal has to be
    // reported before the hook returns.
    EXPECT_EQ(messages, QStringList { QStringLiteral("An assignment is being posted. Please wait until it has finished.") });
    // The first posting ends on its timeout. Its failure box goes through the exec seam and is
    // answered with Ok, so it does not add to messages.
    ASSERT_TRUE(waitFor([] { return !MNimbraAssignment::running(); }));
    EXPECT_EQ(server().received.size(), 1) << "the refused posting sent nothing";
}

// An empty gzip buffer stands for a failed compression. The posting must notice it before the
// first request, since a picture missing later would leave an assignment half-posted.
TEST_F(Posting, APictureThatCouldNotBeCompressedStopsThePosting)
{
    postingtest::appendTopicSet(theGlobalObject.document(), "MCoordinatePlaneShapesGenerator", 1);
    const Outcome outcome = post([](MNimbraAssignmentOptionsDlg&) {
        // The table holds pointers to the posting's own pictures, so clearing a buffer through it
        // changes what would be sent. Which picture begin() gives is arbitrary, and any one will
        // do.
        QHash<QByteArray, MNimbraImage*> table;
        for (const MNimbraQuestionSet* set : MNimbraAssignment::running()->questionSets)
            set->collectImages(table);
        table.begin().value()->gzippedSvg.clear();
    });
    // The stop is reported as a plain notice and not through the failure box, as no request has
    // failed.
    ASSERT_EQ(outcome.messages.size(), 1);
    EXPECT_TRUE(outcome.messages[0].contains(QStringLiteral("not posted")));
    EXPECT_TRUE(server().received.isEmpty());
}

// The document holds two questions and the posting adds six, so eight identities are expected in
// all.
TEST_F(Posting, DifferentQuestionsSendExtraQuestionsOfNewIdentities)
{
    zvtest::appendTallySet(2);
    const Outcome outcome = post([](MNimbraAssignmentOptionsDlg& dialog) {
        dialog.form().differentQuestions->setChecked(true);
    });
    EXPECT_EQ(outcome.messages.size(), 1);
    ASSERT_EQ(paths(), QList<QByteArray> { kPostPath });
    const QList<postingtest::FormPart> posted = postingtest::formParts(
        server().received[0].headers.value("content-type"), server().received[0].body);
    ASSERT_EQ(posted.size(), 2);
    const QJsonObject assignment = QJsonDocument::fromJson(posted[0].body).object().value(QStringLiteral("Assignment")).toObject();
    EXPECT_EQ(assignment.value(QStringLiteral("Options")).toObject().value(QStringLiteral("Content")).toString(),
        QStringLiteral("DifferentQuestions"));
    const QJsonObject set = assignment.value(QStringLiteral("Generator")).toArray()[0].toObject();
    // Both lists feed one set, so a repeat within a list or between the two would bring the count
    // below eight.
    QSet<QString> identities;
    for (const char* list : { "Question", "AdditionalQuestions" })
        for (const QJsonValue& q : set.value(QLatin1String(list)).toArray())
            identities.insert(q.toObject().value(QStringLiteral("IdConsts")).toString());
    EXPECT_EQ(set.value(QStringLiteral("AdditionalQuestions")).toArray().size(), 6);
    EXPECT_EQ(identities.size(), 8) << "every extra question differs from the others and the originals";
}

// Being signed out shows the order of the checks: if the sign-in came first, its counter would
// rise before the identical questions were found.
TEST_F(Posting, IdenticalQuestionsStopThePostingBeforeTheSignIn)
{
    MGenerator* set = zvtest::appendTallySet(4);
    // Question indexes start at 0 and printed numbers at 1, so copying index 0 over index 3 is
    // reported as {1, 4}.
    ASSERT_TRUE(set->replaceQuestion(set->questionAt(3), new MExpQuestion(*set->questionAt(0))));
    theGlobalObject.document().renumber();
    client().tokenExpiry = QDateTime(); // signed out
    int signInAsked = 0;
    // The comma expression counts the request and then answers false, as a teacher who gives up
    // the sign-in would.
    ScopedSeam<std::function<bool(MNimbraInterface&)>> signIn(
        MNimbraInterface::signInDialogRunner(), [&](MNimbraInterface&) { return ++signInAsked, false; });
    const Outcome outcome = post({}, QStringLiteral("posting-identical"));
    ASSERT_EQ(outcome.messages.size(), 1);
    EXPECT_TRUE(outcome.messages[0].startsWith(QStringLiteral("Identical Questions: ")));
    EXPECT_TRUE(outcome.messages[0].endsWith(QStringLiteral("identical to each other:\n\t\t\t{1, 4}")))
        << outcome.messages[0].toStdString();
    EXPECT_EQ(signInAsked, 0);
    EXPECT_TRUE(server().received.isEmpty());
}

// Numbers run on across the sets: 1 to 3 in the first and 4 and 5 in the second. The second round
// has both faults at once and must report only the identical questions, which shows that they are
// checked first.
TEST_F(Posting, FreeResponseOnlyQuestionsStopThePostingAfterAnyIdenticalOnes)
{
    MGenerator* set = zvtest::appendTallySet(3);
    // Numbers of their own, so that no question of the second set repeats one of the first.
    auto* second = new zvtest::TallyGenerator;
    second->fields.low = 50;
    second->fields.high = 99;
    zvtest::appendGeneratedSet(second, 2);
    struct Case
    {
        bool identical;
        const char* expected;
    };
    const Case cases[] = {
        { false, "Free Response Only: The assignment cannot be posted because the following questions are only "
                 "free response:\n4, 5" },
        { true, "Identical Questions: The assignment cannot be posted because the following questions are identical "
                "to each other:\n\t\t\t{1, 3}" },
    };
    // The copy made for the second case stays in the document, so the case without identical
    // questions has to run first.
    for (const Case& c : cases) {
        if (c.identical) {
            ASSERT_TRUE(set->replaceQuestion(set->questionAt(2), new MExpQuestion(*set->questionAt(0))));
            theGlobalObject.document().renumber();
        }
        QStringList messages;
        ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [](QDialog* dialog) {
            // The dialog has to run before the class name is changed, because the posting's
            // question sets are filled by then and the checks come afterwards. Only the posting's
            // own set is changed, not the document's generator, so this is done again in each
            // round.
            const int result = dialog->exec();
            // The second set stands for a construction topic, whose questions are only ever
            // free response.
            if (qobject_cast<MExportToNimbraProgressDlg*>(dialog))
                MNimbraAssignment::running()->questionSets[1]->className = QStringLiteral("MConstructCirclesGenerator");
            return result;
        });
        ScopedSeam<std::function<void(QWidget*, int, const QString&, const QString&)>> message(DialogSeams::message,
            [&](QWidget*, int, const QString& title, const QString& text) { messages.append(title + QStringLiteral(": ") + text); });
        MainWindow::assignmentPoster()(nullptr);
        ASSERT_TRUE(waitFor([] { return !MNimbraAssignment::running(); }));
        EXPECT_EQ(messages, QStringList { QString::fromUtf8(c.expected) });
    }
    EXPECT_TRUE(server().received.isEmpty());
}

// Giving up the sign-in is the teacher's own choice, so neither a message nor a failure box may
// follow. The sign-in is asked for once, before the options dialog, which must not appear.
TEST_F(Posting, ASignInLeftUndoneStopsThePostingQuietly)
{
    zvtest::appendTallySet(2);
    client().tokenExpiry = QDateTime(); // signed out
    int signInAsked = 0;
    bool optionsShown = false;
    ScopedSeam<std::function<bool(MNimbraInterface&)>> signIn(
        MNimbraInterface::signInDialogRunner(), [&](MNimbraInterface&) { return ++signInAsked, false; });
    const Outcome outcome = post([&](MNimbraAssignmentOptionsDlg&) { optionsShown = true; });
    EXPECT_EQ(signInAsked, 1);
    EXPECT_FALSE(optionsShown);
    EXPECT_TRUE(outcome.messages.isEmpty());
    EXPECT_TRUE(outcome.failureText.isEmpty());
    EXPECT_TRUE(server().received.isEmpty());
}

// Calls toJson() directly, without any request. The posting is never started, so the test deletes
// it itself.
TEST_F(Posting, AssignmentJsonWritesCoursesAndUtcDatesOnlyWithCourses)
{
    zvtest::appendTallySet(1);
    auto* posting = new MNimbraAssignment(theGlobalObject.document());
    // Both times are five hours behind UTC: 08:00 becomes 13:00Z on the same day, while 22:00
    // becomes 03:00Z on 3 March. The second shows that the date is converted along with the time.
    posting->startDate = QDateTime(QDate(2026, 3, 2), QTime(8, 0), QTimeZone(-5 * 3600));
    posting->dueDate = QDateTime(QDate(2026, 3, 2), QTime(22, 0), QTimeZone(-5 * 3600));
    QJsonObject json = posting->toJson();
    // The dates are already set here, so their absence shows that it is the empty course list that
    // keeps them out.
    EXPECT_FALSE(json.contains(QStringLiteral("Courses")));
    EXPECT_FALSE(json.contains(QStringLiteral("StartDate")));
    posting->courseIds = QStringList { QStringLiteral("c-1"), QStringLiteral("c-2") };
    json = posting->toJson();
    EXPECT_EQ(json.value(QStringLiteral("Courses")).toArray().size(), 2);
    EXPECT_EQ(json.value(QStringLiteral("StartDate")).toString(), QStringLiteral("2026-03-02T13:00:00Z"));
    EXPECT_EQ(json.value(QStringLiteral("DueDate")).toString(), QStringLiteral("2026-03-03T03:00:00Z"));
    delete posting;
}

} // namespace postingflow
