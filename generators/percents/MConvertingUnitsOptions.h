#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of converting units, in the order they are stored.
struct ConvertingUnitsFields
{
    qint32 provide;            // how much of the representation the question gives (ProvideMode)
    qint32 unitSystem;         // ConversionUnitSystem
    qint32 language;           // 0 word problems, 1 bare conversions
    qint32 provideConversion;  // the conversion fact or facts stated in the question
    qint32 useAbbreviations;   // units written as abbreviations
    qint32 scenarioLength;     // quantities that may be drawn: length,
    qint32 scenarioWeightMass; // weight or mass,
    qint32 scenarioVolume;     // capacity or volume
    qint32 representation;     // ConversionRepresentation
    qint32 complexity;         // ConversionComplexity
};

// The codes of the "Units", "Representations" and "Complexity" radio groups.
enum ConversionUnitSystem : qint32
{
    UnitsCustomary = 0,
    UnitsMetric = 1,
    UnitsBetweenSystems = 2,
    UnitsBetweenSystemsDecimal = 3
};
enum ConversionRepresentation : qint32
{
    ConversionNoRepresentation = 0,
    ConversionDoubleNumberLine = 1,
    ConversionTable = 2,
    ConversionDimensionalAnalysis = 3
};
enum ConversionComplexity : qint32
{
    ConversionOneStepLarger = 0,
    ConversionOneStepSmaller = 1,
    ConversionTwoSteps = 2
};
enum ConversionLanguage : qint32
{
    ConversionWordProblems = 0,
    ConversionBare = 1
};

extern const MOptionTable<ConvertingUnitsFields> kConvertingUnitsTable;

class MConvertingUnitsOptions : public MTopicOptions<ConvertingUnitsFields>
{
    Q_OBJECT
public:
    explicit MConvertingUnitsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
