#include "app/main/ProgramEntry.h"

#include "app/main/ZavoApplication.h"
#include "app/online/net/MNetworkRequestHelper.h"
#include "app/online/classroom/MNimbraInterface.h"
#include "app/services/AfterFirstPaint.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/ThreadHandover.h"
#include <QtCore/QBuffer>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkRequest>
#include <QtGui/QFontDatabase>
#include <QtGui/QImage>

void finishProgramStartup()
{
    if (!theGlobalObject.networkManager) {
        theGlobalObject.networkManager = new QNetworkAccessManager(QCoreApplication::instance());
        // Every request of the program ends when its transfer stalls, whoever builds it.
        theGlobalObject.networkManager->setTransferTimeout(MNetworkRequestHelper::transferTimeoutMs);
        // Nor does any of them follow a redirect to another host.
        theGlobalObject.networkManager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
        theGlobalObject.applyProxySettings();
    }
    // The keyring may keep the window waiting for seconds, so the sign-in is read only now;
    // until then the client is signed out and keeps what is stored as it is.
    if (theGlobalObject.onlineClient)
        theGlobalObject.onlineClient->restoreSignIn();
    theGlobalObject.logNetworkBackends();

    // Loads the image writer plug-ins now rather than at the first export.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImage blank(5, 5, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    blank.save(&buffer, "PNG");
    buffer.close();
}

int runProgram(QApplication& application)
{
    // Reading the system's font configuration is the longest step before the window can
    // measure or draw any text. A worker reads it while the window is built; the font
    // database locks itself, so the first text the window lays out waits at most for the rest.
    zvStartHandedOver(*QThreadPool::globalInstance(), [] { QFontDatabase::families(); });

    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("common_en"), QStringLiteral(":/Lang/"))
        || !QCoreApplication::installTranslator(translator))
        delete translator;

    theGlobalObject.initialize();
    seedRandom();

    int exitCode = 0;
    {
        MainWindow window;
        theGlobalObject.mainWindow = &window;
        AfterFirstPaint::run(&window, finishProgramStartup);
        ZavoApplication::faultHook = [&window] { window.offerToSaveAfterFault(); };
        QTimer::singleShot(0, &window, &MainWindow::applicationStartup);
        exitCode = QApplication::exec();
        ZavoApplication::faultHook = nullptr;
        theGlobalObject.mainWindow = nullptr;
    }
    return exitCode;
}
