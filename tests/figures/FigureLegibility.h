#pragma once

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/drawing/SymbolEncoding.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "tests/core/RecordingPaintSink.h"

#include <QtCore/QLineF>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtGui/QPolygonF>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// Whether a figure reads as drawn: the figure is drawn once through a recording context at
// the size asked for, and every text a label put down (tick numbers where they finally
// stand, point names, measures, titles) is judged by its ink against every line and mark
// drawn around it and against every other label's ink. A line counts unless it is faint
// backdrop (a grid), lies wholly inside the label's own box (a fraction bar), or lies under a
// paper-white ground that was laid after it and covers the whole text, or is a column
// layout's cross-out struck through that very text. A number's paper ground itself may lie
// only over backdrop: over a line or shading of the figure it cuts a gap. Work in twips.
namespace zvtest::figurelegibility {

struct DrawnLine
{
    QLineF line;
    double halfWidth = 0;
    int call = 0;
};

struct Ground
{
    QRectF rect;
    int call = 0;
};

// Shading of the figure (any fill but paper and the grid's), light or dark.
struct DrawnFill
{
    QPainterPath area;
    int call = 0;
};

// Where a label's texts were drawn: its boxes moved as far as its first text moved from
// where the label alone draws it (a plane's number may move across its axis, or out from it).
struct Place
{
    const MLabel* label = nullptr;
    QString name;
    QRectF layout;
    QRectF ink;
    int call = -1; // the label's first text run
};

struct Run
{
    int call = 0;
    QString text;
    QPointF at;
};

inline QRectF labelBox(const MLabel& label, int ink)
{
    int left = 0, right = 0, bottom = 0, top = 0;
    if (!label.getBounds(MIntPoint(0, 0), left, right, bottom, top, ink))
        return QRectF();
    return QRectF(QPointF(std::min(left, right), std::min(bottom, top)), QPointF(std::max(left, right), std::max(bottom, top)));
}

// Faint lines are backdrop a text reads over; every line of the figure proper is drawn
// darker or in colour.
inline bool isFaint(const QColor& colour)
{
    return colour.alpha() < 128 || std::min({ colour.red(), colour.green(), colour.blue() }) >= 170;
}

// The colours of a plane's grid lines, backdrop that a text reads over as over graph paper.
inline void collectGridColours(const MShape& shape, QList<QRgb>& colours)
{
    for (int i = 0; const MGeometryElement* e = shape.elementAt(i); ++i) {
        if (MShape::isPlaneGridLine(*e)) {
            const QRgb rgb = e->style.color.rgb() & 0xFFFFFF;
            if (!colours.contains(rgb))
                colours << rgb;
        } else if (const MShape* sub = e->asShape()) {
            collectGridColours(*sub, colours);
        }
    }
}

inline bool isPaper(const QBrush& brush)
{
    return brush.style() == Qt::SolidPattern && brush.color().alpha() == 255
        && (brush.color().rgb() & 0xFFFFFF) == 0xFFFFFF;
}

inline bool isOpaqueInk(const QBrush& brush)
{
    return brush.style() != Qt::NoBrush && brush.color().alpha() == 255 && !isPaper(brush) && !isFaint(brush.color());
}

inline bool isShading(const QBrush& brush, const QList<QRgb>& grid)
{
    return brush.style() != Qt::NoBrush && brush.color().alpha() > 0 && !isPaper(brush)
        && !grid.contains(brush.color().rgb() & 0xFFFFFF);
}

inline double scaleOf(const QTransform& t)
{
    return std::sqrt(std::abs(t.determinant()));
}

// The distance from the segment to the rectangle, 0 when they meet.
inline double distanceToRect(const QLineF& line, const QRectF& rect)
{
    if (rect.contains(line.p1()) || rect.contains(line.p2()))
        return 0;
    const QLineF edges[] = { QLineF(rect.topLeft(), rect.topRight()), QLineF(rect.topRight(), rect.bottomRight()),
        QLineF(rect.bottomRight(), rect.bottomLeft()), QLineF(rect.bottomLeft(), rect.topLeft()) };
    for (const QLineF& edge : edges)
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return 0;
    const auto pointToSegment = [](const QPointF& p, const QLineF& s) {
        const QPointF d = s.p2() - s.p1();
        const double length2 = QPointF::dotProduct(d, d);
        const double t = length2 <= 0 ? 0 : std::clamp(QPointF::dotProduct(p - s.p1(), d) / length2, 0.0, 1.0);
        const QPointF q = s.p1() + t * d;
        return std::hypot(p.x() - q.x(), p.y() - q.y());
    };
    double best = 1e300;
    for (const QLineF& edge : edges) {
        best = std::min(best, pointToSegment(edge.p1(), line));
        best = std::min(best, pointToSegment(line.p1(), edge));
        best = std::min(best, pointToSegment(line.p2(), edge));
    }
    return best;
}

// Whether the segment comes within reach of the rectangle. Boxes further apart than reach on
// either axis are further apart than that in the plane too: most pairs of a figure's lines
// and texts are, and need no exact distance.
inline bool comesWithin(const QLineF& line, const QRectF& rect, double reach)
{
    const QRectF r = rect.normalized();
    const double gapX = std::max(r.left() - std::max(line.x1(), line.x2()), std::min(line.x1(), line.x2()) - r.right());
    const double gapY = std::max(r.top() - std::max(line.y1(), line.y2()), std::min(line.y1(), line.y2()) - r.bottom());
    if (gapX > reach || gapY > reach)
        return false;
    return distanceToRect(line, rect) <= reach;
}

inline QString runText(const RecordingPaintSink::Call& call)
{
    return isSymbolFont(call.font) ? symbolCodesToUnicode(call.text) : call.text;
}

inline QPointF runPoint(const RecordingPaintSink::Call& call)
{
    if (call.kind == RecordingPaintSink::Call::TextAt)
        return call.transform.map(call.points.value(0));
    return call.transform.mapRect(call.rect).center();
}

inline bool isText(const RecordingPaintSink::Call& call)
{
    return call.kind == RecordingPaintSink::Call::TextAt || call.kind == RecordingPaintSink::Call::TextInRect;
}

inline std::vector<Run> textRuns(const RecordingPaintSink& sink)
{
    std::vector<Run> runs;
    for (int i = 0; i < int(sink.calls.size()); ++i)
        if (isText(sink.calls[size_t(i)]))
            runs.push_back({ i, runText(sink.calls[size_t(i)]), runPoint(sink.calls[size_t(i)]) });
    return runs;
}

// The texts a label puts down when drawn alone where it stands.
inline std::vector<Run> labelRuns(const MLabel& label)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MLabel copy(label);
    MIntSize size;
    const MIntPoint origin(0, 0);
    copy.draw(&size, &context, &origin, 0);
    return textRuns(sink);
}

