/*
 * Drives the feedback dialog as a user would, by typing, ticking boxes and pressing Send, and
 * checks what a local server receives. The fixture points the service's host and signing key in
 * the settings at that server, and replaces the global network manager and product information for
 * the length of a test. send() types and clicks while answering the question about a missing
 * address, and sentMessage() then checks the signature of the one request and returns its text.
 * Tests that need the server's answer are skipped when TLS cannot be set up. Failures, the menu
 * command and the look of the dialog are covered as well.
 */
#include "services/net/MFeedbackDlg.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "tests/app/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QSettings>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <gtest/gtest.h>

namespace feedbackdlgtest {

// The settings hold this key in base64, while the signature check in sentMessage() uses the raw
// bytes.
const QByteArray kFeedbackKey = QByteArray(64, '\x5a');
// Stands between the diagnostics and the typed text; a message without diagnostics does not
// contain it.
const QString kSeparator = QStringLiteral("\n---------------------------------------------------\n\n");

// Finds a child by type and object name; the result is null when either does not match, and most
// callers use it unchecked.
template <class W> W* child(QWidget* parent, const char* name)
{
    return parent->findChild<W*>(QLatin1String(name));
}

// Fixture that redirects the dialog's request to a local server. What it changes outside itself,
// in the settings and in theGlobalObject, TearDown has to undo.
class FeedbackDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QSettings().setValue(
            QStringLiteral("SignedRequestService/SigningKey"), QString::fromLatin1(kFeedbackKey.toBase64()));
        QSettings().setValue(QStringLiteral("SignedRequestService/Host"), server.hostAndPort());
        manager.setProxy(QNetworkProxy::NoProxy);
        theGlobalObject.networkManager = &manager;
        tls = server.enableTls();
        // Copied before the lines below change the global product information, so that TearDown
        // can put back the earlier state.
        savedProduct = theGlobalObject.productInfo;
        theGlobalObject.productInfo.setBuildEdition();
        theGlobalObject.productInfo.setEdition(theGlobalObject.productInfo.edition);
        theGlobalObject.productInfo.bannerWord = "Worksheets";
    }
    void TearDown() override
    {
        // The pointer refers to a member of this fixture and must not remain once the fixture is
        // destroyed.
        theGlobalObject.networkManager = nullptr;
        // Removing the group name removes the entries below it, so both the key and the host go.
        QSettings().remove(QStringLiteral("SignedRequestService"));
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        theGlobalObject.productInfo = savedProduct;
    }

    // Types the message and presses Send; the answer to the missing-address question is
    // given (Yes 0, No 1, Cancel 2) and counted.
    void send(MFeedbackDlg& dialog, const QString& message, int answer = 0)
    {
        child<QTextEdit>(&dialog, "message")->setPlainText(message);
        // The replacement lasts until send() returns, so a question asked later would not get this
        // answer or be counted.
        ScopedSeam<std::function<int(QWidget*, const QString&, const QString&)>> ask(
            MainWindow::askYesNoCancel, [&](QWidget*, const QString& title, const QString& text) {
                ++questions;
                EXPECT_EQ(title, QStringLiteral("No Email Address"));
                EXPECT_TRUE(text.startsWith(QStringLiteral("You did not include an email address.  We will")));
                return answer;
            });
        // click() calls its slots before it returns, and the tests read the dialog's result
        // straight afterwards, so the sending has to be complete by then.
        child<QPushButton>(&dialog, "sendButton")->click();
    }
    // The message of the one request the service received.
    QString sentMessage()
    {
        EXPECT_EQ(server.received.size(), 1);
        // EXPECT_EQ only records a failure and goes on, so an empty list has to be caught before
        // last() is called.
        if (server.received.isEmpty())
            return {};
        const LocalHttpServer::Request& request = server.received.last();
        // The signature is computed again over the body bytes exactly as received and compared in
        // base64, so a body that differs from the signed one by a single byte fails.
        EXPECT_EQ(request.headers.value("authorization"),
            "HMAC-SHA256 id=QG6;Signature="
                + QMessageAuthenticationCode::hash(request.body, kFeedbackKey, QCryptographicHash::Sha256).toBase64());
        const QJsonObject object = QJsonDocument::fromJson(request.body).object();
        EXPECT_EQ(object.value(QStringLiteral("action")).toString(), QStringLiteral("Feedback"));
        EXPECT_EQ(object.value(QStringLiteral("machineId")).toString(), feedbackMachineId());
        return object.value(QStringLiteral("message")).toString();
    }

    LocalHttpServer server;
    QNetworkAccessManager manager;
    // Result of enableTls(); while it is false, tests that need an answer from the server skip or
    // leave out that part.
    bool tls = false;
    // Counts the address questions over all send() calls of a test, so a test that expects a
    // number per call sets it to 0 first.
    int questions = 0;
    MProductInfo savedProduct;
};

