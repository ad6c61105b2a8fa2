/*
 * Rebuilds the caller's pen as a solid line scaled to the font; a font sized in points reports
 * pixel size -1 and so gets width 0.
 */
#include "math/printing/ExpressionPen.h"

#include <QtGui/QFont>
#include <QtGui/QPen>

QPen& makeExpressionPen(QPen& pen, const QFont& font, const QColor& colour)
{
    const int pixels = font.pixelSize();
    pen = QPen(colour);
    pen.setWidth(pixels > 0 ? pixels / 24 : 0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}
