#pragma once

#include "core/model/CString.h"

#include <QtCore/QtGlobal>

#include <array>
#include <utility>

class MExpression;
class MMathList;
class MRealWorldData;
class MStatisticsData;

// What the two interpreting topics (dot plots and histograms) share once a chart is drawn:
// how many values to draw, whether a count or a percent is asked, the answer and its wrong
// neighbours, and the signature. Each topic draws its own chart and words its own question.

// How many values a data set of the size setting (0 small, 1 medium, 2 large) holds, drawn
// from 9 to 11, 15 to 17 or 21 to 23; a size outside 0 to 2 counts as the nearest one.
int interpretingValueCount(int dataSetSize);

// Complexity 0 asks for counts, 1 for percents, 2 for either with equal chance.
bool interpretingAsksPercent(int complexity);

// "What percent of" or "How many", the opening of every question.
const char* interpretingQuestionOpening(bool percent);

// The question a topic asked of its chart: which kind of interval, its one or two bounds as
// drawn values, and how many of the values lie in it.
struct InterpretingAsk
{
    int kind = 0;
    double low = 0;
    double high = 0;
    int count = 0;
    CString text;
};

// The rows (or bins) of an interval's two bounds: the lower from lowFirst to lowLast, the
// higher from highFirst to highLast, each drawn again until the higher lies above the lower.
// A range whose last lies below its first gives its first.
std::pair<int, int> interpretingBoundRows(int lowFirst, int lowLast, int highFirst, int highLast);

// The answer of a question: the count, or the count as a percent of all values rounded half
// up to tenths (kept in whole tenths, so that it is exact).
class InterpretingAnswer
{
public:
    InterpretingAnswer() = default;
    InterpretingAnswer(bool percent, int count, int total);

    bool isPercent() const { return m_percent; }
    // The count, or the percent in tenths.
    qint64 units() const { return m_units; }
    MExpression value() const;
    // The number, followed by "%" for a percent.
    MMathList list() const;

    // A wrong choice near this answer. A percent moves by 1 to largestPercentStep whole
    // percent either way and stays strictly between 3 and 97; a count moves as counts in
    // tables do (MExpression::perturbByPercent by 10 percent, at least 5, with a 40 percent
    // chance, mirrored to positive) and is never 0. It may equal the answer, which the
    // choice list refuses. Empty when no such value came within the cap.
    MMathList wrongAnswer(int largestPercentStep) const;

private:
    static MMathList listOf(bool percent, qint64 units);

    bool m_percent = false;
    qint64 m_units = 0;
};

// The six signature ints: a fingerprint of what the question shows (the topic's marker, the
// data set's id and chart title, the interval kind, its bounds, count or percent, and every
// value), then the five summary ints of the values. Different questions of a set then never
// share a signature unless their values agree in all of this.
std::array<qint32, 6> interpretingSignature(
    qint32 marker, const MRealWorldData& data, const MStatisticsData& values, const InterpretingAsk& ask, bool percent);
