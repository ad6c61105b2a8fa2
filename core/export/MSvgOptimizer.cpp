/*
 * Loads an SVG into one DOM tree, rewrites that tree pass by pass and turns it back into bytes.
 * The passes share nothing but the tree, so each sees what the earlier ones left behind. optimize
 * checks whether the groups can be taken apart and rebuilt; if not, it hands over to
 * optimizeInPlace, which works with the groups as they are, merging or dissolving some. Input
 * nested too deeply leaves an empty tree, and steps that need a root then return early.
 */
#include "core/export/MSvgOptimizer.h"

#include "core/util/MGlobalObject.h"
#include "core/util/MLogFile.h"
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QXmlStreamReader>
#include <algorithm>

namespace {

// The parser itself has no nesting limit, so the depth is checked on a cheap streaming
// pass before any tree is built.
bool nestingWithinLimit(const QByteArray& bytes, int limit)
{
    // The root counts as depth 1, so a limit of 128 refuses an element on the 129th level.
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > limit)
                return false;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // A parse error ends the loop too, since atEnd() then turns true, so malformed input can get
    // here; judging it is left to setContent.
    return true;
}

// Copies the matches into a plain list because a QDomNodeList is live: callers remove or move
// elements while they loop, which would shift its indexes.
QList<QDomElement> elementsNamed(const QDomDocument& document, const QString& name)
{
    QList<QDomElement> result;
    const QDomNodeList nodes = document.elementsByTagName(name);
    result.reserve(nodes.size());
    for (int i = 0; i < nodes.size(); ++i)
        result.append(nodes.item(i).toElement());
    return result;
}

QByteArray escaped(QString text, bool attribute)
{
    // The ampersand goes first; done last, it would escape again the ampersands that the other two
    // replacements bring in.
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    if (attribute)
        text.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return text.toUtf8();
}

// Appends one node and its subtree to out, with prefix (line break plus indentation) before each
// tag that starts on its own line. On an unsupported node type it returns false at once and out
// keeps a half-written document, which the caller must throw away.
bool writeNode(const QDomNode& node, const QByteArray& prefix, const QByteArray& step, QByteArray& out)
{
    if (node.isNull()
        || !(node.nodeType() == QDomNode::ElementNode || node.nodeType() == QDomNode::TextNode
            || node.nodeType() == QDomNode::CommentNode)) {
        theGlobalObject.log.log(2, "Unexpected SVG node type: %i, nodeName='%s', nodeValue='%s'",
            static_cast<int>(node.nodeType()), node.nodeName().toLocal8Bit().constData(),
            node.nodeValue().toLocal8Bit().constData());
        return false;
    }
    if (node.nodeType() == QDomNode::CommentNode)
        return true;
    if (node.nodeType() == QDomNode::TextNode) {
        out += escaped(node.nodeValue(), false);
        return true;
    }

    const QDomElement element = node.toElement();
    const QByteArray tag = element.tagName().toUtf8();
    out += prefix;
    out += '<';
    out += tag;

    const QDomNamedNodeMap attributes = element.attributes();
    QList<QDomAttr> sorted;
    for (int i = 0; i < attributes.size(); ++i)
        sorted.append(attributes.item(i).toAttr());
    // The attribute map has no dependable order; sorting by name makes the same tree give the same
    // bytes.
    std::sort(sorted.begin(), sorted.end(), [](const QDomAttr& a, const QDomAttr& b) { return a.name() < b.name(); });
    for (const QDomAttr& attribute : sorted) {
        out += ' ';
        out += attribute.name().toUtf8();
        out += "=\"";
        out += escaped(attribute.value(), true);
        out += '"';
    }

    if (!element.hasChildNodes()) {
        out += "/>";
        return true;
    }
    out += '>';
    const QByteArray childPrefix = prefix + step;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        if (!writeNode(child, childPrefix, step, out))
            return false;
    // A line break before the closing tag of a text element would add white space to the text
    // itself.
    if (tag != "text")
        out += prefix;
    out += "</";
    out += tag;
    out += '>';
    return true;
}

} // namespace

MSvgOptimizer::MSvgOptimizer(const QByteArray& svg)
{
    // Namespace processing is off, so prefixed names such as xml:space stay plain attribute names
    // that can be looked up as written.
    if (nestingWithinLimit(svg, MaxElementDepth))
        m_document.setContent(svg, false);
}

