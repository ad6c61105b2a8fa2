#pragma once

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPrintable.h"
#include "core/drawing/SymbolEncoding.h"
#include "core/drawing/TextMeasure.h"
#include "core/drawing/ZvPaintSink.h"
#include "core/model/CString.h"
#include <QtCore/QString>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <vector>

// Keeps every call with the context's transform, pen, brush and font at that moment, so tests
// can check where drawing lands without reading pixels.
struct RecordingPaintSink : ZvPaintSink
{
    struct Call
    {
        enum Kind
        {
            Polyline,
            FillPath,
            TextAt,
            TextInRect,
            Line,
            Path,
            Picture
        } kind;
        QTransform transform;
        QPen pen;
        QFont font;
        QPolygonF points;
        QPainterPath path;
        QBrush brush;
        QRectF rect;
        int flags = 0;
        QString text;
    };

    Call& add(MDrawContext& c, Call::Kind kind)
    {
        calls.push_back(Call { kind, c.transform(), c.pen(), c.font(), {}, {}, c.brush(), {}, 0, {} });
        return calls.back();
    }
    void drawPolyline(MDrawContext& c, const QPolygonF& p) override { add(c, Call::Polyline).points = p; }
    void fillPath(MDrawContext& c, const QPainterPath& p, const QBrush& b) override
    {
        Call& call = add(c, Call::FillPath);
        call.path = p;
        call.brush = b;
    }
    void drawTextAt(MDrawContext& c, const QPointF& p, const QString& t) override
    {
        Call& call = add(c, Call::TextAt);
        call.points << p;
        call.text = t;
    }
    void drawTextInRect(MDrawContext& c, const QRectF& r, int flags, const QString& t) override
    {
        Call& call = add(c, Call::TextInRect);
        call.rect = r;
        call.flags = flags;
        call.text = t;
    }
    void drawLine(MDrawContext& c, const QLineF& l) override { add(c, Call::Line).points << l.p1() << l.p2(); }
    void drawPath(MDrawContext& c, const QPainterPath& p) override { add(c, Call::Path).path = p; }
    void drawPicture(MDrawContext& c, const QRectF& r, const CString& name) override
    {
        Call& call = add(c, Call::Picture);
        call.rect = r;
        call.text = name.ToQString();
    }

    std::vector<Call> calls;
};

// Every text item draws at one twip a unit, in drawing order and as a device shows it: a
// Symbol-face run's codes become the Unicode signs they stand for.
inline QString drawnText(MPrintable& item)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MIntPoint pen(0, 0);
    MLayoutBox box;
    item.layout(&box, &context, &pen, 0);
    QString all;
    for (const RecordingPaintSink::Call& call : sink.calls)
        all += isSymbolFont(call.font) ? symbolCodesToUnicode(call.text) : call.text;
    return all;
}
