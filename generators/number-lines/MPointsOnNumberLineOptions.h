#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the numbers-on-a-number-line topic, in the order they are stored.
struct PointsOnNumberLineFields
{
    qint32 sizeAndOrientation;   // 0 small horizontal (2.25 in), 1 large horizontal (6.5 in), 2 small vertical
    qint32 allowZero;            // a number may be 0
    qint32 allowPositiveNumbers; // else every number is negative or 0
    qint32 numbers;              // kind and range, 0 to 7
    qint32 labels;               // 0 every tick labelled; 1 only -step, 0 and step
    qint32 complexity;           // 0 find the number at a dot; 1 plot a given number
};

// The rule the dialog and the loader share: a line labelled only near 0 never asks for 0,
// which would sit on a labelled tick.
void pointsOnNumberLineRules(PointsOnNumberLineFields& f);

extern const MOptionTable<PointsOnNumberLineFields> kPointsOnNumberLineTable;

class MPointsOnNumberLineOptions : public MTopicOptions<PointsOnNumberLineFields>
{
    Q_OBJECT
public:
    explicit MPointsOnNumberLineOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
