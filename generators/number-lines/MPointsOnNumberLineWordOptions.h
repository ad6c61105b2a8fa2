#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the number-line word problems, in the order they are stored.
struct PointsOnNumberLineWordFields
{
    qint32 sizeAndOrientation;   // 0 small horizontal (2.25 in), 1 large horizontal (6.5 in), 2 small vertical
    qint32 allowZero;            // a problem's value may be 0 (1 percent)
    qint32 allowPositiveNumbers; // else every value is negative (or zero)
    qint32 scenarioTemperature;  // degrees Celsius, -10 to 25
    qint32 scenarioElevation;    // meters relative to sea level, -200 to 400
    qint32 scenarioProfitLoss;   // a company's dollars, -2000 to 3000
    qint32 wording;              // negative values: 0 with a minus sign, 1 in words ("below", "loss")
    qint32 complexity;           // 0 find the value of a dot, 1 plot a given value
};

// At least one situation is always chosen: with none, temperatures.
void pointsOnNumberLineWordRules(PointsOnNumberLineWordFields& f);

extern const MOptionTable<PointsOnNumberLineWordFields> kPointsOnNumberLineWordTable;

class MPointsOnNumberLineWordOptions : public MTopicOptions<PointsOnNumberLineWordFields>
{
    Q_OBJECT
public:
    explicit MPointsOnNumberLineWordOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    // What every preset sets besides the wording and the question form; the line stays.
    void setPreset(int wording, int complexity);
};