void MSvgOptimizer::prepare()
{
    fixTextSpacing();
    resetMiterLimits();
}

void MSvgOptimizer::fixTextSpacing()
{
    const QString preserve = QStringLiteral("xml:space");
    for (QDomElement text : elementsNamed(m_document, QStringLiteral("text"))) {
        if (!text.hasChildNodes()) {
            text.parentNode().removeChild(text);
            continue;
        }
        const QString data = text.text();
        // Renderers collapse runs of spaces and drop leading ones unless told to keep them.
        // Swapping in no-break spaces would do too, but a font drawn in its own encoding has a
        // different glyph at that code, and a wider one.
        if (data.startsWith(QLatin1Char(' ')) || data.contains(QLatin1String("  ")))
            text.setAttribute(preserve, QStringLiteral("preserve"));
    }
}

void MSvgOptimizer::resetMiterLimits()
{
    QDomElement group = firstRootGroup();
    if (group.isNull())
        return;
    // The paint device writes the limit on every group; one value on the outer group lets the
    // inner ones go. Each element keeps the limit it had: a longer one grows sharp arrow tips.
    const QString name = QStringLiteral("stroke-miterlimit");
    const QList<QDomElement> below = elementsBelow(group);
    auto effective
        = [&name](const QDomElement& e) { return e.hasAttribute(name) ? e.attribute(name) : inheritedValue(e, name); };
    // The values in force are recorded before anything changes, since setting the outer group's
    // limit alters what the elements below inherit.
    QStringList before;
    before.reserve(below.size());
    ValueCounts counts;
    for (const QDomElement& element : below) {
        before.append(effective(element));
        if (!element.hasAttribute(name))
            continue;
        auto it = std::find_if(counts.begin(), counts.end(),
            [&](const QPair<QString, int>& c) { return c.first == element.attribute(name); });
        if (it == counts.end())
            counts.append({ element.attribute(name), 1 });
        else
            ++it->second;
    }
    if (!counts.isEmpty()) {
        // max_element gives the first of equal maxima, so a tie goes to the value met first. With
        // limits 2, 2 and 4 on three sibling elements the outer group gets 2, and only the third
        // keeps an attribute of its own.
        const auto most = std::max_element(counts.cbegin(), counts.cend(),
            [](const QPair<QString, int>& a, const QPair<QString, int>& b) { return a.second < b.second; });
        group.setAttribute(name, most->first);
    }
    // Parents come before their children, so each element sees its parent's final value.
    for (qsizetype i = 0; i < below.size(); ++i) {
        QDomElement element = below[i];
        element.removeAttribute(name);
        if (inheritedValue(element, name) != before[i])
            element.setAttribute(name, before[i]);
    }
}

// Walks in document order: down to the first child if there is one, otherwise on to the next
// sibling, climbing until an ancestor has one. The climb stops at node, so its own siblings are
// not entered.
QList<QDomElement> MSvgOptimizer::elementsBelow(const QDomNode& node)
{
    QList<QDomElement> result;
    QDomNode current = node.firstChild();
    while (!current.isNull() && current != node) {
        if (current.isElement())
            result.append(current.toElement());
        if (current.hasChildNodes()) {
            current = current.firstChild();
            continue;
        }
        while (!current.isNull() && current != node && current.nextSibling().isNull())
            current = current.parentNode();
        if (current.isNull() || current == node)
            break;
        current = current.nextSibling();
    }
    return result;
}

QDomElement MSvgOptimizer::firstRootGroup() const
{
    return m_document.documentElement().firstChildElement(QStringLiteral("g"));
}

bool MSvgOptimizer::groupsHaveOnlyStyleAttributes() const
{
    for (const QDomElement& group : elementsNamed(m_document, QStringLiteral("g"))) {
        const QDomNamedNodeMap attributes = group.attributes();
        for (int i = 0; i < attributes.size(); ++i) {
            const QString name = attributes.item(i).nodeName();
            if (name == QLatin1String("transform"))
                continue;
            const StyleProperty* row = styleProperty(name);
            if (!row || !row->inherited)
                return false;
        }
    }
    return true;
}

