#include "core/drawing/MDrawContext.h"

#include "core/model/CString.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/SymbolEncoding.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/ZvPaintSink.h"
#include <QtCore/QHash>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainterPath>
#include <QtGui/QPainterPathStroker>
#include <QtSvg/QSvgRenderer>
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

MDrawContext::MDrawContext()
    : m_ownImage(std::make_unique<QImage>(5, 5, QImage::Format_ARGB32_Premultiplied))
{
    m_ownImage->fill(Qt::transparent);
    m_state.window = m_state.viewport = QRect(0, 0, 5, 5);
}

MDrawContext::MDrawContext(QPaintDevice* device)
    : m_painter(std::make_unique<QPainter>())
{
    if (device && m_painter->begin(device))
        m_active = m_painter.get();
}

MDrawContext::~MDrawContext()
{
    // The painter ends before anything it may paint on goes away.
    m_painter.reset();
    m_ownImage.reset();
}

void MDrawContext::end()
{
    if (!m_active)
        return;
    m_state.pen = m_active->pen();
    m_state.brush = m_active->brush();
    m_state.font = m_active->font();
    m_state.transform = m_active->worldTransform();
    m_state.backgroundMode = m_active->backgroundMode();
    m_state.renderHints = m_active->renderHints();
    m_state.window = m_active->window();
    m_state.viewport = m_active->viewport();
    m_dpiX = logicalDpiX();
    m_dpiY = logicalDpiY();
    m_active->end();
    m_active = nullptr;
}

QPen MDrawContext::pen() const
{
    if (m_active)
        return m_active->pen();
    return m_state.pen ? *m_state.pen : QPen();
}

void MDrawContext::setPen(const QPen& pen)
{
    if (m_active)
        m_active->setPen(pen);
    else
        m_state.pen = pen;
}

QBrush MDrawContext::brush() const
{
    if (m_active)
        return m_active->brush();
    return m_state.brush ? *m_state.brush : QBrush();
}

void MDrawContext::setBrush(const QBrush& brush)
{
    if (m_active)
        m_active->setBrush(brush);
    else
        m_state.brush = brush;
}

void MDrawContext::setBrush(Qt::BrushStyle style)
{
    setBrush(QBrush(style));
}

QFont MDrawContext::font() const
{
    if (m_active)
        return m_active->font();
    return m_state.font ? *m_state.font : QFont();
}

void MDrawContext::setFont(const QFont& font)
{
    if (m_active)
        m_active->setFont(font);
    else
        m_state.font = font;
}

Qt::BGMode MDrawContext::backgroundMode() const
{
    return m_active ? m_active->backgroundMode() : m_state.backgroundMode;
}

void MDrawContext::setBackgroundMode(Qt::BGMode mode)
{
    if (m_active)
        m_active->setBackgroundMode(mode);
    else
        m_state.backgroundMode = mode;
}

QPainter::RenderHints MDrawContext::renderHints() const
{
    return m_active ? m_active->renderHints() : m_state.renderHints;
}

void MDrawContext::setRenderHint(QPainter::RenderHint hint, bool on)
{
    setRenderHints(hint, on);
}

void MDrawContext::setRenderHints(QPainter::RenderHints hints, bool on)
{
    if (m_active)
        m_active->setRenderHints(hints, on);
    else if (on)
        m_state.renderHints |= hints;
    else
        m_state.renderHints &= ~hints;
}

QTransform MDrawContext::transform() const
{
    return m_active ? m_active->worldTransform() : m_state.transform;
}

void MDrawContext::setTransform(const QTransform& t, bool combine)
{
    if (m_active)
        m_active->setWorldTransform(t, combine);
    else
        m_state.transform = combine ? t * m_state.transform : t;
}

void MDrawContext::resetTransform()
{
    // As the painter does: world transform, window and viewport all go back to the device's.
    if (m_active) {
        m_active->resetTransform();
    } else {
        m_state.transform.reset();
        m_state.window = m_state.viewport = m_ownImage ? m_ownImage->rect() : QRect();
    }
}

