#pragma once

#include <QtGui/QPainter>
#include <memory>
#include <optional>
#include <vector>

class CString;
class MIntPoint;
class MIntRect;
class MIntSize;
class MLayoutBox;
class QImage;
class QPaintDevice;
class ZvPaintSink;

// The one drawing surface of the program: every printable measures and draws through it,
// whatever the target. Logical units are twips (1440 per inch, y up) once the caller has
// set the twips mapping.
//
// A device context binds a painter for its whole life. A measuring context has no active
// painter: it keeps its own pen, brush, font, transform, window, viewport and state stack,
// and text is measured with the built-in metrics, so measuring never touches the font
// database and works on any thread.
class MDrawContext
{
public:
    // Measuring context; its logical DPI is that of a small image of its own.
    MDrawContext();
    // Begins the painter on the device (not owned; it must outlive the context or end()).
    explicit MDrawContext(QPaintDevice* device);
    ~MDrawContext();
    MDrawContext(const MDrawContext&) = delete;
    MDrawContext& operator=(const MDrawContext&) = delete;

    // Ends painting on the device early (to read a finished image). The context keeps the
    // painter's last state and goes on measuring without a painter.
    void end();

    // The painter drawing goes to, or null while the context only measures.
    QPainter* painter() const { return m_active; }
    // Not owned; null detaches.
    void setPaintSink(ZvPaintSink* sink) { m_sink = sink; }
    ZvPaintSink* paintSink() const { return m_sink; }

    // State: the painter's when one is active, else the context's own.
    QPen pen() const;
    void setPen(const QPen& pen);
    QBrush brush() const;
    void setBrush(const QBrush& brush);
    void setBrush(Qt::BrushStyle style);
    QFont font() const;
    void setFont(const QFont& font);
    Qt::BGMode backgroundMode() const;
    void setBackgroundMode(Qt::BGMode mode);
    QPainter::RenderHints renderHints() const;
    void setRenderHint(QPainter::RenderHint hint, bool on = true);
    void setRenderHints(QPainter::RenderHints hints, bool on = true);

    QTransform transform() const;
    void setTransform(const QTransform& t, bool combine = false);
    void resetTransform();
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double degrees);
    QRect window() const;
    QRect viewport() const;

    void save();
    // An unmatched restore is ignored, as the painter ignores it.
    void restore();

    // Window of 100 inches in twips with y up, viewport of 100 inches of device pixels times
    // scale, antialiasing on, a pen of colour penColor (0xBBGGRR), transparent background.
    void setTwipsMapping(int penColor, double scale);

    // Drawing: to the painter when one is active, and to the paint sink when one is attached.
    void drawLine(int x1, int y1, int x2, int y2);
    void drawLine(const QLineF& line);
    void drawLine(const QPointF& p1, const QPointF& p2);
    void drawRect(const QRectF& rect);
    void drawRoundedRect(const QRectF& rect, double xRadius, double yRadius);
    void fillRect(const QRectF& rect, const QBrush& brush);
    // Clears a place for text that must read clearly over the lines and shading drawn before
    // it (the numbers of a coordinate plane): the box (logical units, y up) grown by a small
    // margin on every edge but the kept ones, which face what the text belongs to, filled
    // with the paper's colour.
    void clearPlaceFor(const MIntRect& box, Qt::Edges kept);
    void drawEllipse(const QRectF& rect);
    void drawEllipse(const QPointF& centre, double rx, double ry);
    // Angles in sixteenths of a degree, as QPainter takes them.
    void drawArc(const QRectF& rect, int startAngle, int spanAngle);
    void drawPolyline(const QPolygonF& points);
    void drawPolygon(const QPolygonF& points);
    void drawPath(const QPainterPath& path);
    void fillPath(const QPainterPath& path, const QBrush& brush);
    void strokePath(const QPainterPath& path, const QPen& pen);
    // Text in the Symbol family reaches the painter as Unicode in the serif face, each sign
    // on the Symbol glyph's place (the sink still gets the text as given). A rectangle holds
    // one line of such text.
    void drawText(const QPointF& point, const QString& text);
    void drawText(const QRectF& rect, int flags, const QString& text);
    // The part (sx, sy, sw, sh) of the image with its top-left at (x, y); a negative sw or sh
    // stands for the rest of the image from sx or sy.
    void drawImage(int x, int y, const QImage& image, int sx = 0, int sy = 0, int sw = -1, int sh = -1);
    // An SVG picture rendered into the target; an unreadable picture is reported by name
    // and draws nothing.
    void drawSvg(const QRectF& target, const QByteArray& svg, const CString& name);
    // The radical sign of a square root, filled in the current pen's colour, for a radicand
    // box (already widened by its margins) whose sign starts at the origin.
    void drawRadicalSign(const QFont& font, const MIntPoint& origin, int emWidth, const MLayoutBox& box);

    // 96 when the context has no device.
    int logicalDpiX() const;
    int logicalDpiY() const;
    // Starts a new page on a printer or PDF writer and returns its answer; false elsewhere.
    bool newPage();

    // Through the window and viewport; integer results round half away from zero.
    void logicalToDevice(MIntPoint& p) const;
    void logicalToDevice(MIntRect& r) const;
    void logicalToDevice(MIntSize& s) const;
    void logicalToDevice(QRectF& r) const;
    void deviceToLogical(MIntPoint& p) const;
    void deviceToLogical(MIntRect& r) const;
    void deviceToLogical(MIntSize& s) const;
    void deviceToLogical(QRectF& r) const;
    int deviceToLogicalX(int x) const;

    // The smallest whole-pixel rectangle that holds the logical rectangle, in logical units.
    void alignToDevicePixels(QRectF& rect) const;
    // The same, grown on every side by half of a logical line width, so that a frame drawn
    // with that width around the rectangle does not cover it.
    void alignToDevicePixelsOutset(QRectF& rect, int lineWidth) const;

    // Developer views: the ascent and descent parts of a layout box (colour 0xAARRGGBB).
    void drawBoxOutline(const MIntPoint& baseline, const MLayoutBox& box, unsigned color);
    // A grid every quarter inch with the axes coloured by sign.
    void drawDebugGrid();

private:
    struct State
    {
        // Unset until set: the defaults share Qt's global pen, brush and application font,
        // whose reference counts every copy touches. Measuring contexts save and restore
        // state at every layout step on every worker thread at once.
        std::optional<QPen> pen;
        std::optional<QBrush> brush;
        std::optional<QFont> font;
        QTransform transform;
        Qt::BGMode backgroundMode = Qt::TransparentMode;
        QPainter::RenderHints renderHints;
        QRect window;
        QRect viewport;
    };

    void setWindow(const QRect& r);
    void setViewport(const QRect& r);
    QPointF mapToDevice(const QPointF& p) const;
    QPointF mapToLogical(const QPointF& p) const;
    void convertRect(QRectF& r, bool toDevice) const;
    void convertRect(MIntRect& r, bool toDevice) const;
    void convertSize(MIntSize& s, bool toDevice) const;

    std::unique_ptr<QImage> m_ownImage; // measuring context only
    std::unique_ptr<QPainter> m_painter;
    QPainter* m_active = nullptr;
    int m_dpiX = 96; // kept for a context whose painter has ended
    int m_dpiY = 96;
    ZvPaintSink* m_sink = nullptr;
    State m_state; // stands in for the painter's while none is active
    std::vector<State> m_stack;
};
