/*
 * Shortens attribute values in the SVG document and drops attributes, groups and metadata. A fixed
 * table gives each known property its default and says whether it is inherited; lookups walk up
 * the ancestors and end at that table, and removal passes compare attributes with the result. The
 * comparison is plain text, so shortening a value first changes what a later removal can match.
 * The passes edit m_document in place, and each sees what the earlier ones left.
 */
#include "core/export/MSvgOptimizer.h"

#include "core/util/NumericUtils.h"

namespace {

// Filled once by MSvgOptimizer::initStyleTable and read-only afterwards.
QHash<QString, StyleProperty>& styleRows()
{
    static QHash<QString, StyleProperty> rows;
    return rows;
}

const QStringList& fontProperties()
{
    static const QStringList names { QStringLiteral("font-family"), QStringLiteral("font-size"),
        QStringLiteral("font-style"), QStringLiteral("font-variant"), QStringLiteral("font-weight") };
    return names;
}

const QStringList& strokeDetailProperties()
{
    static const QStringList names { QStringLiteral("stroke-dasharray"), QStringLiteral("stroke-dashoffset"),
        QStringLiteral("stroke-linecap"), QStringLiteral("stroke-linejoin"), QStringLiteral("stroke-miterlimit"),
        QStringLiteral("stroke-opacity"), QStringLiteral("stroke-width") };
    return names;
}

bool isSvgWhitespace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QChar(0x00A0);
}

void removeAll(QDomElement& element, const QStringList& names)
{
    for (const QString& name : names)
        element.removeAttribute(name);
}

// Matrix entries are kept as written; only the redundant leading zero goes.
QString withoutLeadingZero(const QString& number)
{
    // "0.5" becomes ".5" and "-0.5" becomes "-.5"; "0" and "10.5" stay as they are, because only
    // the start of the number is tested.
    if (number.startsWith(QLatin1String("0.")))
        return number.mid(1);
    if (number.startsWith(QLatin1String("-0.")))
        return QLatin1Char('-') + number.mid(2);
    return number;
}

QList<QDomElement> withRoot(const QDomDocument& document)
{
    const QDomElement root = document.documentElement();
    if (root.isNull())
        return {};
    QList<QDomElement> all { root };
    all += MSvgOptimizer::elementsBelow(root);
    return all;
}

} // namespace

void MSvgOptimizer::initStyleTable()
{
    // Built on first use rather than at start-up. The guard's static initialisation lets one
    // caller build it while callers on other threads wait.
    static const bool built = [] {
        // Defaults are compared as text, so their spelling matters: "#000" is what shortenColor
        // makes of "black" and "#000000", whereas a font-weight of "normal" does not match "400".
        // The font-family entry is not a real family name, so that attribute normally goes only
        // when it repeats an ancestor's. The last field says whether an ancestor's value counts;
        // it must be false for transform, because a child's transform is applied on top of its
        // parent's even when the two are equal.
        const StyleProperty rows[] = {
            { QStringLiteral("fill"), QStringLiteral("#000"), true },
            { QStringLiteral("fill-opacity"), QStringLiteral("1"), true },
            { QStringLiteral("fill-rule"), QStringLiteral("nonzero"), true },
            { QStringLiteral("font-family"), QStringLiteral("<Depends>"), true },
            { QStringLiteral("font-size"), QStringLiteral("medium"), true },
            { QStringLiteral("font-style"), QStringLiteral("normal"), true },
            { QStringLiteral("font-variant"), QStringLiteral("normal"), true },
            { QStringLiteral("font-weight"), QStringLiteral("400"), true },
            { QStringLiteral("stroke"), QStringLiteral("none"), true },
            { QStringLiteral("stroke-dasharray"), QStringLiteral("none"), true },
            { QStringLiteral("stroke-dashoffset"), QStringLiteral("0"), true },
            { QStringLiteral("stroke-linecap"), QStringLiteral("butt"), true },
            { QStringLiteral("stroke-linejoin"), QStringLiteral("miter"), true },
            { QStringLiteral("stroke-miterlimit"), QStringLiteral("4"), true },
            { QStringLiteral("stroke-opacity"), QStringLiteral("1"), true },
            { QStringLiteral("stroke-width"), QStringLiteral("1"), true },
            { QStringLiteral("transform"), QStringLiteral("none"), false },
            { QStringLiteral("vector-effect"), QStringLiteral("none"), false },
            { QStringLiteral("xml:space"), QStringLiteral("default"), false },
        };
        for (const StyleProperty& row : rows)
            styleRows().insert(row.name, row);
        return true;
    }();
    (void)built;
}

const QHash<QString, StyleProperty>& MSvgOptimizer::styleTable()
{
    initStyleTable();
    return styleRows();
}

