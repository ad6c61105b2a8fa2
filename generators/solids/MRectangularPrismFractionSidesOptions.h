#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the topic of right rectangular prisms with fraction side lengths, in the
// order they are stored. numRange and fractions mean what they mean to every fraction-side
// topic.
struct RectangularPrismFractionSidesFields
{
    qint32 numRange; // slider 0..6: the largest denominator, whole part and whole edge, 3 to 9
    qint32 provide; // 0 a diagram, 1 a word problem
    qint32 fractions; // 0 mixed numbers, 1 improper fractions
    qint32 lengthWidthHeight; // how many of the three edges are fractions, 0..3
    qint32 volumeType; // 0 a whole-number volume, 1 a volume that is not whole
    qint32 showWork; // the worked solution in the answer key (stored as one byte)
    qint32 complexity; // 0 find the volume, 1 find the missing edge
};

// Three whole edges never make a volume that is not whole, so they ask for a whole volume.
void rectangularPrismFractionSidesRules(RectangularPrismFractionSidesFields& f);

extern const MOptionTable<RectangularPrismFractionSidesFields> kRectangularPrismFractionSidesTable;

class MRectangularPrismFractionSidesOptions : public MTopicOptions<RectangularPrismFractionSidesFields>
{
    Q_OBJECT
public:
    explicit MRectangularPrismFractionSidesOptions(QWidget* parent = nullptr);

    // Besides the fields, shows the largest denominator beside the slider.
    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
