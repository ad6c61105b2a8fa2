#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the triangles-on-a-grid topic, in the order they are stored.
struct TrianglesGridFields
{
    qint32 integerAnswers; // the area and the key's partial areas are whole numbers (one byte)
    qint32 baseOnBottom;   // the figure is never turned (one byte)
    qint32 work;           // answer key: 0 any strategy, 1 copy and attach, 2 enclose in rectangles
    qint32 triangleType;   // 0 right, 1 vertex over the base, 2 vertex beside it, 3 any of them
};

extern const MOptionTable<TrianglesGridFields> kTrianglesGridTable;

class MTrianglesGridOptions : public MTopicOptions<TrianglesGridFields>
{
    Q_OBJECT
public:
    explicit MTrianglesGridOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
