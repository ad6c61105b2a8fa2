#pragma once

#include "core/drawing/MThreadFontStore.h"
#include "core/util/MLogFile.h"
#include "core/util/MPreferences.h"
#include "core/util/MProductInfo.h"
#include "core/util/ZQtColorScheme.h"
#include <QtCore/QObject>
#include <QtCore/QString>
#include <atomic>

class MDocument;
class MNimbraInterface;
class QNetworkAccessManager;
class QNetworkProxy;
class QWidget;

// The state the whole program shares. Exactly one instance exists, a static object built
// before main; everything reaches its members directly.
//
// The object lives in the lowest layer because every layer reads it. Its start-up and its
// proxy and widget-style operations need the widget and network modules, so the
// application layer (app/) defines them: only programs that link that layer may call them.
class MGlobalObject : public QObject
{
    Q_OBJECT
public:
    MGlobalObject();
    ~MGlobalObject() override;
    MGlobalObject(const MGlobalObject&) = delete;
    MGlobalObject& operator=(const MGlobalObject&) = delete;

    // Defined by the application layer. --------------------------------------------------
    // Start-up in its fixed order; called once by main after the application object exists.
    void initialize();
    // Sets the application's scheme for the "ColorScheme" choice (0 system, 1 light, 2 dark).
    void applyColorScheme(int choice);
    ZQt::ColorScheme colorScheme() const;
    bool isWindows11Style() const;
    bool forcesLightScheme() const { return !isWindows11Style(); }
    void applyProxySettings();
    QNetworkProxy findSystemProxy() const;
    QNetworkProxy readCustomProxy() const;
    void logProxy(const QNetworkProxy& proxy);
    void logBuildInfo();
    void logNetworkBackends();
    // ---------------------------------------------------------------------------------------

    // Defined by the document layer. -----------------------------------------------------
    // The one assignment document. Built on first use, once the preferences it reads exist,
    // and destroyed at exit before this object; the layout of headings and questions reads
    // its page settings.
    MDocument& document();
    // ---------------------------------------------------------------------------------------

    // The current colour scheme is dark (decided from the application palette).
    bool isDarkScheme() const;

    // Each thread's shared math font.
    MThreadFontStore fontStore;
    MProductInfo productInfo;
    // The live preferences; the preferences dialog edits a copy and copies it back.
    MPreferences preferences;
    // The diagnostic log; start-up gives it its file.
    MLogFile log;
    // Set by the start-up once the main window exists; parents the dialogs and message
    // boxes of code that has no widget of its own. Not owned.
    QWidget* mainWindow = nullptr;
    // Created by the start-up and owned by the application object.
    QNetworkAccessManager* networkManager = nullptr;
    // The client of the online classroom service; created by the start-up as a child of
    // this object, which owns it.
    MNimbraInterface* onlineClient = nullptr;
    // While set, symbol glyphs are written as Unicode characters of the serif family
    // instead of Symbol-encoding codes. Worker threads read it while the GUI thread sets it.
    std::atomic<bool> unicodeSymbolOutput { false };
    // The operating-system word sent to the maker's services.
    QString osName = QStringLiteral("Win");
};

extern MGlobalObject theGlobalObject;
