#pragma once

#include <QtCore/QtGlobal>

class CString;
class MDrawContext;
class QBrush;
class QLineF;
class QPainterPath;
class QPointF;
class QPolygonF;
class QRectF;
class QString;

// Receives the same vector drawing as the context's painter (or the drawing a painter-less
// context would do), in the coordinates of the context's current transform: a receiver maps
// them with MDrawContext::transform() and reads pen, brush and font from the context.
// Raster images are not passed on; an SVG picture only by its place and name.
class ZvPaintSink
{
public:
    virtual ~ZvPaintSink() = default;

    virtual void drawPolyline(MDrawContext& context, const QPolygonF& points) = 0;
    virtual void fillPath(MDrawContext& context, const QPainterPath& path, const QBrush& brush) = 0;
    virtual void drawTextAt(MDrawContext& context, const QPointF& point, const QString& text) = 0;
    virtual void drawTextInRect(MDrawContext& context, const QRectF& rect, int flags, const QString& text) = 0;
    virtual void drawLine(MDrawContext& context, const QLineF& line) = 0;
    // Outlines with the context's pen and fills with its brush (rectangles, ellipses, arcs,
    // polygons and paths).
    virtual void drawPath(MDrawContext& context, const QPainterPath& path) = 0;
    // An ellipse in the rectangle, outlined and filled as drawPath does; by default passed on
    // as its outline path. A receiver that only tells drawings apart may take the rectangle
    // and spare the curve: dot paper and plotted points draw hundreds of them.
    virtual void drawEllipse(MDrawContext& context, const QRectF& rect);
    // An SVG picture drawn into the target rectangle; most receivers have no use for it.
    virtual void drawPicture(MDrawContext& context, const QRectF& target, const CString& name)
    {
        Q_UNUSED(context);
        Q_UNUSED(target);
        Q_UNUSED(name);
    }
};