TEST_F(FeedbackDlgTest, SendNeedsMoreThanFiveCharacters)
{
    MFeedbackDlg dialog(nullptr);
    auto* message = child<QTextEdit>(&dialog, "message");
    auto* sendButton = child<QPushButton>(&dialog, "sendButton");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Send Feedback"));
    EXPECT_FALSE(sendButton->isEnabled());
    // Five characters are too few and six are enough. Going back to five shows that the button is
    // switched off again, not just on.
    for (const auto& [text, enabled] :
        { std::pair { "12345", false }, std::pair { "123456", true }, std::pair { "12345", false } }) {
        message->setPlainText(QLatin1String(text));
        EXPECT_EQ(sendButton->isEnabled(), enabled) << text;
    }
}

TEST_F(FeedbackDlgTest, AMessageWithoutAnAddressAsksFirst)
{
    if (!tls)
        GTEST_SKIP() << "no TLS support or openssl on this machine";
    // Both texts contain an @, but neither has a dot in the part after it, and both must count as
    // having no address.
    const QString noAddresses[]
        = { QStringLiteral("Nice work, write to me@localhost please"), QStringLiteral("mail me: pat@ab") };
    for (const QString& text : noAddresses) {
        // No and Cancel both leave the dialog open with its text, and nothing is sent.
        for (const int answer : { 1, 2 }) {
            MFeedbackDlg dialog(nullptr);
            questions = 0;
            send(dialog, text, answer);
            EXPECT_EQ(questions, 1) << text.toStdString();
            EXPECT_EQ(dialog.result(), 0);
            EXPECT_EQ(child<QTextEdit>(&dialog, "message")->toPlainText(), text);
        }
    }
    // Gives a request sent by mistake 50 ms to reach the server, so the empty list below means
    // something.
    QTest::qWait(50);
    EXPECT_TRUE(server.received.isEmpty());

    MFeedbackDlg dialog(nullptr);
    questions = 0;
    // The address sits in the middle of the sentence and is still found, so no question is asked
    // and the message goes out at once.
    send(dialog, QStringLiteral("Reply to pat.lee@school.example please"));
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(server.received.size(), 1);
}

TEST_F(FeedbackDlgTest, TheDiagnosticsGoInFrontOnlyWhenTicked)
{
    if (!tls)
        GTEST_SKIP() << "no TLS support or openssl on this machine";
    const QString typed = QStringLiteral("The graph is too small. pat@school.example");
    {
        MFeedbackDlg dialog(nullptr);
        QStringList system = dialog.systemInformation();
        // The list ends with a line holding a single space, which the preview leaves out: the
        // lines A, B and a space show as "A\nB".
        ASSERT_EQ(system.last(), QStringLiteral(" "));
        system.removeLast();
        EXPECT_EQ(child<QTextEdit>(&dialog, "extraInfo")->toPlainText(), system.join(QLatin1Char('\n')));
        send(dialog, typed);
        EXPECT_EQ(sentMessage(), system.join(QLatin1Char('\n')) + kSeparator + typed);
    }
    {
        // sentMessage() expects exactly one request, so the one from the block before has to go
        // first.
        server.received.clear();
        MFeedbackDlg dialog(nullptr);
        const QString preview = child<QTextEdit>(&dialog, "extraInfo")->toPlainText();
        child<QCheckBox>(&dialog, "includeFontInfo")->setChecked(true);
        // The preview stays as it opened; the sent text follows the boxes at sending.
        EXPECT_EQ(child<QTextEdit>(&dialog, "extraInfo")->toPlainText(), preview);
        send(dialog, typed);
        const QString sent = sentMessage();
        // With font information added, the line with the single space is kept and separates the
        // system lines from the next section, hence the "\n \n" after the preview text.
        EXPECT_TRUE(sent.startsWith(preview + QStringLiteral("\n \nWidget Properties\n-----------------\n")))
            << sent.left(400).toStdString();
        EXPECT_TRUE(sent.contains(QStringLiteral("\nInfo For Font 'Symbol [Monotype]'\n--------------------\n")));
        EXPECT_TRUE(sent.contains(QStringLiteral("\nMEquation('xx+2x+1 = 9'): ")));
        EXPECT_TRUE(sent.endsWith(kSeparator + typed));
    }
    {
        server.received.clear();
        MFeedbackDlg dialog(nullptr);
        child<QCheckBox>(&dialog, "includeSysInfo")->setChecked(false);
        send(dialog, typed);
        // Without diagnostics the separator is left out too, so the message is exactly what was
        // typed.
        EXPECT_EQ(sentMessage(), typed);
    }
}

