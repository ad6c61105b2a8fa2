// Lines typed into a graph's element editor, the way a graph window takes them: each line of
// the input goes into a row's text field, every row is plotted onto a fresh plane and the
// rows are refreshed. Whatever the text, this must end without a memory fault, undefined
// behaviour or a hang; a row that was refused drew nothing, and each row's mark shows its
// own message.
#include "core/model/CString.h"
#include "custom/CustomQuestionText.h"
#include "custom/MUserGraphElementListWidget.h"
#include "custom/MUserGraphElementWidget.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MUserGraphElement.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// More rows than a window shows at once; further lines are ignored.
constexpr int kMaxRows = 8;

// The application and the editor live until the process ends and are never destroyed: torn
// down by static destructors, the widgets and font caches would go after the Qt statics they
// hang from. Reachable from these pointers, they are no leak.
MUserGraphElementListWidget* editor()
{
    static MUserGraphElementListWidget* const list = [] {
        auto* made = new MUserGraphElementListWidget(nullptr);
        made->defaultColor = 0x0505F0;
        while (made->rowWidgets().size() < kMaxRows)
            made->addElementWidget();
        return made;
    }();
    return list;
}

} // namespace

// The system's font configuration keeps its pattern caches where the leak checker cannot see
// them at exit; they are the library's, not this program's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* const app = new QApplication(*argc, *argv);
    (void)app;
    std::setlocale(LC_NUMERIC, "C");
    // The first drawing of the marks loads fonts and pictures once; done here, it is not
    // taken for memory that one input leaked.
    editor()->updateControls();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> lines =
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\n');
    MUserGraphElementListWidget* list = editor();
    const QList<MUserGraphElementWidget*>& rows = list->rowWidgets();
    for (int i = 0; i < rows.size(); ++i) {
        auto* text = rows[i]->findChild<QLineEdit*>(QStringLiteral("text"));
        if (!text)
            std::abort();
        text->setText(i < lines.size() ? QString::fromUtf8(lines[i]) : QString());
    }
    MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("P"));
    list->elements.plotOn(&plane);
    list->updateControls();
    for (MUserGraphElementWidget* row : rows) {
        const MUserGraphElement& element = row->element;
        if (!element.errorText.IsEmpty() && element.element())
            std::abort();
        auto* warning = row->findChild<QLabel*>(QStringLiteral("warningLabel"));
        // The row says the element's error, with the cause a question gives the same math.
        const QString said
            = CustomQuestionText::graphLineFailure(element.command.ToQString(), element.errorText.ToQString());
        if (!warning || warning->toolTip() != said)
            std::abort();
        if (warning->pixmap().isNull() != element.errorText.IsEmpty())
            std::abort();
    }
    return 0;
}
