#include "tests/generators/texts/HeardFigureChecks.h"

#include "document/MExpQuestion.h"
#include "document/MQuestion.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace zvtest {

// In the batched build this file shares a unit with other tests: its helpers' names are used
// by no other file of the program.
namespace {

// A number as a listener hears it: "7", "1,200", "2.5", "1 1/3", "`4` `1/2`", "3/4".
std::optional<double> firstNumber(QString text)
{
    static const QRegularExpression number(
        QStringLiteral(R"((-?\d+)/(\d+)|(-?\d[\d,]*(?:\.\d+)?)(?:\s+(\d+)/(\d+)(?![\d.]))?)"));
    text.remove(QLatin1Char('`'));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    if (!m.captured(1).isEmpty())
        return m.captured(1).toDouble() / m.captured(2).toDouble();
    double whole = m.captured(3).remove(QLatin1Char(',')).toDouble();
    if (!m.captured(4).isEmpty())
        whole += (whole < 0 ? -1 : 1) * m.captured(4).toDouble() / m.captured(5).toDouble();
    return whole;
}

// A length as a listener adds it up: "7 km plus 3 km" is 10 km; "7 km, with a part of 3 km"
// is 7 km, the part being inside it. An unknown length is NaN.
std::optional<double> heardLength(QString said)
{
    if (said.startsWith(QLatin1String("an unknown")))
        return std::nan("");
    const qsizetype with = said.indexOf(QLatin1String(", with"));
    if (with >= 0)
        said.truncate(with);
    double sum = 0;
    for (const QString& piece : said.split(QLatin1String(" plus "))) {
        const std::optional<double> n = firstNumber(piece);
        if (!n)
            return std::nullopt;
        sum += *n;
    }
    return sum;
}

// The measures a figure's sentence says, by what each measures.
struct HeardMeasures
{
    QString shape;
    std::vector<double> bases, heights, diagonals, sides, edges;
    std::optional<double> total; // "Area = 24 m²", "Volume = 21 yd³": the whole the figure states
};

// A clause that opens with what it measures: its length goes to that list.
bool saidAs(const QString& clause, const char* opening, std::vector<double>& into)
{
    const QLatin1String lead(opening);
    if (!clause.startsWith(lead))
        return false;
    if (const std::optional<double> v = heardLength(clause.mid(lead.size())))
        into.push_back(*v);
    return true;
}

// The figure's own sentence (a shape with its measures) read clause by clause.
std::optional<HeardMeasures> heardMeasures(const QString& hidden)
{
    // Up to the sentence's end: a full stop before a blank or the text's end, not a decimal point.
    static const QRegularExpression figure(QStringLiteral(
        R"(\b(triangle|parallelogram|trapezoid|kite|rectangle|square|solid with two rectangular bases joined by 4 rectangular faces) with (.*?)(?:\.\s|\.$|\s\sAnswer:|$))"));
    static const QRegularExpression edge(QStringLiteral(R"(\ba (?:length|width|height) of (.*?)(?=,|\sand\s|$))"));
    const QRegularExpressionMatch m = figure.match(hidden);
    if (!m.hasMatch())
        return std::nullopt;
    HeardMeasures heard;
    heard.shape = m.captured(1);
    for (QString clause : m.captured(2).split(QLatin1String("; "))) {
        clause = clause.trimmed();
        if (clause.startsWith(QLatin1String("Area = ")) || clause.startsWith(QLatin1String("Volume = "))) {
            heard.total = firstNumber(clause);
            continue;
        }
        if (clause.startsWith(QLatin1String("sides: "))) {
            for (const QString& side : clause.mid(7).split(QLatin1String(", ")))
                if (!side.contains(QLatin1String("unlabeled")))
                    if (const std::optional<double> v = heardLength(side))
                        heard.sides.push_back(*v);
            continue;
        }
        if (saidAs(clause, "a base of ", heard.bases) || saidAs(clause, "a height of ", heard.heights)
            || saidAs(clause, "a diagonal of ", heard.diagonals))
            continue;
        // A solid's edges: "a length of 9 mi, a width of 5 mi and a height of 8 mi".
        for (auto it = edge.globalMatch(clause); it.hasNext();)
            if (const std::optional<double> v = heardLength(it.next().captured(1)))
                heard.edges.push_back(*v);
    }
    return heard;
}

// What the figure's measures make as a listener works it out: an area, or a box's volume
// (cubed) or surface; nothing where the words do not give it.
std::optional<double> heardWhole(const HeardMeasures& h, bool cubed)
{
    const QString& s = h.shape;
    if (s.startsWith(QLatin1String("solid"))) {
        if (h.edges.size() != 3)
            return std::nullopt;
        const double l = h.edges[0], w = h.edges[1], t = h.edges[2];
        return cubed ? l * w * t : 2 * (l * w + l * t + w * t);
    }
    if (cubed)
        return std::nullopt;
    if (s == QLatin1String("kite"))
        return h.diagonals.size() == 2 ? std::optional<double>(h.diagonals[0] * h.diagonals[1] / 2) : std::nullopt;
    if (s == QLatin1String("trapezoid"))
        return h.bases.size() == 2 && h.heights.size() == 1
            ? std::optional<double>((h.bases[0] + h.bases[1]) / 2 * h.heights[0])
            : std::nullopt;
    if (h.bases.size() == 1 && h.heights.size() == 1)
        return h.bases[0] * h.heights[0] / (s == QLatin1String("triangle") ? 2 : 1);
    if ((s == QLatin1String("rectangle") || s == QLatin1String("square")) && h.sides.size() == 2)
        return h.sides[0] * h.sides[1];
    return std::nullopt;
}

// How many of the measures are said unknown; with a value, each unknown is given it.
int unknownMeasures(HeardMeasures& h, std::optional<double> value = std::nullopt)
{
    int n = 0;
    for (std::vector<double>* list : { &h.bases, &h.heights, &h.diagonals, &h.sides, &h.edges })
        for (double& x : *list)
            if (std::isnan(x)) {
                ++n;
                if (value)
                    x = *value;
            }
    return n;
}

// The area of the one polygon said by its vertices on a grid ("with vertices at (4, 2), ...").
std::optional<double> heardPolygonArea(const QString& hidden)
{
    static const QRegularExpression polygon(QStringLiteral(R"(with vertices at ((?:\(-?\d+, -?\d+\)(?:,? and |, )?)+))"));
    static const QRegularExpression point(QStringLiteral(R"(\((-?\d+), (-?\d+)\))"));
    auto it = polygon.globalMatch(hidden);
    if (!it.hasNext())
        return std::nullopt;
    const QString vertices = it.next().captured(1);
    // One polygon alone: a hole or other faces make a whole the words above do not add.
    if (it.hasNext() || hidden.contains(QLatin1String("hole")) || hidden.contains(QLatin1String("a shaded square"))
        || hidden.contains(QLatin1String("a shaded rectangle")))
        return std::nullopt;
    std::vector<std::pair<double, double>> p;
    for (auto v = point.globalMatch(vertices); v.hasNext();) {
        const QRegularExpressionMatch c = v.next();
        p.emplace_back(c.captured(1).toDouble(), c.captured(2).toDouble());
    }
    double twice = 0;
    for (size_t i = 0; i < p.size(); ++i)
        twice += p[i].first * p[(i + 1) % p.size()].second - p[(i + 1) % p.size()].first * p[i].second;
    return std::fabs(twice) / 2;
}

// The distance between the two points said on a plane, where they share a coordinate.
std::optional<double> heardDistance(const QString& hidden)
{
    static const QRegularExpression point(QStringLiteral(R"(a point at \((-?\d+(?:\.\d+)?), (-?\d+(?:\.\d+)?)\))"));
    std::vector<std::pair<double, double>> p;
    for (auto it = point.globalMatch(hidden); it.hasNext();) {
        const QRegularExpressionMatch c = it.next();
        p.emplace_back(c.captured(1).toDouble(), c.captured(2).toDouble());
    }
    if (p.size() != 2 || (p[0].first != p[1].first && p[0].second != p[1].second))
        return std::nullopt;
    return std::fabs(p[0].first - p[1].first) + std::fabs(p[0].second - p[1].second);
}

// The keyed answer: the one number the key gives (after its last "=" where it shows its
// working), with its unit's power; nothing where it gives several.
struct Key
{
    double value = 0;
    int power = 1;
    bool inUnits = false; // counted in grid units ("units²"), not in a named unit
};

std::optional<Key> keyed(const QString& shown)
{
    const qsizetype at = shown.lastIndexOf(QLatin1String("Answer:"));
    if (at < 0)
        return std::nullopt;
    QString part = shown.mid(at + 7);
    if (part.contains(QLatin1String("Volume:")) || part.contains(QLatin1String("Written on")))
        return std::nullopt;
    if (const qsizetype eq = part.lastIndexOf(QLatin1String("= ")); eq >= 0)
        part = part.mid(eq + 2);
    const std::optional<double> v = firstNumber(part);
    if (!v)
        return std::nullopt;
    const int power = part.contains(QChar(0x00B3)) ? 3 : part.contains(QChar(0x00B2)) ? 2 : 1;
    return Key { *v, power, part.contains(QLatin1String("units")) };
}

bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
}

} // namespace