bool MSvgOptimizer::transformsNotNested(const QDomElement& element, bool permitted)
{
    // permitted turns false below an element with a transform. Two siblings with one each pass; a
    // transformed path inside a transformed group does not.
    const QString transform = element.attribute(QStringLiteral("transform"), QStringLiteral("none"));
    bool passOn = permitted;
    if (transform != QLatin1String("none")) {
        if (!permitted)
            return false;
        passOn = false;
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (!transformsNotNested(child, passOn))
            return false;
    return true;
}

// Text or comments between elements would upset groupRunsOf, which counts child nodes while
// groupSiblings counts element siblings; the numbers agree only where all children are elements.
bool MSvgOptimizer::groupChildrenAreElements() const
{
    for (const QDomElement& group : elementsNamed(m_document, QStringLiteral("g")))
        for (QDomNode child = group.firstChild(); !child.isNull(); child = child.nextSibling())
            if (!child.isElement())
                return false;
    return true;
}

void MSvgOptimizer::optimize()
{
    const QDomElement root = m_document.documentElement();
    if (root.isNull())
        return;
    // Rebuilding groups is only sound when groups carry nothing but inheritable style and
    // no transform would end up applied twice.
    if (!(groupsHaveOnlyStyleAttributes() && transformsNotNested(root, true) && groupChildrenAreElements())) {
        optimizeInPlace();
        return;
    }
    removeEmptyGroups();
    removeMetadata();
    shortenColors();
    compactPaths();
    convertPolylines();
    compactTransforms();
    removeNeedlessXmlSpace();
    // The root is not a group and stays; the groups nested directly below it are flattened, with
    // their attributes copied down to the children.
    dissolveGroup(root);
    // Defaults wait until the groups are gone: under a group, an attribute with its default value
    // may be overriding a different one.
    removeDefaultAttributes();
    joinAdjacentPaths(root.firstChildElement());
    const QDomElement first = root.firstChildElement();
    if (!first.isNull())
        groupSiblings(first, 0, false);
    groupRuns();
}

void MSvgOptimizer::optimizeInPlace()
{
    const QDomElement root = m_document.documentElement();
    if (root.isNull())
        return;
    removeEmptyGroups();
    removeMetadata();
    shortenColors();
    compactPaths();
    convertPolylines();
    compactTransforms();
    removeNeedlessXmlSpace();
    removeRedundantAttributes();
    removeGroupFonts();
    mergeEqualGroups(firstRootGroup());
    joinAdjacentPaths(root.firstChildElement());
    hoistCommonAttributes(firstRootGroup());
    // The list is fixed beforehand. A nested group already dissolved through its parent has no
    // children left, so the size test passes over it.
    for (QDomElement group : elementsNamed(m_document, QStringLiteral("g")))
        if (group.childNodes().size() == 1)
            dissolveGroup(group);
}

void MSvgOptimizer::setSize(const QSize& size)
{
    QDomElement root = m_document.documentElement();
    if (root.isNull())
        return;
    root.setAttribute(QStringLiteral("width"), QString::number(size.width()));
    root.setAttribute(QStringLiteral("height"), QString::number(size.height()));
}

void MSvgOptimizer::setViewBox(const QRect& rect)
{
    QDomElement root = m_document.documentElement();
    if (root.isNull())
        return;
    root.setAttribute(QStringLiteral("viewBox"),
        QStringLiteral("%1 %2 %3 %4").arg(rect.left()).arg(rect.top()).arg(rect.width()).arg(rect.height()));
}

QByteArray MSvgOptimizer::write(int indent) const
{
    const QByteArray lineBreak = indent >= 0 ? QByteArray("\n") : QByteArray();
    const QByteArray step = indent > 0 ? QByteArray(indent, ' ') : QByteArray();
    QByteArray body;
    if (writeNode(m_document.documentElement(), lineBreak, step, body))
        return "<?xml version='1.0' encoding='UTF-8'?>" + body;

    // Reached when writeNode refused a node or the document has no root; the partial body is
    // dropped and Qt's own writer takes over.
    QByteArray fallback = m_document.toByteArray(indent);
    const int at = fallback.indexOf(" standalone='no'");
    // The searched text is 16 characters long. In the declaration it follows version and encoding
    // at index 36, so the bound of 40 keeps the same words in later content from being cut.
    if (at >= 0 && at < 40)
        fallback.remove(at, 16);
    return fallback;
}
