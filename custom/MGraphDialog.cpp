/*
 * Runs a window that plots typed graph commands on adjustable axes, previews the result and prints
 * it once or tiled over a page. The settings object and the element list hold the state; the
 * preview and the print each build a new graph from the settings, let the elements plot on it and
 * put it in a math list, so both show the same content. User edits enter through the form
 * callbacks and come back as changedByUser signals that redraw the preview. Setup has a fixed
 * order: form nodes, then widgets, then the settings that take hold of the nodes. The main window
 * reaches this class through a hook filled during static initialization.
 */
#include "custom/MGraphDialog.h"

#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include "app/services/AppServices.h"
#include "app/services/DialogSeams.h"
#include "app/widgets/MPrintableWidget.h"
#include "app/window/MPrinterPaper.h"
#include "app/window/MainWindow.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/MGlobalObject.h"
#include "core/util/MLogFile.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "document/assignment/MDocument.h"
#include "custom/MUserGraphElementListWidget.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "graphs/MUserGraphElement.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtGui/QKeyEvent>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollArea>

#include <algorithm>

namespace {

// Stores the index of the physicalUnits combo, 0 for inches and 1 for cm, so the order of that
// combo's entries is part of the saved format.
const QString kUnitsKey = QStringLiteral("Defaults/MarginUnits");
constexpr int kGap = 200; // twips between neighbouring graphs of a tiled page
// Where the window's print went last: a queue's name, or a PDF file's path.
const QString kLastPrinterKey = QStringLiteral("GraphWindow/LastPrinter");
const QString kLastPrintFileKey = QStringLiteral("GraphWindow/LastPrintFile");

// The print dialog opens on what the printer holds: the file printed to last, or the queue
// printed on last while the print system still has it; the first time, its own default.
void proposeLastTarget(QPrinter& printer)
{
    const QSettings settings;
    const QString file = settings.value(kLastPrintFileKey).toString();
    const QString queue = settings.value(kLastPrinterKey).toString();
    if (!file.isEmpty()) {
        printer.setOutputFileName(file);
    } else if (!queue.isEmpty() && !QPrinterInfo::printerInfo(queue).isNull()) {
        printer.setPrinterName(queue);
    }
}

// Fills one key and blanks the other. A leftover file path would otherwise win over a queue used
// later, because proposeLastTarget looks at the file first.
void rememberTarget(const QPrinter& printer)
{
    QSettings settings;
    // PDF output without a path leaves nothing to propose next time, so that case stores the
    // printer name instead.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    settings.setValue(kLastPrintFileKey, toFile ? printer.outputFileName() : QString());
    settings.setValue(kLastPrinterKey, toFile ? QString() : printer.printerName());
}

// What each example showed last and before that, for the whole program.
int simpleLast = 0;
// Zero stands for no example shown yet. It cannot be mistaken for a variant, since those are
// numbered from 1, and nextVariant uses it to recognise the first call.
int simpleSecondLast = 0;
int advancedLast = 0;
int advancedSecondLast = 0;

// Looks the text up in the MGraphDialog translation context, which free functions need to name
// explicitly. Without a matching translation the text comes back as given.
QString graphText(const char* text) { return QCoreApplication::translate("MGraphDialog", text); }

ZvNodeDecl toolButton(const QString& name, const QString& text) { return zvform::node(ZvWidget::ToolButton, name, text); }

// Declares the controls as a tree of named nodes, with no widgets yet. The names are the keys by
// which the constructor, buildOptionsForm, createUiHook and kControlTexts find the controls, so a
// rename here has to be made there too.
ZvNodeDecl graphControlsDecl()
{
    using namespace zvform;
    const QStringList axisUnits { graphText("Decimal"), graphText("Degrees"), graphText("Radians") };
    ZvNodeDecl sizeRow = row({ label(QStringLiteral("sizeLabel"), graphText("W")),
        decimalSpin(QStringLiteral("physicalWidth"), 2), label(QStringLiteral("label"), graphText("× H")),
        decimalSpin(QStringLiteral("physicalHeight"), 2),
        combo(QStringLiteral("physicalUnits"), { graphText("inches"), graphText("cm") }),
        toolButton(QStringLiteral("bigger"), graphText("+")), toolButton(QStringLiteral("smaller"), graphText("−")),
        toolButton(QStringLiteral("resetPhysicalSize"), graphText("Reset")), stretch() });
    ZvNodeDecl xRow = row({ label(QStringLiteral("label_2"), graphText("X")), spin(QStringLiteral("xMin")),
        label(QStringLiteral("label_3"), graphText("to")), spin(QStringLiteral("xMax")),
        combo(QStringLiteral("xUnits"), axisUnits), button(QStringLiteral("logicalSizePresets"), graphText("Presets")),
        stretch() });
    ZvNodeDecl yRow = row({ label(QStringLiteral("label_4"), graphText("Y")), spin(QStringLiteral("yMin")),
        label(QStringLiteral("label_5"), graphText("to")), spin(QStringLiteral("yMax")),
        combo(QStringLiteral("yUnits"), axisUnits), stretch() });
    ZvNodeDecl sizeColumn = column({ sizeRow, xRow, yRow, stretch() });
    // In Qt button texts a single ampersand marks a shortcut letter; the doubled one shows as a
    // plain "&".
    ZvNodeDecl checks = column({ check(QStringLiteral("labelAxes"), graphText("Label axes x && y")),
        check(QStringLiteral("labelScale"), graphText("Label scales on axes")),
        check(QStringLiteral("drawGrid"), graphText("Draw grid")),
        check(QStringLiteral("fractionalGridlines"), graphText("Fractional gridlines")),
        check(QStringLiteral("squareAspectRatio"), graphText("Force 1:1 aspect ratio")), stretch() });
    return row({ sizeColumn, checks });
}

// Tool tip and accessible name of each control that has them.
struct ControlTexts
{
    const char* name;
    // Null for a control without a tool tip, such as physicalUnits; createUiHook tests for that.
    const char* toolTip;
    // Null for logicalSizePresets, which gets an accessible description in createUiHook instead.
    const char* accessibleName;
};

// The literals stay untranslated in this constant and go through graphText where they are applied:
// accessible names to the form nodes in buildOptionsForm, tool tips to the widgets in
// createUiHook.
constexpr ControlTexts kControlTexts[] = {
    { "physicalWidth", "The width of the graph", "Width" },
    { "physicalHeight", "The height of the graph", "Height" },
    { "physicalUnits", nullptr, "Units" },
    { "bigger", "Enlarge by 10%", "Enlarge 10%" },
    { "smaller", "Shrink by 10%", "Shrink 10%" },
    { "resetPhysicalSize", "Reset to the standard size", "Reset to standard size" },
    { "xMin", "The minimum value of x", "Minimum value of x" },
    { "xMax", "The maximum value of x", "Maximum value of x" },
    { "xUnits", "The units of the x-axis", "Number type for x" },
    { "logicalSizePresets", "Common settings for the x-axis and y-axis", nullptr },
    { "yMin", "The minimum value of y", "Minimum value of y" },
    { "yMax", "The maximum value of y", "Maximum value of y" },
    { "yUnits", "The units of the y-axis", "Number type for y" },
};

// The callers pass inches. An area of 2.9 by 10 is refused, one of 3 by 3 is accepted.
bool usableArea(const QRectF& area) { return area.width() >= 3.0 && area.height() >= 3.0; }

} // namespace

