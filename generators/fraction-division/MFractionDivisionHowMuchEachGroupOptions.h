#pragma once

#include "generators/fraction-division/MFractionDivisionWordOptions.h"

// The wording list of the how-much-in-each-group topic, in the order of its radio buttons.
enum HowMuchEachGroupWording : qint32
{
    EachGroupIfSplit = 0,
    EachGroupTimesWhatEquals = 1,
    EachGroupWordProblems = 2,
    EachGroupBareDivision = 3
};

// The rules of the dialog, applied to what a file holds as well: a fractional total shared
// among a whole number of groups leaves no whole amount, a whole total shared among a
// fractional number of groups no unit fraction; common denominators only for a fraction
// shared among a fractional number of groups, and not with a non-unit amount; the bare
// division has no equations to write.
void howMuchEachGroupRules(FractionDivisionWordFields& f);
// Whether the common-denominator switch means anything for these kinds.
bool howMuchEachGroupCommonDenominatorsApply(const FractionDivisionWordFields& f);

extern const MOptionTable<FractionDivisionWordFields> kFractionDivisionHowMuchEachGroupTable;

class MFractionDivisionHowMuchEachGroupOptions : public MFractionDivisionWordOptions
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