// The strokes a column layout draws through a digit to cross it out, where they are drawn.
inline void collectCrossOuts(const MShape& shape, std::vector<QLineF>& found)
{
    for (int i = 0; const MGeometryElement* e = shape.elementAt(i); ++i) {
        if (MFixedCharacterGrid::isCrossOut(*e)) {
            MSimpleLineSegment copy(*static_cast<const MSimpleLineSegment*>(e));
            MDrawContext context;
            context.setTwipsMapping(0, 1.0);
            RecordingPaintSink sink;
            context.setPaintSink(&sink);
            MIntSize size;
            const MIntPoint origin(0, 0);
            copy.draw(&size, &context, &origin, 0);
            for (const RecordingPaintSink::Call& call : sink.calls)
                if (call.points.size() == 2)
                    found.emplace_back(call.transform.map(call.points.at(0)), call.transform.map(call.points.at(1)));
        } else if (const MShape* sub = e->asShape()) {
            collectCrossOuts(*sub, found);
        }
    }
}

// Whether the line is a cross-out struck through the text, corner to corner of a box that
// holds the text's ink: it is meant to cross that text, and no other.
inline bool strikesOut(const QLineF& line, const QRectF& ink, const std::vector<QLineF>& crossOuts)
{
    const auto near = [](const QPointF& a, const QPointF& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()) <= 2; };
    return std::any_of(crossOuts.cbegin(), crossOuts.cend(), [&](const QLineF& c) {
        const bool same = (near(c.p1(), line.p1()) && near(c.p2(), line.p2()))
            || (near(c.p1(), line.p2()) && near(c.p2(), line.p1()));
        return same && QRectF(c.p1(), c.p2()).normalized().adjusted(-1, -1, 1, 1).contains(ink);
    });
}

