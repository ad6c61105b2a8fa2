#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the invalid-nets topic, in the order they are stored.
struct NetsGridCompareFields
{
    qint32 solid; // 0 cube, 1 square prism, 2 rectangular prism, 3 triangular prism
    qint32 complexity; // 0 invalid nets have a face too few or too many, 1 the right faces badly placed
};

extern const MOptionTable<NetsGridCompareFields> kNetsGridCompareTable;

// The solid whose nets are shown, one of four, and how an arrangement that is no net differs
// from one.
class MNetsGridCompareOptions : public MTopicOptions<NetsGridCompareFields>
{
    Q_OBJECT
public:
    explicit MNetsGridCompareOptions(QWidget* parent = nullptr);

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
