#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the nets-on-a-grid topic, in the order they are stored (the six flags as
// one byte each, the complexity as a 32-bit int).
struct NetsGridFields
{
    qint32 creativeNets; // box and triangular-prism nets take any of their layouts
    qint32 cube; // the solids offered
    qint32 squarePrism;
    qint32 rectangularPrism;
    qint32 triangularPrism;
    qint32 squarePyramid;
    qint32 complexity; // NetsGridAsk
};

// What a question asks for: the codes of the "Complexity" radio group.
enum NetsGridAsk : qint32
{
    NetsGridNameThePolyhedron = 0,
    NetsGridSurfaceArea = 1
};

extern const MOptionTable<NetsGridFields> kNetsGridTable;

class MNetsGridOptions : public MTopicOptions<NetsGridFields>
{
    Q_OBJECT
public:
    explicit MNetsGridOptions(QWidget* parent = nullptr);

public slots:
    // Declared here so that the class's own slots are the four the registry lists, in order;
    // the frame's pass (read, settle by the rules, show, enable, new samples) is the whole work.
    void optionsChanged() override { MTopicOptions::optionsChanged(); }
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