void MDrawContext::translate(double dx, double dy)
{
    if (m_active)
        m_active->translate(dx, dy);
    else
        m_state.transform.translate(dx, dy);
}

void MDrawContext::scale(double sx, double sy)
{
    if (m_active)
        m_active->scale(sx, sy);
    else
        m_state.transform.scale(sx, sy);
}

void MDrawContext::rotate(double degrees)
{
    if (m_active)
        m_active->rotate(degrees);
    else
        m_state.transform.rotate(degrees);
}

QRect MDrawContext::window() const
{
    return m_active ? m_active->window() : m_state.window;
}
QRect MDrawContext::viewport() const
{
    return m_active ? m_active->viewport() : m_state.viewport;
}

void MDrawContext::setWindow(const QRect& r)
{
    if (m_active)
        m_active->setWindow(r);
    else
        m_state.window = r;
}

void MDrawContext::setViewport(const QRect& r)
{
    if (m_active)
        m_active->setViewport(r);
    else
        m_state.viewport = r;
}

void MDrawContext::save()
{
    if (m_active)
        m_active->save();
    else
        m_stack.push_back(m_state);
}

void MDrawContext::restore()
{
    if (m_active) {
        m_active->restore();
    } else if (!m_stack.empty()) {
        m_state = std::move(m_stack.back());
        m_stack.pop_back();
    }
}

void MDrawContext::setTwipsMapping(int penColor, double scale)
{
    setWindow(QRect(0, 0, 144000, -144000));
    setViewport(QRect(0, 0, roundToInt(std::abs(logicalDpiX()) * 100.0 * scale),
        roundToInt(std::abs(logicalDpiY()) * 100.0 * scale)));
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, true);
    QPen p = pen();
    p.setColor(QColor(penColor & 0xFF, (penColor >> 8) & 0xFF, (penColor >> 16) & 0xFF));
    setPen(p);
    setBackgroundMode(Qt::TransparentMode);
}

// --- Drawing -------------------------------------------------------------------------------

