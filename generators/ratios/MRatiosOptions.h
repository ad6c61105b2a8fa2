#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the introduction to ratios, in the order they are stored.
struct RatiosFields
{
    qint32 provide;           // the scenario as 0 wording, 1 illustration, 2 tape diagram
    qint32 blanks;            // blanks of a fill-in statement: 0 one, 1 two, 2 either
    qint32 allowUnsimplified; // when clear, both terms of every ratio are coprime
    qint32 useIsAreAndS;      // a blanked number keeps the neutral "is/are" and "(s)" words
    // 0 "For every...", 1 "There are...", 2 ratio A:B, 3 A to B, 4 A/B, 5 any of 0..4 (fill in);
    // 6 A:B, 7 A to B, 8 A/B, 9 all three (find the ratio); 10 represent as a diagram
    qint32 complexity;
};

extern const MOptionTable<RatiosFields> kRatiosTable;

class MRatiosOptions : public MTopicOptions<RatiosFields>
{
    Q_OBJECT
public:
    explicit MRatiosOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
