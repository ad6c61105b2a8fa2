/*
 * Lets a teacher edit the graph of a question: one list of lines belongs to the question, another
 * to the answer, and each has a preview. The constructor fills the nodes, builds widgets or bare
 * replacements, attaches the settings, connects the signals, then loads the modes and draws. While
 * the dialog is open m_graph holds the settings and the three modes, and the lists hold the lines
 * until graph() joins them. A mode chosen by the teacher goes through a toggled slot into m_graph
 * and on to the previews. Modes loaded from m_graph take the other direction with signals blocked,
 * so enableControls then does what the signals would have done.
 */
#include "custom/MAddGraphToQuestionDlg.h"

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
#include "math/objects/MMathObject.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>

#include <memory>

namespace {

constexpr char kQuestionDlgContext[] = "MAddGraphToQuestionDlg";
constexpr int kQuestionDlgQuestionColor = 0xAA0000; // dark blue, as 0xBBGGRR
constexpr int kQuestionDlgAnswerColor = 0x0000FF; // red

QString questionDlgText(const char* text)
{
    return QCoreApplication::translate(kQuestionDlgContext, text);
}

ZvNodeDecl questionGraphDecl()
{
    using namespace zvform;
    // The radio buttons share one box, where Qt would let just one of them be on. The two group
    // names split off the main choice and the choice under workShape; above and below carry no
    // name and form the third pair.
    const QString primary = QStringLiteral("primaryMode");
    const QString workShapeMode = QStringLiteral("workShapeMode");
    return column({
        row({
            group(QStringLiteral("groupBox"), questionDlgText("Mode"),
                {
                    radio(QStringLiteral("workShape"), questionDlgText("The answer to the question goes on the graph"),
                        primary),
                    row({ fixedSpace(20, 20),
                        column({
                            radio(QStringLiteral("freeResponseOnly"),
                                questionDlgText("Only show the graph in free response mode"), workShapeMode),
                            radio(QStringLiteral("always"), questionDlgText("Always show the graph"), workShapeMode),
                        }) }),
                    radio(QStringLiteral("partOfQuestion"), questionDlgText("The graph is just part of the question"),
                        primary),
                    row({ fixedSpace(20, 20),
                        column({
                            radio(QStringLiteral("above"), questionDlgText("Place it above the question text")),
                            radio(QStringLiteral("below"), questionDlgText("Place it below the question text")),
                        }) }),
                }),
            GraphDialogParts::graphOptionsGroup(kQuestionDlgContext),
            stretch(),
        }),
        row({
            column({
                label(QStringLiteral("label_7"), questionDlgText("Add to graph as part of the question:")),
                GraphDialogParts::placeholder(QStringLiteral("questionElements")),
                GraphDialogParts::scrollArea(QStringLiteral("scrollArea")),
            }),
            column({
                label(QStringLiteral("answerElementsLabel"), questionDlgText("Add to graph as the answer:")),
                GraphDialogParts::placeholder(QStringLiteral("answerElements")),
                GraphDialogParts::scrollArea(QStringLiteral("scrollArea_2")),
            }),
        }),
    });
}

} // namespace

