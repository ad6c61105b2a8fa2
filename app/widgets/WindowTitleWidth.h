#pragma once

#include <QtCore/QString>

class QWidget;

// A small window's title bar is as wide as its contents, and the window manager cuts a title
// longer than that ("Quinta... Math"). These give what the title bar shows and the width a
// window needs so that it shows it whole.
namespace WindowTitleWidth {

// The title the window manager shows: the window's own, with the program's name after it,
// or the program's name alone when the window has none.
QString shownTitle(const QWidget& window);

// The width that shows that title whole in a title bar, with room for the window's icon and
// buttons, in the window's own pixels.
int needed(const QWidget& window);

// Widens the window to that width at least.
void fit(QWidget& window);

} // namespace WindowTitleWidth
