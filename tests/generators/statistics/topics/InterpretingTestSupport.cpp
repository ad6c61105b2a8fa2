/*
 * Reads chart questions back from their accessible text and judges the choices in whole units, so
 * comparing them needs no floating-point tolerance. checkInterpretingChoices takes the true count
 * and total from its caller, works out the expected answer and parses choices through
 * readInterpretingChoice. interpretingSummaryInts stands apart and recomputes summary figures from
 * raw values.
 */
#include "tests/generators/statistics/topics/InterpretingTestSupport.h"

#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

namespace zvtest {

QString interpretingSentence(MExpQuestion& q)
{
    const MMathList shown = q.getQuestion();
    const QString text = joinedPageText(shown.accessibleText(1).ToQString());
    // The chart's description comes first; the question starts at its opening.
    const qsizetype at = std::max(text.lastIndexOf(QLatin1String("How many ")), text.lastIndexOf(QLatin1String("What percent of ")));
    // A position of -1 means that neither opening was found, and then the whole text comes back.
    return at < 0 ? text.simplified() : text.mid(at).simplified();
}

QString interpretingChartDescription(MExpQuestion& q)
{
    MMathList shown = q.getQuestion();
    const QList<MShape*> figures = questionFigures(q, shown);
    if (figures.size() != 1)
        return {};
    return figures.first()->descriptionText.ToQString();
}

std::optional<InterpretingChoiceValue> readInterpretingChoice(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d+)(?:\\.(\\d))?\\s*(%?)$"));
    const QRegularExpressionMatch m = form.match(text.simplified());
    if (!m.hasMatch())
        return std::nullopt;
    InterpretingChoiceValue v;
    v.percent = !m.captured(3).isEmpty();
    if (!v.percent && !m.captured(2).isEmpty())
        return std::nullopt;
    // Percents count in tenths: 11.1% gives 11 * 10 + 1 = 111 and 11% gives 110, while a plain 12
    // stays 12.
    v.units = m.captured(1).toLongLong() * (v.percent ? 10 : 1) + (m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong());
    return v;
}

QString checkInterpretingChoices(MExpQuestion& q, bool percent, qint64 c, qint64 n, int largestStep)
{
    // Tenths of a percent, halves up: floor((1000 c / n) + 1/2).
    const qint64 expected = percent ? (2000 * c + n) / (2 * n) : c;
    // With c = 1 and n = 16 the exact share is 6.25 percent and expected is 2016 / 32 = 63, so the
    // answer must read 6.3%. A percent needs n above zero.
    const QString answerText = q.choice(q.answerIndex()).toInputText().ToQString();
    const std::optional<InterpretingChoiceValue> answer = readInterpretingChoice(answerText);
    if (!answer || answer->percent != percent || answer->units != expected)
        return QStringLiteral("answer '%1' for %2 of %3 (%4)").arg(answerText).arg(c).arg(n).arg(percent ? "percent" : "count");
    // With a lone choice there are no wrong ones to judge.
    if (q.choiceCount() <= 1)
        return {};
    const QString distinct = choicesDistinct(q, q.choiceCount());
    if (!distinct.isEmpty())
        return distinct;
    for (int i = 0; i < q.choiceCount(); ++i) {
        if (i == q.answerIndex())
            continue;
        const QString text = q.choice(i).toInputText().ToQString();
        const std::optional<InterpretingChoiceValue> v = readInterpretingChoice(text);
        if (!v || v->percent != percent || v->units == expected)
            return QStringLiteral("wrong choice '%1' for answer '%2'").arg(text, answerText);
        // A wrong percent keeps the answer's tenths digit: beside 11.1%, 14.1% is three whole
        // steps away, but 14.0% fails on away % 10. For counts the allowance grows with c: 20
        // allows 5 and 80 allows 8.
        const qint64 away = std::abs(v->units - expected);
        const bool near = percent ? (away % 10 == 0 && away / 10 >= 1 && away / 10 <= largestStep && v->units > 30 && v->units < 970)
                                  : (v->units > 0 && away <= std::max<qint64>(5, std::llround(c / 10.0)));
        if (!near)
            return QStringLiteral("wrong choice '%1' is not near the answer '%2'").arg(text, answerText);
    }
    return {};
}

QList<qint32> interpretingSummaryInts(QList<double> values)
{
    // Sorting puts the extremes at the ends and the median in the middle; the list must not be
    // empty.
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    double sum = 0;
    for (double v : values)
        sum += v;
    const double mean = sum / n;
    double squares = 0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    const double median = n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
    const auto h = [](double x) { return qint32(std::llround(x * 100)); };
    // The values 1, 2, 3, 4 give 40100, 400, 250, 250 and 112.
    return { qint32(n * 10000) + h(values.first()), h(values.last()), h(median), h(mean), h(std::sqrt(squares / n)) };
}

} // namespace zvtest