QString heardArithmeticFault(const QString& hidden, const QString& shown)
{
    const std::optional<Key> key = keyed(shown);
    if (!key)
        return {};
    const auto differs = [&](double heard, double against, const char* what) {
        if (near(heard, against))
            return QString();
        return QStringLiteral("heard %1 %2, keyed %3 in: %4").arg(QLatin1String(what)).arg(heard).arg(against).arg(hidden);
    };
    if (std::optional<HeardMeasures> h = heardMeasures(hidden)) {
        const int open = unknownMeasures(*h);
        if (open == 0 && key->power >= 2)
            if (const std::optional<double> whole = heardWhole(*h, key->power == 3))
                return differs(*whole, key->value, "whole");
        // A missing measure: the key put in its place makes the whole the figure states.
        if (open == 1 && key->power == 1 && h->total) {
            unknownMeasures(*h, key->value);
            if (const std::optional<double> whole = heardWhole(*h, h->shape.startsWith(QLatin1String("solid"))))
                return differs(*whole, *h->total, "whole with the key for the unknown");
        }
    }
    if (key->inUnits && key->power == 2)
        if (const std::optional<double> area = heardPolygonArea(hidden))
            return differs(*area, key->value, "grid area");
    if (key->inUnits && key->power == 1)
        if (const std::optional<double> d = heardDistance(hidden))
            return differs(*d, key->value, "distance");
    return {};
}

