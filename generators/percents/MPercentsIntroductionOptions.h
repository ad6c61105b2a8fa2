#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the introduction to percents, in the order they are stored.
struct PercentsIntroductionFields
{
    qint32 percentKind;    // 0 multiples of 5%, 1 any integer
    qint32 representation; // 0 grid, 1 tape diagram
    qint32 complexity;     // 0 given the percent, shade the figure; 1 given the shaded figure, find the percent
};

extern const MOptionTable<PercentsIntroductionFields> kPercentsIntroductionTable;

class MPercentsIntroductionOptions : public MTopicOptions<PercentsIntroductionFields>
{
    Q_OBJECT
public:
    explicit MPercentsIntroductionOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
