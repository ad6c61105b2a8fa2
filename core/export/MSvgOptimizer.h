#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtXml/QDomDocument>

class QRect;
class QSize;

// One presentation attribute the optimiser may move, drop or merge.
struct StyleProperty
{
    QString name;
    QString defaultValue;
    bool inherited = false;
};

// Rewrites the SVG that the vector paint device wrote for one printable into a smaller
// document that draws the same picture. Only markup is rewritten; nothing is rendered.
// Used once per export, in this order: load, prepare, optimize, setSize, setViewBox, write.
class MSvgOptimizer
{
public:
    // Deeper documents are not what the paint device writes; they are refused at load so
    // that every recursive pass below stays within a fixed stack depth.
    static constexpr int MaxElementDepth = 128;

    // A parse error leaves whatever the parser built (possibly nothing); every later step
    // then has less or nothing to do.
    explicit MSvgOptimizer(const QByteArray& svg);
    static MSvgOptimizer load(const QByteArray& svg) { return MSvgOptimizer(svg); }

    QDomDocument& document() { return m_document; }
    const QDomDocument& document() const { return m_document; }

    void prepare();
    void optimize();
    void setSize(const QSize& size);
    void setViewBox(const QRect& rect);
    // indent -1: no white space at all; 0: one element per line; above 0: also indented.
    QByteArray write(int indent) const;

    // --- Style properties -------------------------------------------------------------
    // Built by initStyleTable on first use (thread-safe) and read-only afterwards.
    static const QHash<QString, StyleProperty>& styleTable();
    static void initStyleTable();
    static const StyleProperty* styleProperty(const QString& name);

    static QString inheritedValue(const QDomElement& element, const QString& name);
    static bool isFillNone(const QDomElement& element);
    static bool isStrokeNone(const QDomElement& element);
    static bool isTextElement(const QDomNode& node);
    static bool containsTextElement(const QDomNode& node);
    static bool attributesEqualExcept(const QDomElement& a, const QDomElement& b, const QString& ignored);
    static QString shortenColor(const QString& value);
    static QString compactTransform(const QString& value);
    // Every element below the node, each before its children (iterative: no recursion).
    static QList<QDomElement> elementsBelow(const QDomNode& node);

    // --- Passes on the document -------------------------------------------------------
    void fixTextSpacing();
    void resetMiterLimits();
    void optimizeInPlace();
    bool groupsHaveOnlyStyleAttributes() const;
    static bool transformsNotNested(const QDomElement& element, bool permitted);
    bool groupChildrenAreElements() const;

    void removeEmptyGroups();
    void removeMetadata();
    void shortenColors();
    void compactTransforms();
    void removeNeedlessXmlSpace();
    void removeRedundantAttributes();
    void removeGroupFonts();
    void removeDefaultAttributes();

    void compactPaths();
    void convertPolylines();
    // A null start means the root's first child element.
    void joinAdjacentPaths(QDomElement start = QDomElement());

    void dissolveGroup(QDomElement element);
    // A null start or group means the root's first "g" child.
    void mergeEqualGroups(QDomElement start = QDomElement());
    void hoistCommonAttributes(QDomElement group = QDomElement());

    // Per property (transform and the inherited ones): value → number of siblings, in the
    // order the values were first met, so that ties are settled the same way every run.
    using ValueCounts = QList<QPair<QString, int>>;
    using Statistics = QHash<QString, ValueCounts>;
    static Statistics collectStyleStatistics(const QDomElement& first, int count);
    // count 0 or less: all following element siblings. Returns the characters saved.
    int groupSiblings(QDomElement first, int count, bool dryRun);
    int groupRuns(QDomElement element = QDomElement());

private:
    QDomElement firstRootGroup() const;
    void groupRunsOf(QDomElement element, int& total);

    QDomDocument m_document;
};
