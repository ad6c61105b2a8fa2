#pragma once

#include "app/options/MQueryOptionsDialog.h"
#include "app/options/MTableQueryOptions.h"

// The settings of the classifying-and-naming topic besides the question type: what is asked,
// which of the ten polyhedra may be drawn, and whether the solids may turn further.
struct IdentifyingSolidsFields
{
    // 0 polyhedron or not, 1 prism or pyramid, 2 prism, pyramid or neither, 3 faces, edges
    // and vertices, 4 the polygons it is made of, 5 its name
    qint32 complexity;
    // Each 0 or 1; the kinds 1, 2, 3, 5, 6 (prisms) and 7 to 11 (pyramids).
    qint32 triangularPrism;
    qint32 squarePrism;
    qint32 rectangularPrism;
    qint32 pentagonalPrism;
    qint32 hexagonalPrism;
    qint32 triangularPyramid;
    qint32 squarePyramid;
    qint32 rectangularPyramid;
    qint32 pentagonalPyramid;
    qint32 hexagonalPyramid;
    qint32 allowRotations;
};

extern const MOptionTable<IdentifyingSolidsFields> kIdentifyingSolidsTable;

// The dialog of the classifying-and-naming topic. It is no standard dialog: it stands on the
// common controls directly and shows the answer-type pair as a group of its own, then the
// prisms and pyramids offered, the rotation choice and the six complexities. At least one
// solid stays checked: clearing the last checks the triangular prism again.
class MIdentifyingSolidsOptions : public MTableQueryOptions<IdentifyingSolidsFields, MQueryOptionsDialog>
{
    Q_OBJECT
public:
    explicit MIdentifyingSolidsOptions(QWidget* parent = nullptr);

    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    QList<ZvNodeDecl> commonGroups() const override;
};
