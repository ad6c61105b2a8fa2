#pragma once

#include "core/model/CObList.h"
#include "core/model/CObject.h"
#include "core/drawing/MPrintable.h"

#include <QtCore/QtGlobal>

class CArchive;
class MDrawContext;
class MIntPoint;
class MInterval;
class MLayoutBox;
class MShape;

// The number line of the worksheets: a horizontal axis for the integers min to max, drawn
// lengthInches long with ticks, number labels and an arrowhead at each end, on which
// intervals are shown as shaded segments and rays with open or closed end circles.
// Every drawing reserves 250 twips beyond min and beyond max.
class MLineGraph : public CObject, public MPrintable
{
    ZV_DECLARE_SERIAL(MLineGraph)

public:
    // 0 all black with blue intervals; 1 everything red; 2 black with red intervals.
    enum ColorMode : qint32
    {
        Normal = 0,
        AllRed = 1,
        RedIntervals = 2
    };

    // -10 to 10 on 2 inches.
    MLineGraph();
    // Not checked: see setRange.
    MLineGraph(int min, int max, double lengthInches);
    MLineGraph(const MLineGraph& other);
    MLineGraph& operator=(const MLineGraph& other);
    ~MLineGraph() override;

    void Serialize(CArchive& ar) override;

    // Appends copies of the other line's settings and intervals to this one; the own
    // intervals stay.
    void copyFrom(const MLineGraph& other);
    void addInterval(const MInterval& interval);
    // Copies of the other line's intervals, in order; range, length and colours stay.
    void addIntervals(const MLineGraph& other);
    // False, and nothing changed, unless min < max and lengthInches > 0.
    bool setRange(int min, int max, double lengthInches);

    qint32 min() const { return m_min; }
    qint32 max() const { return m_max; }
    double lengthInches() const { return m_lengthInches; }
    qint32 colorMode() const { return m_colorMode; }
    void setColorMode(int mode) { m_colorMode = mode; }
    int intervalCount() const { return m_intervals.GetCount(); }
    // Owned by the line; null outside 0..count-1.
    const MInterval* intervalAt(int index) const;

    // The spacing of the labelled ticks: the smallest of 1, 2, 5 times a power of ten that
    // keeps ticks at least 0.12 inch (coarse: 0.18 inch) apart. 1 for a line that cannot be
    // drawn; an answer beyond the int range is clamped.
    int tickStep() const;
    int coarseTickStep(int ignored = 0) const;
    // Whether the line can be measured and drawn: a range, a positive length, and a drawn
    // length that fits the page arithmetic. Other lines lay out as an empty box.
    bool isDrawable() const;

    // Box (L + 500) wide for a drawn length of L twips; the pen's y is the drawing's top edge.
    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override;

    // --- Figures in twips with named parts ("Line Graph", "Axis", "x = %i Tick", "x = %i Label",
    // "Intervals", "Interval %i", "Closed Circle", "Open Circle"), for diagrams and charts. The
    // value v lies at 250 + (v - min) * L / (max - min) along the axis, L the drawn length.
    // New figures the caller owns; null for a line that cannot be drawn. orientation 2 turns
    // the line upright.
    MShape* toShape(int color, int alpha, double textPoints, int axisExtension, int subdivisions,
        int orientation) const;
    // The axis with labels thinned so that neighbours keep a third of a label apart.
    MShape* blankAxisShape(int color, int alpha, double textPoints, int axisExtension) const;
    // style 1 the wide line (bigger closed dots), 2 upright.
    MShape* intervalsToShape(int color, int alpha, int style) const;
    // Clamped to one twip beyond either end of the axis.
    double valueToX(double value) const;
    int unitsToTwips(int units) const;
    // "On the number line: ..." over the intervals (MInterval*, not owned); empty for none.
    CString describe(const CObList& intervals) const;
    CString describeInterval(const MInterval& interval) const;

    // The same intervals, in any order; range, length and colours do not take part.
    bool operator==(const MLineGraph& other) const;
    bool operator!=(const MLineGraph& other) const { return !(*this == other); }

private:
    void deleteIntervals();
    void drawIntervals(MDrawContext& context, int x, int y, int length);
    // The axis x of a value for an axis starting at x, drawn length twips long.
    int valueX(double value, int x, int length) const;
    qint64 stepFor(double threshold) const;
    int drawnLength() const;

    qint32 m_min = -10;
    qint32 m_max = 10;
    double m_lengthInches = 2.0;
    qint32 m_colorMode = Normal;
    CObList m_intervals; // of MInterval*, owned
};
