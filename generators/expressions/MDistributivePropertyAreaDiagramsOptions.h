#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the two area-diagram topics (algebraic and numeric), in the order they
// are stored.
struct AreaDiagramFields
{
    qint32 rectanglesIndex; // 0 two inner rectangles, 1 three
    qint32 symbolIndex;     // product sign of the written expansions: 0 cross, 1 dot
    qint32 complexityIndex; // 0 is another expression also the area (yes/no), 1 find the expansion
};

extern const MOptionTable<AreaDiagramFields> kAreaDiagramTable;

// The dialog of the algebraic area-diagram topic; the numeric topic shows the same dialog
// under its own class name and title.
class MDistributivePropertyAreaDiagramsOptions : public MTopicOptions<AreaDiagramFields>
{
    Q_OBJECT
public:
    explicit MDistributivePropertyAreaDiagramsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    MDistributivePropertyAreaDiagramsOptions(const QString& className, const QString& title, QWidget* parent);
};
