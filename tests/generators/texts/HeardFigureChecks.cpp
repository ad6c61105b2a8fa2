#include "tests/generators/texts/HeardFigureChecks.h"

#include "document/MExpQuestion.h"
#include "document/MQuestion.h"
#include "graphs/MMathList.h"
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace zvtest {

// In the batched build this file shares a unit with other tests: its helpers' names are used
// by no other file of the program.
namespace {

std::optional<double> firstNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(\d[\d,]*(\.\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured().remove(QLatin1Char(',')).toDouble();
}

// A length as a listener adds it up: "7 km plus 3 km" is 10 km; "7 km, with a part of 3 km"
// is 7 km, the part being inside it.
std::optional<double> heardLength(QString said)
{
    const qsizetype with = said.indexOf(QLatin1String(", with"));
    if (with >= 0)
        said.truncate(with);
    double sum = 0;
    bool any = false;
    for (const QString& piece : said.split(QLatin1String(" plus "))) {
        const std::optional<double> n = firstNumber(piece);
        if (!n)
            return std::nullopt;
        sum += *n;
        any = true;
    }
    return any ? std::optional<double>(sum) : std::nullopt;
}

} // namespace

QString heardTrapezoidAreaFault(MExpQuestion& q, const QString& hidden, const QString& shown)
{
    // The figure's sentence: up to its end (a full stop before a blank or the text's end, not
    // the point of a decimal).
    static const QRegularExpression figure(QStringLiteral(R"(\btrapezoid with (.*?)(?:\.\s|\.$|$))"));
    if (q.answerFormat() != MQuestion::FreeResponse || !hidden.contains(QLatin1String("area")))
        return {};
    const QRegularExpressionMatch m = figure.match(hidden);
    if (!m.hasMatch())
        return {};
    std::vector<double> bases;
    std::optional<double> height;
    for (const QString& clause : m.captured(1).split(QLatin1String("; "))) {
        if (clause.startsWith(QLatin1String("a base of ")))
            if (const std::optional<double> b = heardLength(clause.mid(10)))
                bases.push_back(*b);
        if (clause.startsWith(QLatin1String("a height of ")))
            height = heardLength(clause.mid(12));
    }
    if (bases.size() != 2 || !height)
        return {};
    const qsizetype at = shown.lastIndexOf(QLatin1String("Answer:"));
    const std::optional<double> key = at < 0 ? std::nullopt : firstNumber(shown.mid(at));
    if (!key)
        return {};
    const double heard = (bases[0] + bases[1]) / 2 * *height;
    if (std::fabs(heard - *key) <= 1e-6 * std::max(1.0, std::fabs(*key)))
        return {};
    return QStringLiteral("heard (%1 + %2) / 2 x %3 = %4, keyed %5 in: %6")
        .arg(bases[0])
        .arg(bases[1])
        .arg(*height)
        .arg(heard)
        .arg(*key)
        .arg(hidden);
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
