#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

class QIcon;
class QImage;

// One entry of the math palette: its menu text and the text choosing it inserts.
struct MathPaletteEntry
{
    QString name; // translated in the context "MCustomQuestionOptions"
    QString text;
    // A template holds bracketed math whose sample values the teacher edits; every other
    // entry is a single character.
    bool isTemplate() const { return text.contains(QLatin1Char('[')) && text.contains(QLatin1Char(']')); }
};

// One line of the Math menu, top to bottom: an entry, a separator, or a submenu.
struct MathPaletteMenuItem
{
    QString title; // a submenu's title (translated, "&&" shows as "&"); empty otherwise
    QList<int> ids; // the submenu's entries, or the one entry; none for a separator
    bool isSubmenu() const { return !title.isEmpty(); }
    bool isSeparator() const { return title.isEmpty() && ids.isEmpty(); }
};

// The symbols and math templates the custom question editor inserts, and their pictures.
// The table and the icon maps are built on first use, on the GUI thread, and never changed
// afterwards; every editor of the process shares them.
namespace MathPalette {

// The entries by id, 0 to 85.
const QMap<int, MathPaletteEntry>& paletteTable();

// The picture of an entry's text in the light or the dark variant: drawn when a size is
// first asked for and kept for the life of the program. A text that is no entry's gives an
// empty icon.
QIcon paletteIcon(const QString& text, bool dark);

// An entry's text parsed as a custom question parses it, laid out by the program's math
// layout in the scheme's text colour and centred in a square of the side in pixels.
QImage drawPicture(const QString& text, bool dark, int side);

// The Symbol menu, the same in every edition.
QList<int> symbolMenu();
// The Math menu of an edition (index 1 to 7); none for another index.
QList<MathPaletteMenuItem> mathMenu(int edition);

} // namespace MathPalette