MGraphDialog::MGraphDialog(QWidget* parent)
    : QMainWindow(parent)
    , m_pForm(std::make_unique<OptionsForm>())
    , m_printIcon(QStringLiteral(":/res/Toolbar/Print.svg"))
    , m_printIconDark(QStringLiteral(":/res/Toolbar/Print Dark.svg"))
    , m_printManyIcon(QStringLiteral(":/res/Toolbar/Print Many.svg"))
    , m_printManyIconDark(QStringLiteral(":/res/Toolbar/Print Many Dark.svg"))
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    buildOptionsForm();
    m_pForm->attach(this);
    // With widgets suppressed the window works through its form nodes alone, and the print actions
    // are not created.
    if (!ZvForm::widgetsSuppressed())
        createUiHook();
    // createUiHook has already made both widgets in the normal case. Otherwise plain ones are made
    // here, so that the code below and the handlers can use the pointers in either mode.
    if (!m_pElements) {
        m_pElements = new MUserGraphElementListWidget(this);
        m_pElements->setObjectName(QStringLiteral("graphElements"));
    }
    if (!m_pPreview) {
        m_pPreview = new MPrintableWidget(this);
        m_pPreview->setObjectName(QStringLiteral("graphPreview"));
    }
    // The list builds its row nodes under its own node, which buildOptionsForm left empty for it.
    m_pElements->buildFormNodes(node(QStringLiteral("graphElements")));
    m_pPreview->setMargin(5);
    m_pPreview->updateGeometry();

    // Before the settings take the controls, so that no handler runs.
    // A stored value that names no unit opens on inches.
    const int units = QSettings().value(kUnitsKey, 0).toInt();
    node(QStringLiteral("physicalUnits"))->setCurrentIndex(units == 1 ? 1 : 0);

    m_settings.setStandardSize(4.0, 4.0);
    // The settings are given form nodes rather than widgets, so the same wiring serves with and
    // without a visible window.
    MGraphSettingsControls c;
    c.physicalWidth = node(QStringLiteral("physicalWidth"));
    c.physicalHeight = node(QStringLiteral("physicalHeight"));
    c.physicalUnits = node(QStringLiteral("physicalUnits"));
    c.bigger = node(QStringLiteral("bigger"));
    c.smaller = node(QStringLiteral("smaller"));
    c.resetPhysicalSize = node(QStringLiteral("resetPhysicalSize"));
    c.xMin = node(QStringLiteral("xMin"));
    c.xMax = node(QStringLiteral("xMax"));
    c.xUnits = node(QStringLiteral("xUnits"));
    c.yMin = node(QStringLiteral("yMin"));
    c.yMax = node(QStringLiteral("yMax"));
    c.yUnits = node(QStringLiteral("yUnits"));
    c.logicalSizePresets = node(QStringLiteral("logicalSizePresets"));
    c.labelAxes = node(QStringLiteral("labelAxes"));
    c.labelScale = node(QStringLiteral("labelScale"));
    c.drawGrid = node(QStringLiteral("drawGrid"));
    c.fractionalGridlines = node(QStringLiteral("fractionalGridlines"));
    c.squareAspectRatio = node(QStringLiteral("squareAspectRatio"));
    m_settings.attachControls(c);
    // 5760 is 4 times 1440, the twips in an inch, and so agrees with the standard size of 4.0 set
    // above.
    m_settings.setPhysicalSize(5760, 5760);
    m_settings.setWindow(-10, 10, -10, 10);

    m_pElements->defaultColor = 0x0505F0;
    m_pElements->addElementWidget();
    const qint32 colors[] = { 0xAA0000, 0x00AA00, 0xBF197F };
    // Checked against the count as well, because the list itself decides how many elements it
    // holds at this point.
    for (int i = 0; i < 3 && i < m_pElements->elements.count(); ++i)
        m_pElements->elements.at(i)->color = colors[i];

    // Without a notifier the window takes the light icons and does not follow later changes of
    // scheme.
    ZQt::ColorSchemeNotifier* notifier = ZQt::ColorSchemeNotifier::instance();
    updateForDarkLightMode(notifier ? notifier->colorScheme() : ZQt::ColorScheme::Light);
    if (notifier)
        connect(notifier, &ZQt::ColorSchemeNotifier::colorSchemeChanged, this, &MGraphDialog::updateForDarkLightMode);
    // Connected after the starting values are in, so that setting them cannot cause redraws
    // through these signals; the call at the end of the constructor draws the first preview.
    connect(&m_settings, &MGraphSettings::changedByUser, this, &MGraphDialog::redrawPreview);
    connect(m_pElements, &MUserGraphElementListWidget::changedByUser, this, &MGraphDialog::redrawPreview);

    m_settings.updateControls();
    m_pElements->setFocus(Qt::OtherFocusReason);
    redrawPreview();
}

