/*
 * Runs Google Benchmark inside the lifetime of one QApplication, so that both hooks and the final
 * emptying of the shared document happen while the application still exists.
 */
#include "bench/support/DocumentBenchmarkMain.h"

#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>

int runDocumentBenchmarks(int argc, char** argv, const std::function<void()>& beforeRuns,
                          const std::function<void()>& afterRuns)
{
    // Has to come before the QApplication constructor, which picks its platform plug-in from this
    // variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    theGlobalObject.preferences.setDefaults();
    if (beforeRuns)
        beforeRuns();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (afterRuns)
        afterRuns();
    // The document's questions hold pictures and fonts, which go before the application does.
    theGlobalObject.document().reset();
    return 0;
}
