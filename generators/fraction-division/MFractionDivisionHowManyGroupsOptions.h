#pragma once

#include "generators/fraction-division/MFractionDivisionWordOptions.h"

// The wording list of the how-many-groups topic, in the order of its radio buttons.
enum HowManyGroupsWording : qint32
{
    HowManyGroupsOfXInY = 0,
    HowManyXsInY = 1,
    WhatTimesXEqualsY = 2,
    HowManyGroupsWordProblems = 3,
    HowManyGroupsBareDivision = 4
};

// The rules of the dialog, applied to what a file holds as well: the number of groups follows
// from a fractional total of whole amounts (a fraction) and from a whole total of unit
// fractions (whole); common denominators only where two fractions can share one; the bare
// division has no equations to write.
void howManyGroupsRules(FractionDivisionWordFields& f);
// Whether the common-denominator switch means anything for these kinds.
bool howManyGroupsCommonDenominatorsApply(const FractionDivisionWordFields& f);

extern const MOptionTable<FractionDivisionWordFields> kFractionDivisionHowManyGroupsTable;

class MFractionDivisionHowManyGroupsOptions : public MFractionDivisionWordOptions
{
    Q_OBJECT
public:
    explicit MFractionDivisionHowManyGroupsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
