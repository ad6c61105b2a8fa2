#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the nets-and-surface-area topic, in the order they are stored.
struct NetsAndSurfaceAreaFields
{
    qint32 integersOnly; // no measure gets tenths (stored as one byte)
    qint32 smallNumbers; // dimensions below 10 (stored as one byte)
    qint32 shapeChoice;  // 0 triangular prism, 1 square prism, 2 rectangular prism,
                         // 3 triangular pyramid, 4 square pyramid
    qint32 complexity;   // 0 label the net, 1 sketch a net and find the surface area,
                         // 2 find the surface area
};

// The triangular pyramid's slant height is a rounded square root: it always has tenths.
void netsAndSurfaceAreaRules(NetsAndSurfaceAreaFields& f);

extern const MOptionTable<NetsAndSurfaceAreaFields> kNetsAndSurfaceAreaTable;

class MNetsAndSurfaceAreaOfPolyhedraOptions : public MTopicOptions<NetsAndSurfaceAreaFields>
{
    Q_OBJECT
public:
    enum ShapeChoice : qint32
    {
        TriangularPrism = 0,
        SquarePrism = 1,
        RectangularPrism = 2,
        TriangularPyramid = 3,
        SquarePyramid = 4
    };

    explicit MNetsAndSurfaceAreaOfPolyhedraOptions(QWidget* parent = nullptr);

public slots:
    // Declared here so that the class's own slots are the four the registry lists, in order;
    // the frame's pass (read, settle by the rules, show, new samples) is the whole work.
    void optionsChanged() override { MTopicOptions::optionsChanged(); }
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