MAddGraphToQuestionDlg::MAddGraphToQuestionDlg(QWidget* parent)
    : QDialog(parent)
    , m_form(std::make_unique<OptionsForm>())
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    ZvForm& form = m_form->form;
    form.className = QString::fromLatin1(kQuestionDlgContext);
    form.title = QStringLiteral("Insert Graph");
    form.root().setObjectName(form.className);
    zvform::addNodes(form, &form.root(), questionGraphDecl());
    GraphDialogParts::setUpGraphOptionNodes(*m_form);
    // Starting states for the nodes; updateControls replaces them at the end of the constructor
    // with what m_graph holds.
    node("partOfQuestion")->setChecked(true);
    node("freeResponseOnly")->setChecked(true);
    node("below")->setChecked(true);
    // Matches partOfQuestion being on: what belongs to an answer on the graph starts turned off.
    // It is set on the nodes before the widgets are built.
    for (const char* name : { "freeResponseOnly", "always", "answerElementsLabel", "answerElements" })
        node(name)->setEnabled(false);
    m_buttonNodes = makeDialogButtonNodes();
    m_form->attach(this);

    setObjectName(form.className);
    setWindowTitle(questionDlgText("Insert Graph"));
    resize(823, 690);
    if (!ZvForm::widgetsSuppressed())
        buildWidgets();
    else {
        // Without form widgets both lists and both previews are still made, because the rest of
        // the class uses these pointers unchecked.
        m_questionElements = new MUserGraphElementListWidget(this);
        m_answerElements = new MUserGraphElementListWidget(this);
        m_questionPartPreview
            = GraphDialogParts::makePreview(this, *m_form, {}, QStringLiteral("questionPartPreview"), 397, 408);
        m_answerPartPreview
            = GraphDialogParts::makePreview(this, *m_form, {}, QStringLiteral("answerPartPreview"), 396, 408);
    }

    // Both branches above have set the lists by now; their nodes go below the placeholders' nodes.
    m_questionElements->buildFormNodes(form.root().find(QStringLiteral("questionElements")));
    m_answerElements->buildFormNodes(form.root().find(QStringLiteral("answerElements")));

    // Without built widgets there is no button to connect and the cast gives null; enableControls
    // then does this work alone.
    if (auto* workShape = qobject_cast<QAbstractButton*>(node("workShape")->boundWidget())) {
        // toggled carries the new state, so one connection both enables the dependent buttons when
        // workShape goes on and disables them when it goes off.
        for (const char* name : { "freeResponseOnly", "always" })
            connect(workShape, &QAbstractButton::toggled, node(name)->boundWidget(), &QWidget::setEnabled);
        auto* partOfQuestion = qobject_cast<QAbstractButton*>(node("partOfQuestion")->boundWidget());
        for (const char* name : { "above", "below" })
            connect(partOfQuestion, &QAbstractButton::toggled, node(name)->boundWidget(), &QWidget::setEnabled);
    }

    // Chosen before attachControls, so the settings meet the stored unit when they take over the
    // controls.
    node("physicalUnits")->setCurrentIndex(GraphDialogParts::storedSizeUnits());
    m_graph.settings.setStandardSize(2.0, 2.0);
    m_graph.settings.attachControls(GraphDialogParts::graphControls(*m_form));

    m_questionElements->defaultColor = kQuestionDlgQuestionColor;
    m_questionElements->setColorAll(kQuestionDlgQuestionColor);
    m_answerElements->defaultColor = kQuestionDlgAnswerColor;
    m_answerElements->setColorAll(kQuestionDlgAnswerColor);

    // The answer preview shows the question's lines too, so a change of the settings or of a
    // question line redraws both. A change of an answer line, connected below, touches the answer
    // preview alone.
    connect(&m_graph.settings, &MGraphSettings::changedByUser, this, &MAddGraphToQuestionDlg::redrawBothPreviews);
    connect(m_questionElements, &MUserGraphElementListWidget::changedByUser, this,
        &MAddGraphToQuestionDlg::redrawBothPreviews);
    connect(m_answerElements, &MUserGraphElementListWidget::changedByUser, this,
        &MAddGraphToQuestionDlg::redrawAnswerPreview);
    // Made apart from the connections above because it needs the list itself, which is a widget of
    // its own and not one the form built.
    if (auto* workShape = qobject_cast<QAbstractButton*>(node("workShape")->boundWidget())) {
        connect(workShape, &QAbstractButton::toggled, m_answerElements, &QWidget::setEnabled);
        connect(workShape, &QAbstractButton::toggled, node("answerElementsLabel")->boundWidget(), &QWidget::setEnabled);
    }

    // Checks the buttons with their signals blocked, so it draws nothing by itself; the call at
    // the end gives the first drawing.
    updateControls();
    m_questionElements->setFocus(Qt::OtherFocusReason);
    redrawBothPreviews();
}

MAddGraphToQuestionDlg::~MAddGraphToQuestionDlg()
{
    // The form is still alive here, since members are destroyed only after the destructor's body.
    GraphDialogParts::storeSizeUnits(node("physicalUnits")->currentIndex());
}

ZvWidget* MAddGraphToQuestionDlg::node(const char* name) const
{
    return m_form->node(QLatin1String(name));
}

