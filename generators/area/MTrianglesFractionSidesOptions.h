#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the topic of triangles with fraction side lengths, in the order they are
// stored. numRange and fractions mean what they mean to every fraction-side topic.
struct TrianglesFractionSidesFields
{
    qint32 numRange;   // slider 0..6: the largest denominator, whole part and whole measure, 3 to 9
    qint32 provide;    // 0 a diagram, 1 a word problem
    qint32 fractions;  // 0 mixed numbers, 1 improper fractions
    qint32 baseHeight; // 0 both whole, 1 one whole and one fraction, 2 both fractions
    qint32 area;       // 0 a whole-number area, 1 an area that is not whole
    qint32 showWork;   // the worked solution in the answer key (stored as one byte)
    qint32 complexity; // 0 find the area, 1 find the missing base or height
};

extern const MOptionTable<TrianglesFractionSidesFields> kTrianglesFractionSidesTable;

class MTrianglesFractionSidesOptions : public MTopicOptions<TrianglesFractionSidesFields>
{
    Q_OBJECT
public:
    explicit MTrianglesFractionSidesOptions(QWidget* parent = nullptr);

    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