QString answerFigureUnlikeDrawnFault(MExpQuestion& q, const QString& shown)
{
    static const QRegularExpression phrase(
        QStringLiteral(R"(gridlines every [^,.]+|axis is labeled [^.]+|labeled [a-z]\b|Row 1: [^.]+)"));
    if (q.answerFormat() != MQuestion::FreeResponse || !q.answerDrawnOverWork())
        return {};
    const qsizetype at = shown.lastIndexOf(QLatin1String("Answer:"));
    if (at < 0)
        return {};
    const QString drawn = q.workShape()->description(1).ToQString() + QLatin1Char(' ')
        + q.answerShape()->description(1).ToQString();
    for (auto it = phrase.globalMatch(shown.mid(at)); it.hasNext();) {
        const QString said = it.next().captured();
        if (!drawn.contains(said))
            return QStringLiteral("\"%1\" not in the drawn figure's words: %2").arg(said, drawn);
    }
    return {};
}

QString emptyIntroductionFault(const QString& spoken)
{
    // A colon with nothing after it but the text's end or the end of its sentence.
    static const QRegularExpression empty(QStringLiteral(R"(:\s*($|[.;]))"));
    const QRegularExpressionMatch m = empty.match(spoken);
    if (!m.hasMatch())
        return {};
    return QStringLiteral("[%1] in: %2").arg(spoken.mid(std::max<qsizetype>(0, m.capturedStart() - 30), 40), spoken);
}

QString spokenSignFault(const QString& spoken)
{
    static const QRegularExpression sign(QStringLiteral(R"((?<![\w&])#(?= ?[A-Za-z]))"));
    const QRegularExpressionMatch m = sign.match(spoken);
    if (!m.hasMatch())
        return {};
    return QStringLiteral("[%1] in: %2").arg(spoken.mid(std::max<qsizetype>(0, m.capturedStart() - 20), 40), spoken);
}

} // namespace zvtest
