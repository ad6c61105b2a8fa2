#pragma once

#include "core/model/CString.h"
#include <QtWidgets/QDialog>
#include <memory>

class MPrintableWidgetGroup;
class MRhombus;
class MShape;
class QSlider;

// A developer's dialog for watching how figure labels behave when a figure turns and
// scales: one random rhombus twice, the left copy labelled before the transformation (its
// labels travel with it), the right one after (its labels are placed fresh). No command of
// the program opens it; its meta-object constructs it.
class MRotateScaleLabelDemo : public QDialog
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit MRotateScaleLabelDemo(QWidget* parent = nullptr);
    ~MRotateScaleLabelDemo() override;

    // The figure the viewer shows: both copies side by side, its bottom-left on the origin.
    const MShape& figure() const { return *m_figure; }
    MPrintableWidgetGroup* widgetGroup() const;
    QSlider* scaleSlider() const;
    QSlider* rotationSlider() const;

    // Both copies made again from the rhombus with the sliders' rotation and scale.
    void rebuildFigure();

private slots:
    void on_scaleSlider_sliderMoved(int position);
    void on_rotationSlider_sliderMoved(int position);

private:
    // Turns the rhombus about its centroid by the rotation, then scales it about the origin.
    void applyRotationAndScale(MRhombus& rhombus) const;
    void labelled(MRhombus& rhombus) const;

    struct Form;
    std::unique_ptr<Form> m_form;
    std::unique_ptr<MShape> m_figure;
    std::unique_ptr<MRhombus> m_rhombus;
    CString m_letters;
};
