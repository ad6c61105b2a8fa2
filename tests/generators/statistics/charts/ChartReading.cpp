/*
 * Reads a finished chart back as a viewer would see it, so that tests can compare the drawing with
 * its data. Labels become rows of text by their position, polygons become extents, and ticks give
 * the scale that turns an x position into a value. The list reader builds on the rows and on the
 * number parser to return a table's values in their original reading order.
 */
#include "tests/generators/statistics/charts/ChartReading.h"

#include "core/drawing/MIntRect.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MMathList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace chartread {

QString labelText(const MLabel& label)
{
    return label.content().toInputText().ToQString().trimmed();
}

// Null means either that no element has this name or that the one found is not a label.
MLabel* labelNamed(MShape& chart, const QString& name)
{
    return dynamic_cast<MLabel*>(MShape::findElement(&chart, CString(name), 0));
}

MSimplePolygon* polygonNamed(MShape& chart, const QString& name)
{
    return dynamic_cast<MSimplePolygon*>(MShape::findElement(&chart, CString(name), 0));
}

Box boxOf(const MSimplePolygon& polygon)
{
    Box box;
    MPoint p;
    for (int i = 0; polygon.getPoint(i, p); ++i) {
        // The first point sets all four sides; starting from zeros would stretch the box to the
        // origin. Points (2, 1), (6, 1) and (6, 4) give left 2, right 6, bottom 1 and top 4.
        if (i == 0) {
            box = { p.x, p.x, p.y, p.y };
            continue;
        }
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    }
    return box;
}

QList<QStringList> textRows(const MShape& chart)
{
    struct Placed
    {
        double x, centre, bottom, top;
        QString text;
    };
    QList<Placed> placed;
    for (MLabel* label : chart.labelList()) {
        // Empty cells of a table hold empty labels: nothing a reader sees.
        const QString text = labelText(*label);
        if (text.isEmpty())
            continue;
        const MIntRect box = label->boundingRect(MIntPoint(0, 0));
        placed.append({ (box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0, double(box.bottom),
            double(box.top), text });
    }
    // Heights grow upwards, so the largest centre comes first and the rows run from top to bottom.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.centre > b.centre; });
    // A label whose middle lies within the first label of the row belongs to that row.
    QList<QList<Placed>> lines;
    for (const Placed& p : placed) {
        // Comparing with the row's first label keeps slightly lower labels from dragging the row
        // down. If the first spans 90 to 110, a centre of 95 joins it and one of 85 starts a new
        // row.
        if (lines.isEmpty() || p.centre < lines.last().first().bottom || p.centre > lines.last().first().top)
            lines.append(QList<Placed>());
        lines.last().append(p);
    }
    QList<QStringList> rows;
    for (QList<Placed>& line : lines) {
        std::sort(line.begin(), line.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
        rows.append(QStringList());
        for (const Placed& p : line)
            rows.last().append(p.text);
    }
    return rows;
}

bool readNumber(const QString& text, double& value)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    plain.replace(QChar(0x2212), QLatin1Char('-'));
    bool ok = false;
    value = plain.toDouble(&ok);
    return ok;
}

std::optional<AxisReading> readAxis(const MShape& chart)
{
    QList<MSimpleLineSegment*> ticks;
    for (MSimpleLineSegment* s : chart.simpleSegmentList())
        if (s->name.Find(" Tick", 0) > 0)
            ticks.append(s);
    if (ticks.size() < 2)
        return std::nullopt;
    // Ticks are named "x = <value> Tick".
    auto valueOf = [](const MSimpleLineSegment* s) { return std::atof(s->name.data() + 4); };
    // Two ticks fix the line x = origin + scale * value. With 2 at x = 0 and 4 at x = 1440, scale
    // is 720 and origin -1440, so 3 lies at 720.
    const MSimpleLineSegment* first = ticks.front();
    const MSimpleLineSegment* last = ticks.back();
    AxisReading r;
    r.scale = (last->startPoint.x - first->startPoint.x) / (valueOf(last) - valueOf(first));
    r.origin = first->startPoint.x - r.scale * valueOf(first);
    // The middle of a tick is the axis height if the tick crosses the axis evenly.
    r.axisY = (first->startPoint.y + first->endPoint.y) / 2;
    return r;
}

QStringList dataListValueTexts(const MShape& list, bool named)
{
    QList<QStringList> groups;
    for (const QStringList& row : textRows(list)) {
        // A named table's rows hold whole name and value pairs; a lone text is the title.
        if (named && row.size() % 2 != 0)
            continue;
        // In a named table the values stand at places 1, 3, 5 and so on, and i / 2 gives their
        // block. Rows "Ann 3 Cal 5" and "Ben 4 Dee 8" give the blocks 3, 4 and 5, 8, returned as
        // 3, 4, 5, 8. Without names there is one block, read row by row.
        for (qsizetype i = named ? 1 : 0; i < row.size(); i += named ? 2 : 1) {
            double value = 0;
            // Headings and titles are dropped here because they do not parse as numbers.
            if (!readNumber(row.at(i), value))
                continue;
            const qsizetype group = named ? i / 2 : 0;
            while (groups.size() <= group)
                groups.append(QStringList());
            groups[group] << row.at(i);
        }
    }
    QStringList texts;
    for (const QStringList& g : groups)
        texts += g;
    return texts;
}

} // namespace chartread
