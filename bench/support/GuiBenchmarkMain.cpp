// The entry of the benchmarks that measure or draw text: they need a GUI application for
// fonts and paint devices, offscreen unless the caller chose a platform.
#include <QtCore/QByteArray>
#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
