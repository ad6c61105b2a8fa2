#include "custom/MAddGraphToChoiceDlg.h"

#include "app/dialogs/FormDialogButtons.h"
#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include "app/forms/ZvWidget.h"
#include "app/services/AppServices.h"
#include "app/widgets/MPrintableWidget.h"
#include "custom/GraphDialogParts.h"
#include "custom/MUserGraphElementListWidget.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>

#include <memory>

namespace {

constexpr char kChoiceDlgContext[] = "MAddGraphToChoiceDlg";
constexpr int kChoiceDlgLineColor = 0xAA0000; // dark blue, as 0xBBGGRR

QString choiceDlgText(const char* text)
{
    return QCoreApplication::translate(kChoiceDlgContext, text);
}

ZvNodeDecl choiceGraphDecl()
{
    using namespace zvform;
    return row({
        column({
            group(QStringLiteral("groupBox"), choiceDlgText("Mode"),
                {
                    radio(QStringLiteral("above"), choiceDlgText("Place the graph above the text for the choice")),
                    radio(QStringLiteral("below"), choiceDlgText("Place the graph below the text for the choice")),
                }),
            GraphDialogParts::graphOptionsGroup(kChoiceDlgContext),
            label(QStringLiteral("label_7"), choiceDlgText("Add to the graph")),
            GraphDialogParts::placeholder(QStringLiteral("graphElements")),
            stretch(),
        }),
        GraphDialogParts::scrollArea(QStringLiteral("scrollArea")),
    });
}

} // namespace

MAddGraphToChoiceDlg::MAddGraphToChoiceDlg(QWidget* parent)
    : QDialog(parent)
    , m_form(std::make_unique<OptionsForm>())
{
    // Takes away the question mark button that Windows puts in a dialog's title bar; help has a
    // button of its own below.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    ZvForm& form = m_form->form;
    form.className = QString::fromLatin1(kChoiceDlgContext);
    form.title = QStringLiteral("Insert Graph");
    form.root().setObjectName(form.className);
    zvform::addNodes(form, &form.root(), zvform::column({ choiceGraphDecl() }));
    // Set on the nodes before attach and before the widgets are built from them.
    GraphDialogParts::setUpGraphOptionNodes(*m_form);
    node("below")->setChecked(true);
    m_buttonNodes = makeDialogButtonNodes();
    m_form->attach(this);

    setObjectName(form.className);
    setWindowTitle(choiceDlgText("Insert Graph"));
    resize(915, 341);
    if (!ZvForm::widgetsSuppressed())
        buildWidgets();
    else {
        // Without form widgets the list and the preview are still made, because the code below and
        // redrawPreview use both pointers unchecked.
        m_graphElements = new MUserGraphElementListWidget(this);
        m_preview = GraphDialogParts::makePreview(this, *m_form, {}, QStringLiteral("preview"), 397, 291);
    }

    m_graphElements->buildFormNodes(form.root().find(QStringLiteral("graphElements")));

    // Chosen before attachControls, so the settings meet the stored unit when they take over the
    // controls.
    node("physicalUnits")->setCurrentIndex(GraphDialogParts::storedSizeUnits());
    m_graph.settings.setStandardSize(1.3, 1.3);
    m_graph.settings.attachControls(GraphDialogParts::graphControls(*m_form));

    m_graphElements->defaultColor = kChoiceDlgLineColor;
    m_graphElements->setColorAll(kChoiceDlgLineColor);

    // Connected after the set-up above, so changes made there do not redraw; the constructor draws
    // once at its end.
    connect(&m_graph.settings, &MGraphSettings::changedByUser, this, &MAddGraphToChoiceDlg::redrawPreview);
    connect(m_graphElements, &MUserGraphElementListWidget::changedByUser, this, &MAddGraphToChoiceDlg::redrawPreview);

    updateControls();
    m_graphElements->setFocus(Qt::OtherFocusReason);
    redrawPreview();
}

MAddGraphToChoiceDlg::~MAddGraphToChoiceDlg()
{
    // The form is still alive here, since members are destroyed only after the destructor's body.
    GraphDialogParts::storeSizeUnits(node("physicalUnits")->currentIndex());
}

