/*
 * Shows one random rhombus twice in a viewer while two sliders turn and scale it, so that labels
 * added before a transformation can be compared with labels added after it. The constructor draws
 * the rhombus and its letters once. rebuildFigure then works on copies of that rhombus and refills
 * a single MShape, which the viewer knows by pointer. The slider slots therefore only rebuild the
 * shape and ask the viewer to repaint.
 */
#include "present/devtools/MRotateScaleLabelDemo.h"

#include "app/widgets/MPrintableWidget.h"
#include "core/drawing/MPoint.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "kit/values/QuestionValues.h"
#include "present/devtools/MPrintableWidgetGroup.h"
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

// The widgets belong to the dialog through Qt's parent links, so these plain pointers are not
// deleted here; they stay null until setupUi runs.
struct MRotateScaleLabelDemo::Form
{
    QVBoxLayout* verticalLayout = nullptr;
    MPrintableWidgetGroup* widgetGroup = nullptr;
    QFormLayout* formLayout = nullptr;
    QLabel* label = nullptr;
    QSlider* scaleSlider = nullptr;
    QLabel* label_2 = nullptr;
    QSlider* rotationSlider = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("MRotateScaleLabelDemo"));
        dialog->resize(668, 462);
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        widgetGroup = new MPrintableWidgetGroup(dialog);
        widgetGroup->setObjectName(QStringLiteral("widgetGroup"));
        widgetGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        verticalLayout->addWidget(widgetGroup);

        formLayout = new QFormLayout;
        formLayout->setObjectName(QStringLiteral("formLayout"));
        label = new QLabel(MRotateScaleLabelDemo::tr("Scale"), dialog);
        label->setObjectName(QStringLiteral("label"));
        scaleSlider = new QSlider(Qt::Horizontal, dialog);
        // connectSlotsByName finds on_scaleSlider_sliderMoved through this object name, and the
        // rotation slot likewise; a renamed slider would stop driving the figure.
        scaleSlider->setObjectName(QStringLiteral("scaleSlider"));
        // The value is a percentage: 1 to 1000 gives factors from 0.01 to 10, and the lower end
        // keeps the factor away from zero.
        scaleSlider->setRange(1, 1000);
        scaleSlider->setValue(100);
        formLayout->addRow(label, scaleSlider);
        label_2 = new QLabel(MRotateScaleLabelDemo::tr("Rotation"), dialog);
        label_2->setObjectName(QStringLiteral("label_2"));
        rotationSlider = new QSlider(Qt::Horizontal, dialog);
        rotationSlider->setObjectName(QStringLiteral("rotationSlider"));
        rotationSlider->setRange(-360, 360);
        rotationSlider->setValue(0);
        formLayout->addRow(label_2, rotationSlider);
        verticalLayout->addLayout(formLayout);

        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        verticalLayout->addWidget(buttonBox);
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        dialog->setWindowTitle(MRotateScaleLabelDemo::tr("Dialog"));
    }
};

MRotateScaleLabelDemo::MRotateScaleLabelDemo(QWidget* parent)
    : QDialog(parent)
    , m_form(std::make_unique<Form>())
    , m_figure(std::make_unique<MShape>(CString()))
    , m_rhombus(makeRandomRhombus(30, 120, 800, 2000, false, false))
    , m_letters(randomVertexLetters(4, ""))
{
    m_form->setupUi(this);
    // This needs the named sliders to exist, so it follows setupUi.
    QMetaObject::connectSlotsByName(this);
    rebuildFigure();
    MPrintableWidget* viewer = m_form->widgetGroup->printableWidget();
    viewer->enableUserDrag(true);
    viewer->enableUserZoom(true);
    viewer->enableUserBoundingBox(true);
    // The viewer is given the address of the shape, so m_figure must stay the same object;
    // rebuildFigure exchanges its elements and not the shape itself.
    viewer->setObject(m_figure.get());
}

MRotateScaleLabelDemo::~MRotateScaleLabelDemo()
{
    // The viewer still points at the figure until the form's widgets go.
    m_form->widgetGroup->printableWidget()->setObject(nullptr);
}

MPrintableWidgetGroup* MRotateScaleLabelDemo::widgetGroup() const
{
    return m_form->widgetGroup;
}
QSlider* MRotateScaleLabelDemo::scaleSlider() const
{
    return m_form->scaleSlider;
}
QSlider* MRotateScaleLabelDemo::rotationSlider() const
{
    return m_form->rotationSlider;
}

void MRotateScaleLabelDemo::applyRotationAndScale(MRhombus& rhombus) const
{
    // The handle's position: sliderMoved comes before the value follows it.
    rhombus.rotate(rhombus.centroid(), m_form->rotationSlider->sliderPosition());
    // Dividing by 100.0 keeps the fraction: position 150 gives 1.5, where integer division would
    // give 1.
    rhombus.scale(m_form->scaleSlider->sliderPosition() / 100.0);
}

void MRotateScaleLabelDemo::labelled(MRhombus& rhombus) const
{
    rhombus.addAngleLabels(1, 1);
    rhombus.addVertexLabels(m_letters.data(), CString(), 9, 30);
}

void MRotateScaleLabelDemo::rebuildFigure()
{
    // The random draw is bounded and may in principle find nothing: the figure stays empty.
    if (!m_rhombus)
        return;
    // Each rebuild starts from the untouched rhombus, so slider moves do not add up: going from
    // 100 to 200 and back to 100 gives the first size again.
    auto left = std::make_unique<MRhombus>(*m_rhombus);
    labelled(*left);
    applyRotationAndScale(*left);
    auto right = std::make_unique<MRhombus>(*m_rhombus);
    applyRotationAndScale(*right);
    labelled(*right);

    m_figure->deleteAllElements();
    MGeometryElement* leftCopy = m_figure->addElement(left.release());
    MGeometryElement* rightCopy = m_figure->addElement(right.release());
    leftCopy->placeRight(*rightCopy, 180);
    // Corner 4 puts the top-left of the bounds on the origin, where a figure shown as a
    // printable starts.
    m_figure->alignCorner(4);
}

// Qt sends sliderMoved only while the user drags the handle, so code that calls setValue has to
// rebuild and repaint itself. The argument is unused because both positions are read from the
// sliders.
void MRotateScaleLabelDemo::on_scaleSlider_sliderMoved(int)
{
    rebuildFigure();
    m_form->widgetGroup->printableWidget()->update();
}

void MRotateScaleLabelDemo::on_rotationSlider_sliderMoved(int)
{
    rebuildFigure();
    m_form->widgetGroup->printableWidget()->update();
}
