#pragma once

#include "generators/statistics/charts/MChart.h"

class MTable;

// Each value of a data set with how often it occurs: one row per whole value from the
// minimum to the maximum under the item names when there is a name for each, else one row
// per distinct value.
class MFrequencyTable : public MChart
{
public:
    explicit MFrequencyTable(const MRealWorldData& data);

    // False, drawing nothing, without values.
    bool build();
    // The table says too little about the data: its counts barely vary, or most are 1.
    bool isPoor() const;

    // One row of the table: what it counts (an item name, or a value) and the count.
    struct Row
    {
        CString name;
        double value;
        int count;
    };
    // The rows in order; named rows carry the item name, the others an empty name.
    QList<Row> rows() const;

private:
    bool hasNamedRows() const;
    void fillTable(MTable& table, const QList<Row>& rows) const;
    CString describe(const QList<Row>& rows) const;
};
