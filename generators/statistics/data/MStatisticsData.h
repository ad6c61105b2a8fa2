#pragma once

#include <QtCore/QList>

#include <functional>

class MExpression;

// One distinct value of a list and how often it occurs.
struct MFrequencyPair
{
    double value;
    int count;
};

// The ordered values of one data set with its summary statistics. A plain, implicitly shared
// value type: copies share the values until one side changes them. Statistics that have no
// value for the list are -99 (see each operation); nothing here throws. Values compare with
// nearlyEqual at 4 ulps and count as whole at 400 ulps, never exactly.
class MStatisticsData
{
public:
    static constexpr double kUndefined = -99;

    MStatisticsData() = default;
    explicit MStatisticsData(QList<double> values);

    void append(double value) { m_values.append(value); }
    double at(int index) const { return m_values.at(index); }
    int count() const { return static_cast<int>(m_values.size()); }
    bool isEmpty() const { return m_values.isEmpty(); }
    void clear() { m_values.clear(); }
    void removeAt(int index) { m_values.removeAt(index); }
    void swapItemsAt(int i, int j) { m_values.swapItemsAt(i, j); }
    const QList<double>& values() const { return m_values; }

    double mean() const;
    double median() const;
    // which: 1 = Q1, 2 = median, 3 = Q3, by the halves method.
    double quartile(int which) const;
    double interquartileRange() const;
    double minimum() const;
    double maximum() const;
    double range() const;
    double meanAbsoluteDeviation() const;
    double standardDeviation() const;
    QList<double> modes() const;
    QList<MFrequencyPair> frequencies() const;
    int countOf(double value) const;
    bool allIntegers() const;
    // -1 when empty or when some value has no granularity.
    double finestGranularity() const;
    double changeRatio() const;
    QList<double> outliers(bool enabled) const;
    QList<double> outliersBeyondFences(bool enabled, double q1, double q3) const;
    // The caller guarantees a sorted list with enough values.
    static double quartileOfSorted(int which, MStatisticsData sorted);

    // Hundredths in 64 bits, so a value such as a city's population cannot overflow;
    // returns the standard deviation's.
    qint64 summaryHundredths(int& count, qint64& minimum, qint64& maximum, qint64& median, qint64& mean,
        qint64& standardDeviation) const;
    // The five signature numbers, each computed in 64 bits and folded to 32.
    void summarySignature(int& countAndMinimum, int& maximum, int& median, int& mean, int& standardDeviation) const;

    MStatisticsData sortedCopy() const;
    void sort();
    void roundAll(double step);
    int removeAllOf(const MStatisticsData& other);
    int removeDuplicates();

    void addNoise(double standardDeviation, double step, double floor, int percent);
    // Values above the ceiling become it.
    void capAt(double ceiling);
    void jitter(double fraction, double step);

    // Appends count values on the grid of multiples of step from low to high, drawn with the
    // density given as an expression in one variable; nothing when a density is negative.
    void sampleFromDensity(int count, const MExpression& density, double low, double high, double step);
    void sampleNormal(int count, double mean, double standardDeviation, double step);
    void sampleSkewedRight(int count, double location, double standardDeviation, double step);
    void sampleGumbel(int count, double location, double scale, double step);
    void sampleSkewedLeft(int count, double location, double scale, double step);
    void sampleUniform(int count, double low, double high, double step);

private:
    // The named densities, whose grid weights are kept between draws.
    enum { kNormalDensity, kGumbelDensity, kLeftGumbelDensity, kUniformDensity };

    // The grid sampler behind every density: density(x, out) is false where it has no value.
    // A named density (densityKind >= 0), which depends on x only through x − location, reuses
    // its grid weights.
    void sampleFromGrid(int count, double low, double high, double step,
        const std::function<bool(double, double&)>& density, int densityKind = -1,
        double location = 0, double scale = 0);

    QList<double> m_values;
};
