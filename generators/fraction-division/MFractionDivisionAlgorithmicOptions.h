#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the dividing-fractions topic, in the order they are stored. The three
// number kinds say what the dividend, the divisor and the quotient are; the dividend and
// the divisor share the codes 0 whole number, 1 unit fraction, 2 fraction below 1, 3
// fraction above 1, while the quotient, which is never asked to be a unit fraction, has
// 0 whole number, 1 fraction below 1, 2 fraction above 1.
struct FractionDivisionAlgorithmicFields
{
    qint32 numberSize;              // index 0..9 of the largest number
    qint32 multiplicationEquation;  // the answer also shows the multiplication by the reciprocal
    qint32 fractionForm;            // numbers above 1: 0 mixed numbers, 1 improper fractions
    qint32 allowCommonDenominators; // a fractional dividend and divisor may share a denominator
    qint32 quotientKind;
    qint32 divisorKind;
    qint32 dividendKind;
};

// Whether a dividend and a divisor of those kinds can give a quotient of that kind.
bool fractionDivisionQuotientOffered(int dividendKind, int divisorKind, int quotientKind);
// Only quotients the dividend and divisor can give, the first offered one in place of one
// they cannot; common denominators only where both numbers are fractions that can have
// different ones.
void fractionDivisionAlgorithmicRules(FractionDivisionAlgorithmicFields& f);

extern const MOptionTable<FractionDivisionAlgorithmicFields> kFractionDivisionAlgorithmicTable;

class MFractionDivisionAlgorithmicOptions : public MTopicOptions<FractionDivisionAlgorithmicFields>
{
    Q_OBJECT
public:
    explicit MFractionDivisionAlgorithmicOptions(QWidget* parent = nullptr);

    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;

private:
    void setPreset(int quotientKind, int divisorKind, int dividendKind);
};
