/*
 * Small helpers shared by the windows: opening web pages, switching the wait cursor, tinting tool
 * buttons and recolouring shapes. Desktop actions go through the replaceable functions of
 * DesktopSeams, and messages through DialogSeams. The help and update pages both end in
 * openInBrowser, which reports a failure to the teacher, so its callers need not do so again.
 */
#include "app/services/AppServices.h"

#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include "core/util/MLogFile.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include <QtCore/QUrl>
#include <QtGui/QCursor>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>
#include <iterator>

// Callers go through these function objects, so a replacement takes effect for all the helpers
// below. They must not be left empty, as calling an empty std::function throws.
std::function<bool(const QUrl&)> DesktopSeams::openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
std::function<void(const QCursor&)> DesktopSeams::setOverrideCursor = [](const QCursor& cursor) {
    QGuiApplication::setOverrideCursor(cursor);
};
std::function<void()> DesktopSeams::restoreOverrideCursor = [] { QGuiApplication::restoreOverrideCursor(); };

namespace {
// Where a message about the desktop goes: over the dialog the teacher is in, else the window.
QWidget* messageParent()
{
    // The result is null when the program has no active window.
    QWidget* parent = QApplication::activeModalWidget();
    return parent ? parent : QApplication::activeWindow();
}
} // namespace

bool openInBrowser(const QUrl& page)
{
    // On failure the address is both logged and shown, so that the teacher can still copy it into
    // a browser.
    if (DesktopSeams::openUrl(page))
        return true;
    const QString address = page.toString();
    theGlobalObject.log.log(MLogFile::Warning, "Could not open '%s' in a web browser", address.toUtf8().constData());
    DialogSeams::message(messageParent(), 2, theGlobalObject.productInfo.translatedFullName,
        QApplication::translate("AppServices",
            "No web browser could be started to show this page.  You can open it in a browser yourself:\n\n%1")
            .arg(address));
    return false;
}

void openHelpPage(int code)
{
    static const char* const fragments[] = {
        "/home",
        "/features/custom-question",
        "/features/configure-question-graph",
        "/features/configure-choice-graph",
        "/features/graph",
    };
    // The code is an index into the table: 1 opens "/features/custom-question", while -1 or 5
    // returns without a message.
    if (code < 0 || code >= static_cast<int>(std::size(fragments)))
        return;
    // The site's address is a setting: the page is chosen by setting the fragment on it,
    // never by joining texts.
    QUrl page(theGlobalObject.productInfo.helpSiteAddress, QUrl::StrictMode);
    if (!page.isValid() || page.host().isEmpty() || page.scheme() != QLatin1String("https")) {
        // A Help button that does nothing looks broken: the teacher learns why no page opens.
        DialogSeams::message(messageParent(), 2, theGlobalObject.productInfo.translatedFullName,
            QApplication::translate("AppServices",
                "The help page can not be opened: the help site address \"%1\" is no secure web address.")
                .arg(theGlobalObject.productInfo.helpSiteAddress));
        return;
    }
    page.setFragment(QLatin1String(fragments[code]));
    openInBrowser(page);
}

void openUpdateDetailsPage()
{
    // An empty address means there is no page to show, and nothing is opened.
    const QString page = theGlobalObject.productInfo.updatePage;
    if (!page.isEmpty())
        openInBrowser(QUrl(page));
}

// Qt stacks override cursors, so each call needs its own restoreCursor; after two calls, one
// restore still leaves the wait cursor.
void showWaitCursor() { DesktopSeams::setOverrideCursor(QCursor(Qt::WaitCursor)); }

void restoreCursor() { DesktopSeams::restoreOverrideCursor(); }

void applyToolButtonAccent(QWidget* widget)
{
    if (!widget)
        return;
    // The search covers nested children too, but buttons added later need another call.
    const QList<QToolButton*> buttons = widget->findChildren<QToolButton*>();
    if (buttons.isEmpty())
        return;
    QPalette palette = QApplication::palette("QPushButton");
    const QColor button = palette.color(QPalette::Button);
    // Relative to the button colour, the accent is 1.5 times as bright in the dark scheme and
    // divided by 1.14 in the light one.
    const QColor accent = theGlobalObject.isDarkScheme() ? button.lighter(150) : button.darker(114);
    // Qt 6.4 has no accent role; the highlight stands in for it.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setBrush(group, QPalette::Highlight, QBrush(accent, Qt::SolidPattern));
    for (QToolButton* toolButton : buttons)
        toolButton->setPalette(palette);
}

void colorAllShapes(MMathList& list, QRgb color)
{
    // Red goes into the lowest byte, the reverse of QRgb: red 255, green 128, blue 0 gives 255 +
    // 128 * 256 = 33023. Alpha is dropped.
    const int packed = qRed(color) | (qGreen(color) << 8) | (qBlue(color) << 16);
    for (int i = 0; i < list.count(); ++i) {
        MMathObject* item = list.itemAt(i);
        // Items that are not shapes keep their colour.
        if (item && item->type() == MMathObject::Shape && item->shape())
            MShape::setColorRecursive(item->shape(), packed, nullptr, 1);
    }
}