namespace {

// The shapes the painter outlines, for the paint sink and for the check below.
QPainterPath pathOfLine(const QLineF& line)
{
    QPainterPath path(line.p1());
    path.lineTo(line.p2());
    return path;
}

QPainterPath pathOfRect(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath pathOfRoundedRect(const QRectF& rect, double xRadius, double yRadius)
{
    QPainterPath path;
    path.addRoundedRect(rect, xRadius, yRadius);
    return path;
}

QPainterPath pathOfEllipse(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

QPainterPath pathOfArc(const QRectF& rect, int startAngle, int spanAngle)
{
    QPainterPath path;
    path.arcMoveTo(rect, startAngle / 16.0);
    path.arcTo(rect, startAngle / 16.0, spanAngle / 16.0);
    return path;
}

QPainterPath pathOfPolygon(const QPolygonF& points, bool closed)
{
    QPainterPath path;
    path.addPolygon(points);
    if (closed)
        path.closeSubpath();
    return path;
}

// Qt's PDF engine writes most strokes as PDF strokes, but a stroke in a translucent or
// patterned pen, or under an opacity below one, as the filled outline its own stroker makes;
// and it closes that outline whether or not the stroker made one. A stroke with no outline (a
// line of no length, such as a dot's segment, an empty path, dashes of no length) so leaves a
// closepath with no current point, which readers report as a broken file. The stroke has no
// ink anyway, so the painter is not given it.
bool pdfOutlinesStrokeItself(const QPainter& painter, const QPen& pen)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Pdf || pen.style() == Qt::NoPen)
        return false;
    const QBrush ink = pen.brush();
    return ink.style() != Qt::SolidPattern || !ink.isOpaque() || painter.opacity() < 1.0;
}

// The engine's stroker as the engine sets it up: a pen of no width strokes a tenth of a unit
// with its dashes ten times as long, and a cosmetic pen strokes in device space.
bool pdfStrokeHasNoOutline(const QPainter& painter, const QPen& pen, const QPainterPath& path)
{
    const bool noWidth = pen.widthF() < 0.0001;
    QPainterPathStroker stroker;
    stroker.setWidth(noWidth ? 0.1 : pen.widthF());
    stroker.setCapStyle(pen.capStyle());
    stroker.setJoinStyle(pen.joinStyle());
    stroker.setMiterLimit(pen.miterLimit());
    QList<qreal> dashes = pen.dashPattern();
    if (!dashes.isEmpty()) {
        if (noWidth) {
            for (qreal& dash : dashes)
                dash *= 10;
        }
        stroker.setDashPattern(dashes);
        stroker.setDashOffset(pen.dashOffset());
    }
    return stroker.createStroke(pen.isCosmetic() ? painter.combinedTransform().map(path) : path).isEmpty();
}

// The outline is made only when the check can matter: most strokes never pay for it.
template <class Outline>
bool pdfWritesBrokenStroke(const QPainter& painter, const QPen& pen, const Outline& outline)
{
    return pdfOutlinesStrokeItself(painter, pen) && pdfStrokeHasNoOutline(painter, pen, outline());
}

// Draws with the painter's pen, or without it where the stroke would break the file; a fill
// stays either way.
template <class Outline, class Draw>
void paintOutlined(QPainter& painter, const Outline& outline, const Draw& draw)
{
    if (!pdfWritesBrokenStroke(painter, painter.pen(), outline)) {
        draw();
        return;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    draw();
    painter.restore();
}

} // namespace

void MDrawContext::drawLine(int x1, int y1, int x2, int y2)
{
    drawLine(QLineF(x1, y1, x2, y2));
}
void MDrawContext::drawLine(const QPointF& p1, const QPointF& p2)
{
    drawLine(QLineF(p1, p2));
}

void MDrawContext::drawLine(const QLineF& line)
{
    if (m_active)
        paintOutlined(*m_active, [&] { return pathOfLine(line); }, [&] { m_active->drawLine(line); });
    if (m_sink)
        m_sink->drawLine(*this, line);
}

void MDrawContext::drawRect(const QRectF& rect)
{
    if (m_active)
        paintOutlined(*m_active, [&] { return pathOfRect(rect); }, [&] { m_active->drawRect(rect); });
    if (m_sink)
        m_sink->drawPath(*this, pathOfRect(rect));
}

void MDrawContext::drawRoundedRect(const QRectF& rect, double xRadius, double yRadius)
{
    const auto outline = [&] { return pathOfRoundedRect(rect, xRadius, yRadius); };
    if (m_active)
        paintOutlined(*m_active, outline, [&] { m_active->drawRoundedRect(rect, xRadius, yRadius); });
    if (m_sink)
        m_sink->drawPath(*this, outline());
}

void MDrawContext::fillRect(const QRectF& rect, const QBrush& brush)
{
    if (m_active)
        m_active->fillRect(rect, brush);
    if (m_sink)
        m_sink->fillPath(*this, pathOfRect(rect), brush);
}

void MDrawContext::clearPlaceFor(const MIntRect& box, Qt::Edges kept)
{
    // A point of clearance: grid lines and curves stop short of the ink without leaving a
    // hole larger than the text.
    constexpr double kClearance = 20;
    const auto grow = [&](Qt::Edge edge) { return kept.testFlag(edge) ? 0.0 : kClearance; };
    const double left = std::min(box.left, box.right) - grow(Qt::LeftEdge);
    const double right = std::max(box.left, box.right) + grow(Qt::RightEdge);
    const double bottom = std::min(box.top, box.bottom) - grow(Qt::BottomEdge);
    const double top = std::max(box.top, box.bottom) + grow(Qt::TopEdge);
    fillRect(QRectF(QPointF(left, bottom), QPointF(right, top)), QBrush(Qt::white));
}

void MDrawContext::drawEllipse(const QRectF& rect)
{
    if (m_active)
        paintOutlined(*m_active, [&] { return pathOfEllipse(rect); }, [&] { m_active->drawEllipse(rect); });
    if (m_sink)
        m_sink->drawEllipse(*this, rect);
}

void MDrawContext::drawEllipse(const QPointF& centre, double rx, double ry)
{
    drawEllipse(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry));
}

