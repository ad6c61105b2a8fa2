#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the absolute-value topic, in the order they are stored.
struct AbsoluteValueFields
{
    qint32 sizeAndOrientation;   // number line: 0 small (2.25 in), 1 large (6.5 in)
    qint32 allowPositiveNumbers; // else every number is negative
    qint32 allowZero;            // a number may become 0 (2 percent)
    qint32 numbers;              // kind and range, 0 to 7
    qint32 complexity;           // question form, 0 to 3
};

extern const MOptionTable<AbsoluteValueFields> kAbsoluteValueTable;

class MAbsoluteValueOptions : public MTopicOptions<AbsoluteValueFields>
{
    Q_OBJECT
public:
    explicit MAbsoluteValueOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
