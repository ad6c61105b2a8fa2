#pragma once

#include <QtCore/QtGlobal>

class MGraphFunction;

// A function graph's window placed at one pen position (the figure's top-left corner, y up),
// in twips. Every length is 64-bit, so no product of window values and drawn size overflows.
struct MGraphFrame
{
    static constexpr int kMargin = 250;

    qint64 x = 0;
    qint64 y = 0;
    qint64 w = 0; // window width, twips
    qint64 h = 0; // window height, twips
    qint64 xMin = 0;
    qint64 xMax = 0;
    qint64 yMin = 0;
    qint64 yMax = 0;
    double widthInches = 0;

    qint64 xRange() const { return xMax - xMin; }
    qint64 yRange() const { return yMax - yMin; }
    qint64 left() const { return x + kMargin; }
    qint64 right() const { return x + kMargin + w; }
    qint64 top() const { return y - kMargin; }
    qint64 bottom() const { return y - kMargin - h; }
    // Grid lines and axis numbers: integer arithmetic throughout.
    qint64 gridX(qint64 v) const { return left() + ((v - xMin) * w) / xRange(); }
    qint64 gridY(qint64 v) const { return bottom() + ((v - yMin) * h) / yRange(); }
    // Curves, truncated to whole twips.
    qint64 curveX(double u) const;
    qint64 curveY(double v) const;

    // Relation codes of functions and kinds of vertical lines: 40 <, 60 <= shade below (or
    // left), 50 >, 70 >= above (or right); any other code is a plain curve or line.
    static bool shadesBelow(int code) { return code == 40 || code == 60; }
    static bool shadesAbove(int code) { return code == 50 || code == 70; }
    static bool isInequality(int code) { return shadesBelow(code) || shadesAbove(code); }

    enum class SampleKind
    {
        Inside,
        AboveTop, // clamped to the top edge
        BelowBottom, // clamped to the bottom edge
        Failed // no value at this x
    };
    struct Sample
    {
        SampleKind kind;
        qint64 px;
        qint64 py;
    };
    // The function at one x per 1/96 inch of width, from xMin to xMax, in order.
    template <class Visit> void sample(const MGraphFunction& function, Visit visit) const;
    int sampleCount() const;
    void sampleAt(const MGraphFunction& function, int i, Sample& out) const;
};

template <class Visit> void MGraphFrame::sample(const MGraphFunction& function, Visit visit) const
{
    const int n = sampleCount();
    for (int i = 0; i < n; ++i) {
        Sample s {};
        sampleAt(function, i, s);
        visit(s);
    }
}