void MDrawContext::drawArc(const QRectF& rect, int startAngle, int spanAngle)
{
    const auto outline = [&] { return pathOfArc(rect, startAngle, spanAngle); };
    if (m_active)
        paintOutlined(*m_active, outline, [&] { m_active->drawArc(rect, startAngle, spanAngle); });
    if (m_sink) {
        // An open arc is outlined only, as the painter draws it.
        const QBrush previous = brush();
        setBrush(Qt::NoBrush);
        m_sink->drawPath(*this, outline());
        setBrush(previous);
    }
}

namespace {

// The raster engine strokes a wide polyline through its general path stroker, which for a
// line graph of a few hundred points costs tens of milliseconds a page; thin opaque solid
// segments are drawn by its fast line rasteriser instead, and at a pixel and a half the
// joins they leave out cannot be seen. Printing and PDF keep the true polyline.
bool segmentsLookLikePolyline(const QPainter& painter, int pointCount)
{
    if (pointCount < 3)
        return false;
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    const QPen& pen = painter.pen();
    if (pen.style() != Qt::SolidLine || painter.opacity() < 1.0)
        return false;
    const QBrush& ink = pen.brush();
    if (ink.style() != Qt::SolidPattern || !ink.isOpaque())
        return false;
    qreal deviceWidth = pen.widthF() < 0.0001 ? 1.0 : pen.widthF();
    if (!pen.isCosmetic()) {
        const QTransform& toDevice = painter.combinedTransform();
        if (!toDevice.isAffine())
            return false;
        // The larger axis scale bounds how wide the pen can show in any direction.
        const qreal scaleX = std::hypot(toDevice.m11(), toDevice.m12());
        const qreal scaleY = std::hypot(toDevice.m21(), toDevice.m22());
        deviceWidth *= std::max(scaleX, scaleY);
    }
    return deviceWidth <= 1.5;
}

void drawPolylineAsSegments(QPainter& painter, const QPolygonF& points)
{
    QVector<QLineF> segments;
    segments.reserve(points.size() - 1);
    for (qsizetype i = 1; i < points.size(); ++i)
        segments.append(QLineF(points[i - 1], points[i]));
    painter.drawLines(segments);
}

} // namespace

void MDrawContext::drawPolyline(const QPolygonF& points)
{
    if (m_active) {
        if (segmentsLookLikePolyline(*m_active, int(points.size())))
            drawPolylineAsSegments(*m_active, points);
        else
            paintOutlined(*m_active, [&] { return pathOfPolygon(points, false); }, [&] { m_active->drawPolyline(points); });
    }
    if (m_sink)
        m_sink->drawPolyline(*this, points);
}

namespace {

// A polygon of four corners on two x and two y values is a rectangle. The raster engine fills
// a rectangle with its line rasterizer, several times faster than a general polygon (a bar
// graph's bars are most of its cost).
bool isAxisAlignedRectangle(const QPolygonF& points, QRectF& rect)
{
    if (points.size() != 4)
        return false;
    const QPointF& a = points.at(0);
    const QPointF& b = points.at(1);
    const QPointF& c = points.at(2);
    const QPointF& d = points.at(3);
    const bool verticalFirst = a.x() == b.x() && b.y() == c.y() && c.x() == d.x() && d.y() == a.y();
    const bool horizontalFirst = a.y() == b.y() && b.x() == c.x() && c.y() == d.y() && d.x() == a.x();
    if (!verticalFirst && !horizontalFirst)
        return false;
    rect = QRectF(a, c).normalized();
    return true;
}

} // namespace

