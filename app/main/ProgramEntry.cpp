#include "app/main/ProgramEntry.h"

#include "app/main/ZavoApplication.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include <QtCore/QTimer>
#include <QtCore/QTranslator>

int runProgram(QApplication& application)
{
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
        ZavoApplication::faultHook = [&window] { window.offerToSaveAfterFault(); };
        QTimer::singleShot(0, &window, &MainWindow::applicationStartup);
        exitCode = QApplication::exec();
        ZavoApplication::faultHook = nullptr;
        theGlobalObject.mainWindow = nullptr;
    }
    return exitCode;
}
