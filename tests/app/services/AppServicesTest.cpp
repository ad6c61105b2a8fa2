/*
 * Checks application services by their visible effects: the address a help page opens, the
 * override cursor, the colours of shapes in a list and the scheme of a network request. Opening
 * addresses, showing messages and asking for SSL support go through replaceable functions, so no
 * browser, message box or network is needed. Those hooks and the global settings are shared by the
 * whole process, so each test puts back what it replaced.
 */
#include "app/online/net/MNetworkRequestHelper.h"
#include "app/services/AppServices.h"
#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include <QtCore/QUrl>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(AppServicesTest, HelpPagesOpenTheirFragments)
{
    theGlobalObject.productInfo.setUp();
    const auto saved = DesktopSeams::openUrl;
    QList<QUrl> opened;
    // Records the address and returns true, as an opener that succeeded would.
    DesktopSeams::openUrl = [&](const QUrl& url) {
        opened.append(url);
        return true;
    };
    const std::pair<int, const char*> cases[] = {
        { 0, "#/home" },
        { 1, "#/features/custom-question" },
        { 2, "#/features/configure-question-graph" },
        { 3, "#/features/configure-choice-graph" },
        { 4, "#/features/graph" },
    };
    for (const auto& [code, fragment] : cases) {
        opened.clear();
        openHelpPage(code);
        ASSERT_EQ(opened.size(), 1) << code;
        EXPECT_EQ(opened[0].toString(), theGlobalObject.productInfo.helpSiteAddress + QLatin1String(fragment));
        EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
    }
    opened.clear();
    // 5 and -1 lie just outside the known codes 0 to 4; such a code opens nothing.
    openHelpPage(5);
    openHelpPage(-1);
    EXPECT_TRUE(opened.isEmpty());

    // An address that is no https one opens nothing, and says so.
    QStringList messages;
    ScopedSeam<std::function<void(QWidget*, int, const QString&, const QString&)>> said(DialogSeams::message,
        [&messages](QWidget*, int, const QString&, const QString& text) { messages.append(text); });
    const QString site = theGlobalObject.productInfo.helpSiteAddress;
    // Code 1 opened its page in the loop above, so a refusal now can only come from the http
    // address.
    theGlobalObject.productInfo.helpSiteAddress = QStringLiteral("http://help.test.example/");
    openHelpPage(1);
    theGlobalObject.productInfo.helpSiteAddress = site;
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(messages, QStringList { QStringLiteral("The help page can not be opened: the help site address "
                                                     "\"http://help.test.example/\" is no secure web address.") });
    DesktopSeams::openUrl = saved;
}

TEST(AppServicesTest, WaitCursorIsSetAndRestored)
{
    showWaitCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    restoreCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(AppServicesTest, ColorAllShapesRecoloursShapesOnly)
{
    // Plain pointers to both segments are kept for the checks after the list has been given the
    // shape. The second segment sits in a shape within the shape, so recolouring has to go down
    // through nested shapes.
    auto shape = std::make_unique<MShape>();
    auto* segment = new MSimpleLineSegment(0, 0, 100, 100, CString());
    // qRgb() yields an alpha of 255, so a recolouring that replaced the whole colour would turn
    // this 100 into 255.
    segment->style.color.setAlpha(100);
    shape->addElement(segment);
    auto inner = std::make_unique<MShape>();
    auto* deep = new MSimpleLineSegment(0, 0, 10, 10, CString());
    inner->addElement(deep);
    shape->addElement(inner.release());
    MMathList list;
    list.appendShape(shape.release());
    list.append(MMathObject(CString("text")));

    colorAllShapes(list, qRgb(0x11, 0x22, 0x33));
    EXPECT_EQ(segment->style.color.rgb(), qRgb(0x11, 0x22, 0x33));
    EXPECT_EQ(segment->style.color.alpha(), 100); // alpha kept
    EXPECT_EQ(deep->style.color.rgb(), qRgb(0x11, 0x22, 0x33));
    EXPECT_EQ(list.count(), 2);
}

TEST(NetworkRequestHelperTest, CredentialsNeverTravelInTheClear)
{
    const auto savedSsl = MNetworkRequestHelper::sslSupported;
    const int savedHttps = theGlobalObject.preferences.UseHttps;
    struct Case
    {
        int useHttps;
        bool ssl;
        bool credentials;
        bool switched;
    };
    // Rows without credentials switch only when SSL is supported and UseHttps is not 2. Rows with
    // credentials switch regardless: { 2, false, true, true } expects https although the setting
    // and the missing SSL support would both keep http.
    const Case cases[] = {
        { 0, true, false, true },
        { 1, true, false, true },
        { 2, true, false, false },
        { 0, false, false, false },
        { 2, true, true, true },
        { 2, false, true, true },
        { 0, false, true, true },
    };
    for (const Case& c : cases) {
        theGlobalObject.preferences.UseHttps = c.useHttps;
        MNetworkRequestHelper::sslSupported = [&] { return c.ssl; };
        MNetworkRequestHelper request;
        request.url = QUrl(QStringLiteral("http://service.invalid/path?q=1"));
        request.carriesCredentials = c.credentials;
        EXPECT_EQ(request.upgradeToHttps(), c.switched) << c.useHttps << c.ssl << c.credentials;
        EXPECT_EQ(request.url.scheme(), c.switched ? QStringLiteral("https") : QStringLiteral("http"));
        // The upgrade may change the scheme only; host and query must come through as they were.
        EXPECT_EQ(request.url.host(), QStringLiteral("service.invalid"));
        EXPECT_EQ(request.url.query(), QStringLiteral("q=1"));
    }
    MNetworkRequestHelper::sslSupported = savedSsl;
    theGlobalObject.preferences.UseHttps = savedHttps;
}

} // namespace