// Returns null for a name outside the table. The pointer refers into the static table and stays
// valid because no rows are added once it is built.
const StyleProperty* MSvgOptimizer::styleProperty(const QString& name)
{
    const auto& table = styleTable();
    const auto it = table.constFind(name);
    return it == table.constEnd() ? nullptr : &it.value();
}

QString MSvgOptimizer::inheritedValue(const QDomElement& element, const QString& name)
{
    // Starts at the parent, so the element's own value is ignored and the nearest ancestor wins.
    // The document node is not an element and ends the walk; a name without a table row then gives
    // a null string.
    for (QDomNode node = element.parentNode(); node.isElement(); node = node.parentNode()) {
        const QDomElement ancestor = node.toElement();
        if (ancestor.hasAttribute(name))
            return ancestor.attribute(name);
    }
    const StyleProperty* row = styleProperty(name);
    return row ? row->defaultValue : QString();
}

// With nothing set on the element or above it the table decides: stroke then counts as none, while
// fill does not, its default being "#000".
static bool isPaintNone(const QDomElement& element, const QString& name)
{
    const QString value
        = element.hasAttribute(name) ? element.attribute(name) : MSvgOptimizer::inheritedValue(element, name);
    return value == QLatin1String("none");
}

bool MSvgOptimizer::isFillNone(const QDomElement& element)
{
    return isPaintNone(element, QStringLiteral("fill"));
}

bool MSvgOptimizer::isStrokeNone(const QDomElement& element)
{
    return isPaintNone(element, QStringLiteral("stroke"));
}

bool MSvgOptimizer::isTextElement(const QDomNode& node)
{
    if (!node.isElement())
        return false;
    const QString tag = node.toElement().tagName();
    return tag == QLatin1String("text") || tag == QLatin1String("textarea");
}

bool MSvgOptimizer::containsTextElement(const QDomNode& node)
{
    for (const QDomElement& element : elementsBelow(node))
        if (isTextElement(element))
            return true;
    return false;
}

