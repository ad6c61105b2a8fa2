#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"

#include "core/drawing/MPoint.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "figures/MPolygon.h"
#include "graphs/MMathList.h"
#include <QtCore/QRegularExpression>
#include <cmath>

namespace zvtest {

QList<QPoint> pairsInText(const MMathList& list)
{
    static const QRegularExpression pair(QStringLiteral("\\\\\\(\\((-?\\d+),(-?\\d+)\\)\\\\\\)"));
    QList<QPoint> points;
    const QString text = QString::fromUtf8(list.delimitedText(0).data());
    for (auto it = pair.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        points.append(QPoint(m.captured(1).toInt(), m.captured(2).toInt()));
    }
    return points;
}

QString italicLettersInText(const MMathList& list)
{
    static const QRegularExpression letter(QStringLiteral("font-style:italic\">([A-Z])<"));
    QString letters;
    const QString text = QString::fromUtf8(list.delimitedText(0).data());
    for (auto it = letter.globalMatch(text); it.hasNext();)
        letters += it.next().captured(1);
    return letters;
}

QString shownText(const MMathList& list)
{
    QString text = QString::fromUtf8(list.delimitedText(0).data());
    text.replace(QStringLiteral("</L><L>"), QStringLiteral(" "));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.remove(QStringLiteral("\\("));
    text.remove(QStringLiteral("\\)"));
    return text;
}

namespace {
const MPolygon* findPolygon(const MShape& figure)
{
    for (ListPosition pos = figure.elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* e = static_cast<CObject*>(pos->data);
        if (auto* polygon = dynamic_cast<const MPolygon*>(e))
            return polygon;
        if (auto* shape = dynamic_cast<const MShape*>(e))
            if (const MPolygon* inner = findPolygon(*shape))
                return inner;
    }
    return nullptr;
}
} // namespace

bool polygonVertices(const MShape& figure, double unitsPerTwip, QList<QPoint>& vertices)
{
    const MPolygon* polygon = findPolygon(figure);
    if (!polygon)
        return false;
    vertices.clear();
    for (int i = 1; i <= polygon->count; ++i) {
        const MPoint v = polygon->vertex(i);
        vertices.append(QPoint(int(std::lround(v.x * unitsPerTwip)), int(std::lround(v.y * unitsPerTwip))));
    }
    return true;
}

void fillSet(MGenerator& set, int count)
{
    for (int guard = 0; set.questionCount() < count && guard < 50 * count; ++guard) {
        MExpQuestion* q = set.generateQuestion();
        if (q && !set.acceptQuestion(q))
            delete q;
    }
}

} // namespace zvtest
