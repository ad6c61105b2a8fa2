#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the two topics whose questions write y = kx for two quantities in a fixed
// ratio (paint and recipes) or at a constant rate (distance and time), in stored order.
struct ProportionalEquationFields
{
    qint32 scenarioFirst;  // "Paint" or "How far?" problems allowed
    qint32 scenarioSecond; // "Recipes" or "How long?" problems allowed
    qint32 complexity;     // 0 solve for one value, 1 complete the table, 2 complete the table and plot
    qint32 providedRatio;  // 0 the given amounts are the base pair, 1 a multiple of it
};

enum ProportionalEquationComplexity : qint32
{
    ProportionalSolveForOneValue = 0,
    ProportionalCompleteTable = 1,
    ProportionalCompleteTableAndPlot = 2
};

// The option table of one of the twins: the scenario flags bound to the check boxes of those
// names. Without a scenario the first comes back on.
MOptionTable<ProportionalEquationFields> proportionalEquationTable(const char* firstBox, const char* secondBox);

// What one twin's dialog says; everything else the twins share.
struct ProportionalEquationTexts
{
    const char* className;
    const char* title;
    const char* firstBox;
    const char* firstText;
    const char* secondBox;
    const char* secondText;
    const char* plotText; // the third complexity
};

// The dialog both twins share: the provided ratio and the scenarios side by side in
// "Options", the three tasks in "Complexity", and the presets (both scenarios always on).
class MProportionalEquationOptions : public MTopicOptions<ProportionalEquationFields>
{
    Q_OBJECT
public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    MProportionalEquationOptions(
        const MOptionTable<ProportionalEquationFields>& table, const ProportionalEquationTexts& texts, QWidget* parent);

private:
    void setPreset(qint32 complexity, qint32 providedRatio);
};