// Every label of the shape with the shape that holds it.
inline void collectHeldLabels(const MShape& shape, std::vector<std::pair<const MLabel*, const MShape*>>& found)
{
    for (int i = 0; const MGeometryElement* e = shape.elementAt(i); ++i) {
        if (const auto* label = dynamic_cast<const MLabel*>(e))
            found.emplace_back(label, &shape);
        else if (const MShape* sub = e->asShape())
            collectHeldLabels(*sub, found);
    }
}

// A number's paper ground laid over the figure's lines or shading cuts a gap in a side or a
// path, or a hole in the shading: a ground that holds a number may cover only backdrop.
inline QStringList groundFaults(const std::vector<Place>& places, const std::vector<Ground>& grounds,
    const std::vector<DrawnLine>& lines, const std::vector<DrawnFill>& fills)
{
    QStringList found;
    for (const Ground& g : grounds) {
        // A number's ground is its box, a little wider: a larger paper fill around a number
        // is a shape of the figure (a hole in a shaded region), not the number's ground.
        const auto held = std::find_if(places.cbegin(), places.cend(), [&](const Place& p) {
            return p.call > g.call && g.rect.contains(p.ink) && g.rect.width() <= p.ink.width() + 2 * p.ink.height()
                && g.rect.height() <= 3 * p.ink.height();
        });
        if (held == places.cend())
            continue;
        const bool overLine = std::any_of(lines.cbegin(), lines.cend(), [&](const DrawnLine& line) {
            return line.call < g.call && comesWithin(line.line, g.rect, line.halfWidth);
        });
        const bool overFill = std::any_of(fills.cbegin(), fills.cend(),
            [&](const DrawnFill& fill) { return fill.call < g.call && fill.area.intersects(g.rect); });
        if (overLine || overFill)
            found << QStringLiteral("the ground of \"%1\" covers %2").arg(held->name,
                overLine ? QStringLiteral("a line of the figure") : QStringLiteral("its shading"));
    }
    return found;
}

struct Reading
{
    // Each a sentence naming the texts; empty when every text reads.
    QStringList faults;
    // The element names of the labels drawn somewhere.
    QStringList drawn;
};

