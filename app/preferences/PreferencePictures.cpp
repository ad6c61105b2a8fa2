#include "app/preferences/PreferencePictures.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPoint.h"
#include "core/util/MGlobalObject.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kLongSide = 128;

// The notation a picture needs, set on the live record while it is laid out (the math
// layout reads the record); the old value is put back afterwards.
class ScopedNotation
{
public:
    ScopedNotation(RelaxedAtomic<int>& field, int value) : m_field(field), m_saved(field.load()) { m_field = value; }
    ~ScopedNotation() { m_field = m_saved; }
    ScopedNotation(const ScopedNotation&) = delete;
    ScopedNotation& operator=(const ScopedNotation&) = delete;

private:
    RelaxedAtomic<int>& m_field;
    int m_saved;
};

} // namespace

QImage PreferencePictures::drawMath(MMathList& list, const QColor& ink, int longSide, double ratio)
{
    const MLayoutBox box = list.measure();
    const int margin = 20;
    const double widthTwips = box.width() + 2 * margin;
    const double heightTwips = box.height() + 2 * margin;
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    const double pixelsPerTwip = probe.logicalDpiX() / 1440.0;
    const double scale = longSide / (std::max(widthTwips, heightTwips) * pixelsPerTwip);
    const int w = std::max(1, static_cast<int>(std::lround(widthTwips * pixelsPerTwip * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(heightTwips * pixelsPerTwip * scale)));
    // Whole multiples of the plain picture's pixels, so that it shows at exactly its size.
    const int factor = std::max(1, int(std::lround(ratio)));
    QImage image(w * factor, h * factor, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    MDrawContext context(&image);
    context.setTwipsMapping(ink.red() | ink.green() << 8 | ink.blue() << 16, scale * factor);
    MLayoutBox drawn;
    MIntPoint pen(margin, -(box.ascent() + margin));
    list.layout(&drawn, &context, &pen, 0);
    context.end();
    // Said only now: the drawing context works in the image's own pixels.
    image.setDevicePixelRatio(factor);
    return image;
}

namespace {

QImage drawExpressions(std::initializer_list<const char*> items, bool dark, double ratio)
{
    MMathList list;
    for (const char* item : items) {
        if (item[0] == '=')
            list.append(MMathObject(" = "));
        else
            list.append(MMathObject(MExpression(item)));
    }
    return PreferencePictures::drawMath(list, dark ? Qt::white : Qt::black, kLongSide, ratio);
}

// A 98 x 128 sketch of a worksheet: a heading and six question blocks in two columns,
// coloured by set (1-3, 4, 5, 6), each set under its directions line.
QImage drawLayoutSketch(bool tight, bool dark, double ratio)
{
    QImage image(int(std::lround(98 * ratio)), int(std::lround(128 * ratio)), QImage::Format_ARGB32_Premultiplied);
    // The painter works in the sketch's own 98 x 128 units at any ratio.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor paper = dark ? QColor(0x2B, 0x2B, 0x2B) : Qt::white;
    const QColor ink = dark ? QColor(0xD0, 0xD0, 0xD0) : QColor(0x40, 0x40, 0x40);
    painter.setPen(QPen(ink, 1));
    painter.setBrush(paper);
    painter.drawRect(QRectF(0.5, 0.5, 97, 127));
    // Heading: a title line and the name line.
    painter.fillRect(QRectF(30, 6, 38, 3), ink);
    painter.fillRect(QRectF(8, 13, 30, 1.5), ink);
    painter.fillRect(QRectF(60, 13, 30, 1.5), ink);
    const QColor setColours[] = { dark ? QColor(0x4F, 0x8F, 0xE0) : QColor(0x3A, 0x6E, 0xC8),
        dark ? QColor(0xE0, 0x90, 0x40) : QColor(0xD8, 0x7A, 0x1E), dark ? QColor(0x5C, 0xC0, 0x6C) : QColor(0x3B, 0x9A, 0x4A),
        dark ? QColor(0xD0, 0x6A, 0xC8) : QColor(0xB0, 0x48, 0xA8) };
    // Where each question stands (column, row) and which set it belongs to.
    struct Block
    {
        int set;
        int column;
        int row;
    };
    const Block spacious[] = { { 0, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 0, 2 }, { 2, 0, 3 }, { 3, 0, 4 } };
    const Block tightBlocks[] = { { 0, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 1, 1 }, { 2, 0, 2 }, { 3, 1, 2 } };
    const Block* blocks = tight ? tightBlocks : spacious;
    const double columnX[] = { 8, 51 };
    const double blockWidth = 39;
    const double blockHeight = 12;
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    for (int i = 0; i < 6; ++i) {
        const Block& b = blocks[i];
        const double top = 24 + b.row * (blockHeight + 8);
        const bool firstOfSet = i == 0 || blocks[i - 1].set != b.set;
        if (firstOfSet) {
            // The set's directions line, across the page when the set starts a row.
            bool sharesRow = false;
            for (int j = 0; j < 6; ++j)
                sharesRow = sharesRow || (blocks[j].row == b.row && blocks[j].set != b.set);
            const double width = b.column == 0 && !sharesRow ? 82 : blockWidth;
            painter.fillRect(QRectF(columnX[b.column], top - 5, width, 1.5), ink);
        }
        const QRectF block(columnX[b.column], top, blockWidth, blockHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(setColours[b.set]);
        painter.drawRoundedRect(block, 2, 2);
        painter.setPen(paper);
        painter.drawText(block.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::number(i + 1));
    }
    painter.end();
    return image;
}

} // namespace

QImage PreferencePictures::draw(const QString& name, bool dark, double ratio)
{
    MPreferences& prefs = theGlobalObject.preferences;
    if (name.startsWith(QLatin1String("Int "))) {
        const int style = name.endsWith(QLatin1String("Floor")) ? MPreferences::GreatIntFloor
            : name.endsWith(QLatin1String("Hollow"))            ? MPreferences::GreatIntHollowBracket
                                                                 : MPreferences::GreatIntSingleBracket;
        ScopedNotation notation(prefs.GreatIntStyle, style);
        return drawExpressions({ "int(x)" }, dark, ratio);
    }
    if (name.startsWith(QLatin1String("Combinatorics "))) {
        ScopedNotation notation(prefs.CombinatoricsStyle, name.endsWith(QLatin1String("Function")) ? 1 : 0);
        return drawExpressions({ "comb(n,r)" }, dark, ratio);
    }
    if (name.startsWith(QLatin1String("Vector "))) {
        ScopedNotation notation(prefs.VectorStyle, name.endsWith(QLatin1String("Arrow")) ? 1 : 0);
        return drawExpressions({ "vector(u)", "=", "vector(1,9)" }, dark, ratio);
    }
    if (name == QLatin1String("Layout Spacious") || name == QLatin1String("Layout Tight"))
        return drawLayoutSketch(name.endsWith(QLatin1String("Tight")), dark, ratio);
    return {};
}

QString PreferencePictures::path(const QString& name, bool dark)
{
    // GUI thread only, like the pages that ask.
    static std::unique_ptr<QTemporaryDir> folder;
    static QHash<QString, QString> drawn;
    const QString fileName = name + (dark ? QStringLiteral(" Dark.png") : QStringLiteral(".png"));
    if (const auto found = drawn.constFind(fileName); found != drawn.constEnd())
        return *found;
    if (!folder)
        folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        return {};
    const QString file = folder->filePath(fileName);
    const QImage image = draw(name, dark);
    if (image.isNull() || !image.save(file, "PNG"))
        return {};
    // Beside it the same picture at the pixels of scaled screens, under the name an icon made
    // from the file looks for ("...@2x.png"), so that a scaled screen shows it sharp.
    const int most = std::max(2, int(std::ceil(qApp ? qApp->devicePixelRatio() : 1.0)));
    const QString stem = file.chopped(4);
    for (int ratio = 2; ratio <= most; ++ratio)
        draw(name, dark, ratio).save(stem + QStringLiteral("@%1x.png").arg(ratio), "PNG");
    drawn.insert(fileName, file);
    return file;
}