void MDrawContext::drawPolygon(const QPolygonF& points)
{
    const auto outline = [&] { return pathOfPolygon(points, true); };
    QRectF rect;
    if (m_active && m_active->paintEngine() && m_active->paintEngine()->type() == QPaintEngine::Raster
        && isAxisAlignedRectangle(points, rect)) {
        paintOutlined(*m_active, outline, [&] { m_active->drawRect(rect); });
    } else if (m_active)
        paintOutlined(*m_active, outline, [&] { m_active->drawPolygon(points); });
    if (m_sink)
        m_sink->drawPath(*this, outline());
}

void MDrawContext::drawPath(const QPainterPath& path)
{
    if (m_active)
        paintOutlined(*m_active, [&] { return path; }, [&] { m_active->drawPath(path); });
    if (m_sink)
        m_sink->drawPath(*this, path);
}

void MDrawContext::fillPath(const QPainterPath& path, const QBrush& brush)
{
    if (m_active)
        m_active->fillPath(path, brush);
    if (m_sink)
        m_sink->fillPath(*this, path, brush);
}

void MDrawContext::strokePath(const QPainterPath& path, const QPen& pen)
{
    if (m_active && !pdfWritesBrokenStroke(*m_active, pen, [&] { return path; }))
        m_active->strokePath(path, pen);
    if (m_sink) {
        const QPen previousPen = this->pen();
        const QBrush previousBrush = brush();
        setPen(pen);
        setBrush(Qt::NoBrush);
        m_sink->drawPath(*this, path);
        setBrush(previousBrush);
        setPen(previousPen);
    }
}

namespace {

// Text in the Symbol family is kept in that font's own encoding (less-or-equal is the code of
// the pound sign). Handed to a device as it is, a PDF, a printer's spool file or an SVG file
// would carry the codes: copied or searched, the page gives Latin-1 signs, and a reader
// without a Symbol-encoded font shows them. So every device gets the Unicode characters, in the
// serif face that draws them (as the Unicode output mode does).
//
// Layout measured the run with the Symbol face, and the serif face's glyphs differ in advance,
// height and placement (its integral sign sits a fifth of an em lower, its arrows are
// shorter). Each character is therefore placed on the ink of the Symbol glyph it stands for:
// a letter keeps the baseline and is centred on that ink; any other sign is scaled and moved
// so that its ink covers exactly the Symbol glyph's ink, which keeps stretched signs
// (integrals, braces) filling the box they were measured for. Nothing after a sign moves.
//
// Digits and the marks between them are the same characters in both faces, with the same
// advances; a number is drawn as one run at its own baseline, so that a reader finds it as
// one word (the narrow 1, moved and scaled onto its ink alone, read as a word of its own).
//
// A font made afresh finds its face through the font database again (the serif face is found
// through a family substitute, which Qt does not remember), so the faces and their metrics are
// kept per thread for the last Symbol font and device resolution drawn with.
struct SymbolRunFaces
{
    QFont symbol;
    int dpiX = 0;
    int dpiY = 0;
    QFont unicode;
    QFontMetricsF symbolMetrics { QFont() };
    QFontMetricsF unicodeMetrics { QFont() };
    // Where each code was placed before: measuring ink is most of a digit's cost.
    struct Placement
    {
        QString sign;
        double advance = 0;
        QRectF target;
        QRectF ink;
        double unicodeAdvance = 0;
        bool plainDigitMark = false; // drawn as it is, within one run with its neighbours
    };
    QHash<QString, Placement> placements;

