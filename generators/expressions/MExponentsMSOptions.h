#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the powers topic, in the order they are stored.
struct ExponentsMSFields
{
    qint32 baseType;          // 0 whole number, 1 mixed fraction, 2 improper fraction, 3 decimal
    qint32 allowPowersOfZero; // the exponent may be 0 (5 percent)
    qint32 allowPowersOfOne;  // the exponent may be 1 (5 percent of the rest)
    qint32 alsoEvaluate;      // forms 0 to 3 also ask for the value
    qint32 complexity;        // 0 words, 1 repeated product, 2 power to product, 3 equivalence, 4 value
};

// Exponents 0 and 1 only where a power can be written without repeating its base (the
// words and the value): a product of no or one factor, or an equal form of b^0, has no
// written form. Words spell out whole bases only.
void exponentsMSRules(ExponentsMSFields& f);

extern const MOptionTable<ExponentsMSFields> kExponentsMSTable;

class MExponentsMSOptions : public MTopicOptions<ExponentsMSFields>
{
    Q_OBJECT
public:
    explicit MExponentsMSOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;

private:
    void setPreset(bool allowSmallPowers, bool alsoEvaluate, int complexity);
};