// Closing the window destroys it, since the opener sets WA_DeleteOnClose, so the chosen units are
// saved at that moment.
MGraphDialog::~MGraphDialog()
{
    if (ZvWidget* units = node(QStringLiteral("physicalUnits")))
        QSettings().setValue(kUnitsKey, units->currentIndex());
}

ZvWidget* MGraphDialog::node(const QString& name) const { return m_pForm->node(name); }

// Declares the whole form without creating a widget: the controls, plus empty nodes for the
// element list and the preview's scroll area. It has to run before createUiHook, which builds and
// binds widgets from these nodes.
void MGraphDialog::buildOptionsForm()
{
    ZvForm& form = m_pForm->form;
    form.className = QStringLiteral("MGraphDialog");
    form.title = QStringLiteral("Graphing and Graph Paper Utility");
    form.root().setObjectName(form.className);
    ZvWidget* central = form.root().addChild(ZvWidget::create(ZvWidget::Container, QStringLiteral("centralwidget")));
    zvform::addNodes(form, central, graphControlsDecl());
    // The element list fills its own node; a tree-wide bind would tie every row to the first.
    form.root().addChild(ZvWidget::create(ZvWidget::Container, QStringLiteral("graphElements")));
    ZvWidget* scroll = form.root().addChild(ZvWidget::create(ZvWidget::Container, QStringLiteral("scrollArea")));
    scroll->setAccessibleName(graphText("Graph preview"));

    for (const char* name : { "physicalWidth", "physicalHeight" }) {
        ZvWidget* box = node(QLatin1String(name));
        box->setRange(0.2, 90);
        box->setSingleStep(0.1);
        box->setDecimals(2);
        box->setValue(2);
    }
    // The minimums end at 0 and the maximums start there, so a minimum typed in these boxes cannot
    // exceed its maximum; at most both are 0.
    for (const char* name : { "xMin", "yMin" }) {
        node(QLatin1String(name))->setRange(-100000, 0);
        node(QLatin1String(name))->setValue(-8);
    }
    for (const char* name : { "xMax", "yMax" }) {
        node(QLatin1String(name))->setRange(0, 100000);
        node(QLatin1String(name))->setValue(8);
    }
    for (const ControlTexts& t : kControlTexts)
        if (t.accessibleName)
            node(QLatin1String(t.name))->setAccessibleName(graphText(t.accessibleName));
}

