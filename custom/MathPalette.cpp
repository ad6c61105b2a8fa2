/*
 * Supplies the symbol and math template menus: what each entry is called, the text it stands for,
 * its icon, and which entries a given edition lists. Menus refer to entries by id, and
 * paletteTable resolves an id to a name and text. Icons are looked up by that text. Each one holds
 * a light or dark engine that draws nothing until asked for a pixmap; the request then goes
 * through cachedPicture to drawPicture, which parses the text and centres the rendered math in a
 * square.
 */
#include "custom/MathPalette.h"

#include "app/preferences/PreferencePictures.h"
#include "app/state/ColorSchemePalette.h"
#include "core/model/CString.h"
#include "core/util/ZQtColorScheme.h"
#include "custom/CustomQuestionText.h"
#include "graphs/MMathList.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QIconEngine>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

#include <algorithm>

namespace {

// Both strings are UTF-8. The name is passed through translation, while the text is used as it
// stands in every language.
struct TableRow
{
    int id;
    const char* name;
    const char* text;
};

// Names are translation sources; two pairs of entries share a name.
const TableRow kTable[] = {
    { 0, "Division", "÷" },
    { 1, "Multiplication x", "×" },
    { 2, "Multiplication dot", "·" },
    { 3, "Degrees", "°" },
    { 4, "Cents", "¢" },
    { 5, "Approximately equal", "≈" },
    { 6, "Congruent to", "A [is congruent to] B" },
    { 7, "Line", "[line LN]" },
    { 8, "Ray", "[ray RY]" },
    { 9, "Segment", "[segment SM]" },
    { 10, "Arc", "[arc AR]" },
    { 11, "Angle", "[angle AN]" },
    { 12, "Triangle", "[triangle TRN]" },
    { 13, "Circle", "[circle C]" },
    { 14, "Measure of segment", "[measure of segment SM]" },
    { 15, "Measure of arc", "[measure of arc AR]" },
    { 16, "Measure of angle", "[measure of angle AN]" },
    { 17, "Equation", "[y = x + 1]" },
    { 18, "Inequality", "[x >= 2]" },
    { 19, "Compound inequality", "[1 < x and x <= 3]" },
    { 20, "Absolute value", "[abs( x )]" },
    { 21, "Floor", "[int( x )]" },
    { 22, "Summation", "[[sum from [ n = 1 ] to [ 6 ] of [ x ]]]" },
    { 23, "Function", "[eval( f, x )]" },
    { 24, "Function evaluation", "[eval( x, 1, 2 )]" },
    { 25, "Composition of functions", "[eval( compose( f, g ), x )]" },
    { 26, "Derivative", "[leibniz( 1, y, x )]" },
    { 27, "Derivative", "[eval( lagrange(1, f), x )]" },
    { 28, "Indefinite integral", "[integral( 2x )]" },
    { 29, "Definite integral", "[integral( 3xx, x, 10, 20 )]" },
    { 30, "Square root", "[sqrt( x )]" },
    { 31, "Cube root", "[root( 3, x )]" },
    { 32, "Nth root", "[root( n, x )]" },
    { 33, "Common log", "[log( 10, x )]" },
    { 34, "Natural log", "[ln( x )]" },
    { 35, "General log", "[log( n, x )]" },
    { 36, "2×2 matrix", "[[[ 1,  2 ], [ 3,  4 ]]]" },
    { 37, "3×3 matrix", "[[[ 1,  2,  3 ], [ 4,  5,  6 ], [ 7,  8,  9 ]]]" },
    { 38, "2×2 determinant", "[det([[ 1,  2 ], [ 3,  4 ]])]" },
    { 39, "3×3 determinant", "[det([[ 1,  2,  3 ], [ 4,  5,  6 ], [ 7,  8,  9 ]])]" },
    { 40, "Limit", "[lim( d, 0, d + 5 )]" },
    { 41, "Left-hand limit", "[lim( a, 7, aaa, -1 )]" },
    { 42, "Right-hand limit", "[lim( n, 5, 2n, 1 )]" },
    { 43, "Ordered pair", "[( x, y )]" },
    { 44, "Ordered triple", "[( x, y, z )]" },
    { 45, "Infinity", "[INFINITY]" },
    { 46, "Blank line", "[BLANK]" },
    { 47, "Pi", "[PI]" },
    { 48, "Theta", "[THETA]" },
    { 49, "Phi", "[PHI]" },
    { 50, "Piecewise function", "[piecewise function [x+1] if [x < 0], [xx] if [x >= 0]]" },
    { 51, "Approximation", "[x ~= 5]" },
    { 52, "Not equal", "[x <> y]" },
    { 53, "Parallel", "[line A] || [line B]" },
    { 54, "Perpendicular", "[line A] ⊥ [line B]" },
    { 55, "Function addition", "[eval( f + g, x )]" },
    { 56, "Function subtraction", "[eval( f - g, x )]" },
    { 57, "Function division", "[eval( f/g, x )]" },
    { 58, "Function multiplication", "[eval( f*g, x )]" },
    { 59, "Composition of functions", "[eval( f, eval( g, x ))]" },
    { 60, "Sine", "[sin( x )]" },
    { 61, "Cosine", "[cos( x )]" },
    { 62, "Tangent", "[tan( x )]" },
    { 63, "Secant", "[sec( x )]" },
    { 64, "Cosecant", "[csc( x )]" },
    { 65, "Cotangent", "[cot( x )]" },
    { 66, "Arc sine", "[arcsin( x )]" },
    { 67, "Arc cosine", "[arccos( x )]" },
    { 68, "Arc tangent", "[arctan( x )]" },
    { 69, "Arc secant", "[arcsec( x )]" },
    { 70, "Arc cosecant", "[arccsc( x )]" },
    { 71, "Arc cotangent", "[arccot( x )]" },
    { 72, "Factorial", "[factorial( n )]" },
    { 73, "Permutation", "[perm( n, r )]" },
    { 74, "Combination", "[comb( n, r )]" },
    { 75, "Plus or minus", "±" },
    { 76, "Right Arrow", "→" },
    { 77, "Left Arrow", "←" },
    { 78, "Up Arrow", "↑" },
    { 79, "Down Arrow", "↓" },
    { 80, "Vector variable", "[vector( v )]" },
    { 81, "Norm", "[norm( vector(u) )]" },
    { 82, "2D Vector", "[vector( 1, 2 )]" },
    { 83, "3D Vector", "[vector( 1, 2, 3 )]" },
    { 84, "2D Vector, linear combination", "[2*vector(i) + 5*vector(j)]" },
    { 85, "3D Vector, linear combination", "[2*vector(i) + 5*vector(j) + 7*vector(k)]" },
};

QString translated(const char* source)
{
    // The context is part of the lookup key; under another one the existing translations would not
    // be found and the source text would appear.
    return QCoreApplication::translate("MCustomQuestionOptions", source);
}

QMap<int, MathPaletteEntry> buildPaletteTable()
{
    QMap<int, MathPaletteEntry> table;
    // The id is the key because names repeat, such as Derivative for 26 and 27. An id used twice
    // would silently replace the earlier entry.
    for (const TableRow& row : kTable)
        table.insert(row.id, { translated(row.name), QString::fromUtf8(row.text) });
    return table;
}

// Wide enough that no template wraps.
constexpr int kUnwrappedTwips = 1 << 20;

QColor schemeTextColour(bool dark)
{
    // The application's own colour while its scheme is the one asked for; the scheme's
    // standard colour otherwise.
    const QPalette current = QGuiApplication::palette();
    // With the application in its light scheme, a light picture takes the palette's text colour,
    // while a dark one falls through to the dark palette below.
    if ((ZQt::colorSchemeOf(current) == ZQt::ColorScheme::Dark) == dark)
        return current.color(QPalette::Text);
    return dark ? ZQt::darkFusionPalette().color(QPalette::Text) : QColor(Qt::black);
}

// Drawn pictures by entry, scheme and size in device pixels (the size at normal scale times
// the pixel ratio). GUI thread only, as the menus that ask.
struct PictureKey
{
    QString text;
    bool dark;
    int side;
    // Compares all three fields, and qHash has to go on using the same ones; a new field that
    // affects the drawing belongs in both.
    bool operator==(const PictureKey&) const = default;
};
size_t qHash(const PictureKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.dark, key.side);
}