    const Placement& placement(const QString& code)
    {
        auto found = placements.constFind(code);
        if (found != placements.constEnd())
            return *found;
        Placement made;
        made.advance = symbolMetrics.horizontalAdvance(code);
        // Tested after the conversion: the font's code 0xA0 is the euro sign, not a space.
        made.sign = withTextFaceSigns(symbolCodesToUnicode(code));
        if (!made.sign.at(0).isSpace()) {
            made.target = symbolMetrics.tightBoundingRect(code);
            made.ink = unicodeMetrics.tightBoundingRect(made.sign);
            made.unicodeAdvance = unicodeMetrics.horizontalAdvance(made.sign);
            const QChar c = code.at(0);
            const bool digitOrMark = c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',');
            made.plainDigitMark = code.size() == 1 && made.sign == code && digitOrMark
                && std::abs(made.unicodeAdvance - made.advance) <= made.advance / 100;
        }
        return *placements.insert(code, made);
    }
};

SymbolRunFaces& symbolRunFaces(const QFont& symbol, QPaintDevice* device)
{
    thread_local std::unique_ptr<SymbolRunFaces> faces;
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    if (!faces || faces->dpiX != dpiX || faces->dpiY != dpiY || !(faces->symbol == symbol)) {
        auto made = std::make_unique<SymbolRunFaces>();
        made->symbol = symbol;
        made->dpiX = dpiX;
        made->dpiY = dpiY;
        made->unicode = symbol;
        made->unicode.setFamily(QStringLiteral("Times New Roman"));
        made->symbolMetrics = QFontMetricsF(symbol, device);
        made->unicodeMetrics = QFontMetricsF(made->unicode, device);
        faces = std::move(made);
    }
    return *faces;
}

void drawSymbolRunAsUnicode(QPainter& painter, const QPointF& baselineStart, const QString& text)
{
    const QFont symbol = painter.font();
    SymbolRunFaces& faces = symbolRunFaces(symbol, painter.device());
    painter.setFont(faces.unicode);
    double x = baselineStart.x();
    const double y = baselineStart.y();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const SymbolRunFaces::Placement& placed = faces.placement(text.mid(i, n));
        i += n;
        const double advance = placed.advance;
        const QString& sign = placed.sign;
        if (sign.at(0).isSpace()) {
            x += advance;
            continue;
        }
        if (placed.plainDigitMark) {
            QString run = sign;
            double runAdvance = advance;
            while (i < text.size() && !text.at(i).isSurrogate()) {
                const SymbolRunFaces::Placement& next = faces.placement(text.mid(i, 1));
                if (!next.plainDigitMark)
                    break;
                run += next.sign;
                runAdvance += next.advance;
                ++i;
            }
            painter.drawText(QPointF(x, y), run);
            x += runAdvance;
            continue;
        }
        const QRectF& target = placed.target;
        const QRectF& ink = placed.ink;
        if (target.isEmpty() || ink.isEmpty()) {
            painter.drawText(QPointF(x + (advance - placed.unicodeAdvance) / 2, y), sign);
        } else if (sign.at(0).isLetter()) {
            painter.drawText(QPointF(x + target.center().x() - ink.center().x(), y), sign);
        } else {
            painter.save();
            painter.translate(x + target.left(), y + target.top());
            painter.scale(target.width() / ink.width(), target.height() / ink.height());
            painter.drawText(QPointF(-ink.left(), -ink.top()), sign);
            painter.restore();
        }
        x += advance;
    }
    painter.setFont(symbol);
}

// The same for a run set in a rectangle: it starts where the Symbol face would have put
// its single line.
void drawSymbolRunAsUnicode(QPainter& painter, const QRectF& rect, int flags, const QString& text)
{
    const QRectF placed = painter.boundingRect(rect, flags | Qt::TextSingleLine, text);
    const double ascent = QFontMetricsF(painter.font(), painter.device()).ascent();
    const bool clip = !(flags & Qt::TextDontClip);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    drawSymbolRunAsUnicode(painter, QPointF(placed.left(), placed.top() + ascent), text);
    if (clip)
        painter.restore();
}

} // namespace

void MDrawContext::drawText(const QPointF& point, const QString& text)
{
    if (m_active) {
        if (isSymbolFont(m_active->font()))
            drawSymbolRunAsUnicode(*m_active, point, text);
        else
            m_active->drawText(point, text);
    }
    if (m_sink)
        m_sink->drawTextAt(*this, point, text);
}

