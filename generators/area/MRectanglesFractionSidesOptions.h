#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the topic of rectangles with fraction side lengths, in the order they are
// stored (Show work as one byte, the others as 32-bit ints).
struct RectanglesFractionSidesFields
{
    qint32 numRange;    // slider 0..6: the largest denominator, whole part and whole side is numRange + 3
    qint32 provide;     // 0 a diagram, 1 a word problem
    qint32 fractions;   // 0 mixed numbers, 1 improper fractions
    qint32 lengthWidth; // 0 both whole, 1 one whole and one fraction, 2 both fractions
    qint32 area;        // 0 a whole area, 1 an area that is not whole
    qint32 showWork;    // a worked solution in the answer key
    qint32 complexity;  // 0 find the area, 1 find the missing length or width
};

// Two whole sides never make an area that is not whole, so they ask for a whole area.
void rectanglesFractionSidesRules(RectanglesFractionSidesFields& f);

extern const MOptionTable<RectanglesFractionSidesFields> kRectanglesFractionSidesTable;

class MRectanglesFractionSidesOptions : public MTopicOptions<RectanglesFractionSidesFields>
{
    Q_OBJECT
public:
    explicit MRectanglesFractionSidesOptions(QWidget* parent = nullptr);

    // Besides the fields, shows the largest denominator beside the slider.
    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
