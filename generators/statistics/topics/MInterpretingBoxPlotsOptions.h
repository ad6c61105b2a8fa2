#pragma once

#include "generators/frame/MTopicOptions.h"

// The one setting of the box-plot topic besides the question type: which kind of question
// every question of the set asks.
struct InterpretingBoxPlotsFields
{
    // 0 a value of the five-number summary, 1 the range or the interquartile range, 2 the
    // value about 25, 50 or 75 percent lie above or below, 3 the percent of the data in a
    // range, 4 the count of people in a range
    qint32 complexity;
};

extern const MOptionTable<InterpretingBoxPlotsFields> kInterpretingBoxPlotsTable;

// The common controls and one "Complexity" box of five kinds of question; no control depends
// on another.
class MInterpretingBoxPlotsOptions : public MTopicOptions<InterpretingBoxPlotsFields>
{
    Q_OBJECT
public:
    explicit MInterpretingBoxPlotsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
