#include "figures/DrawnLabelNames.h"

#include "core/drawing/MPoint.h"
#include "figures/MGeometryElement.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "figures/MShape.h"

#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <limits>

// Named, so that its helpers meet no others' in the batched build.
namespace drawn_label_names {
namespace {

struct DrawnName
{
    QString name;
    const MLabel* label = nullptr;
    // The phrase of the figure part holding the label; empty when none holds it.
    QString holderPhrase;
};

bool isPointName(const QString& text)
{
    static const QRegularExpression pointName(QStringLiteral("^[A-Z]'{0,2}[0-9]?$"));
    return pointName.match(text).hasMatch();
}

// A character that joins a name to its neighbours into a longer word: a plain letter or digit,
// the underscore, or the prime of a primed name.
bool joinsWord(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'
        || u == u'\'';
}

// "A" opening a sentence before a word ("A coordinate plane", "A point is labeled") is the
// article, not the point's name; before a verb or a joining word ("A is", "A and B") it is
// the name.
bool isArticle(const QString& text, qsizetype at, const QString& name)
{
    static const QRegularExpression nameFollows(QStringLiteral(R"(^(is|was|lies|has|and|or|to)\b)"));
    if (name != QLatin1String("A") || at + 2 >= text.size() || text.at(at + 1) != u' ' || !text.at(at + 2).isLower())
        return false;
    if (nameFollows.match(QStringView(text).mid(at + 2)).hasMatch())
        return false;
    qsizetype before = at;
    while (before > 0 && text.at(before - 1) == u' ')
        --before;
    return before == 0 || text.at(before - 1) == u'.' || text.at(before - 1) == u':';
}

// Whether the text says the name as a word of its own. Found by a plain search: a pattern
// made for each name of each figure the repeat check reads costs more than the figure.
bool saysName(const QString& text, const QString& name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
        const qsizetype end = at + name.size();
        if ((at == 0 || !joinsWord(text.at(at - 1))) && (end == text.size() || !joinsWord(text.at(end)))
            && !isArticle(text, at, name))
            return true;
    }
    return false;
}

void collect(const MShape& shape, int showAnswers, const QString& holderPhrase,
    const DrawnLabelNames::PhraseOf& phraseOf, QList<DrawnName>& names, QList<const MPointElement*>& points)
{
    // Walked by position: a figure of many dots or cells would cost a search per index.
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos;) {
        const auto* e = static_cast<const MGeometryElement*>(shape.elements.GetNext(pos));
        if (const MLabel* label = dynamic_cast<const MLabel*>(e)) {
            // A name set as math is said between the math marks ("`S`").
            QString text = label->description(showAnswers).ToQString().trimmed();
            if (text.size() > 2 && text.startsWith(QLatin1Char('`')) && text.endsWith(QLatin1Char('`')))
                text = text.mid(1, text.size() - 2).trimmed();
            if (isPointName(text))
                names << DrawnName { text, label, holderPhrase };
        } else if (const auto* point = dynamic_cast<const MPointElement*>(e)) {
            points << point;
        } else if (const MShape* inner = e->asShape()) {
            QString phrase = phraseOf(*inner).ToQString();
            // A part's own phrase, when it is not a sentence of its own.
            if (phrase.isEmpty() && !inner->descriptionText.EndsWith("."))
                phrase = inner->descriptionText.ToQString();
            collect(*inner, showAnswers, phrase.isEmpty() ? holderPhrase : phrase, phraseOf, names, points);
        }
    }
}

double squaredDistance(const MPoint& a, const MPoint& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Puts " labeled <name>" after the first saying of the phrase that carries no name yet.
bool nameAfter(QString& text, const QString& phrase, const QString& name)
{
    static const QString kLabeled = QStringLiteral(" labeled ");
    for (qsizetype at = text.indexOf(phrase); at >= 0; at = text.indexOf(phrase, at + 1)) {
        const qsizetype end = at + phrase.size();
        const QChar next = end < text.size() ? text.at(end) : QChar();
        if (next.isLetterOrNumber() || text.mid(end, kLabeled.size()) == kLabeled)
            continue;
        text.insert(end, kLabeled + name);
        return true;
    }
    return false;
}

} // namespace
} // namespace drawn_label_names

CString DrawnLabelNames::withNames(
    const MShape& figure, int showAnswers, const CString& description, const PhraseOf& phraseOf)
{
    namespace local = drawn_label_names;
    QList<local::DrawnName> names;
    QList<const MPointElement*> points;
    local::collect(figure, showAnswers, QString(), phraseOf, names, points);
    QString text = description.ToQString();
    // A plane copied into a plain figure no longer maps its points to its numbers, but its
    // sentence still lists them in the order they were drawn: one phrase for each point.
    QStringList pointPhrases;
    static const QRegularExpression pointPhrase(QStringLiteral(R"(a point at \([^()]*\))"));
    for (auto it = pointPhrase.globalMatch(text); it.hasNext();)
        pointPhrases << it.next().captured();
    if (pointPhrases.size() != points.size())
        pointPhrases.clear();
    QStringList unplaced;
    for (const local::DrawnName& drawn : names) {
        if (local::saysName(text, drawn.name))
            continue;
        QString phrase = drawn.holderPhrase;
        if (phrase.isEmpty()) {
            double nearest = std::numeric_limits<double>::max();
            for (qsizetype k = 0; k < points.size(); ++k) {
                const double d = local::squaredDistance(points[k]->position, drawn.label->position);
                QString said = phraseOf(*points[k]).ToQString();
                if (said.isEmpty() && k < pointPhrases.size())
                    said = pointPhrases[k];
                if (d < nearest && !said.isEmpty()) {
                    nearest = d;
                    phrase = said;
                }
            }
        }
        if (phrase.isEmpty() || !local::nameAfter(text, phrase, drawn.name))
            unplaced << drawn.name;
    }
    if (!unplaced.isEmpty()) {
        const QString last = unplaced.takeLast();
        const QString list = unplaced.isEmpty() ? last : unplaced.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
        if (!text.isEmpty())
            text += QStringLiteral("  ");
        text += (unplaced.isEmpty() ? QStringLiteral("A point is labeled ") : QStringLiteral("Points are labeled ")) + list
            + QStringLiteral(".");
    }
    return CString(text);
}
