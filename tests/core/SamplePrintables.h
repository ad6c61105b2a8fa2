#pragma once

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPrintable.h"
#include "core/drawing/TextMeasure.h"
#include <QtGui/QFont>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <functional>

namespace zvtest {

// A printable whose box is fixed and whose drawing is given by the test, in twips relative
// to the pen position (left end of the baseline, y up).
class DrawnPrintable : public MPrintable
{
public:
    using Painter = std::function<void(MDrawContext&, const MIntPoint&)>;
    DrawnPrintable(MLayoutBox box, Painter paint)
        : m_box(box)
        , m_paint(std::move(paint))
    {
    }

    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override
    {
        *result = m_box;
        if (!measureOnly) {
            if (m_paint)
                m_paint(*context, *position);
            position->x += m_box.width();
        }
        return result;
    }

private:
    MLayoutBox m_box;
    Painter m_paint;
};

// A run of text laid out through the one text primitive, by default in a 12 pt serif face.
class TextPrintable : public MPrintable
{
public:
    explicit TextPrintable(QString text, int pixelSize = 240, const QString& family = QStringLiteral("Times New Roman"))
        : m_text(std::move(text))
    {
        m_font.setFamily(family);
        m_font.setPixelSize(pixelSize);
    }

    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override
    {
        *result = layoutText(*context, m_font, m_text, *position, measureOnly != 0);
        return result;
    }

private:
    QString m_text;
    QFont m_font;
};

// Lines, a curved path, an ellipse and a polyline: the primitives figures are drawn with.
inline DrawnPrintable shapesPrintable()
{
    return DrawnPrintable(MLayoutBox(2880, 1440, 0), [](MDrawContext& dc, const MIntPoint& p) {
        const QPen previous = dc.pen();
        QPen pen(Qt::black, 30);
        dc.setPen(pen);
        dc.drawLine(p.x, p.y + 100, p.x + 1400, p.y + 1300);
        dc.drawLine(p.x + 100, p.y + 700, p.x + 2700, p.y + 700);
        QPainterPath curve;
        curve.moveTo(p.x + 200, p.y + 200);
        curve.cubicTo(p.x + 800, p.y + 1400, p.x + 1600, p.y - 200, p.x + 2600, p.y + 1200);
        dc.setBrush(Qt::NoBrush);
        dc.drawPath(curve);
        dc.setPen(QPen(QColor(200, 0, 0), 20));
        dc.setBrush(QColor(0, 0, 200));
        dc.drawEllipse(QRectF(p.x + 1800, p.y + 200, 800, 500));
        dc.setBrush(Qt::NoBrush);
        dc.drawPolyline(QPolygonF({ QPointF(p.x + 100, p.y + 1300), QPointF(p.x + 600, p.y + 900),
            QPointF(p.x + 1100, p.y + 1300), QPointF(p.x + 1600, p.y + 900) }));
        dc.setPen(previous);
    });
}

// Open and filled arrow heads with sharp tips, stroked with mitred joins as figures and
// graphs draw them: how far a tip reaches depends on the miter limit.
inline DrawnPrintable arrowHeadsPrintable()
{
    return DrawnPrintable(MLayoutBox(2880, 1440, 0), [](MDrawContext& dc, const MIntPoint& p) {
        const QPen previous = dc.pen();
        // Thick enough that a tip drawn with a longer limit differs by far more pixels than
        // antialiasing does.
        QPen pen(Qt::black, 90);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setCapStyle(Qt::FlatCap);
        dc.setPen(pen);
        dc.setBrush(Qt::NoBrush);
        dc.drawLine(p.x + 100, p.y + 400, p.x + 1300, p.y + 400);
        dc.drawPolyline(QPolygonF(
            { QPointF(p.x + 1000, p.y + 250), QPointF(p.x + 1300, p.y + 400), QPointF(p.x + 1000, p.y + 550) }));
        dc.drawLine(p.x + 1500, p.y + 1000, p.x + 2600, p.y + 1000);
        dc.setBrush(Qt::black);
        dc.drawPolygon(QPolygonF(
            { QPointF(p.x + 2300, p.y + 880), QPointF(p.x + 2700, p.y + 1000), QPointF(p.x + 2300, p.y + 1120) }));
        dc.setBrush(Qt::NoBrush);
        dc.drawPolyline(QPolygonF(
            { QPointF(p.x + 200, p.y + 1300), QPointF(p.x + 700, p.y + 1150), QPointF(p.x + 200, p.y + 1000) }));
        dc.drawPolyline(QPolygonF(
            { QPointF(p.x + 2000, p.y + 100), QPointF(p.x + 2500, p.y + 250), QPointF(p.x + 2000, p.y + 400) }));
        dc.setPen(previous);
    });
}

} // namespace zvtest
