/*
 * Shortens the path side of an SVG document in place: path data is rewritten compactly, polylines
 * become paths, and neighbouring paths with equal attributes are merged into one. The three steps
 * share only m_document, but a polyline can take part in a merge only once it has been turned into
 * a path. Merging handles one list of siblings at a time and then works down through the nested
 * groups.
 */
#include "core/export/MSvgOptimizer.h"

#include "core/export/SvgPathData.h"

namespace {

bool isPathWithData(const QDomElement& element)
{
    return !element.isNull() && element.tagName() == QLatin1String("path") && element.hasAttribute(QStringLiteral("d"));
}

QDomElement nextSiblingPath(const QDomElement& element)
{
    return element.nextSiblingElement(QStringLiteral("path"));
}

// Closed subpaths are left apart: joining after a "z" would move where the next one starts.
bool joinable(const QDomElement& prev, const QDomElement& cur)
{
    const QString a = prev.attribute(QStringLiteral("d"));
    const QString b = cur.attribute(QStringLiteral("d"));
    return isPathWithData(prev) && MSvgOptimizer::attributesEqualExcept(prev, cur, QStringLiteral("d"))
        && !a.contains(QLatin1Char('z'), Qt::CaseInsensitive) && !b.contains(QLatin1Char('z'), Qt::CaseInsensitive)
        && (b.startsWith(QLatin1Char('M')) || b.startsWith(QLatin1Char('m')));
}

void joinSiblingRun(QDomElement start)
{
    // Merges direct neighbours only, since pulling a path across another element would change the
    // painting order. With siblings A, rect, B, C the rect moves prev to B and cur to C, so A
    // stays alone while B and C may merge.
    QDomElement prev = start;
    QDomElement cur = prev.nextSiblingElement();
    while (!cur.isNull()) {
        if (!isPathWithData(cur)) {
            prev = nextSiblingPath(cur);
            cur = prev.isNull() ? QDomElement() : prev.nextSiblingElement();
        } else if (joinable(prev, cur)) {
            prev.setAttribute(
                QStringLiteral("d"), prev.attribute(QStringLiteral("d")) + cur.attribute(QStringLiteral("d")));
            // prev stays in place and is compared next with whatever followed the removed element,
            // so three matching open paths in a row end up as one.
            prev.parentNode().removeChild(cur);
            cur = prev.nextSiblingElement();
        } else {
            prev = cur;
            cur = prev.nextSiblingElement();
        }
    }
}

} // namespace

void MSvgOptimizer::compactPaths()
{
    const QString d = QStringLiteral("d");
    const QDomNodeList nodes = m_document.elementsByTagName(QStringLiteral("path"));
    for (int i = 0; i < nodes.size(); ++i) {
        QDomElement path = nodes.item(i).toElement();
        path.setAttribute(d, rewriteSvgPathData(path.attribute(d), true));
    }
}

void MSvgOptimizer::convertPolylines()
{
    const QDomNodeList nodes = m_document.elementsByTagName(QStringLiteral("polyline"));
    // The node list is live: renaming an element drops it from the list and shifts the rest, so
    // the elements are gathered before the first one is changed.
    QList<QDomElement> polylines;
    for (int i = 0; i < nodes.size(); ++i)
        polylines.append(nodes.item(i).toElement());
    for (QDomElement& polyline : polylines) {
        polyline.setAttribute(
            QStringLiteral("d"), pointsToCompactPathData(polyline.attribute(QStringLiteral("points"))));
        polyline.removeAttribute(QStringLiteral("points"));
        polyline.setTagName(QStringLiteral("path"));
    }
}

void MSvgOptimizer::joinAdjacentPaths(QDomElement start)
{
    if (start.isNull())
        start = m_document.documentElement().firstChildElement();
    if (start.isNull())
        return;
    joinSiblingRun(start);
    // Then the groups among the siblings, and the groups inside those, at every depth.
    QList<QDomNode> parents { start.parentNode() };
    while (!parents.isEmpty()) {
        const QDomNode parent = parents.takeFirst();
        for (QDomElement group = parent.firstChildElement(QStringLiteral("g")); !group.isNull();
             group = group.nextSiblingElement(QStringLiteral("g"))) {
            const QDomElement first = group.firstChildElement();
            if (first.isNull())
                continue;
            joinSiblingRun(first);
            parents.append(group);
        }
    }
}
