#include "app/widgets/WindowTitleWidth.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>
#include <algorithm>

namespace WindowTitleWidth {

QString shownTitle(const QWidget& window)
{
    QString title = window.windowTitle();
    title.remove(QStringLiteral("[*]"));
    const QString program = QGuiApplication::applicationDisplayName();
    if (title.isEmpty())
        return program;
    if (!program.isEmpty() && !title.endsWith(program))
        title += QStringLiteral(" \u2014 ") + program;
    return title;
}

int needed(const QWidget& window)
{
    // Window managers draw titles in the desktop's font, often bold; the bold form of the
    // program's font is the wider guess.
    QFont font = QApplication::font(&window);
    font.setBold(true);
    const int text = QFontMetrics(font).horizontalAdvance(shownTitle(window));
    // An icon on one side and up to three buttons on the other, each about as wide as the
    // bar is high, with a margin at each end.
    const int bar = std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window),
        QFontMetrics(font).height() + 8);
    return text + 5 * bar;
}

void fit(QWidget& window) { window.setMinimumWidth(std::max(window.minimumWidth(), needed(window))); }

} // namespace WindowTitleWidth