QPixmap cachedPicture(const QString& text, bool dark, int side)
{
    // Nothing is evicted. The icons cover 86 entries in two schemes, so each distinct size adds at
    // most 172 pictures.
    static QHash<PictureKey, QPixmap> drawn;
    const PictureKey key { text, dark, side };
    if (const auto found = drawn.constFind(key); found != drawn.constEnd())
        return *found;
    const QPixmap picture = QPixmap::fromImage(MathPalette::drawPicture(text, dark, side));
    drawn.insert(key, picture);
    return picture;
}

// Draws an entry's picture only when a menu first shows it, at the size the menu asks for.
class PaletteIconEngine : public QIconEngine
{
public:
    PaletteIconEngine(const QString& text, bool dark)
        : m_text(text)
        , m_dark(dark)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The rectangle is in logical units and the picture is wanted in device pixels: 16 by 16
        // at a ratio of 2 asks for 32 by 32, which is then painted into the 16 by 16 rectangle. A
        // painter without a device counts as ratio 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // The shorter side decides, so a request for 24 by 16 gives 16 by 16.
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }
    // Asked for in device pixels: a request at a higher pixel ratio arrives with its full size.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        // An empty size gets a null pixmap before it can reach the cache or the drawing code,
        // which need a positive side.
        if (side <= 0)
            return QPixmap();
        QPixmap picture = cachedPicture(m_text, m_dark, side);
        // Disabled and selected pictures are the style's, made from the drawn one.
        if (mode != QIcon::Normal && mode != QIcon::Active
            && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            // Replacing the local picture leaves the cached one as drawn. The application check
            // comes first because styles belong to QApplication; under a plain QGuiApplication
            // every mode gets the normal picture.
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, picture, &option);
            if (!generated.isNull())
                picture = generated;
        }
        return picture;
    }
    // The icon must count as present before anything has been drawn, or a menu could treat it as
    // missing.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("PaletteIconEngine"); }
    // The text and scheme are the engine's whole state, and the pictures live in the shared cache,
    // so a copy does not draw them again.
    QIconEngine* clone() const override { return new PaletteIconEngine(m_text, m_dark); }

