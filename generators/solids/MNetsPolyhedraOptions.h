#pragma once

#include "app/options/MQueryOptionsDialog.h"
#include "app/options/MTableQueryOptions.h"

// The settings of the nets topic besides the question type: which of the eight prisms and
// pyramids may be drawn, whether nets may take their creative arrangement, and what is shown
// and asked.
struct NetsPolyhedraFields
{
    // Each 0 or 1.
    qint32 triangularPrism;
    qint32 rectangularPrism;
    qint32 pentagonalPrism;
    qint32 hexagonalPrism;
    qint32 triangularPyramid;
    qint32 rectangularPyramid;
    qint32 pentagonalPyramid;
    qint32 hexagonalPyramid;
    // 0 or 1; always 0 when a net is to be sketched (complexity 2).
    qint32 creativeNets;
    // 0 given a net, name the solid; 1 given a net, sketch the solid; 2 given the solid,
    // sketch a net
    qint32 complexity;
};

extern const MOptionTable<NetsPolyhedraFields> kNetsPolyhedraTable;

// The dialog of the nets topic. Like the classifying dialog it stands on the common controls
// directly, with the answer-type pair as a group of its own. At least one solid stays
// checked (clearing the last checks the triangular prism again), and creative nets are off
// and disabled while the teacher asks for a net to be sketched.
class MNetsPolyhedraOptions : public MTableQueryOptions<NetsPolyhedraFields, MQueryOptionsDialog>
{
    Q_OBJECT
public:
    explicit MNetsPolyhedraOptions(QWidget* parent = nullptr);

    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    QList<ZvNodeDecl> commonGroups() const override;

private:
    void updateEnabling();
};