// The figure drawn at the scale, read.
inline Reading read(const MShape& figure, double scale = 1.0)
{
    MShape drawn;
    drawn.addShapeCopy(figure);
    if (scale != 1.0)
        drawn.scale(scale);

    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MIntSize size;
    const MIntPoint origin(0, 0);
    drawn.draw(&size, &context, &origin, 0);

    QList<QRgb> grid;
    collectGridColours(drawn, grid);
    std::vector<DrawnLine> lines;
    std::vector<Ground> grounds;
    std::vector<DrawnFill> fills;
    const auto addPolygon = [&](const QPolygonF& polygon, double halfWidth, int call) {
        for (int i = 0; i + 1 < polygon.size(); ++i)
            lines.push_back({ QLineF(polygon.at(i), polygon.at(i + 1)), halfWidth, call });
    };
    for (int i = 0; i < int(sink.calls.size()); ++i) {
        const RecordingPaintSink::Call& call = sink.calls[size_t(i)];
        const QTransform& t = call.transform;
        const bool pen = call.pen.style() != Qt::NoPen && !isFaint(call.pen.color())
            && !grid.contains(call.pen.color().rgb() & 0xFFFFFF);
        const double halfWidth = std::max(call.pen.widthF(), 1.0) * scaleOf(t) / 2;
        switch (call.kind) {
        case RecordingPaintSink::Call::Polyline:
        case RecordingPaintSink::Call::Line:
            if (pen)
                addPolygon(t.map(call.points), halfWidth, i);
            break;
        case RecordingPaintSink::Call::Path:
            if (pen)
                for (const QPolygonF& polygon : call.path.toSubpathPolygons(t))
                    addPolygon(polygon, halfWidth, i);
            [[fallthrough]]; // a stroked path fills as a filled one does
        case RecordingPaintSink::Call::FillPath:
            if (isPaper(call.brush))
                grounds.push_back({ t.map(call.path).boundingRect(), i });
            else if (isOpaqueInk(call.brush))
                for (const QPolygonF& polygon : call.path.toFillPolygons(t))
                    addPolygon(polygon, 0, i);
            if (isShading(call.brush, grid))
                fills.push_back({ t.map(call.path), i });
            break;
        default:
            break;
        }
    }

    // Each label's place: its first text is matched with the nearest drawn run of the same
    // text within a few of its heights, straight across or along (where a moved number
    // stands), each run to one label, nearest pairs first.
    std::vector<std::pair<const MLabel*, const MShape*>> held;
    collectHeldLabels(drawn, held);
    const std::vector<Run> runs = textRuns(sink);
    struct Pairing
    {
        double distance;
        size_t label;
        size_t run;
        QPointF shift;
        size_t runs; // the label's texts, drawn one after another
    };
    std::vector<Place> unplaced;
    std::vector<Pairing> pairings;
    for (const auto& [label, holder] : held) {
        const std::vector<Run> alone = labelRuns(*label);
        const QRectF layout = labelBox(*label, 0);
        if (alone.empty() || layout.isEmpty())
            continue;
        QString name;
        for (const Run& run : alone)
            name += run.text;
        const size_t index = unplaced.size();
        unplaced.push_back({ label, name, layout, labelBox(*label, 1), -1 });
        const double reach = 3 * layout.height() + 100;
        for (size_t r = 0; r < runs.size(); ++r) {
            if (runs[r].text != alone.front().text)
                continue;
            const QPointF shift = runs[r].at - alone.front().at;
            const double distance = std::hypot(shift.x(), shift.y());
            // A label is drawn where it stands, or a plane's number moved straight across or
            // out from its axis: never both ways at once.
            const bool straight = std::min(std::abs(shift.x()), std::abs(shift.y())) <= 2;
            if (distance <= reach && straight)
                pairings.push_back({ distance, index, r, shift, alone.size() });
        }
    }
    std::stable_sort(pairings.begin(), pairings.end(),
        [](const Pairing& a, const Pairing& b) { return a.distance < b.distance; });
    std::vector<bool> runTaken(runs.size(), false);
    std::vector<Place> places;
    for (const Pairing& p : pairings) {
        Place& place = unplaced[p.label];
        if (runTaken[p.run] || place.call >= 0)
            continue;
        // Every text of the label is its own, so that a later text ("1" of "−1") is never
        // taken for another label.
        for (size_t k = p.run; k < std::min(runs.size(), p.run + p.runs); ++k)
            runTaken[k] = true;
        place.call = runs[p.run].call;
        place.layout.translate(p.shift);
        place.ink.translate(p.shift);
    }
    for (const Place& place : unplaced)
        if (place.call >= 0 && !place.ink.isEmpty())
            places.push_back(place);

    std::vector<QLineF> crossOuts;
    collectCrossOuts(drawn, crossOuts);

    Reading reading;
    QStringList& found = reading.faults;
    for (const Place& place : places) {
        reading.drawn << QString::fromUtf8(place.label->name.data());
        const QRectF own = place.layout.adjusted(-1, -1, 1, 1);
        for (const DrawnLine& line : lines) {
            if (own.contains(line.line.p1()) && own.contains(line.line.p2()))
                continue;
            if (!comesWithin(line.line, place.ink, line.halfWidth) || strikesOut(line.line, place.ink, crossOuts))
                continue;
            const bool underGround = std::any_of(grounds.cbegin(), grounds.cend(), [&](const Ground& g) {
                return g.call > line.call && g.call < place.call && g.rect.contains(place.ink);
            });
            if (!underGround) {
                found << QStringLiteral("\"%1\" is crossed by a line from (%2, %3) to (%4, %5)")
                             .arg(place.name)
                             .arg(line.line.x1(), 0, 'f', 0)
                             .arg(line.line.y1(), 0, 'f', 0)
                             .arg(line.line.x2(), 0, 'f', 0)
                             .arg(line.line.y2(), 0, 'f', 0);
                break;
            }
        }
    }
    found << groundFaults(places, grounds, lines, fills);
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j)
            if (places[i].label != places[j].label && places[i].ink.intersects(places[j].ink))
                found << QStringLiteral("\"%1\" meets \"%2\"").arg(places[i].name, places[j].name);
    return reading;
}

inline QStringList faults(const MShape& figure, double scale = 1.0)
{
    return read(figure, scale).faults;
}

} // namespace zvtest::figurelegibility
