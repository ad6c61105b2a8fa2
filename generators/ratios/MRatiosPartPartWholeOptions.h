#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the part-part-whole ratio topic, in the order they are stored.
struct RatiosPartPartWholeFields
{
    qint32 provide; // 0 nothing, 1 work area to be completed, 2 full representation
    qint32 usePaint;
    qint32 useFruitPunch;
    qint32 useSnackMix;
    qint32 representation; // 0 none, 1 batch diagram, 2 tape diagram, 3 double number line, 4 table, 5 graph
    qint32 complexity;     // 0 find the two parts, 1 find the total, 2 find the total and any leftover
};

extern const MOptionTable<RatiosPartPartWholeFields> kRatiosPartPartWholeTable;

class MRatiosPartPartWholeOptions : public MTopicOptions<RatiosPartPartWholeFields>
{
    Q_OBJECT
public:
    explicit MRatiosPartPartWholeOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