private:
    QString m_text;
    bool m_dark;
};

// The light and the dark icon of every entry's text; no picture is drawn yet.
struct PaletteIcons
{
    QHash<QString, QIcon> light;
    QHash<QString, QIcon> dark;
};

PaletteIcons buildPaletteIcons()
{
    PaletteIcons icons;
    for (const MathPaletteEntry& entry : MathPalette::paletteTable()) {
        // Each QIcon takes ownership of the engine it is given, so the two schemes need separate
        // ones.
        icons.light.insert(entry.text, QIcon(new PaletteIconEngine(entry.text, false)));
        icons.dark.insert(entry.text, QIcon(new PaletteIconEngine(entry.text, true)));
    }
    return icons;
}

// Menu items come in three shapes: no title with one id for a plain entry, a title with ids for a
// submenu, and neither for a separator.
MathPaletteMenuItem entry(int id)
{
    return { QString(), { id } };
}
MathPaletteMenuItem separator()
{
    return {};
}
// Titles are translated on each call, unlike the entry names, which are translated once when the
// table is built.
MathPaletteMenuItem submenu(const char* title, QList<int> ids)
{
    return { translated(title), std::move(ids) };
}
// Both ends are included: 60 to 71 gives 12 ids, and a first above the last gives an empty list.
// Menus built from a range depend on the table keeping those ids together.
QList<int> idRange(int first, int last)
{
    QList<int> ids;
    for (int id = first; id <= last; ++id)
        ids.append(id);
    return ids;
}

} // namespace

const QMap<int, MathPaletteEntry>& MathPalette::paletteTable()
{
    // Built on the first call and kept, so the names stay in the language active at that moment;
    // translators have to be installed earlier.
    static const QMap<int, MathPaletteEntry> table = buildPaletteTable();
    return table;
}

QIcon MathPalette::paletteIcon(const QString& text, bool dark)
{
    static const PaletteIcons icons = buildPaletteIcons();
    if (text.isEmpty())
        return QIcon();
    // The text must match a table entry exactly, spaces included. Any other text gives a null
    // icon.
    return (dark ? icons.dark : icons.light).value(text);
}

