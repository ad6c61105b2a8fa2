#include "tests/generators/texts/MeasureWords.h"

#include "core/model/CString.h"
#include "figures/MGeometryElement.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPolygon.h"
#include "figures/MShape.h"
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

namespace zvtest {

namespace {

// A length as spoken: a number (in backticks) and its unit.
const QString kMeasure = QStringLiteral(R"(`[^`]+` [a-z]+[²³]?)");

bool isLength(const MLabel& label)
{
    static const QRegularExpression length(QStringLiteral("^") + kMeasure + QStringLiteral("$"));
    return length.match(label.description(1).ToQString()).hasMatch();
}

// The lines that carry a length label of their own, and the labels standing loose in a
// figure; and the polygons that hold any of them.
struct Labelled
{
    int lines = 0;
    int loose = 0;
    QSet<const MShape*> polygons;
};

void collect(const MShape& shape, const MShape* polygon, Labelled& found)
{
    for (int i = 0; const MGeometryElement* e = shape.elementAt(i); ++i) {
        if (const auto* label = dynamic_cast<const MLabel*>(e)) {
            if (!isLength(*label))
                continue;
            if (dynamic_cast<const MLineSegment*>(&shape))
                ++found.lines;
            else
                ++found.loose;
            if (polygon)
                found.polygons.insert(polygon);
            continue;
        }
        if (const MShape* inner = e->asShape())
            collect(*inner, dynamic_cast<const MPolygon*>(inner) ? inner : polygon, found);
    }
}

// How many lengths name the shape: a rectangle's length and width, a triangle's sides.
int standardMeasures(const QString& phrase)
{
    static const QList<QPair<QString, int>> kShapes { { QStringLiteral("a square"), 1 }, { QStringLiteral("a rhombus"), 1 },
        { QStringLiteral("a rectangle"), 2 }, { QStringLiteral("a parallelogram"), 2 }, { QStringLiteral("a kite"), 2 },
        { QStringLiteral("a triangle"), 3 }, { QStringLiteral("a trapezoid"), 4 }, { QStringLiteral("a quadrilateral"), 4 } };
    for (const auto& [name, count] : kShapes)
        if (phrase == name)
            return count;
    return 0;
}

} // namespace

QString unplacedMeasures(const MShape& figure, const QString& described)
{
    Labelled found;
    collect(figure, dynamic_cast<const MPolygon*>(&figure) ? &figure : nullptr, found);
    if (found.lines + found.loose < 2)
        return QString();
    // A run of two or more lengths with nothing but commas between them, and the shape phrase
    // ("a rectangle with sides: ") said right before it.
    static const QRegularExpression run(QStringLiteral(R"((?:(an? [a-z]+) with sides: )?()") + kMeasure
        + QStringLiteral("(?:, ") + kMeasure + QStringLiteral(")+)"));
    static const QRegularExpression item(kMeasure);
    const bool oneShape = found.loose == 0 && found.polygons.size() <= 1;
    for (auto it = run.globalMatch(described); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int count = int(m.captured(2).count(item));
        if (oneShape && count <= standardMeasures(m.captured(1)))
            continue;
        return QStringLiteral("lengths said as a bare list (%1)").arg(m.captured(0));
    }
    return QString();
}

} // namespace zvtest
