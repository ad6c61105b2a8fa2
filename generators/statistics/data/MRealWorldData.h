#pragma once

#include "core/model/CString.h"
#include "generators/statistics/data/MStatisticsData.h"

#include <QtCore/QStringList>

#include <vector>

// The data set behind one statistics question: the values of one of the catalogue's sets
// with the texts that describe them. Working state of a question build, never stored.
// Invariant: m_itemNames is empty or holds one name per value, in the values' order.
class MRealWorldData
{
public:
    MRealWorldData() = default;
    virtual ~MRealWorldData() = default;

    void clear();

    // Each choice leaves exactly count values and returns true; after a bounded number of
    // attempts that cannot give count values (a named set too small, an id of no set of the
    // group, a series count below 2) it leaves the data set empty and returns false.
    bool chooseSet(int count, int itemPercent, int setId);
    bool chooseSeries(int count, int setId);
    bool chooseCountSet(int count, int setId);
    // The current set again with as many values, in the same variant: a new subset, new
    // draws or a new window. Empties the data set when the set cannot give that many.
    void redraw();
    void shuffle();
    void sortByValue();

    CString chartTitle() const;
    CString quantityTitle() const;

    MStatisticsData m_data;
    CString m_strTitle;
    CString m_strItemLabel;
    CString m_strValueLabel;
    QStringList m_itemNames;
    CString m_strChartTitle;
    CString m_strQuantityTitle;
    int m_nSetId = 0;
    // Drawn in the customary units (inches, pounds) of a set that has both unit systems.
    bool m_customaryUnits = false;
    // The build drew the second of its set's two variants (customary units, or dimes); a
    // redraw keeps it, so a wrong answer's values are in the shown set's units.
    bool m_secondVariant = false;
    // Every row name of the stored table the set was built from, translated once per build.
    QStringList m_wholeItemNames;

private:
    // Removes values (and names) at random positions until count remain.
    void cutTo(int count);
    // Keeps count values (and their names) at random positions, in their order.
    void pickRows(int count);
    // Keeps the values (and names) at those positions, in that order.
    void keepRows(const std::vector<int>& rows);
    void keepPositions(int first, int stride, int count);
    // The series window of count values out of the whole built series; false when it is shorter.
    bool takeSeriesWindow(int count);
};
