#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the parallelogram-area topic, in the order they are stored (each as a
// 32-bit int, check boxes too).
struct ParallelogramsFields
{
    qint32 sizeIndex;       // slider position, read through largestNumberForSize
    qint32 provide;         // 0 a diagram, 1 a word problem
    qint32 tickMarks;       // congruence ticks show that the figure is a parallelogram
    qint32 hardDecompose;   // the top may lean past the base, so no altitude falls inside it
    qint32 integersOnly;    // base and height whole numbers
    qint32 rotation;        // some figures turned a quarter turn
    qint32 extraSide;       // the slanted side's length is given too
    qint32 find;            // 0 the area, 1 the missing base or height
};

extern const MOptionTable<ParallelogramsFields> kParallelogramsTable;

class MParallelogramsOptions : public MTopicOptions<ParallelogramsFields>
{
    Q_OBJECT
public:
    explicit MParallelogramsOptions(QWidget* parent = nullptr);

    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
