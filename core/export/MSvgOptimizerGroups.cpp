/*
 * Shortens the SVG by writing attributes that neighbours share once, on a group around them.
 * dissolveGroup pushes group attributes down to the children and removes the groups; on the flat
 * list groupSiblings weighs the characters a new group would save against its cost, and groupRuns
 * tries this on runs of neighbours until nothing more is gained. mergeEqualGroups and
 * hoistCommonAttributes instead work on groups that already exist. Elements are moved, not copied,
 * and keep their drawing order.
 */
#include "core/export/MSvgOptimizer.h"

namespace {

// Counted for an element that has no value of its own or one equal to what it inherits. A new
// group with another value may force the old one to be written out on such an element.
const QString& inheritedMarker()
{
    static const QString marker = QStringLiteral("zv-Inherited");
    return marker;
}

const QString& notApplicableMarker()
{
    static const QString marker = QStringLiteral("zv-N/A");
    return marker;
}

// The properties counted for new groups: transform first, then the inherited ones in the
// order of the style table, so that equal gains are always settled the same way.
const QStringList& groupableProperties()
{
    static const QStringList names { QStringLiteral("transform"), QStringLiteral("fill"),
        QStringLiteral("fill-opacity"), QStringLiteral("fill-rule"), QStringLiteral("font-family"),
        QStringLiteral("font-size"), QStringLiteral("font-style"), QStringLiteral("font-variant"),
        QStringLiteral("font-weight"), QStringLiteral("stroke"), QStringLiteral("stroke-dasharray"),
        QStringLiteral("stroke-dashoffset"), QStringLiteral("stroke-linecap"), QStringLiteral("stroke-linejoin"),
        QStringLiteral("stroke-miterlimit"), QStringLiteral("stroke-opacity"), QStringLiteral("stroke-width") };
    return names;
}

// A count of 0 or less takes the rest of the siblings. The list is fixed up front because moving
// an element into a group changes its next sibling.
QList<QDomElement> siblingRange(const QDomElement& first, int count)
{
    QList<QDomElement> range;
    for (QDomElement e = first; !e.isNull() && (count <= 0 || range.size() < count); e = e.nextSiblingElement())
        range.append(e);
    return range;
}

struct Relevance
{
    bool strokeNone;
    bool fillNone;
    bool fontMatters;

    explicit Relevance(const QDomElement& e)
        : strokeNone(MSvgOptimizer::isStrokeNone(e))
        , fillNone(MSvgOptimizer::isFillNone(e))
        , fontMatters(MSvgOptimizer::isTextElement(e) || e.tagName() == QLatin1String("g"))
    {
    }

    // An unstroked element ignores stroke details, an unfilled one fill details, and only
    // text and groups care about fonts.
    bool skips(const QString& property) const
    {
        // The hyphen matters: stroke and fill themselves are never skipped, as a value of none
        // there is what switches the paint off.
        return (strokeNone && property.startsWith(QLatin1String("stroke-")))
            || (!fontMatters && property.startsWith(QLatin1String("font-")))
            || (fillNone && property.startsWith(QLatin1String("fill-")));
    }
};

void addCount(MSvgOptimizer::ValueCounts& counts, const QString& value)
{
    for (auto& entry : counts) {
        if (entry.first == value) {
            ++entry.second;
            return;
        }
    }
    counts.append({ value, 1 });
}

int countOf(const MSvgOptimizer::ValueCounts& counts, const QString& value)
{
    for (const auto& entry : counts)
        if (entry.first == value)
            return entry.second;
    return 0;
}

// The 4 stands for the leading blank, the equals sign and two quotes: fill with the value red
// costs 4 + 3 + 4 = 11.
int attributeCost(const QString& name, const QString& value)
{
    return static_cast<int>(name.size() + value.size() + 4);
}

} // namespace

