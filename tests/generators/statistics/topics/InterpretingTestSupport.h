#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <optional>

class MExpQuestion;

// Reading an interpreting question (a chart, then a sentence) back as a student sees it, and
// checking its answer and choices from numbers read off it.
namespace zvtest {

// The sentence under the chart, the page's lines joined and the markup dropped.
QString interpretingSentence(MExpQuestion& q);
// The accessible description of the question's one chart; empty without exactly one.
QString interpretingChartDescription(MExpQuestion& q);

// "12" (a count) or "11.1%" (a percent, kept in tenths).
struct InterpretingChoiceValue
{
    bool percent = false;
    qint64 units = 0;
};
std::optional<InterpretingChoiceValue> readInterpretingChoice(const QString& text);

// The answer is c (or c of n as a percent, to the nearest tenth, halves up); every choice
// differs from every other; a wrong percent lies a whole 1 to largestStep percent from the
// answer, strictly between 3 and 97; a wrong count is positive and within max(5, c / 10).
// Empty when all holds, else what failed.
QString checkInterpretingChoices(MExpQuestion& q, bool percent, qint64 c, qint64 n, int largestStep);

// The five summary signature ints of the values, worked out here: count × 10000 + the
// minimum in hundredths, then the maximum, median, mean and population standard deviation in
// hundredths, rounded half away from zero.
QList<qint32> interpretingSummaryInts(QList<double> values);

} // namespace zvtest
