#pragma once

#include <QtGui/QRgb>
#include <functional>

class MMathList;
class QCursor;
class QUrl;
class QWidget;

// Small services of the application layer that belong to no one window.

// Opens the page in the desktop's web browser. When no browser can be started the teacher
// is told so and given the address to open by hand; false then.
bool openInBrowser(const QUrl& page);
// Opens a page of the help site: 0 home, 1 custom questions, 2 question graphs, 3 choice
// graphs, 4 graphs; any other code does nothing.
void openHelpPage(int code);
// Opens the edition's update details page, where the update can also be downloaded by hand.
void openUpdateDetailsPage();
// The wait cursor over the whole application, and its removal.
void showWaitCursor();
void restoreCursor();

// Every tool button below the widget takes the push-button colour of the application
// palette, lighter in the dark scheme and darker in the light one, as its accent colour.
void applyToolButtonAccent(QWidget* widget);

// Every shape item of the list, and everything below it, takes the colour.
void colorAllShapes(MMathList& list, QRgb color);

// What the services above reach of the desktop; tests replace them so that no browser
// opens and no cursor is left behind.
struct DesktopSeams
{
    static std::function<bool(const QUrl&)> openUrl;
    static std::function<void(const QCursor&)> setOverrideCursor;
    static std::function<void()> restoreOverrideCursor;
};