void MSvgOptimizer::dissolveGroup(QDomElement element)
{
    if (element.isNull())
        return;
    // Inner groups go first. Each call moves the inner children up and removes the inner group, so
    // asking again for the first group ends once none is left.
    for (QDomElement inner = element.firstChildElement(QStringLiteral("g")); !inner.isNull();
         inner = element.firstChildElement(QStringLiteral("g")))
        dissolveGroup(inner);
    if (element.tagName() != QLatin1String("g"))
        return;

    const QDomNamedNodeMap attributes = element.attributes();
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        for (int i = 0; i < attributes.size(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            // A value on the child wins, as it does in inheritance: under a red group a blue path
            // stays blue.
            if (!child.hasAttribute(attribute.name()))
                child.setAttribute(attribute.name(), attribute.value());
        }
    }
    QDomNode parent = element.parentNode();
    // insertBefore moves a node that already has a parent, so this empties the group and puts the
    // children in its place in the same order.
    while (element.hasChildNodes())
        parent.insertBefore(element.firstChild(), element);
    parent.removeChild(element);
}

void MSvgOptimizer::mergeEqualGroups(QDomElement start)
{
    if (start.isNull())
        start = firstRootGroup();
    if (start.isNull())
        return;
    QDomElement prev = start;
    QDomElement cur = prev.nextSiblingElement();
    while (!cur.isNull()) {
        if (prev.tagName() == QLatin1String("g") && cur.tagName() == QLatin1String("g")
            && attributesEqualExcept(prev, cur, QString())) {
            while (cur.hasChildNodes())
                prev.appendChild(cur.firstChild());
            // prev stays put after a merge, so a third equal group is drawn into the first one
            // too.
            prev.parentNode().removeChild(cur);
        } else {
            prev = cur;
        }
        cur = prev.nextSiblingElement();
    }
    for (QDomElement child = start.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        mergeEqualGroups(child);
}

void MSvgOptimizer::hoistCommonAttributes(QDomElement group)
{
    if (group.isNull())
        group = firstRootGroup();
    if (group.isNull())
        return;
    for (QDomElement child = group.firstChildElement(QStringLiteral("g")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("g")))
        hoistCommonAttributes(child);
    if (group.childNodes().size() <= 1)
        return;

    QList<QPair<QString, QString>> candidates;
    // Only what the first child carries can be common to all. If it is not an element it has no
    // attributes, and nothing is hoisted.
    const QDomElement first = group.firstChild().toElement();
    const QDomNamedNodeMap attributes = first.attributes();
    for (int i = 0; i < attributes.size(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const StyleProperty* row = styleProperty(attribute.name());
        if (row && row->inherited)
            candidates.append({ attribute.name(), attribute.value() });
    }
    for (QDomNode node = group.firstChild().nextSibling(); !node.isNull() && !candidates.isEmpty();
         node = node.nextSibling()) {
        const QDomElement child = node.toElement();
        candidates.removeIf([&child](const QPair<QString, QString>& c) {
            return child.isNull() || !child.hasAttribute(c.first) || child.attribute(c.first) != c.second;
        });
    }
    for (const auto& [name, value] : candidates) {
        // Overwriting the group's own value changes nothing visible, since every child had set
        // this property itself.
        group.setAttribute(name, value);
        for (QDomElement child = group.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            child.removeAttribute(name);
    }
}

MSvgOptimizer::Statistics MSvgOptimizer::collectStyleStatistics(const QDomElement& first, int count)
{
    Statistics statistics;
    for (const QString& property : groupableProperties())
        statistics.insert(property, {});
    const QString transform = QStringLiteral("transform");
    for (const QDomElement& e : siblingRange(first, count)) {
        const Relevance relevance(e);
        for (const QString& property : groupableProperties()) {
            if (property == transform || relevance.skips(property))
                continue;
            ValueCounts& counts = statistics[property];
            if (!e.hasAttribute(property) || e.attribute(property) == inheritedValue(e, property))
                addCount(counts, inheritedMarker());
            else
                addCount(counts, e.attribute(property));
        }
        addCount(statistics[transform], e.attribute(transform, QStringLiteral("none")));
    }
    return statistics;
}

int MSvgOptimizer::groupSiblings(QDomElement first, int count, bool dryRun)
{
    if (first.isNull())
        first = m_document.documentElement().firstChildElement();
    if (first.isNull())
        return 0;
    QDomNode parent = first.parentNode();
    if (parent.firstChildElement() == parent.lastChildElement())
        return 0;

    const Statistics statistics = collectStyleStatistics(first, count);
    QHash<QString, QString> chosen;
    QHash<QString, QString> parentValues;
    int total = 0;
    for (const QString& property : groupableProperties()) {
        const ValueCounts& counts = statistics.value(property);
        int best = 0;
        if (property == QLatin1String("transform")) {
            // A group's transform acts on all its children, so all must have the same one. Three
            // times translate(5,5), 14 characters, saves (14 + 13) * 2 = 54; the 13 is the
            // attribute name plus the 4 of attributeCost.
            if (counts.size() == 1 && counts[0].first != QLatin1String("none")) {
                chosen.insert(property, counts[0].first);
                best = static_cast<int>(counts[0].first.size() + 13) * (counts[0].second - 1);
            }
        } else {
            const int inheritedCount = countOf(counts, inheritedMarker());
            for (const auto& [value, n] : counts) {
                if (value == inheritedMarker() || value == notApplicableMarker() || n <= 1)
                    continue;
                if (!parentValues.contains(property))
                    parentValues.insert(property, inheritedValue(first, property));
                // n copies shrink to one, but each inheriting sibling may need the old value
                // written out. Three red fills beside one that inherits none give 2 * 11 - 1 * 12
                // = 10.
                const int gain = (n - 1) * attributeCost(property, value)
                    - inheritedCount * attributeCost(property, parentValues.value(property));
                if (gain > best) {
                    chosen.insert(property, value);
                    best = gain;
                }
            }
        }
        total += best;
    }
    // The opening and closing tags of the new group take 3 + 4 characters, so a total of 7 or less
    // brings nothing.
    const int gain = std::max(0, total - 7);
    if (dryRun || gain == 0)
        return gain;

    const QList<QDomElement> range = siblingRange(first, count);
    QDomElement group = m_document.createElement(QStringLiteral("g"));
    parent.insertBefore(group, first);
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
        group.setAttribute(it.key(), it.value());
    for (QDomElement sibling : range) {
        // Worked out before the sibling changes; removing its stroke value below must not alter
        // which properties are skipped.
        const Relevance relevance(sibling);
        for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
            if (relevance.skips(it.key()))
                continue;
            if (!sibling.hasAttribute(it.key())) {
                // Keeps the look the sibling had before the group gave it another value.
                if (parentValues.contains(it.key()))
                    sibling.setAttribute(it.key(), parentValues.value(it.key()));
            } else if (sibling.attribute(it.key()) == it.value()) {
                sibling.removeAttribute(it.key());
            }
        }
        group.appendChild(sibling);
    }
    return gain;
}

int MSvgOptimizer::groupRuns(QDomElement element)
{
    if (element.isNull()) {
        element = m_document.documentElement();
        if (element.isNull())
            return 0;
        // When the root holds a single group, such as one groupSiblings made around everything,
        // the runs are sought among its children.
        if (element.childNodes().size() == 1 && element.firstChild().isElement()
            && element.firstChild().toElement().tagName() == QLatin1String("g"))
            element = element.firstChild().toElement();
    }
    int total = 0;
    groupRunsOf(element, total);
    return total;
}

void MSvgOptimizer::groupRunsOf(QDomElement element, int& total)
{
    if (element.childNodes().size() < 2)
        return;
    int passGain = 0;
    // A new group can itself become part of a run, so passes repeat until one gains nothing.
    do {
        passGain = 0;
        int n = element.childNodes().size();
        for (int i = 0; i < n - 1; ++i) {
            const QDomElement child = element.childNodes().item(i).toElement();
            if (child.isNull())
                continue;
            int best = 0;
            int bestLength = 0;
            // Grows the run while the saving rises and stops at the first length that adds none:
            // gains of 5, 9 and 9 for lengths 2, 3 and 4 choose 3.
            for (int length = 2; i + length <= n; ++length) {
                const int gain = groupSiblings(child, length, true);
                if (gain <= best)
                    break;
                best = gain;
                bestLength = length;
            }
            if (best <= 0)
                continue;
            passGain += best;
            total += best;
            groupSiblings(child, bestLength, false);
            // The run is now one node: 10 children with a run of 3 leave 8. Index i holds the new
            // group, and the search goes on after it.
            n = n - bestLength + 1;
            // Inside a longer run, part of it may share further values; a run of two has no
            // smaller run to look for.
            if (bestLength > 2)
                groupRunsOf(element.childNodes().item(i).toElement(), total);
        }
    } while (passGain > 0);
}