ZvWidget* MAddGraphToChoiceDlg::node(const char* name) const
{
    return m_form->node(QLatin1String(name));
}

void MAddGraphToChoiceDlg::buildWidgets()
{
    zvform::buildWidgets(m_form->form, this);
    GraphDialogParts::finishGraphOptionWidgets(*m_form, kChoiceDlgContext);
    // Made after the form's widgets, so that the Tab key reaches the list after the options.
    m_graphElements = new MUserGraphElementListWidget(this);
    GraphDialogParts::placeWidget(this, *m_form, QStringLiteral("graphElements"), m_graphElements);
    m_preview = GraphDialogParts::makePreview(
        this, *m_form, QStringLiteral("scrollArea"), QStringLiteral("preview"), 397, 291);

    QDialogButtonBox* buttonBox = makeOkCancelButtons(this, m_buttonNodes);
    buttonBox->addButton(QDialogButtonBox::Help);
    if (auto* layout = qobject_cast<QBoxLayout*>(this->layout()))
        layout->addWidget(buttonBox);
    // Connects the on_above_clicked kind of slot by object name. It finds only children that exist
    // already, so it comes after the button box is made.
    QMetaObject::connectSlotsByName(this);
}

void MAddGraphToChoiceDlg::setGraph(const MUserChoiceGraph& graph)
{
    // The assignment changes values without touching the controls, so the list, the options and
    // the preview are brought up to date one after the other.
    m_graph = graph;
    m_graphElements->setElements(graph.elements);
    updateControls();
    redrawPreview();
}

MUserChoiceGraph MAddGraphToChoiceDlg::graph()
{
    // The copy of the lines in m_graph is out of date while the teacher edits, so it is refreshed
    // from the list before it is handed out.
    m_graph.elements = m_graphElements->elements;
    return m_graph;
}

void MAddGraphToChoiceDlg::updateControls()
{
    m_graph.settings.updateControls();
    node(m_graph.below != 0 ? "below" : "above")->setChecked(true);
}

void MAddGraphToChoiceDlg::on_above_clicked(bool checked)
{
    if (!checked)
        return;
    m_graph.below = 0;
    redrawPreview();
}

void MAddGraphToChoiceDlg::on_below_clicked(bool checked)
{
    if (!checked)
        return;
    m_graph.below = 1;
    redrawPreview();
}

void MAddGraphToChoiceDlg::on_buttonBox_helpRequested()
{
    openHelpPage(3);
}

void MAddGraphToChoiceDlg::redrawPreview()
{
    auto* graph = m_graph.settings.makeGraph();
    // Plotting also leaves in the lines what their drawing found, which is why the list's controls
    // are updated only afterwards and why done() can rely on it.
    m_graphElements->elements.plotOn(graph);
    m_preview->setMathList(GraphDialogParts::captionedGraph(choiceDlgText("<Choice Text>"), graph, m_graph.below == 0));
    m_graphElements->updateControls();
}

void MAddGraphToChoiceDlg::formWidgetChanged(ZvWidget* changed, int index)
{
    // The settings are asked first, then the list; whoever takes the change ends the handling
    // here.
    if (!changed || m_graph.settings.formNodeChanged(changed) || m_graphElements->formNodeChanged(changed, index))
        return;
    // Switching changes two radio buttons. The one that went off is ignored, so a switch gives one
    // redraw.
    if ((changed == node("above") || changed == node("below")) && changed->isChecked()) {
        m_graph.below = changed == node("below") ? 1 : 0;
        redrawPreview();
    }
}

bool MAddGraphToChoiceDlg::formMenuItemChosen(ZvWidget* changed, int index)
{
    return m_graph.settings.presetChosen(changed, index);
}

void MAddGraphToChoiceDlg::done(int result)
{
    // Cancel closes without a check. Returning before QDialog::done keeps the dialog open, with
    // nothing typed lost.
    if (result != QDialog::Rejected
        && GraphDialogParts::refuseLinesThatDrawNothing(this, { { tr("graph"), &m_graphElements->elements } }))
        return;
    QDialog::done(result);
}