void MDrawContext::drawText(const QRectF& rect, int flags, const QString& text)
{
    if (m_active) {
        if (isSymbolFont(m_active->font()))
            drawSymbolRunAsUnicode(*m_active, rect, flags, text);
        else
            m_active->drawText(rect, flags, text);
    }
    if (m_sink)
        m_sink->drawTextInRect(*this, rect, flags, text);
}

void MDrawContext::drawImage(int x, int y, const QImage& image, int sx, int sy, int sw, int sh)
{
    if (!m_active)
        return;
    if (sw < 0)
        sw = image.width() - sx;
    if (sh < 0)
        sh = image.height() - sy;
    // QPainter reads a zero width or height as "all of it"; here it means nothing.
    if (sw <= 0 || sh <= 0)
        return;
    m_active->drawImage(x, y, image, sx, sy, sw, sh);
}

void MDrawContext::drawSvg(const QRectF& target, const QByteArray& svg, const CString& name)
{
    if (m_sink)
        m_sink->drawPicture(*this, target, name);
    if (!m_active)
        return;
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        qWarning("Picture \"%s\" is not a readable SVG document", name.data());
        return;
    }
    renderer.render(m_active, target);
}

// --- Device information and conversions ----------------------------------------------------

int MDrawContext::logicalDpiX() const
{
    if (m_active && m_active->device())
        return m_active->device()->logicalDpiX();
    if (m_ownImage)
        return m_ownImage->logicalDpiX();
    return m_dpiX;
}

int MDrawContext::logicalDpiY() const
{
    if (m_active && m_active->device())
        return m_active->device()->logicalDpiY();
    if (m_ownImage)
        return m_ownImage->logicalDpiY();
    return m_dpiY;
}

bool MDrawContext::newPage()
{
    if (!m_active)
        return false;
    auto* paged = dynamic_cast<QPagedPaintDevice*>(m_active->device());
    return paged && paged->newPage();
}

QPointF MDrawContext::mapToDevice(const QPointF& p) const
{
    const QRect w = window();
    const QRect v = viewport();
    return QPointF(v.left() + double(v.width()) * (p.x() - w.left()) / w.width(),
        v.top() + double(v.height()) * (p.y() - w.top()) / w.height());
}

QPointF MDrawContext::mapToLogical(const QPointF& p) const
{
    const QRect w = window();
    const QRect v = viewport();
    return QPointF(w.left() + double(w.width()) * (p.x() - v.left()) / v.width(),
        w.top() + double(w.height()) * (p.y() - v.top()) / v.height());
}

void MDrawContext::logicalToDevice(MIntPoint& p) const
{
    const QPointF d = mapToDevice(QPointF(p.x, p.y));
    p.set(roundToInt(d.x()), roundToInt(d.y()));
}

void MDrawContext::deviceToLogical(MIntPoint& p) const
{
    const QPointF l = mapToLogical(QPointF(p.x, p.y));
    p.set(roundToInt(l.x()), roundToInt(l.y()));
}

void MDrawContext::convertRect(MIntRect& r, bool toDevice) const
{
    const QPointF a = toDevice ? mapToDevice(QPointF(r.left, r.top)) : mapToLogical(QPointF(r.left, r.top));
    const QPointF b = toDevice ? mapToDevice(QPointF(r.right, r.bottom)) : mapToLogical(QPointF(r.right, r.bottom));
    r.set(roundToInt(a.x()), roundToInt(a.y()), roundToInt(b.x()), roundToInt(b.y()));
}

void MDrawContext::convertSize(MIntSize& s, bool toDevice) const
{
    MIntRect r(0, 0, s.cx, s.cy);
    convertRect(r, toDevice);
    // 64-bit differences: the corners of a huge rectangle may lie on either side of zero.
    s.cx = static_cast<int>(std::min<qint64>(std::llabs(qint64(r.right) - r.left), INT_MAX));
    s.cy = static_cast<int>(std::min<qint64>(std::llabs(qint64(r.bottom) - r.top), INT_MAX));
}