// Creates the visible window from the declared form. It sets m_pElements, m_pPreview and the two
// print actions, which stay unset when this does not run.
void MGraphDialog::createUiHook()
{
    setObjectName(QStringLiteral("MGraphDialog"));
    setWindowTitle(graphText("Graphing and Graph Paper Utility"));
    resize(800, 665);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto* controls = new QWidget(central);
    controls->setObjectName(QStringLiteral("graphControls"));
    zvform::buildWidgets(m_pForm->form, controls);
    node(QStringLiteral("centralwidget"))->bindTo(central);
    // Widgets are looked up by the node names of the form; a name without a widget is passed over.
    for (const ControlTexts& t : kControlTexts)
        if (t.toolTip)
            if (auto* w = findChild<QWidget*>(QLatin1String(t.name)))
                w->setToolTip(graphText(t.toolTip));
    if (auto* presets = findChild<QWidget*>(QStringLiteral("logicalSizePresets")))
        presets->setAccessibleDescription(graphText("Preset common settings"));
    for (const char* name : { "bigger", "smaller" })
        if (auto* b = findChild<QWidget*>(QLatin1String(name)))
            b->setMinimumSize(24, 24);
    if (auto* reset = findChild<QWidget*>(QStringLiteral("resetPhysicalSize")))
        reset->setMinimumHeight(24);

    m_pElements = new MUserGraphElementListWidget(central);
    m_pElements->setObjectName(QStringLiteral("graphElements"));
    m_pElements->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    auto* scrollArea = new QScrollArea(central);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setAccessibleName(graphText("Graph preview"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    // Lets the scroll area stretch the preview to fill its viewport; otherwise the preview would
    // keep its own size.
    scrollArea->setWidgetResizable(true);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    m_pPreview = new MPrintableWidget;
    m_pPreview->setObjectName(QStringLiteral("graphPreview"));
    m_pPreview->setGeometry(0, 0, 782, 485);
    m_pPreview->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    scrollArea->setWidget(m_pPreview);
    node(QStringLiteral("scrollArea"))->bindTo(scrollArea);

    auto* top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout_6"));
    top->addWidget(controls);
    // The stretch factor gives the spare width to the element list. The preview gets the spare
    // height in the same way below.
    top->addWidget(m_pElements, 1);
    auto* page = new QVBoxLayout(central);
    page->setObjectName(QStringLiteral("verticalLayout_3"));
    page->addLayout(top);
    page->addWidget(scrollArea, 1);
    setCentralWidget(central);

    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menubar"));
    bar->setGeometry(0, 0, 800, 22);
    QMenu* print = bar->addMenu(graphText("Print"));
    print->setObjectName(QStringLiteral("menuPrint"));
    // The print actions are kept in members because updateForDarkLightMode changes their icons
    // later; the help actions have no icon to change.
    m_pPrintOne = print->addAction(m_printIcon, graphText("Print one graph..."));
    m_pPrintOne->setObjectName(QStringLiteral("actionPrint_one_graph"));
    m_pPrintMany = print->addAction(m_printManyIcon, graphText("Print as many as possible..."));
    m_pPrintMany->setObjectName(QStringLiteral("actionPrint_as_many_as_possible"));
    QMenu* help = bar->addMenu(graphText("Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    help->addAction(graphText("Simple example"))->setObjectName(QStringLiteral("actionSimple_example"));
    help->addAction(graphText("Advanced example"))->setObjectName(QStringLiteral("actionAdvanced_example"));
    help->addAction(graphText("Help"))->setObjectName(QStringLiteral("actionHelp"));
    setMenuBar(bar);
    // Connects slots by their names: the action called actionHelp reaches on_actionHelp_triggered.
    // Only children that exist by now are found, so this comes after the menus, and renaming an
    // action or its slot breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
}

// Offers the change to the settings first. When they return false the node is not one of theirs,
// and it goes to the element list with its index. No redraw is asked for here, as that comes
// through the changedByUser signals.
void MGraphDialog::formWidgetChanged(ZvWidget* changed, int index)
{
    if (!m_settings.formNodeChanged(changed))
        m_pElements->formNodeChanged(changed, index);
}

bool MGraphDialog::formMenuItemChosen(ZvWidget* chosen, int index) { return m_settings.presetChosen(chosen, index); }

// Builds a new graph on each call instead of altering the one on show. The row controls are
// updated last, after plotOn has gone through their elements.
void MGraphDialog::redrawPreview()
{
    auto* graph = m_settings.makeGraph();
    m_pElements->elements.plotOn(graph);
    MMathList list;
    list.appendShape(graph);
    m_pPreview->setMathList(list);
    m_pElements->updateControls();
}

// Puts the settings and rows back to a known start before an example is filled in. Rows are
// emptied, not removed, so four rows left by one example stay as blank rows in the next. Nothing
// is redrawn here; showExample does that.
void MGraphDialog::resetGraph()
{
    m_settings.setPhysicalSize(5760, 5760);
    m_settings.setWindow(-10, 10, -10, 10);
    m_settings.setAxisUnits(1, 1);
    // The last argument is the "no fractional gridlines" flag, so 0 leaves those gridlines on.
    m_settings.setOptions(1, 1, 0, 1, 0);
    const qint32 colors[] = { 0xAA0000, 0x00AA00, 0xBF197F, 0x0505F0 };
    for (int i = 0; i < m_pElements->elements.count(); ++i) {
        MUserGraphElement* e = m_pElements->elements.at(i);
        e->command = CString();
        e->thickness = 1.0;
        e->color = i < 4 ? colors[i] : 0x323232;
    }
}

// Picks a variant from 1 to count that differs from the last two, then moves the history on. With
// last 3 and secondLast 7, a draw of 7 is rejected and a draw of 5 accepted, leaving last 5 and
// secondLast 3. The count must be at least 3, or no variant may be left to choose.
int MGraphDialog::nextVariant(int count, int& last, int& secondLast, int forbiddenFirst)
{
    // forbiddenFirst counts only while last is 0, that is, before the first example of its kind.
    // Passing 0 forbids nothing, since variants start at 1.
    auto allowed = [&](int v) { return v != last && v != secondLast && !(last == 0 && v == forbiddenFirst); };
    int v = randomInt(1, count);
    // Bounded: the fallback takes the first variant allowed.
    for (int tries = 0; !allowed(v) && tries < 1000; ++tries)
        v = randomInt(1, count);
    for (int candidate = 1; !allowed(v) && candidate <= count; ++candidate)
        v = candidate;
    // The old value has to move over before last is overwritten.
    secondLast = last;
    last = v;
    return v;
}

// Only adds rows. Surplus ones stay, and resetGraph has already cleared their commands.
void MGraphDialog::ensureRows(int count)
{
    while (m_pElements->elements.count() < count)
        m_pElements->addElementWidget();
}

// The index starts at 0, and missing rows up to and including it are added first.
void MGraphDialog::setRow(int i, const char* command, qint32 color, double thickness)
{
    ensureRows(i + 1);
    MUserGraphElement* e = m_pElements->elements.at(i);
    e->command = CString(command);
    e->color = color;
    e->thickness = thickness;
}

// Leaves colour and thickness as resetGraph set them, for example 0x00AA00 and 1.0 in row 1.
void MGraphDialog::setRow(int i, const char* command)
{
    ensureRows(i + 1);
    m_pElements->elements.at(i)->command = CString(command);
}

// The examples change the settings and elements in code, so the controls must be brought into line
// before the preview is drawn.
void MGraphDialog::showExample()
{
    m_settings.updateControls();
    m_pElements->updateControls();
    redrawPreview();
}

// The reset comes first, so each case states only what differs from the starting state.
void MGraphDialog::on_actionSimple_example_triggered()
{
    resetGraph();
    const int variant = nextVariant(11, simpleLast, simpleSecondLast, 0);
    switch (variant) {
    case 1: setRow(0, "xx - 2"); break;
    case 2: setRow(0, "x = (y+2)(y-1)(y-3)/2"); break;
    case 3: setRow(0, "y < -x/2 + 1"); break;
    case 4: setRow(0, "circle(2, 1, 3)", 0xAA0000, 1.5); break;
    case 5: setRow(0, "triangle(4, 4, 5, -5, -3, 3)", 0xAA0000, 1.5); break;
    case 6:
        ensureRows(4);
        setRow(0, "(1, 1)");
        setRow(1, "(2, 1)");
        setRow(2, "(3, 2)");
        setRow(3, "(4, 2)");
        break;
    case 7: setRow(0, "line(-5, -4, 7, 3)"); break;
    case 8: setRow(0, "rectangle(-1, -1, 3, 5)", 0xAA0000, 1.5); break;
    case 9: setRow(0, "ellipse(2, 2, 4, 2)"); break;
    case 10: setRow(0, "system(y < x+1, y >= -2x)"); break;
    // Stands for variant 11, the last that nextVariant can return here.
    default: setRow(0, "arc(2, 2, 5, 180, 270)"); break;
    }
    showExample();
}

void MGraphDialog::on_actionAdvanced_example_triggered()
{
    resetGraph();
    // Variant 6 is held back from being the first advanced example shown; after that it may come
    // up like the others.
    const int variant = nextVariant(9, advancedLast, advancedSecondLast, 6);
    switch (variant) {
    case 1:
        ensureRows(4);
        setRow(0, "e^-xx", 0xAA0000, 1.0);
        setRow(1, "shadebetween(e^-xx, 0, -3, 0)", 0x0000FF, 1.0);
        setRow(2, "shadebetween(e^-xx, 0, 0, 1)", 0x03F2FD, 1.0);
        setRow(3, "shadebetween(e^-xx, 0, 1, 3)", 0x00AA00, 1.0);
        // The size has the window's own ratio of 3 to 1, for 6 units by 2, so both axes get 1728
        // twips a unit.
        m_settings.setPhysicalSize(10368, 3456);
        m_settings.setWindow(-3, 3, 0, 2);
        break;
    case 2:
        ensureRows(4);
        setRow(0, "x(x+1)(x-2)", 0xAA0000, 1.5);
        // The circle of curvature of the cubic at (-1, 0). The slope there is 3 and the second
        // derivative -8, which gives the radius (1 + 9)^(3/2)/8 and the centre (11/4, -5/4). The
        // next row is the tangent at the same point.
        setRow(1, "circle(11/4, -5/4, 10^(3/2)/8)", 0x00AA00, 0.65);
        setRow(2, "3(x+1)", 0x0000FF, 1.0);
        setRow(3, "(-1, 0)", 0xAA0000, 1.5);
        m_settings.setWindow(-4, 8, -7, 6);
        m_settings.setOptions(1, 1, 1, 1, 1);
        break;
    case 3:
        ensureRows(4);
        setRow(0, "arc(0, 0, 8, 45, 135)", 0xAA0000, 1.0);
        setRow(1, "line(0, 0, 4sqrt(2), 4sqrt(2))", 0xAA0000, 1.0);
        setRow(2, "line(0, 0, -4sqrt(2), 4sqrt(2))", 0xAA0000, 1.0);
        // Shades the sector between the arc and the two lines. The lines end where the circle of
        // radius 8 meets y = |x|, at x = 4sqrt(2) on either side, about 5.66.
        setRow(3, "shadebetween(sqrt(64-xx), abs(x), -4sqrt(2), 4sqrt(2))", 0x03F2FD, 1.0);
        m_settings.setOptions(1, 1, 1, 1, 1);
        break;
    case 4:
        // The part of the ring between radii 6 and 8 that lies above both lines y = 7x/8 and y =
        // -7x/8; the next row is its mirror image below them.
        setRow(0, "system(y <= sqrt(64-xx), y >= sqrt(36 -xx), y > 7x/8, y > -7x/8)", 0xAA0000, 1.0);
        setRow(1, "system(y >= -sqrt(64-xx), y <= -sqrt(36 -xx), y < 7x/8, y < -7x/8)", 0xAA0000, 1.0);
        break;
    case 5:
        setRow(0, "sin(2x)/x");
        m_settings.setPhysicalSize(8640, 5760);
        // The curve approaches 2 at x = 0 and dips to about -0.43, so a y range of -1 to 3 holds
        // all of it.
        m_settings.setWindow(-12, 12, -1, 3);
        m_settings.setAxisUnits(3, 1);
        break;
    case 6:
        ensureRows(4);
        setRow(0, "ellipse(50, 60, 40, 50)", 0x00AA00, 1.5);
        setRow(1, "circle(35, 70, 7)", 0x00AA00, 1.5);
        setRow(2, "circle(65, 70, 7)", 0x00AA00, 1.5);
        setRow(3, "arc(50, 50, 20, 235, 330)", 0x00AA00, 1.5);
        // 5760 twips for 100 units and 6336 for 110 both come to 57.6 twips a unit, which keeps
        // the circles round.
        m_settings.setPhysicalSize(5760, 6336);
        m_settings.setWindow(0, 100, 0, 110);
        // Everything off: fractional gridlines off means the "no fractional gridlines" flag.
        m_settings.setOptions(0, 0, 0, 0, 1);
        break;
    case 7:
        ensureRows(4);
        setRow(0, "1/(1+e^-1.9x)", 0x0000FF, 1.5);
        setRow(1, "1/(1+e^-2.0x)", 0x8000FF, 1.5);
        setRow(2, "1/(1+e^-2.1x)", 0xFF00FF, 1.5);
        setRow(3, "1/(1+e^-2.2x)", 0xFF0080, 1.5);
        m_settings.setPhysicalSize(8640, 5760);
        // The four logistic curves all cross at (0, 0.5) and stay between 0 and 1, so the y range
        // can be that tight.
        m_settings.setWindow(-4, 4, 0, 1);
        break;
    case 8:
        ensureRows(4);
        setRow(0, "sin(x)", 0x000000, 1.5);
        // This and the next two rows are the Taylor polynomials of sin(x) of degree 5, 7 and 9,
        // with the divisors 3!, 5!, 7! and 9!.
        setRow(1, "x - (x^3)/6 + (x^5)/120", 0xAA0000, 1.0);
        setRow(2, "x - (x^3)/6 + (x^5)/120 - (x^7)/5040", 0x00AA00, 1.0);
        setRow(3, "x - (x^3)/6 + (x^5)/120 - (x^7)/5040 + (x^9)/362880", 0x0505F0, 1.0);
        m_settings.setPhysicalSize(8640, 5760);
        m_settings.setWindow(-8, 8, -3, 3);
        m_settings.setAxisUnits(3, 1);
        break;
    default:
        ensureRows(4);
        // Each triangle runs 3 across and 2 up, from (1, 0) to (4, 2), (7, 4) and (10, 6), so the
        // line of slope 2/3 in the last row passes through all those corners.
        setRow(0, "triangle(1, 0, 1, 2,   4, 2)", 0x0505F0, 1.5);
        setRow(1, "triangle(4, 2, 4, 4,   7, 4)", 0x0505F0, 1.5);
        setRow(2, "triangle(7, 4, 7, 6, 10, 6)", 0x0505F0, 1.5);
        setRow(3, "(2/3)(x-1)", 0xAA0000, 1.5);
        m_settings.setPhysicalSize(7200, 6192);
        m_settings.setWindow(-2, 12, -4, 8);
        m_settings.setOptions(1, 1, 1, 1, 1);
        break;
    }
    showExample();
}

// Gives the pen position of each copy in twips from the top left of the printable area, with y
// negative down the page and the pen on the baseline, ascent below the graph's top. A single 5760
// by 5760 graph with ascent 5760 on an 11520 by 14400 area goes to (2880, -10080).
QList<QPoint> MGraphDialog::printOrigins(
    int areaWidth, int areaHeight, int width, int height, int ascent, bool manyPerPage)
{
    if (!manyPerPage)
        return { QPoint(areaWidth / 2 - width / 2, height / 2 - areaHeight / 2 - ascent) };
    // Adding the gap to both sides counts n graphs with n - 1 gaps. At width 3700 on 11520, 11720
    // / 3900 gives 3 columns, which need 11500. The inner max prevents a division by zero; the
    // outer keeps one column for a graph wider than the area.
    const int columns = std::max(1, (areaWidth + kGap) / std::max(1, width + kGap));
    const int rows = std::max(1, (areaHeight + kGap) / std::max(1, height + kGap));
    // The gap decides only how many fit. The cells then share the whole area, here 11520 / 3 =
    // 3840 each, and centring leaves 70 twips on either side of a graph.
    const int cellWidth = areaWidth / columns;
    const int cellHeight = areaHeight / rows;
    QList<QPoint> origins;
    origins.reserve(columns * rows);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            origins.append(QPoint(i * cellWidth + (cellWidth - width) / 2,
                -(j * cellHeight) - (cellHeight - height) / 2 - ascent));
    return origins;
}

// Prefers the area reported after the print dialog, then the one from before it, then a fixed 8 by
// 10 inches. The caller uses just the width and height of the result.
QRectF MGraphDialog::usablePrintArea(const QRectF& before, const QRectF& after)
{
    if (usableArea(after))
        return after;
    if (usableArea(before)) {
        theGlobalObject.log.log(MLogFile::Warning,
            "MGraphDialog::printGraphs() - Printer returned a bad paint rect.  Using original value.");
        return before;
    }
    theGlobalObject.log.log(MLogFile::Warning,
        "MGraphDialog::printGraphs() - Printer returned two bad paint rects.  Using generic value.");
    return QRectF(0.25, 0.25, 8.0, 10.0);
}

// Measures the graph first, then sets up the printer, asks the user and draws. Cancelling the
// dialog leaves the remembered target as it was.
void MGraphDialog::printGraphs(bool manyPerPage)
{
    MMathList list;
    auto* graph = m_settings.makeGraph();
    m_pElements->elements.plotOn(graph);
    list.appendShape(graph);
    const MLayoutBox box = list.measure();
    const int w = box.width();
    const int h = box.height();
    // The height above the baseline, which printOrigins needs because the layout starts from the
    // baseline.
    const int a = box.height() - box.descent();

    QPrinter printer(QPrinter::HighResolution);
    // The queue first: the assignment's paper is given under that queue's own name for it.
    proposeLastTarget(printer);
    MPrinterPaper::applyDocumentPaper(printer, theGlobalObject.document());
    // 11520 twips are 8 inches. A graph wider than that but less than 8 inches high is proposed in
    // landscape, and the user can still change this in the dialog.
    if (w > 11520 && h < 11520)
        printer.setPageOrientation(QPageLayout::Landscape);
    // Taken before the dialog as a fallback in case the printer reports an unusable area
    // afterwards.
    const QRectF before = printer.pageLayout().paintRect(QPageLayout::Inch);
    if (!DialogSeams::printDialog(nullptr, &printer, 0))
        return;
    rememberTarget(printer);
    // A queue chosen in the dialog keeps the paper under the name the printer held before;
    // the assignment's paper is given again under that queue's own name for it.
    const MDocument& doc = theGlobalObject.document();
    // A PDF file has no queue with names of its own, and a paper size the user changed in the
    // dialog has to stand, so both cases skip this step.
    if (printer.outputFormat() == QPrinter::NativeFormat
        && MPrinterPaper::samePaper(printer.pageLayout().pageSize().size(QPageSize::Inch),
            MPrinterPaper::documentPageSize(doc).size(QPageSize::Inch))) {
        // Kept across applyDocumentPaper, so that the orientation accepted in the dialog holds
        // whatever that call sets.
        const QPageLayout::Orientation orientation = printer.pageLayout().orientation();
        MPrinterPaper::applyDocumentPaper(printer, doc);
        printer.setPageOrientation(orientation);
    }
    MDrawContext context(&printer);
    if (!context.painter()) {
        theGlobalObject.log.log(MLogFile::Warning, "MGraphDialog::printGraphs() - The printer could not be opened.");
        return;
    }
    context.setTwipsMapping(0, 1.0);
    // Read only now, because the paper and orientation could still change up to this point.
    const QRectF area = usablePrintArea(before, printer.pageLayout().paintRect(QPageLayout::Inch));
    const int p = roundToInt(area.width() * 1440);
    const int q = roundToInt(area.height() * 1440);
    for (const QPoint& origin : printOrigins(p, q, w, h, a, manyPerPage)) {
        // Each copy starts from a pen of its own, since layout takes it by address and could move
        // it. All copies go on the same page.
        MIntPoint pen(origin.x(), origin.y());
        MLayoutBox drawn;
        list.layout(&drawn, &context, &pen, 0);
    }
    context.end();
}

void MGraphDialog::on_actionPrint_one_graph_triggered() { printGraphs(false); }

void MGraphDialog::on_actionPrint_as_many_as_possible_triggered() { printGraphs(true); }

void MGraphDialog::on_actionHelp_triggered() { openHelpPage(4); }

// Runs once from the constructor and again on each change of scheme. The actions are null when the
// window was built without widgets.
void MGraphDialog::updateForDarkLightMode(ZQt::ColorScheme colorScheme)
{
    const bool dark = colorScheme == ZQt::ColorScheme::Dark;
    if (m_pPrintOne)
        m_pPrintOne->setIcon(dark ? m_printIconDark : m_printIcon);
    if (m_pPrintMany)
        m_pPrintMany->setIcon(dark ? m_printManyIconDark : m_printManyIcon);
}

// Escape closes the window, which also deletes it. Qt defers that deletion, so the event can still
// be accepted afterwards. The base handler is not called for any key.
void MGraphDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    event->accept();
}

namespace {

// The main window (a lower layer) opens the window through its hook.
const bool graphWindowHooked = [] {
    // Assigned during static initialization, so the opener is in place before the main window can
    // need it.
    MainWindow::graphWindowOpener() = [](QWidget* parent) -> QWidget* {
        auto* window = new MGraphDialog(parent);
        // The window frees itself when closed, so a caller must not use the returned pointer after
        // that.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return window;
    };
    // The value has no meaning of its own; initialising the constant is what makes the lambda run.
    return true;
}();

} // namespace
