#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the comparing-ratios topic, in the order they are stored.
struct RatiosCompareFields
{
    qint32 provide;             // 0 nothing, 1 work area to be completed, 2 full representation
    qint32 scenarioPlain;       // scenarios that may be drawn: bare ratios,
    qint32 scenarioCollections; // two people's collections,
    qint32 scenarioPaint;       // two paint mixtures,
    qint32 scenarioRecipes;     // two drink recipes
    qint32 representation;      // RatiosCompareRepresentation
    qint32 complexity;          // the work to a shared term (RatioComplexity, kit/ratios/RatioComparisons.h)
    qint32 allowEquivalent;     // the two ratios may be equivalent, and every question asks first
};

// The codes of the "Representations" radio group.
enum RatiosCompareRepresentation : qint32
{
    CompareNoRepresentation = 0,
    CompareDoubleNumberLines = 1,
    CompareTables = 2,
    CompareGraph = 3,
    CompareCommonDenominator = 4,
    CompareLcm = 5,
    CompareDecimalDivision = 6
};

extern const MOptionTable<RatiosCompareFields> kRatiosCompareTable;

class MRatiosCompareOptions : public MTopicOptions<RatiosCompareFields>
{
    Q_OBJECT
public:
    explicit MRatiosCompareOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
