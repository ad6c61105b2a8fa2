// The entry of the benchmarks that measure or draw text: they need a GUI application for
// fonts and paint devices, offscreen unless the caller chose a platform. A widget application,
// since a topic's presets live on its options dialog.
#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
