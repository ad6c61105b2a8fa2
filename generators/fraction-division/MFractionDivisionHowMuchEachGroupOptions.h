#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the how-much-in-each-group topic, in the order they are stored. The
// complexity reads as the division it asks for: total amount ÷ number of groups = amount in
// each group.
struct FractionDivisionHowMuchEachGroupFields
{
    qint32 provide;                 // 0 nothing, 1 a work area to complete, 2 the full representation
    qint32 multiplicationEquation;  // also write a multiplication equation
    qint32 divisionEquation;        // also write a division equation
    qint32 wording;                 // 0 split into groups, 1 X times what equals Y, 2 word problems, 3 X÷Y
    qint32 represent;               // 0 none, 1 tape diagram, 2 number line, 3 double number line
    qint32 fractionStyle;           // 0 mixed numbers, 1 improper fractions
    qint32 allowCommonDenominators; // total and number of groups may share a denominator
    qint32 numberOfGroups;          // 0 whole number, 1 fraction
    qint32 amountInEachGroup;       // 0 whole number, 1 unit fraction, 2 non-unit fraction
    qint32 totalAmount;             // 0 whole number, 1 fraction
};

// Settles the kinds so that some problem has them, and clears what the wording or the kinds
// leave without a meaning.
void fractionDivisionHowMuchEachGroupRules(FractionDivisionHowMuchEachGroupFields& f);

extern const MOptionTable<FractionDivisionHowMuchEachGroupFields> kFractionDivisionHowMuchEachGroupTable;

class MFractionDivisionHowMuchEachGroupOptions : public MTopicOptions<FractionDivisionHowMuchEachGroupFields>
{
    Q_OBJECT
public:
    explicit MFractionDivisionHowMuchEachGroupOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;

private:
    void setKinds(qint32 totalAmount, qint32 numberOfGroups, qint32 amountInEachGroup);
};