bool MSvgOptimizer::attributesEqualExcept(const QDomElement& a, const QDomElement& b, const QString& ignored)
{
    const QDomNamedNodeMap attributes = a.attributes();
    // With equal counts, one pass over a is enough, provided the ignored attribute is on both
    // elements or on neither. joinable meets this condition because both of its paths are known to
    // carry "d" by then. An empty ignored name compares every attribute.
    if (attributes.size() != b.attributes().size())
        return false;
    for (int i = 0; i < attributes.size(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        if (!ignored.isEmpty() && attribute.name() == ignored)
            continue;
        if (!b.hasAttribute(attribute.name()) || b.attribute(attribute.name()) != attribute.value())
            return false;
    }
    return true;
}

QString MSvgOptimizer::shortenColor(const QString& value)
{
    const QString upper = value.toUpper();
    // Matching is done in upper case, but an unmatched value goes back as written, which keeps the
    // case of names and references. Red is tested before the doubled digits, which would otherwise
    // turn "#ff0000" into "#F00"; "#aabbcc" becomes "#ABC".
    if (upper == QLatin1String("BLACK"))
        return QStringLiteral("#000");
    if (upper == QLatin1String("#FF0000") || upper == QLatin1String("#F00"))
        return QStringLiteral("red");
    if (upper.size() == 7 && upper[0] == QLatin1Char('#') && upper[1] == upper[2] && upper[3] == upper[4]
        && upper[5] == upper[6])
        return QLatin1Char('#') + upper[1] + upper[3] + upper[5];
    return value;
}

QString MSvgOptimizer::compactTransform(const QString& value)
{
    QString work = value;
    work.remove(QLatin1Char(' '));
    // Accepts a single matrix with comma-separated entries; a list of transforms or a
    // space-separated matrix is returned untouched.
    if (!work.startsWith(QLatin1String("matrix(")) || work.count(QLatin1Char('(')) != 1
        || work.count(QLatin1Char(')')) != 1 || !work.endsWith(QLatin1Char(')')) || work.count(QLatin1Char(',')) != 5)
        return value;
    // Skips the 7 characters of "matrix(" and also leaves out the closing bracket, hence 8 off the
    // length.
    const QStringList parts = work.mid(7, work.size() - 8).split(QLatin1Char(','));
    double numbers[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toDouble(&ok);
        if (!ok)
            return value;
    }
    // Entries 1 and 2 rotate or skew and 4 and 5 move, so all four must be close to zero before a
    // scale can stand in for the matrix. "matrix(0.5, 0, 0, 0.5, 0, 0)" gives "scale(.5)", and
    // "matrix(2,0,0,3,0,0)" gives "scale(2,3)".
    for (int i : { 1, 2, 4, 5 })
        if (!nearlyEqual(numbers[i], 0.0, 4))
            return value;
    const QString a = withoutLeadingZero(parts[0]);
    const QString d = withoutLeadingZero(parts[3]);
    if (nearlyEqual(numbers[0], numbers[3], 4))
        return QStringLiteral("scale(%1)").arg(a);
    return QStringLiteral("scale(%1,%2)").arg(a, d);
}

void MSvgOptimizer::removeEmptyGroups()
{
    const QDomNodeList nodes = m_document.elementsByTagName(QStringLiteral("g"));
    // Copied out first because removing a group shortens the live node list. Outer groups come
    // before inner ones, so a group that becomes empty through the removal of its child is kept by
    // this call.
    QList<QDomElement> groups;
    for (int i = 0; i < nodes.size(); ++i)
        groups.append(nodes.item(i).toElement());
    for (QDomElement& group : groups)
        if (!group.hasChildNodes())
            group.parentNode().removeChild(group);
}

void MSvgOptimizer::removeMetadata()
{
    QDomElement root = m_document.documentElement();
    if (root.isNull())
        return;
    root.removeAttribute(QStringLiteral("xmlns:xlink"));
    for (const char* name : { "title", "desc", "defs" }) {
        const QDomElement child = root.firstChildElement(QLatin1String(name));
        if (!child.isNull())
            root.removeChild(child);
    }
}

void MSvgOptimizer::shortenColors()
{
    for (QDomElement element : withRoot(m_document))
        for (const char* name : { "stroke", "fill" })
            if (element.hasAttribute(QLatin1String(name)))
                element.setAttribute(QLatin1String(name), shortenColor(element.attribute(QLatin1String(name))));
}

void MSvgOptimizer::compactTransforms()
{
    const QString name = QStringLiteral("transform");
    for (QDomElement element : withRoot(m_document))
        if (element.hasAttribute(name))
            element.setAttribute(name, compactTransform(element.attribute(name)));
}

void MSvgOptimizer::removeNeedlessXmlSpace()
{
    const QString name = QStringLiteral("xml:space");
    const QDomNodeList nodes = m_document.elementsByTagName(QStringLiteral("text"));
    for (int i = 0; i < nodes.size(); ++i) {
        QDomElement text = nodes.item(i).toElement();
        if (!text.hasAttribute(name))
            continue;
        const QString content = text.text();
        // Default white-space handling would strip a leading blank and collapse a run of them, so
        // " a" and "a  b" keep the attribute, while "a b" and empty text lose it.
        bool needed = !content.isEmpty() && isSvgWhitespace(content[0]);
        for (int k = 1; k < content.size() && !needed; ++k)
            needed = isSvgWhitespace(content[k - 1]) && isSvgWhitespace(content[k]);
        if (!needed)
            text.removeAttribute(name);
    }
}

void MSvgOptimizer::removeRedundantAttributes()
{
    QDomElement start = firstRootGroup();
    if (start.isNull())
        return;
    QList<QDomElement> elements { start };
    elements += elementsBelow(start);
    for (QDomElement& element : elements) {
        const QDomNamedNodeMap attributes = element.attributes();
        // The names are copied because the attribute map shrinks as attributes are removed.
        QStringList names;
        for (int i = 0; i < attributes.size(); ++i)
            names.append(attributes.item(i).nodeName());
        for (const QString& name : names) {
            const StyleProperty* row = styleProperty(name);
            if (!row)
                continue;
            const QString value = element.attribute(name);
            // Dropping an attribute that equals its inherited value leaves what descendants
            // inherit unchanged, so the order of the elements does not matter. A fill of "#000"
            // inside a red group stays, since it is compared with "red" and not with the default.
            const QString redundant = row->inherited ? inheritedValue(element, name) : row->defaultValue;
            if (value == redundant)
                element.removeAttribute(name);
        }
    }
}

void MSvgOptimizer::removeGroupFonts()
{
    const QDomNodeList nodes = m_document.elementsByTagName(QStringLiteral("g"));
    for (int i = 0; i < nodes.size(); ++i) {
        QDomElement group = nodes.item(i).toElement();
        // Groups with text inside keep their fonts, since the text may inherit them.
        if (!containsTextElement(group))
            removeAll(group, fontProperties());
    }
}

void MSvgOptimizer::removeDefaultAttributes()
{
    const QDomElement root = m_document.documentElement();
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        if (!isTextElement(element))
            removeAll(element, fontProperties());
        if (isStrokeNone(element))
            removeAll(element, strokeDetailProperties());
        if (isFillNone(element))
            removeAll(element, { QStringLiteral("fill-rule"), QStringLiteral("fill-opacity") });
        const QDomNamedNodeMap attributes = element.attributes();
        // Taken after the removals above, so it lists only attributes still present.
        QStringList names;
        for (int i = 0; i < attributes.size(); ++i)
            names.append(attributes.item(i).nodeName());
        for (const QString& name : names) {
            const StyleProperty* row = styleProperty(name);
            if (row && element.attribute(name) == row->defaultValue)
                element.removeAttribute(name);
        }
    }
}
