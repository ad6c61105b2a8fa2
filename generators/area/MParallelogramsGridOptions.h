#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the topic of parallelograms on a grid, in the order they are stored.
struct ParallelogramsGridFields
{
    qint32 baseOnBottom; // never stand the figure on a vertical base (stored as one byte)
    qint32 showWork; // 0 none, 1 decompose and move a triangle, 2 enclose and subtract, 3 any strategy
    qint32 parallelogramType; // 0 decomposable, 1 not easily decomposed, 2 either
};

extern const MOptionTable<ParallelogramsGridFields> kParallelogramsGridTable;

class MParallelogramsGridOptions : public MTopicOptions<ParallelogramsGridFields>
{
    Q_OBJECT
public:
    explicit MParallelogramsGridOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