QImage MathPalette::drawPicture(const QString& text, bool dark, int side)
{
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before the math is drawn over
    // part of it.
    square.fill(Qt::transparent);
    MMathList list;
    // Every entry's text parses; a text that did not would still show what was read.
    CustomQuestionText::parseTyped(list, CString(text), kUnwrappedTwips);
    // At least one pixel stays free on every edge: a side of 16 gives a margin of 1 and 14 pixels
    // for the math, a side of 64 gives 3 and 58.
    const int margin = std::max(1, side / 20);
    const QImage math = PreferencePictures::drawMath(list, schemeTextColour(dark), side - 2 * margin);
    QPainter painter(&square);
    // Centred both ways: in a side of 64, math of 58 by 20 is placed at x 3 and y 22.
    painter.drawImage((side - math.width()) / 2, (side - math.height()) / 2, math);
    return square;
}

QList<int> MathPalette::symbolMenu()
{
    // The order here is the order of the menu, so ids added late in the table can stand next to
    // the early ones. All ten texts are single characters.
    return { 0, 1, 2, 3, 4, 75, 76, 77, 78, 79 };
}

// The shared submenus are prepared first, and each edition picks from them. Lists that differ in
// content get their own variable or are written out in the case, so changing a shared one affects
// every edition that names it.
QList<MathPaletteMenuItem> MathPalette::mathMenu(int edition)
{
    const MathPaletteMenuItem relations = submenu("Relations", { 17, 18, 19, 51, 52 });
    const MathPaletteMenuItem matrices = submenu("Matrices", { 36, 37 });
    // Qt menus read a single ampersand as a shortcut marker; the doubled one displays as one
    // character. It is part of the translation source as well.
    const MathPaletteMenuItem probability = submenu("Probability && Statistics", { 72, 73, 74 });
    const MathPaletteMenuItem standard = submenu("Standard", { 20, 21, 22 });
    const MathPaletteMenuItem points = submenu("Points", { 43, 44 });
    const MathPaletteMenuItem roots = submenu("Roots", { 30, 31, 32 });
    // Listed out of id order so that each matrix is followed by the determinant of the same size.
    const MathPaletteMenuItem allMatrices = submenu("Matrices", { 36, 38, 37, 39 });
    const MathPaletteMenuItem logarithms = submenu("Logarithms", { 33, 34, 35 });
    const MathPaletteMenuItem trigonometry = submenu("Trigonometry", idRange(60, 71));
    const MathPaletteMenuItem limits = submenu("Limits", { 40, 41, 42 });
    const MathPaletteMenuItem special = submenu("Special symbols", idRange(45, 49));
    switch (edition) {
    case 1:
    case 2:
        return { relations, separator(), entry(20), entry(30), separator(), entry(43), separator(), entry(46),
            entry(47) };
    case 3:
        return { relations, submenu("Functions", { 20, 30, 23 }), matrices, separator(), entry(43), separator(),
            entry(46), entry(47), entry(48) };
    case 4:
        return { submenu("Relations", { 17, 6, 18, 19, 51, 52, 53, 54 }), submenu("Functions", { 20, 30, 23 }),
            matrices, submenu("Geometry", idRange(7, 16)), probability, separator(), entry(43), separator(), entry(46),
            entry(47), entry(48) };
    case 5:
    case 6: {
        QList<MathPaletteMenuItem> menu { relations, standard, points, roots, allMatrices, logarithms,
            submenu("Functions", { 23, 55, 56, 58, 57, 25, 59, 50 }), trigonometry, probability, special };
        if (edition == 6) {
            // Goes in between the roots and the matrices.
            menu.insert(4, submenu("Vectors", idRange(80, 85)));
            // This index counts the vectors just inserted. Of the ten original items trigonometry
            // was at 7 and is now at 8, so 9 puts the limits right after it and before
            // probability. Swapping the two inserts would misplace them.
            menu.insert(9, limits);
        }
        return menu;
    }
    // Adds function evaluation, derivatives and integrals to the submenus, and has neither the
    // probability nor the vector one.
    case 7:
        return { relations, standard, points, roots, allMatrices, logarithms,
            submenu("Functions", { 23, 24, 55, 56, 58, 57, 25, 59, 50 }), trigonometry, limits,
            submenu("Derivatives", { 26, 27 }), submenu("Integrals", { 28, 29 }), special };
    default:
        // An edition outside 1 to 7 gets an empty menu, which callers must be ready for.
        return {};
    }
}