void MDrawContext::convertRect(QRectF& r, bool toDevice) const
{
    const QPointF a = toDevice ? mapToDevice(r.topLeft()) : mapToLogical(r.topLeft());
    const QPointF b = toDevice ? mapToDevice(r.bottomRight()) : mapToLogical(r.bottomRight());
    r = QRectF(a, b);
}

void MDrawContext::logicalToDevice(MIntRect& r) const
{
    convertRect(r, true);
}
void MDrawContext::logicalToDevice(MIntSize& s) const
{
    convertSize(s, true);
}
void MDrawContext::logicalToDevice(QRectF& r) const
{
    convertRect(r, true);
}
void MDrawContext::deviceToLogical(MIntRect& r) const
{
    convertRect(r, false);
}
void MDrawContext::deviceToLogical(MIntSize& s) const
{
    convertSize(s, false);
}
void MDrawContext::deviceToLogical(QRectF& r) const
{
    convertRect(r, false);
}

int MDrawContext::deviceToLogicalX(int x) const
{
    return roundToInt(mapToLogical(QPointF(x, 0)).x());
}

// Grows the rectangle to whole pixels, plus an outset in pixels, keeping which edge is which
// (the y flip leaves a device rectangle's top below its bottom).
static void snapOutward(QRectF& r, double outsetX, double outsetY)
{
    double l = r.left(), rt = r.right(), t = r.top(), b = r.bottom();
    auto snap = [](double& lo, double& hi, double outset) {
        double& minEdge = lo <= hi ? lo : hi;
        double& maxEdge = lo <= hi ? hi : lo;
        minEdge = std::floor(minEdge) - outset;
        maxEdge = std::ceil(maxEdge) + outset;
    };
    snap(l, rt, outsetX);
    snap(t, b, outsetY);
    r = QRectF(QPointF(l, t), QPointF(rt, b));
}

void MDrawContext::alignToDevicePixels(QRectF& rect) const
{
    convertRect(rect, true);
    snapOutward(rect, 0, 0);
    convertRect(rect, false);
}

void MDrawContext::alignToDevicePixelsOutset(QRectF& rect, int lineWidth) const
{
    const QRect w = window();
    const QRect v = viewport();
    const double half = lineWidth / 2.0;
    convertRect(rect, true);
    snapOutward(rect, std::abs(half * v.width() / w.width()), std::abs(half * v.height() / w.height()));
    convertRect(rect, false);
}

// --- Debug drawing -------------------------------------------------------------------------

void MDrawContext::drawBoxOutline(const MIntPoint& baseline, const MLayoutBox& box, unsigned color)
{
    save();
    QPen outline(QColor::fromRgba(color), 10, Qt::SolidLine);
    outline.setJoinStyle(Qt::MiterJoin);
    setPen(outline);
    setBrush(Qt::NoBrush);
    drawRect(QRectF(baseline.x, baseline.y, box.width(), box.ascent()));
    drawRect(QRectF(baseline.x, baseline.y - box.descent(), box.width(), box.descent()));
    restore();
}

void MDrawContext::drawDebugGrid()
{
    const QPen previous = pen();
    constexpr int reach = 40000;
    constexpr int step = 360;
    setPen(QPen(Qt::black, 3));
    for (int at = 0; at <= reach; at += step) {
        for (int v : { at, -at }) {
            drawLine(v, -reach, v, reach);
            drawLine(-reach, v, reach, v);
        }
    }
    setPen(QPen(Qt::blue, 30));
    drawLine(0, -reach, 0, 0);
    drawLine(-reach, 0, 0, 0);
    setPen(QPen(Qt::red, 30));
    drawLine(0, 0, 0, reach);
    drawLine(0, 0, reach, 0);
    setPen(previous);
}