void MAddGraphToQuestionDlg::buildWidgets()
{
    zvform::buildWidgets(m_form->form, this);
    GraphDialogParts::finishGraphOptionWidgets(*m_form, kQuestionDlgContext);
    // Made after the form's widgets, so that the Tab key reaches the lists after the options.
    m_questionElements = new MUserGraphElementListWidget(this);
    m_answerElements = new MUserGraphElementListWidget(this);
    GraphDialogParts::placeWidget(this, *m_form, QStringLiteral("questionElements"), m_questionElements);
    GraphDialogParts::placeWidget(this, *m_form, QStringLiteral("answerElements"), m_answerElements);
    m_questionPartPreview = GraphDialogParts::makePreview(
        this, *m_form, QStringLiteral("scrollArea"), QStringLiteral("questionPartPreview"), 397, 408);
    m_answerPartPreview = GraphDialogParts::makePreview(
        this, *m_form, QStringLiteral("scrollArea_2"), QStringLiteral("answerPartPreview"), 396, 408);

    QDialogButtonBox* buttonBox = makeOkCancelButtons(this, m_buttonNodes);
    buttonBox->addButton(QDialogButtonBox::Help);
    if (auto* layout = qobject_cast<QBoxLayout*>(this->layout()))
        layout->addWidget(buttonBox);
    // Connects slots such as on_workShape_toggled by object name, and finds only children that
    // exist already; the button box must be made before this for its help slot to be connected.
    QMetaObject::connectSlotsByName(this);
}

void MAddGraphToQuestionDlg::setGraph(const MUserQuestionGraph& graph)
{
    // The assignment changes values without touching the controls, so lists, modes and previews
    // are brought up to date after it, the previews last because they read the radio buttons.
    m_graph = graph;
    m_questionElements->setElements(graph.questionElements);
    m_answerElements->setElements(graph.answerElements);
    updateControls();
    redrawBothPreviews();
}

MUserQuestionGraph MAddGraphToQuestionDlg::graph()
{
    // The lines in m_graph are out of date while the teacher edits, so both lists are copied in
    // before the graph is handed out.
    m_graph.questionElements = m_questionElements->elements;
    m_graph.answerElements = m_answerElements->elements;
    return m_graph;
}

void MAddGraphToQuestionDlg::checkOneOf(const char* whenOn, const char* whenOff, bool on)
{
    // The working graph already holds what is shown, so the toggled slots would only redraw.
    ZvWidget* checked = node(on ? whenOn : whenOff);
    // The earlier blocking state is kept and put back, so a caller that had blocked the node
    // itself finds it still blocked. A toggled(false) from the button going off may still arrive;
    // the slots return on it.
    const bool was = checked->blockSignals(true);
    checked->setChecked(true);
    checked->blockSignals(was);
}

void MAddGraphToQuestionDlg::updateControls()
{
    m_graph.settings.updateControls();
    // For example, partOfQuestion 0, below 1 and always 0 check workShape, below and
    // freeResponseOnly. A value other than 0 counts as on.
    checkOneOf("partOfQuestion", "workShape", m_graph.partOfQuestion != 0);
    checkOneOf("below", "above", m_graph.below != 0);
    checkOneOf("always", "freeResponseOnly", m_graph.always != 0);
    // With the signals blocked, the toggled connections to setEnabled cannot be relied on, so the
    // states are set here from the buttons just checked.
    enableControls();
}

void MAddGraphToQuestionDlg::enableControls()
{
    const bool workShape = node("workShape")->isChecked();
    for (const char* name : { "freeResponseOnly", "always", "answerElementsLabel", "answerElements" })
        node(name)->setEnabled(workShape);
    // Set on the list as well as on its node, because without built widgets placeWidget has not
    // bound the two together.
    m_answerElements->setEnabled(workShape);
    // The place above or below the text has a meaning only when the graph is part of the question;
    // the choice itself is kept in m_graph while the buttons are off.
    const bool partOfQuestion = node("partOfQuestion")->isChecked();
    node("above")->setEnabled(partOfQuestion);
    node("below")->setEnabled(partOfQuestion);
}

void MAddGraphToQuestionDlg::on_workShape_toggled(bool checked)
{
    // A switch sends toggled to both buttons of a pair, false to one and true to the other. Acting
    // on true alone gives one write and one redraw per switch; the other toggled slots follow the
    // same rule.
    if (!checked)
        return;
    m_graph.partOfQuestion = 0;
    redrawBothPreviews();
}

void MAddGraphToQuestionDlg::on_partOfQuestion_toggled(bool checked)
{
    if (!checked)
        return;
    m_graph.partOfQuestion = 1;
    redrawBothPreviews();
}

void MAddGraphToQuestionDlg::on_freeResponseOnly_toggled(bool checked)
{
    if (!checked)
        return;
    // Neither preview reads this mode; it is kept for the graph that is handed back.
    m_graph.always = 0;
    redrawBothPreviews();
}

void MAddGraphToQuestionDlg::on_always_toggled(bool checked)
{
    if (!checked)
        return;
    m_graph.always = 1;
    redrawBothPreviews();
}

