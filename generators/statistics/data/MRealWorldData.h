#pragma once

#include "core/model/CString.h"
#include "generators/statistics/data/MStatisticsData.h"

#include <QtCore/QStringList>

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
    // The current set again with as many values: a new subset, new draws or a new window.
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

private:
    // Removes values (and names) at random positions until count remain.
    void cutTo(int count);
    void keepPositions(int first, int stride, int count);
};
