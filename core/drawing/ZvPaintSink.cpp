/*
 * Turns an ellipse into an outline path and passes it to drawPath.
 */
#include "core/drawing/ZvPaintSink.h"

#include <QtCore/QRectF>
#include <QtGui/QPainterPath>

void ZvPaintSink::drawEllipse(MDrawContext& context, const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    drawPath(context, path);
}