void MAddGraphToQuestionDlg::on_above_toggled(bool checked)
{
    if (!checked)
        return;
    // Shows in the question preview only while partOfQuestion is checked.
    m_graph.below = 0;
    redrawBothPreviews();
}

void MAddGraphToQuestionDlg::on_below_toggled(bool checked)
{
    if (!checked)
        return;
    m_graph.below = 1;
    redrawBothPreviews();
}

void MAddGraphToQuestionDlg::on_buttonBox_helpRequested()
{
    openHelpPage(2);
}

void MAddGraphToQuestionDlg::redrawQuestionPreview()
{
    auto* graph = m_graph.settings.makeGraph();
    // Besides drawing, this leaves in the lines what their drawing found, so the list's controls
    // are updated after it.
    m_questionElements->elements.plotOn(graph);
    // Above counts only for a graph that is part of the question. With workShape on, the graph
    // stands below the caption even if the above button, now turned off, is still checked.
    const bool graphFirst
        = !node("workShape")->isChecked() && node("partOfQuestion")->isChecked() && node("above")->isChecked();
    m_questionPartPreview->setMathList(
        GraphDialogParts::captionedGraph(questionDlgText("<Question Text>"), graph, graphFirst));
    m_questionElements->updateControls();
}

void MAddGraphToQuestionDlg::redrawAnswerPreview()
{
    MMathList list;
    if (node("workShape")->isChecked()) {
        auto* graph = m_graph.settings.makeGraph();
        // The list holds the graph from here on; the pointer is used further only to plot on it.
        list.appendShape(graph);
        // The question's lines are plotted again because this is a second graph: the one in the
        // question preview belongs to that preview's list. The answer's lines then go onto the
        // same graph, so the teacher sees both together.
        m_questionElements->elements.plotOn(graph);
        m_answerElements->elements.plotOn(graph);
        m_answerPartPreview->setMathList(list);
        // The question list is left alone, as redrawQuestionPreview updates it and an edit of an
        // answer line does not change it.
        m_answerElements->updateControls();
        return;
    }
    // A text of one space takes the place of the graph, so an earlier answer graph does not stay
    // in view after a switch to partOfQuestion.
    list.append(MMathObject(CString(" ")));
    m_answerPartPreview->setMathList(list);
}

void MAddGraphToQuestionDlg::redrawBothPreviews()
{
    redrawQuestionPreview();
    redrawAnswerPreview();
}

void MAddGraphToQuestionDlg::formWidgetChanged(ZvWidget* changed, int index)
{
    // The settings are asked first, then the question's list, then the answer's; the first to take
    // the change ends the handling here.
    if (!changed || m_graph.settings.formNodeChanged(changed) || m_questionElements->formNodeChanged(changed, index)
        || m_answerElements->formNodeChanged(changed, index))
        return;
    if (changed == node("workShape") || changed == node("partOfQuestion")) {
        // Whichever button of the pair reported, the one now checked decides, and its slot is
        // called directly with true so that storing and redrawing stay in one place.
        if (node("workShape")->isChecked())
            on_workShape_toggled(true);
        else if (node("partOfQuestion")->isChecked())
            on_partOfQuestion_toggled(true);
        // Needed here because the toggled connections to setEnabled exist only when widgets were
        // built.
        enableControls();
    } else if (changed == node("freeResponseOnly") || changed == node("always")) {
        if (node("freeResponseOnly")->isChecked())
            on_freeResponseOnly_toggled(true);
        else if (node("always")->isChecked())
            on_always_toggled(true);
    } else if (changed == node("above") || changed == node("below")) {
        if (node("above")->isChecked())
            on_above_toggled(true);
        else if (node("below")->isChecked())
            on_below_toggled(true);
    }
}

bool MAddGraphToQuestionDlg::formMenuItemChosen(ZvWidget* changed, int index)
{
    return m_graph.settings.presetChosen(changed, index);
}

void MAddGraphToQuestionDlg::done(int result)
{
    // Cancel closes without a check. The question's lines are looked at first, so with faults in
    // both lists the teacher hears of the question graph. Returning before QDialog::done keeps the
    // dialog open with everything typed.
    if (result != QDialog::Rejected
        && GraphDialogParts::refuseLinesThatDrawNothing(this,
            { { tr("question graph"), &m_questionElements->elements },
                { tr("answer graph"), m_answerElements->isVisibleTo(this) ? &m_answerElements->elements : nullptr } }))
        return;
    QDialog::done(result);
}
