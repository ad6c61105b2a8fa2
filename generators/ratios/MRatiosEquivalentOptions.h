#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the equivalent-ratios topic, in the order they are stored.
struct RatiosEquivalentFields
{
    qint32 provideMode;      // the representation: 0 sketched by the student, 1 a work area, 2 printed whole
    qint32 usePlainLanguage; // scenarios that may be drawn: bare ratios,
    qint32 usePaint;         // two paints mixed to a third,
    qint32 useRecipes;       // a baking recipe with two ingredients
    qint32 representation;   // 0 none, 1 batch diagram, 2 tape, 3 double number line, 4 table, 5 graph
    qint32 complexity;       // 0 find the equivalent ratio, 1 the multiplier, 2 a missing term, 3 simplify
    qint32 multiplierKind;   // 0 whole number, 1 1 / whole number, 2 whole number / whole number
};

// The codes of the radio groups.
enum RatiosEquivalentRepresentation : qint32
{
    EquivalentNoRepresentation = 0,
    EquivalentBatchDiagram = 1,
    EquivalentTapeDiagram = 2,
    EquivalentDoubleNumberLine = 3,
    EquivalentTable = 4,
    EquivalentGraph = 5
};
enum RatiosEquivalentFind : qint32
{
    EquivalentFindRatio = 0,
    EquivalentFindMultiplier = 1,
    EquivalentFindMissingTerm = 2,
    EquivalentSimplify = 3
};
enum RatiosEquivalentMultiplier : qint32
{
    EquivalentWholeMultiplier = 0,
    EquivalentUnitFractionMultiplier = 1,
    EquivalentFractionMultiplier = 2
};

extern const MOptionTable<RatiosEquivalentFields> kRatiosEquivalentTable;

class MRatiosEquivalentOptions : public MTopicOptions<RatiosEquivalentFields>
{
    Q_OBJECT
public:
    explicit MRatiosEquivalentOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
