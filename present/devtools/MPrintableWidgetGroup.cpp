/*
 * Shows a printable object in a viewer beside a column of controls, and prints either that object
 * or test pages chosen from a list. The constructor builds the widgets through Form, connects
 * controls and viewer in both directions, and then copies the viewer's state into the controls.
 * Printing goes through a slot that Qt finds by name, so the object names given in Form are part
 * of the wiring. The row chosen in the list decides what is printed.
 */
#include "present/devtools/MPrintableWidgetGroup.h"

#include "app/services/DialogSeams.h"
#include "app/widgets/LazyFileIconEngine.h"
#include "app/widgets/MPrintableWidget.h"
#include "core/drawing/MDrawContext.h"
#include "core/util/MGlobalObject.h"
#include "present/devtools/PrintTestPages.h"
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

namespace {

// Row of "All tests above" in kTestEntries, counted from 0. It must move along with that entry.
constexpr int kAllTestsEntry = 26;
// Row of "StyleStrategy sampler", under the same rule.
constexpr int kStyleStrategyEntry = 27;

// The order matters: row 0 prints the viewer's content, and the rows before "All tests above" are
// passed to PrintTestPages::draw as page numbers. Inserting or moving an entry therefore shifts
// the pages and the two constants above.
constexpr const char* kTestEntries[] = {
    "Current view",
    "Base font sampler",
    "Symbol font sampler",
    "Variable font sampler",
    "MNumber size check",
    "MTerm size check",
    "MExpression basic size check",
    "MExpression functions 1 check",
    "MExpression functions 2 check",
    "MExpression functions 3 check",
    "MExpression subscripts",
    "MExpression: MMatrix",
    "MExpression: MSummation",
    "MExpression: MIntegral",
    "MExpression: MEvaluation",
    "MEquation size check",
    "MInequality size check",
    "MFancyText size check",
    "Simple MMathObjects",
    "MGraph",
    "Line graph & compound ineq",
    "MShape size check",
    "MShape 2 size check",
    "MVerticalList size check",
    "Geo Graphs check",
    "MMathList size check",
    "All tests above",
    "StyleStrategy sampler",
};

// The name is the file's base name, spaces included: "Save SVG" gives ":/res/Toolbar/Save SVG
// Dark.svg" in the dark scheme and ":/res/Toolbar/Save SVG.svg" otherwise.
QIcon toolbarIcon(const char* name, bool dark)
{
    return LazyFileIconEngine::icon(
        QStringLiteral(":/res/Toolbar/%1%2.svg").arg(QLatin1String(name), dark ? QStringLiteral(" Dark") : QString()));
}

// The button gets no icon here; applyColorScheme sets it, so a new button has to be added there
// too.
QToolButton* viewerToolButton(const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// Pointers to the group's widgets and layouts. Qt's parent chain owns the objects themselves, so
// destroying a Form deletes none of them.
struct MPrintableWidgetGroup::Form
{
    QHBoxLayout* horizontalLayout_4 = nullptr;
    MPrintableWidget* printableWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpinBox* zoom = nullptr;
    QToolButton* copyToClipboard = nullptr;
    QToolButton* saveSVG = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QCheckBox* boundingBox = nullptr;
    QCheckBox* grid = nullptr;
    QLabel* size = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QComboBox* printTestCombo = nullptr;
    QToolButton* printButton = nullptr;

    // Meant to run once per group: it creates the whole tree afresh and sets its texts, which are
    // not set again later.
    void setupUi(QWidget* group)
    {
        if (group->objectName().isEmpty())
            group->setObjectName(QStringLiteral("MPrintableWidgetGroup"));
        group->resize(841, 433);
        horizontalLayout_4 = new QHBoxLayout(group);
        horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));

        printableWidget = new MPrintableWidget(group);
        printableWidget->setObjectName(QStringLiteral("printableWidget"));
        // The stretch of 1 lets the viewer take the extra width when the window grows, while the
        // control column, which has none, keeps to its own.
        QSizePolicy viewerPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        viewerPolicy.setHorizontalStretch(1);
        viewerPolicy.setVerticalStretch(1);
        printableWidget->setSizePolicy(viewerPolicy);
        horizontalLayout_4->addWidget(printableWidget);

        // Created without a parent; the addLayout calls further down hand this layout and its rows
        // over to their outer layouts.
        verticalLayout = new QVBoxLayout;
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        horizontalLayout = new QHBoxLayout;
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        zoom = new QSpinBox(group);
        zoom->setObjectName(QStringLiteral("zoom"));
        zoom->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        zoom->setMinimumWidth(60);
        // The range has to come before the value, because a new spin box stops at 99 and would cut
        // 100 down. Values outside the range are clamped, so a 10 becomes 25.
        zoom->setRange(25, 1000);
        zoom->setSingleStep(25);
        zoom->setValue(100);
        horizontalLayout->addWidget(zoom);
        copyToClipboard = viewerToolButton("copyToClipboard", group);
        horizontalLayout->addWidget(copyToClipboard);
        saveSVG = viewerToolButton("saveSVG", group);
        horizontalLayout->addWidget(saveSVG);
        // Takes up the spare width, so the zoom box and the buttons stay together at the left.
        horizontalLayout->addSpacerItem(new QSpacerItem(13, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout);

        horizontalLayout_3 = new QHBoxLayout;
        horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
        boundingBox = new QCheckBox(group);
        boundingBox->setObjectName(QStringLiteral("boundingBox"));
        boundingBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        horizontalLayout_3->addWidget(boundingBox);
        grid = new QCheckBox(group);
        grid->setObjectName(QStringLiteral("grid"));
        horizontalLayout_3->addWidget(grid);
        verticalLayout->addLayout(horizontalLayout_3);

        size = new QLabel(group);
        size->setObjectName(QStringLiteral("size"));
        size->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        size->setMinimumWidth(100);
        verticalLayout->addWidget(size);

        horizontalLayout_2 = new QHBoxLayout;
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        printTestCombo = new QComboBox(group);
        printTestCombo->setObjectName(QStringLiteral("printTestCombo"));
        printTestCombo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Rows are added in array order, which keeps a row's index equal to its index in
        // kTestEntries.
        for (const char* entry : kTestEntries)
            printTestCombo->addItem(MPrintableWidgetGroup::tr(entry));
        horizontalLayout_2->addWidget(printTestCombo);
        printButton = viewerToolButton("printButton", group);
        horizontalLayout_2->addWidget(printButton);
        verticalLayout->addLayout(horizontalLayout_2);
        // Absorbs the spare height and keeps the controls at the top of the column.
        verticalLayout->addSpacerItem(new QSpacerItem(20, 18, QSizePolicy::Minimum, QSizePolicy::Expanding));
        horizontalLayout_4->addLayout(verticalLayout);

        // Each call links one pair, and each pair starts where the previous one ended, so the
        // calls form a single chain.
        QWidget::setTabOrder(zoom, boundingBox);
        QWidget::setTabOrder(boundingBox, printTestCombo);
        QWidget::setTabOrder(printTestCombo, printButton);

        group->setWindowTitle(MPrintableWidgetGroup::tr("MPrintable Viewer"));
        zoom->setSuffix(MPrintableWidgetGroup::tr("%"));
        zoom->setToolTip(MPrintableWidgetGroup::tr("Zoom"));
        zoom->setStatusTip(MPrintableWidgetGroup::tr("Change the zoom level"));
        copyToClipboard->setToolTip(MPrintableWidgetGroup::tr("Copy to clipboard as bitmap"));
        saveSVG->setToolTip(MPrintableWidgetGroup::tr("Save as SVG"));
        boundingBox->setText(MPrintableWidgetGroup::tr("Bounding box"));
        boundingBox->setToolTip(MPrintableWidgetGroup::tr("Draw the bounding box"));
        boundingBox->setStatusTip(
            MPrintableWidgetGroup::tr("Draw a bounding box around the number's ascent and descent"));
        grid->setText(MPrintableWidgetGroup::tr("Grid"));
        size->setToolTip(MPrintableWidgetGroup::tr("Height (ascent / descent) and width"));
        size->setStatusTip(MPrintableWidgetGroup::tr("Displays the Height (ascent / descent) and width"));
    }
};

MPrintableWidgetGroup::MPrintableWidgetGroup(QWidget* parent)
    : QWidget(parent)
    , m_form(std::make_unique<Form>())
{
    // The widgets and their object names must exist before connectSlotsByName, which matches
    // on_printButton_clicked to the child named "printButton". Renaming either one alone breaks
    // printing without a compile error.
    m_form->setupUi(this);
    QMetaObject::connectSlotsByName(this);

    MPrintableWidget* viewer = m_form->printableWidget;
    // From the controls to the viewer. qOverload names the setter's signature, as the connection
    // cannot choose among overloads itself.
    connect(m_form->boundingBox, &QCheckBox::toggled, viewer, qOverload<bool>(&MPrintableWidget::setDrawBoundingBox));
    connect(m_form->grid, &QCheckBox::toggled, viewer, qOverload<bool>(&MPrintableWidget::setDrawGrid));
    connect(m_form->zoom, &QSpinBox::valueChanged, viewer, qOverload<int>(&MPrintableWidget::setZoom));
    connect(m_form->copyToClipboard, &QToolButton::clicked, viewer, &MPrintableWidget::copyToClipboard);
    connect(m_form->saveSVG, &QToolButton::clicked, viewer, &MPrintableWidget::saveSVG);

    // What the mouse changes on the viewer shows in the controls.
    connect(viewer, &MPrintableWidget::sizeChanged, m_form->size, &QLabel::setText);
    // These connections close a loop with the ones above. It ends at the control, since a spin box
    // or check box that already holds the value emits nothing.
    connect(viewer, &MPrintableWidget::zoomChanged, m_form->zoom, &QSpinBox::setValue);
    connect(viewer, &MPrintableWidget::drawBoundingBoxChanged, m_form->boundingBox, &QCheckBox::setChecked);
    connect(viewer, &MPrintableWidget::drawGridChanged, m_form->grid, &QCheckBox::setChecked);

    // The viewer's state wins at the start. The controls are already connected, so a control that
    // changes here sends its value back to the viewer; a zoom outside 25 to 1000 would come back
    // clamped. The size label is not filled here but by sizeChanged.
    m_form->boundingBox->setChecked(viewer->drawsBoundingBox());
    m_form->grid->setChecked(viewer->drawsGrid());
    m_form->zoom->setValue(viewer->zoom());

    // The notifier reports only later changes, so the first icons are set by hand. Without a
    // notifier the buttons keep these icons.
    applyColorScheme(theGlobalObject.colorScheme());
    if (auto* notifier = ZQt::ColorSchemeNotifier::instance())
        connect(
            notifier, &ZQt::ColorSchemeNotifier::colorSchemeChanged, this, &MPrintableWidgetGroup::applyColorScheme);
}

// Defined here, where Form is a complete type, because the unique_ptr needs that to delete it.
MPrintableWidgetGroup::~MPrintableWidgetGroup() = default;

// The viewer stays owned by the group, so the pointer must not be deleted or kept beyond the
// group's life.
MPrintableWidget* MPrintableWidgetGroup::printableWidget() const
{
    return m_form->printableWidget;
}

// Any scheme other than Dark gets the light icons.
void MPrintableWidgetGroup::applyColorScheme(ZQt::ColorScheme colorScheme)
{
    const bool dark = colorScheme == ZQt::ColorScheme::Dark;
    m_form->printButton->setIcon(toolbarIcon("Print", dark));
    m_form->copyToClipboard->setIcon(toolbarIcon("Copy", dark));
    m_form->saveSVG->setIcon(toolbarIcon("Save SVG", dark));
}

// Runs on the print button's click through the connection by name. Cancelling the dialog leaves
// before a drawing context is made.
void MPrintableWidgetGroup::on_printButton_clicked()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!DialogSeams::printDialog(nullptr, &printer, 0))
        return;
    // Made after the dialog, so that it starts from the printer as the user has set it up.
    MDrawContext context(&printer);
    const int entry = m_form->printTestCombo->currentIndex();
    // The current view is drawn before the mapping below is set; the test pages rely on that
    // mapping.
    if (entry == 0) {
        m_form->printableWidget->drawPrintable(context, true);
        return;
    }
    // The second argument is a zoom factor, so 1.0 prints the test pages at 100%, whatever the
    // zoom box shows.
    context.setTwipsMapping(0, 1.0);
    if (entry == kAllTestsEntry) {
        for (int page = PrintTestPages::kFirstPage; page <= PrintTestPages::kLastPage; ++page) {
            // The printer already stands on its first page, so a break comes only before the later
            // ones. Breaking before the first would put a blank sheet in front.
            if (page > PrintTestPages::kFirstPage)
                printer.newPage();
            PrintTestPages::draw(context, page);
        }
    } else if (entry == kStyleStrategyEntry) {
        // The sampler also takes the printer itself, unlike the numbered pages, which get only the
        // context.
        PrintTestPages::drawStyleStrategySampler(context, printer);
    } else {
        // The math list entry has no page of its own: it prints a blank page.
        PrintTestPages::draw(context, entry);
    }
}