TEST_F(FeedbackDlgTest, SystemBlockWithOneScreen)
{
    MFeedbackDlg dialog(nullptr);
    const QStringList lines = dialog.systemInformation();
    // The positions and the count of five lines below hold for one screen only, so the test stops
    // here on a machine with more.
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(lines.value(0),
        QStringLiteral("%1 - %2 (Version %3)")
            .arg(theGlobalObject.productInfo.fullName.ToQString(), theGlobalObject.productInfo.bannerWord.ToQString(),
                theGlobalObject.productInfo.version.print(2).ToQString()));
    EXPECT_EQ(lines.value(2),
        QStringLiteral("Screen: %1 x %2 (DPR %3 / DPI %4)")
            .arg(screen->geometry().width())
            .arg(screen->geometry().height())
            .arg(screen->devicePixelRatio())
            .arg(screen->logicalDotsPerInch()));
    EXPECT_TRUE(lines.value(3).startsWith(QStringLiteral("Default printer: ")));
    EXPECT_EQ(lines.size(), 5);
}

// The first case is primary and yet shows neither a number nor the word Primary, because it is the
// only screen. With two screens each line has its number, and only the primary one has the word at
// its end.
TEST(FeedbackScreenLine, NumbersAndPrimaryOnlyWithSeveralScreens)
{
    struct Case
    {
        int number;
        int count;
        double ratio;
        bool primary;
        const char* line;
    };
    const Case cases[] = {
        { 1, 1, 1.0, true, "Screen: 1920 x 1080 (DPR 1 / DPI 96)" },
        { 1, 2, 1.25, false, "Screen 1: 1920 x 1080 (DPR 1.25 / DPI 96)" },
        { 2, 2, 1.5, true, "Screen 2: 1920 x 1080 (DPR 1.5 / DPI 96) Primary" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MFeedbackDlg::screenLine(c.number, c.count, QSize(1920, 1080), c.ratio, 96.0, c.primary),
            QLatin1String(c.line));
}

TEST_F(FeedbackDlgTest, AFailedSendSaysSoAndKeepsTheDialogAndItsText)
{
    const QString typed = QStringLiteral("Hello there pat@school.example");
    // One way for sending to fail: the host written to the settings and the status the local
    // server is told to answer with.
    struct Case
    {
        const char* name;
        QString host;
        int status;
    };
    // In the first and last case the host setting does not lead to the local server, so its status
    // of 200 plays no part; the middle case reaches it and gets a 500.
    const Case cases[] = {
        { "unreachable", QStringLiteral("127.0.0.1:1"), 200 },
        { "refused by the service", server.hostAndPort(), 500 },
        { "not a host name", QStringLiteral("@evil.example"), 200 },
    };
    for (const Case& c : cases) {
        // Only the case with a 500 needs the server's answer, and with it TLS; the other two run
        // on every machine.
        if (c.status != 200 && !tls)
            continue;
        // Written before the dialog is made and sends, so each case uses its own host.
        QSettings().setValue(QStringLiteral("SignedRequestService/Host"), c.host);
        server.status = c.status;
        QStringList messages;
        ScopedSeam<std::function<void(QWidget*, int, const QString&, const QString&)>> message(
            DialogSeams::message, [&](QWidget*, int icon, const QString&, const QString& text) {
                EXPECT_EQ(icon, 2);
                messages.append(text);
            });
        MFeedbackDlg dialog(nullptr);
        send(dialog, typed);
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.name;
        // One message per attempt: the list is new in each round, so a second report of the same
        // failure would be noticed. ASSERT protects the access to the first element below.
        ASSERT_EQ(messages.size(), 1) << c.name;
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Your feedback could not be sent"))) << c.name;
        EXPECT_EQ(child<QTextEdit>(&dialog, "message")->toPlainText(), typed) << c.name;
    }
}

TEST_F(FeedbackDlgTest, TheMainWindowCommandRunsTheDialog)
{
    MainWindow window;
    QAction* action = window.findChild<QAction*>(QStringLiteral("actionFeedback"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
    QString opened;
    QWidget* parent = nullptr;
    ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [&](QDialog* dialog) {
        // The name is copied inside the replacement, since the dialog may be gone once trigger()
        // returns. Returning 0 ends the command without showing anything.
        opened = dialog->objectName();
        parent = dialog->parentWidget();
        return 0;
    });
    action->trigger();
    EXPECT_EQ(opened, QStringLiteral("MFeedbackDlg"));
    EXPECT_EQ(parent, &window);
}

// Pictures of the dialog for a person to look at, light and dark.
TEST_F(FeedbackDlgTest, GrabsTheDialogLightAndDark)
{
    for (const bool dark : { false, true }) {
        // The scheme is set before the dialog is built, so this covers opening in a scheme rather
        // than switching while open.
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        MFeedbackDlg dialog(nullptr);
        dialog.show();
        child<QTextEdit>(&dialog, "message")->setPlainText(QStringLiteral("The number line labels overlap."));
        // Lets pending layout and paint events run before the dialog is grabbed.
        QApplication::processEvents();
        const QImage shot = dialog.grab().toImage();
        EXPECT_EQ(qGray(shot.pixel(shot.width() / 2, 2)) < 128, dark);
        EXPECT_TRUE(zvtest::saveSheet(shot, QStringLiteral("feedback-dialog-%1.png").arg(dark ? "dark" : "light")));
    }
}

} // namespace feedbackdlgtest
