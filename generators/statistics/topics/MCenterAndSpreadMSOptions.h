#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the center-and-spread topic, in stored order: the question type is kept
// by the frame, the size as a 32-bit int, every other field as one byte.
struct CenterAndSpreadFields
{
    qint32 dataSetSize;  // 0 small (9 to 11 values), 1 medium (15 to 17), 2 large (21 to 23)
    qint32 sortValues;   // shown sorted ascending, else shuffled (a series keeps its time order)
    qint32 integerData;  // every value rounded to a whole number
    qint32 integerMean;  // the mean a whole number
    // The displays one of which each question draws.
    qint32 givenList;
    qint32 givenTable;
    qint32 givenDotPlot;
    qint32 givenBarGraph;
    qint32 givenLineGraph;
    qint32 givenFrequencyTable;
    // The statistics each answer gives, in the answer's order.
    qint32 findMode;
    qint32 findMedian;
    qint32 findMean;
    qint32 findRange;
    qint32 findLowerQuartile;
    qint32 findUpperQuartile;
    qint32 findInterquartileRange;
    qint32 findMeanAbsoluteDeviation;
};

extern const MOptionTable<CenterAndSpreadFields> kCenterAndSpreadTable;

class MCenterAndSpreadMSOptions : public MTopicOptions<CenterAndSpreadFields>
{
    Q_OBJECT
public:
    explicit MCenterAndSpreadMSOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
