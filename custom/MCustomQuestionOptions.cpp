/*
 * Lets a teacher type a custom question, its answer and wrong choices, attach graphs, and see a
 * sample while typing. The form is declared as nodes and then given widgets; data exchange moves
 * the texts, switches and graph flags between the controls and the fields, while the graphs
 * themselves stay in the fields and change only through their own dialogs. Typing starts a short
 * timer that marks what can not be read. Accepting marks again, then checks readability, page
 * height and missing parts in that order, and any refusal leaves the editor open. Byte snapshots
 * of the content decide whether an example or a close must ask first.
 */
#include "custom/MCustomQuestionOptions.h"

#include "app/forms/OptionsForm.h"
#include "app/forms/ZvDataExchange.h"
#include "app/forms/ZvFormDecl.h"
#include "app/services/AppServices.h"
#include "app/services/DialogSeams.h"
#include "app/services/MSystemWatcher.h"
#include "app/widgets/LazyFileIconEngine.h"
#include "app/widgets/MBiggerIconProxyStyle.h"
#include "app/widgets/MMathTextSyntaxHighlighter.h"
#include "app/widgets/MDirectionsEdit.h"
#include "app/widgets/MResizingPlainTextEdit.h"
#include "core/model/CArchive.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "custom/CustomQuestionText.h"
#include "custom/GraphDialogParts.h"
#include "custom/MAddGraphToChoiceDlg.h"
#include "custom/MAddGraphToQuestionDlg.h"
#include "custom/MCustomQuestionGenerator.h"
#include "custom/MathPalette.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <iterator>

// The set's editor is this one; tests put their own in its place for a while.
std::function<std::unique_ptr<MQueryOptions>()> MCustomQuestionGenerator::makeEditor = [] {
    return std::unique_ptr<MQueryOptions>(new MCustomQuestionOptions);
};

namespace {

// Runs a graph dialog over a copy of the graph; the copy is handed back only on OK.
template <class Dialog, class Graph> bool runGraphDialog(QWidget* parent, Graph& graph)
{
    Dialog dialog(parent);
    dialog.setGraph(graph);
    if (DialogSeams::exec(&dialog) != QDialog::Accepted)
        return false;
    graph = dialog.graph();
    return true;
}

} // namespace

// A hook that can be replaced: the click slots call through it, take true to mean accepted, and do
// nothing when it is empty.
std::function<bool(QWidget*, MUserQuestionGraph&)> MCustomQuestionOptions::editQuestionGraph
    = runGraphDialog<MAddGraphToQuestionDlg, MUserQuestionGraph>;
std::function<bool(QWidget*, MUserChoiceGraph&)> MCustomQuestionOptions::editChoiceGraph
    = runGraphDialog<MAddGraphToChoiceDlg, MUserChoiceGraph>;
// Both numbers are static, so every editor shares them and a newly opened one does not repeat the
// last two examples either. Examples count from 1, so the starting 0 excludes none.
int MCustomQuestionOptions::lastExample = 0;
int MCustomQuestionOptions::previousExample = 0;

namespace {

// The position is the key everywhere: 0 is the question, 1 the answer, 2 to 5 the wrong choices 0
// to 3. The edits, the two button tables below and the pointer arrays in doDataExchange follow the
// same order, so moving a name in one of them alone would join a text to another text's graph.
const char* const kTextNames[MCustomQuestionOptions::kTextEdits] = { "questionText", "answerText", "choiceAText",
    "choiceBText", "choiceCText", "choiceDText" };
const char* const kHasGraphNames[] = { "addGraph", "answerHasGraph", "choiceAHasGraph", "choiceBHasGraph",
    "choiceCHasGraph", "choiceDHasGraph" };
// These are also the object names behind the slots connected by name: answerConfigGraph, for one,
// reaches on_answerConfigGraph_clicked. Renaming a button here means renaming its slot.
const char* const kConfigNames[] = { "configGraph", "answerConfigGraph", "choiceAConfigGraph", "choiceBConfigGraph",
    "choiceCConfigGraph", "choiceDConfigGraph" };

// Typing is checked once it pauses.
constexpr int kMarkDelayMs = 150;

struct Example
{
    const char* question;
    const char* answer;
    const char* choices[4];
};

// on_example_clicked draws a number from 1 to 10 and takes the entry one below it. The last entry
// is number 10, and the code there gives it its graphs by that number, so adding or reordering
// entries means changing the draw and that test as well.
const Example kExamples[10] = {
    { "If today were Friday, then what day would it be in 100 days?", "Sunday",
        { "Monday", "Tuesday", "Wednesday", "Thursday" } },
    { "A group of friends goes to a baseball game.  They sit in seats 57 through 70.  How many are in the group?",
        "14", { "11", "12", "13", "15" } },
    { "[-2] is an example of a whole number.", "False", { "True", "", "", "" } },
    { "Mr. Smith's old-fashioned clock is broken and the hands don't move at all.  How many times does it show the "
      "correct time each day?",
        "2", { "0", "1", "3", "4" } },
    { "When rounding to the nearest whole number, what is the smallest number that rounds to 82?", "81.5",
        { "81", "82.4", "82.49999", "81.9" } },
    { "What are the odd coefficients of [2xxx + 9y + 7 + x]", "9, 1", { "2, 9, 7, 1", "9, 7, 1", "3", "9, 3" } },
    { "Is the following an expression, equation, or inequality: [2x-8 >= 0]", "Inequality",
        { "Expression", "Equation", "", "" } },
    { "[4] is between [-sqrt(9)] and [3^2]", "True", { "False", "", "", "" } },
    { "In what quadrant is [(-2, 10)]?", "Second", { "First", "Third", "Fourth", "" } },
    { "Draw the image of the circle after reflecting it across the line given.", "", { "", "", "", "" } },
};

// The box layout below the top one that holds the widget as one of its own items.
QBoxLayout* boxHolding(QLayout* layout, QWidget* widget)
{
    // Items that are widgets or spacers have no layout, so the recursion arrives here with null
    // and simply finds nothing in them.
    if (!layout)
        return nullptr;
    // indexOf sees only the layout's direct items, which is why nested layouts are searched one by
    // one below. A holder that is not a box layout gives null, and the caller then leaves the
    // spacing alone.
    if (layout->indexOf(widget) >= 0)
        return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        if (QBoxLayout* found = boxHolding(layout->itemAt(i)->layout(), widget))
            return found;
    }
    return nullptr;
}


} // namespace

// Builds the form first, since everything after it looks up nodes or widgets by name. With widgets
// suppressed only the nodes exist, and construction ends early, before the edits and buttons are
// touched. Otherwise the edits are swapped before any signal is connected to them, because a
// connection made to a replaced widget would be lost with it.
MCustomQuestionOptions::MCustomQuestionOptions(QWidget* parent) : MQueryOptionsDialog(parent)
{
    buildEditorForm();
    setSampleCount(1);
    m_paletteWatcher = new MSystemWatcher(this, this);
    theBiggerIconStyle.trackColorScheme(QCoreApplication::instance());
    // Remembered so that refreshPaletteIcons can tell a real change between light and dark from
    // other palette changes.
    m_darkIcons = theGlobalObject.isDarkScheme();
    connect(m_paletteWatcher, &MSystemWatcher::paletteChanged, this, &MCustomQuestionOptions::setGraphIcons);
    connect(m_paletteWatcher, &MSystemWatcher::paletteChanged, this, &MCustomQuestionOptions::refreshPaletteIcons);
    if (ZvForm::widgetsSuppressed()) {
        setupCommonControls();
        return;
    }
    useResizingEdits();
    m_edits[0]->setMaximumLines(8);
    m_edits[0]->setMinimumLines(5);
    setGraphIcons();

    m_markTimer = new QTimer(this);
    m_markTimer->setSingleShot(true);
    m_markTimer->setInterval(kMarkDelayMs);
    connect(m_markTimer, &QTimer::timeout, this, &MCustomQuestionOptions::markUnreadTexts);
    // The event filter records which text was used last, for the symbol and math menus. Tab moves
    // to the next control instead of being typed into the text.
    for (int i = 0; i < kTextEdits; ++i) {
        MResizingPlainTextEdit* edit = m_edits[size_t(i)];
        edit->installEventFilter(this);
        edit->setTabChangesFocus(true);
        m_highlighters[size_t(i)] = new MMathTextSyntaxHighlighter(edit->document());
        // Starting a running timer begins its wait again, so the check runs once, 150 ms after the
        // last change, and not on each key.
        connect(edit, &QPlainTextEdit::textChanged, m_markTimer, qOverload<>(&QTimer::start));
    }
    for (size_t i = 0; i < m_hasGraphButtons.size(); ++i) {
        // toggled also fires when code checks a button, so the configure button follows the flag
        // when the fields are loaded as well as when the user clicks.
        connect(m_hasGraphButtons[i], &QAbstractButton::toggled, m_configButtons[i], &QWidget::setEnabled);
        connect(m_hasGraphButtons[i], &QAbstractButton::toggled, this, &MCustomQuestionOptions::showChoicesLeftOut);
    }
    if (auto* multiple = findChild<QRadioButton*>(QStringLiteral("multipleChoice")))
        connect(multiple, &QAbstractButton::toggled, this, &MCustomQuestionOptions::showChoicesLeftOut);
    if (auto* note = findChild<QLabel*>(QStringLiteral("choicesLeftOut"))) {
        note->setWordWrap(true);
        note->setVisible(false);
    }

    setupCommonControls();
    // The directions take symbols from the menus too, so eventFilter must see them lose the focus
    // as it does for the six texts.
    if (auto* directions = findChild<MDirectionsEdit*>(QStringLiteral("directions")))
        directions->installEventFilter(this);
    showTopicCaptions();
    // The sample refreshes with each keystroke only once the editor has been shown.
    disconnectTextEdits();
    // clicked and not toggled: loading the fields into the controls should not ask for a new
    // sample for each button it checks.
    for (QToolButton* button : m_hasGraphButtons)
        connect(button, &QAbstractButton::clicked, this, &MCustomQuestionOptions::optionsChanged);
    if (auto* preview = findChild<QScrollArea*>(QStringLiteral("preview")))
        preview->setMinimumWidth(450);
    resize(800, 700);
    m_edits[0]->setFocus();
}

MCustomQuestionOptions::~MCustomQuestionOptions() = default;

// Works in two stages. The first declares the node tree and sets names, hints and starting states
// on the nodes, which is enough when widgets are suppressed. The second makes real widgets from
// the nodes, connects the slots by name, and keeps pointers to the graph buttons for the rest of
// the class.
void MCustomQuestionOptions::buildEditorForm()
{
    using namespace zvform;
    const QString className = QStringLiteral("MCustomQuestionOptions");
    ZvForm& f = form();
    f.className = className;
    f.root().setObjectName(className);
    setObjectName(className);

    const auto tool = [](const char* name) { return node(ZvWidget::ToolButton, QLatin1String(name)); };
    const auto text = [](const char* name) { return node(ZvWidget::PlainTextEdit, QLatin1String(name)); };
    // A text with its graph's two buttons beside it.
    const auto textWithGraph = [&](int i) {
        return row({ text(kTextNames[i]), column({ tool(kHasGraphNames[i]), tool(kConfigNames[i]), stretch() }) });
    };
    const ZvNodeDecl left = column({
        group(QStringLiteral("groupBox"), {},
            { row({ button(QStringLiteral("example"), tr("Example")), button(QStringLiteral("help"), tr("Help")), stretch(),
                button(QStringLiteral("ok"), tr("OK")), button(QStringLiteral("addContinue"), tr("Add & Continue")),
                button(QStringLiteral("cancel"), tr("Cancel")) }) }),
        group(QStringLiteral("typeGroup"), tr("Question type"),
            { row({ radio(QStringLiteral("freeResponse"), tr("Free response")),
                radio(QStringLiteral("multipleChoice"), tr("Multiple choice")) }) }),
        row({ button(QStringLiteral("insertSymbol"), tr("Symbol")), button(QStringLiteral("insertMath"), tr("Math")),
            stretch(), combo(QStringLiteral("wrapping"), { tr("Wrap to half-page"), tr("Wrap to whole page") }), stretch(),
            row({ tool("addGraph"), tool("configGraph") }) }),
        text("questionText"),
        stretch(),
    });
    const ZvNodeDecl right = column({
        group(QStringLiteral("groupBox_3"), tr("Answer"), { textWithGraph(1) }),
        group(QStringLiteral("groupBox_2"), tr("Choices"),
            { textWithGraph(2), textWithGraph(3), textWithGraph(4), textWithGraph(5),
                label(QStringLiteral("choicesLeftOut"), {}) }),
        stretch(),
    });
    ZvNodeDecl preview = node(ZvWidget::Container, QStringLiteral("preview"));
    preview.scrollArea = true;
    // The order matters further down: the row of two columns must stay the first item and the
    // preview the last, because the stretch factors are set by those positions.
    addNodes(f, &f.root(), column({ row({ left, right }), fixedSpace(20, 13), node(ZvWidget::PlainTextEdit, QStringLiteral("directions")), preview }));
    optionsForm().attach(this);
    OptionsForm& o = optionsForm();
    // Free response and the half-page wrap match the zero defaults of the fields, so a fresh
    // editor and fresh content agree.
    o.node(QStringLiteral("freeResponse"))->setChecked(true);
    o.node(QStringLiteral("wrapping"))->setCurrentIndex(0);
    o.node(QStringLiteral("wrapping"))->setAccessibleName(tr("Page wrap"));
    o.node(QStringLiteral("configGraph"))->setText(QStringLiteral("..."));
    const QString accessible[kTextEdits] = { tr("Question"), tr("Answer"), tr("Choice 1"), tr("Choice 2"), tr("Choice 3"),
        tr("Choice 4") };
    for (int i = 0; i < kTextEdits; ++i)
        o.node(QLatin1String(kTextNames[i]))->setAccessibleName(accessible[i]);
    o.node(QStringLiteral("questionText"))->setPlaceholderText(tr("Question"));
    o.node(QStringLiteral("answerText"))->setPlaceholderText(tr("Answer"));
    o.node(QStringLiteral("choiceAText"))->setPlaceholderText(tr("Choices"));
    o.node(QStringLiteral("directions"))->setPlaceholderText(tr("Directions"));
    o.node(QStringLiteral("addGraph"))->setAccessibleName(tr("Add/remove graph to question"));
    o.node(QStringLiteral("configGraph"))->setAccessibleName(tr("Configure question graph"));
    o.node(QStringLiteral("answerHasGraph"))->setAccessibleName(tr("Add/remove graph to answer"));
    o.node(QStringLiteral("answerConfigGraph"))->setAccessibleName(tr("Configure answer graph"));
    // Choices start at index 2 of the name tables and are counted from 1 for the user: index 2
    // reads as choice 1, index 5 as choice 4.
    for (int i = 2; i < kTextEdits; ++i) {
        o.node(QLatin1String(kHasGraphNames[i]))->setAccessibleName(tr("Add/remove graph to choice %1").arg(i - 1));
        o.node(QLatin1String(kConfigNames[i]))->setAccessibleName(tr("Configure choice %1 graph").arg(i - 1));
    }
    // No graph is attached yet, so there is nothing to configure until the button beside it is
    // checked.
    for (const char* name : kConfigNames)
        o.node(QLatin1String(name))->setEnabled(false);
    if (ZvForm::widgetsSuppressed())
        return;

    buildWidgets(f, this);
    // Finds child widgets by object name, so it has to come after the widgets are built.
    QMetaObject::connectSlotsByName(this);
    // The pointers are used at once without a test: each name in the two tables must belong to a
    // tool button declared above.
    for (size_t i = 0; i < m_hasGraphButtons.size(); ++i) {
        m_hasGraphButtons[i] = findChild<QToolButton*>(QLatin1String(kHasGraphNames[i]));
        m_hasGraphButtons[i]->setCheckable(true);
        m_configButtons[i] = findChild<QToolButton*>(QLatin1String(kConfigNames[i]));
    }
    m_hasGraphButtons[0]->setToolTip(tr("Add/remove a graph to the question"));
    m_configButtons[0]->setToolTip(tr("Configure the graph that's in the question"));
    m_hasGraphButtons[1]->setToolTip(tr("Add/remove a graph to the answer"));
    for (size_t i = 1; i < m_configButtons.size(); ++i) {
        // Index 1 is the answer, whose tip was set just before the loop and must not be
        // overwritten.
        if (i > 1)
            m_hasGraphButtons[i]->setToolTip(tr("Add/remove a graph to this choice"));
        m_configButtons[i]->setToolTip(tr("Configure the graph that's in this choice"));
    }
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("ok")))
        ok->setDefault(true);
    if (auto* wrapping = findChild<QComboBox*>(QStringLiteral("wrapping")))
        wrapping->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);

    // The two columns share the width 10 to 11, and the sample takes the height left over.
    auto* whole = qobject_cast<QBoxLayout*>(layout());
    QBoxLayout* columns = whole ? qobject_cast<QBoxLayout*>(whole->itemAt(0)->layout()) : nullptr;
    if (columns) {
        whole->setStretch(whole->count() - 1, 1);
        columns->setStretch(0, 10);
        columns->setStretch(1, 11);
        if (QLayout* leftColumn = columns->itemAt(0)->layout())
            leftColumn->setSpacing(10);
    }
    // Brings each pair of graph buttons close together. The lookup goes through the nested layouts
    // because a button's parent widget holds it in a box some levels down.
    for (QToolButton* button : m_hasGraphButtons) {
        if (QBoxLayout* pair = boxHolding(button->parentWidget()->layout(), button))
            pair->setSpacing(2);
    }
}

// The form builder makes plain text edits; the editor's grow with their text.
void MCustomQuestionOptions::useResizingEdits()
{
    // Each new edit gets the parent of the widget it replaces and is bound to the same node, so
    // lookups and data exchange by node name go on working with it.
    OptionsForm& o = optionsForm();
    for (int i = 0; i < kTextEdits; ++i) {
        ZvWidget* n = o.node(QLatin1String(kTextNames[i]));
        auto* edit = new MResizingPlainTextEdit(n->boundWidget()->parentWidget());
        n->replaceBoundWidget(edit);
        m_edits[size_t(i)] = edit;
    }
    // Creation order is the Tab order: each edit takes its place again, the question after its
    // graph buttons, the answer after the question, each choice after the graph buttons above it.
    QWidget* before = findChild<QWidget*>(QStringLiteral("configGraph"));
    for (size_t i = 0; i < m_edits.size(); ++i) {
        QWidget::setTabOrder(before, m_edits[i]);
        // The question's graph buttons stand above its text, so the tab chain continues from the
        // question edit itself; for the other texts the buttons follow the text, and the chain
        // continues from the configure button.
        before = i == 0 ? static_cast<QWidget*>(m_edits[0]) : findChild<QWidget*>(QLatin1String(kConfigNames[i]));
    }
}

void MCustomQuestionOptions::setGraphIcons()
{
    // The palette signal is connected even when widgets are suppressed, and then no button exists.
    // One test is enough, since all the buttons are found together in buildEditorForm.
    if (m_hasGraphButtons[0] == nullptr)
        return;
    const bool dark = theGlobalObject.isDarkScheme();
    QSize size = theGlobalObject.preferences.toolbarIconSize();
    // The buttons sit beside one-line edits: large toolbar icons are shown smaller.
    if (size.width() >= 32 || size.height() >= 32)
        size = QSize(24, 24);
    for (size_t i = 0; i < m_hasGraphButtons.size(); ++i) {
        m_hasGraphButtons[i]->setIcon(LazyFileIconEngine::toolbarIcon("Include Graph", dark));
        m_configButtons[i]->setIcon(LazyFileIconEngine::toolbarIcon("Configure Graph", dark));
        m_hasGraphButtons[i]->setIconSize(size);
        m_configButtons[i]->setIconSize(size);
    }
}

// Moves values in whichever direction dx asks, after the base dialog has exchanged its own. Only
// the flags that attach the graphs pass through here; the graphs have no controls and stay in the
// fields untouched.
void MCustomQuestionOptions::doDataExchange(ZvDataExchange* dx)
{
    MQueryOptionsDialog::doDataExchange(dx);
    OptionsForm& o = optionsForm();
    // Named by the first radio button of the pair, whose order gives the value: free response is 0
    // and multiple choice is 1.
    exchangeRadio(dx, o.node(QStringLiteral("freeResponse")), &fields.multipleChoice);
    exchangeIndex(dx, o.node(QStringLiteral("wrapping")), &fields.pageWrap);
    // These pointers must stand in the order of kTextNames, and the flags below in the order of
    // kHasGraphNames.
    CString* texts[kTextEdits] = { &fields.questionText, &fields.answerText, &fields.choiceText[0], &fields.choiceText[1],
        &fields.choiceText[2], &fields.choiceText[3] };
    for (int i = 0; i < kTextEdits; ++i)
        exchangeTextString(dx, o.node(QLatin1String(kTextNames[i])), texts[i]);
    qint32* flags[] = { &fields.questionHasGraph, &fields.answerHasGraph, &fields.choiceHasGraph[0],
        &fields.choiceHasGraph[1], &fields.choiceHasGraph[2], &fields.choiceHasGraph[3] };
    for (size_t i = 0; i < std::size(flags); ++i)
        exchangeCheckInt(dx, o.node(QLatin1String(kHasGraphNames[i])), flags[i]);
}

void MCustomQuestionOptions::showEvent(QShowEvent* event)
{
    if (!fields.lastModified.isNull())
        setWindowTitle(tr("%1 (Modified)").arg(theGlobalObject.productInfo.translatedFullName));
    // The constructor disconnected the texts from the sample. They are connected on the first
    // showing only, since a second connection after hiding and showing again would refresh the
    // sample twice for each change.
    if (!m_shownOnce) {
        m_shownOnce = true;
        connectTextEdits();
    }
    buildPaletteMenus();
    MQueryOptionsDialog::showEvent(event);
}

// Prepares the editor for the content it has just been given: locked mode, marks and sample first,
// and the snapshot for later comparison only when the controls have settled.
void MCustomQuestionOptions::updateControls()
{
    // One question, always: the set is regenerated with it when the editor is accepted.
    quantity = 1;
    buildPaletteMenus();
    if (m_edits[0])
        m_edits[0]->setFocus();
    showLockedMode();
    markUnreadTexts();
    optionsChanged();
    // Taken last, so that what loading and locked mode did to the controls does not count as
    // typing when the editor is closed.
    m_opened = typedContent();
    // An example put in during an earlier opening says nothing about the content now loaded.
    m_examplePut.clear();
}

// A topic's question keeps its own directions and has no graphs, and is laid out across the
// whole page.
void MCustomQuestionOptions::showLockedMode()
{
    OptionsForm& o = optionsForm();
    const bool open = locked == 0;
    for (const char* name : { "example", "directions" })
        o.node(QLatin1String(name))->setVisible(open);
    for (size_t i = 0; i < std::size(kHasGraphNames); ++i) {
        o.node(QLatin1String(kHasGraphNames[i]))->setVisible(open);
        o.node(QLatin1String(kConfigNames[i]))->setVisible(open);
    }
    ZvWidget* wrapping = o.node(QStringLiteral("wrapping"));
    if (!open) {
        // Signals are held back so that setting the wrap here does not pass for a choice by the
        // user. The hidden control then hands 1, the whole page, to the fields at the next
        // exchange.
        const bool was = wrapping->blockSignals(true);
        wrapping->setCurrentIndex(1);
        wrapping->blockSignals(was);
    }
    wrapping->setVisible(open);
}

// Underlines the first part of the text the parser can not read, says why in the tool tip, and
// returns true when there is no such part. The mark is an extra selection, an overlay that changes
// neither the document nor its undo history, so it does not start the timer again. done depends on
// it: it takes the mark's cursor to select the same part.
bool MCustomQuestionOptions::markUnread(MResizingPlainTextEdit* edit)
{
    const CustomQuestionText::UnreadSpan span = CustomQuestionText::findUnread(edit->toPlainText());
    QList<QTextEdit::ExtraSelection> marks;
    if (!span.isEmpty()) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(edit->document());
        mark.cursor.setPosition(int(span.start));
        // Keeping the anchor turns the move into a selection: a span starting at 4 with length 3
        // selects from position 4 up to position 7.
        mark.cursor.setPosition(int(span.start + span.length), QTextCursor::KeepAnchor);
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(QColor(220, 0, 0));
        mark.format.setBackground(QColor(255, 0, 0, 48));
        marks.append(mark);
    }
    edit->setExtraSelections(marks);
    edit->setToolTip(span.isEmpty() ? QString()
                                    : tr("The part marked in red can not be read: %1.")
                                          .arg(CustomQuestionText::unreadCause(edit->toPlainText(), span)));
    return span.isEmpty();
}

bool MCustomQuestionOptions::markUnreadTexts()
{
    // This call does the work a pending check would do, so the pending one is dropped.
    if (m_markTimer)
        m_markTimer->stop();
    bool allRead = true;
    // The loop goes on after a failure, because every text needs its mark set or cleared, not just
    // the first bad one.
    for (MResizingPlainTextEdit* edit : m_edits) {
        if (edit && !markUnread(edit))
            allRead = false;
    }
    showChoicesLeftOut();
    return allRead;
}

// Tells the teacher which filled wrong choices will not appear on the sheet. It runs with each
// check of the texts and whenever a graph flag or the question type changes, and clears the note
// when nothing is left out.
void MCustomQuestionOptions::showChoicesLeftOut()
{
    auto* note = findChild<QLabel*>(QStringLiteral("choicesLeftOut"));
    auto* multiple = findChild<QRadioButton*>(QStringLiteral("multipleChoice"));
    if (!note || !multiple)
        return;
    // The set offers the answer first and the wrong choices in their order, and a question
    // shows only as many as the preference says: the last ones typed are the ones left out.
    QList<int> filled;
    for (int i = 0; i < MCustomQuestionFields::kWrongChoices; ++i) {
        // The wrong choices follow the question and the answer in the arrays, so choice i has
        // index i + 2.
        const MResizingPlainTextEdit* edit = m_edits[size_t(i + 2)];
        const QToolButton* graph = m_hasGraphButtons[size_t(i + 2)];
        // Locked mode hides the graph buttons, and a hidden one must not count. isVisibleTo asks
        // whether the button would show with the editor, so the answer is right before the editor
        // is on screen too.
        if ((edit && !edit->toPlainText().isEmpty()) || (graph && graph->isChecked() && graph->isVisibleTo(this)))
            filled.append(i + 1);
    }
    const int shown = theGlobalObject.preferences.NumChoices.load();
    // One of the places shown belongs to the answer. With 3 shown and choices 1, 3 and 4 filled, 2
    // are kept, and the entry at position 2, choice 4, is named as left out. The lower bound keeps
    // the count from going negative.
    const qsizetype kept = std::max(0, shown - 1);
    QString text;
    if (multiple->isChecked() && filled.size() > kept) {
        QStringList names;
        for (qsizetype k = kept; k < filled.size(); ++k)
            names.append(QString::number(filled[k]));
        text = (names.size() == 1 ? tr("A question shows %1 choices (Preferences, Multiple Choice, Number of Choices): "
                                       "the answer and %2 wrong choices, so choice %3 is left out.")
                                  : tr("A question shows %1 choices (Preferences, Multiple Choice, Number of Choices): "
                                       "the answer and %2 wrong choices, so choices %3 are left out."))
                   .arg(shown)
                   .arg(kept)
                   .arg(names.join(tr(" and ")));
    }
    note->setText(text);
    note->setVisible(!text.isEmpty());
}

void MCustomQuestionOptions::done(int result)
{
    // Marks are refreshed at once instead of waiting for the timer: the loop below takes the first
    // mark of a text it finds unread, so each such text must already carry one.
    markUnreadTexts();
    // A text that cannot be read would reach the student's sheet as the raw typing: OK says
    // what is wrong and where, and the editor stays open with everything as typed.
    if (result != QDialog::Rejected) {
        // Every result but a rejection is checked, so another accepting code is held to the same
        // rules as OK. A rejection goes straight to the base dialog.
        const QString fieldNames[kTextEdits] = { tr("question"), tr("answer"), tr("choice 1"), tr("choice 2"),
            tr("choice 3"), tr("choice 4") };
        for (int i = 0; i < kTextEdits; ++i) {
            MResizingPlainTextEdit* edit = m_edits[size_t(i)];
            const QString text = edit ? edit->toPlainText() : QString();
            // A hidden choice is no part of the question, unless it is too long to keep.
            if (!edit || (!edit->isVisibleTo(this) && !CustomQuestionText::isTooLong(text)))
                continue;
            const CustomQuestionText::UnreadSpan span = CustomQuestionText::findUnread(text);
            if (span.isEmpty())
                continue;
            edit->setFocus(Qt::OtherFocusReason);
            // The mark's cursor carries its selection, so the unreadable part is selected and
            // typing replaces it.
            edit->setTextCursor(edit->extraSelections().first().cursor);
            // Positions count from 0 in the span and from 1 in the message: a start of 4 is
            // reported as character 5. The quoted part is cut at 40 characters.
            DialogSeams::message(this, 2, windowTitle(),
                tr("The %1 can not be read from character %2 on (\"%3\"): %4.")
                    .arg(fieldNames[i])
                    .arg(span.start + 1)
                    .arg(text.mid(span.start, std::min<qsizetype>(span.length, 40)))
                    .arg(CustomQuestionText::unreadCause(text, span)));
            return;
        }
        // The height is checked first, so the teacher is asked about an empty answer only when the
        // question can be kept at all.
        if (!fitsOnAPage() || !acceptsWhatIsMissing())
            return;
    }
    MQueryOptionsDialog::done(result);
}

// Makes the question from the current controls, lays it out and compares its height with the room
// on a page of the assignment. Returns true as well when there is nothing to measure: a text that
// gives no question, or a page without a size.
bool MCustomQuestionOptions::fitsOnAPage()
{
    // Brings the typed texts and flags into the fields; without it the probe would measure the
    // content of the last exchange.
    updateData(true);
    // The question as the set would make it, on a set of its own so the editor's set and its
    // samples are left alone; measured as the page walk measures it, on the sheet and with
    // its answer in the key.
    MCustomQuestionGenerator probe;
    probe.fields = fields;
    probe.fields.keepWithinRules();
    const std::unique_ptr<MExpQuestion> question(probe.makeQuestion());
    if (!question)
        return true;
    MDrawContext dc;
    dc.setTwipsMapping(0, 1.0);
    int tallest = 0;
    // The answer can make the key taller than the sheet, so both layouts are measured and the
    // taller one decides.
    for (const int revealed : { 0, 1 }) {
        question->setAnswersRevealed(revealed);
        MIntSize size;
        question->printQuestion(size, dc, MIntPoint(0, 0), true, true, false);
        tallest = std::max(tallest, size.cy);
    }
    // The page walk gives a block taller than the room between the margins a page of its own,
    // and what is below the bottom margin is never printed.
    // A document whose page is not set up yet has no room to measure against.
    const int room = theGlobalObject.document().printableSize().cy;
    if (room <= 0 || tallest <= room)
        return true;
    const bool centimetres = GraphDialogParts::storedSizeUnits() == 1;
    // A twip is 1/1440 inch: a height of 2160 reads as 1.5 in, or 2160 * 2.54 / 1440 = 3.8 cm.
    const auto length = [centimetres](int twips) {
        return centimetres ? tr("%1 cm").arg(twips * 2.54 / 1440.0, 0, 'f', 1)
                           : tr("%1 in").arg(twips / 1440.0, 0, 'f', 1);
    };
    if (m_edits[0])
        m_edits[0]->setFocus(Qt::OtherFocusReason);
    // Wrapping to the whole page is suggested only where it can be done: locked mode is already
    // laid out that way and hides the control.
    const bool halfPage = locked == 0 && fields.pageWrap == 0;
    DialogSeams::message(this, 2, windowTitle(),
        (halfPage ? tr("The question is taller than a page: laid out it is %1 high, and a page of this assignment "
                       "holds %2 between its margins, so its end would not print on the sheet or in the answer "
                       "key. Shorten the question, wrap it to the whole page, or make its graph smaller.")
                  : tr("The question is taller than a page: laid out it is %1 high, and a page of this assignment "
                       "holds %2 between its margins, so its end would not print on the sheet or in the answer "
                       "key. Shorten the question, or make its graph smaller."))
            .arg(length(tallest), length(room)));
    return false;
}

// Refuses a question without words or graph, and asks before keeping one without an answer. Spaces
// and line breaks alone count as empty.
bool MCustomQuestionOptions::acceptsWhatIsMissing()
{
    const bool questionGraph = m_hasGraphButtons[0] && m_hasGraphButtons[0]->isChecked();
    if (m_edits[0] && m_edits[0]->toPlainText().trimmed().isEmpty() && !questionGraph) {
        m_edits[0]->setFocus(Qt::OtherFocusReason);
        DialogSeams::message(this, 2, windowTitle(),
            tr("The question is empty: type the question, or add a graph to it, before it goes on the sheet."));
        return false;
    }
    // With the answer drawn on the question's graph, or a graph for the answer, the answer
    // needs no words; a topic's question keeps the topic's answer as it was.
    if (locked)
        return true;
    const bool answerGraph = m_hasGraphButtons[1] && m_hasGraphButtons[1]->isChecked();
    // When partOfQuestion is 0 the answer's lines are drawn on the question's own graph, so an
    // empty answer text is expected there. This holds only while that graph is attached.
    const bool answerOnGraph = questionGraph && fields.questionGraph.partOfQuestion == 0;
    if (m_edits[1] && m_edits[1]->toPlainText().trimmed().isEmpty() && !answerGraph && !answerOnGraph) {
        // An empty answer is allowed if the teacher confirms it. On a no, the focus goes to the
        // answer and the editor stays open.
        const bool keep = DialogSeams::askYesNo(this, windowTitle(),
            tr("The answer is empty: the answer key will show no answer for this question. Keep the question "
               "without an answer?"));
        if (!keep) {
            m_edits[1]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

// Records the text that last lost the focus, for insertMathAction. By the time a menu entry is
// chosen the focus has left the text, so the current focus could not tell where the symbol
// belongs. Returning false lets the event go on to the control as usual.
bool MCustomQuestionOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool isEdit = std::find(m_edits.begin(), m_edits.end(), widget) != m_edits.end();
        if (isEdit || (widget && widget->objectName() == QLatin1String("directions")))
            m_lastTextControl = widget;
    }
    return false;
}

void MCustomQuestionOptions::on_configGraph_clicked()
{
    if (!editQuestionGraph)
        return;
    // The hook works on a copy, so the stored graph stays as it was when false comes back,
    // whatever was done to the copy.
    MUserQuestionGraph edited = fields.questionGraph;
    if (!editQuestionGraph(this, edited))
        return;
    fields.questionGraph = edited;
    updateExamples();
}

void MCustomQuestionOptions::configureChoiceGraph(int place)
{
    if (!editChoiceGraph)
        return;
    // Place 0 is the answer and places 1 to 4 are the wrong choices at index 0 to 3, so place 3
    // edits choiceGraph[2]. Being a reference, it lets the accepted copy be written straight back.
    MUserChoiceGraph& graph = place == 0 ? fields.answerGraph : fields.choiceGraph[size_t(place - 1)];
    MUserChoiceGraph edited = graph;
    if (!editChoiceGraph(this, edited))
        return;
    graph = edited;
    updateExamples();
}

void MCustomQuestionOptions::on_answerConfigGraph_clicked() { configureChoiceGraph(0); }
void MCustomQuestionOptions::on_choiceAConfigGraph_clicked() { configureChoiceGraph(1); }
void MCustomQuestionOptions::on_choiceBConfigGraph_clicked() { configureChoiceGraph(2); }
void MCustomQuestionOptions::on_choiceCConfigGraph_clicked() { configureChoiceGraph(3); }
void MCustomQuestionOptions::on_choiceDConfigGraph_clicked() { configureChoiceGraph(4); }

void MCustomQuestionOptions::on_help_clicked() { openHelpPage(1); }

// Draws an example, writes it into the fields and then shows the fields in the controls. The
// current controls are read first, so the type and the wrap survive the trip back.
void MCustomQuestionOptions::on_example_clicked()
{
    // An example replaces every text at once, and the edits' own undo can not bring them
    // back: what the teacher typed goes only when the teacher says so.
    if (!holdsOnlyWhatItPut()
        && !DialogSeams::askYesNo(this, windowTitle(),
            tr("Replace what is typed with an example? The question, the answer, the choices and the directions "
               "typed now are lost.")))
        return;
    // The question type and the wrap stay as the controls show them.
    updateData(true);
    // Clearing the flags detaches every graph but leaves the graphs stored; only example 10 below
    // resets and attaches any.
    fields.questionHasGraph = 0;
    fields.answerHasGraph = 0;
    fields.choiceHasGraph.fill(0);
    setDirectionsText(QString());

    int n = 0;
    // Repeats until the number differs from the last two. At most two of the ten are ruled out, so
    // the loop ends: after 7 and then 3, both are drawn again, while a 5 is kept.
    do {
        n = randomInt(1, 10, false);
    } while (n == lastExample || n == previousExample);
    // The older number must be saved before the newer one is overwritten, or the two would be
    // equal and only one example would be excluded.
    previousExample = lastExample;
    lastExample = n;

    const Example& e = kExamples[n - 1];
    fields.questionText = e.question;
    fields.answerText = e.answer;
    for (size_t i = 0; i < fields.choiceText.size(); ++i)
        fields.choiceText[i] = e.choices[i];
    if (n == 10) {
        // Resetting first keeps lines or settings of an earlier graph from mixing with the
        // example's.
        fields.questionGraph.reset();
        fields.answerGraph.reset();
        for (MUserChoiceGraph& graph : fields.choiceGraph)
            graph.reset();
        fields.questionHasGraph = 1;
        MUserQuestionGraph& g = fields.questionGraph;
        g.settings.labelAxes = 0;
        // The answer is drawn on the same graph as a reflection. The centre (-1, 4) lies at right
        // angles to the line's direction (4, 1), since -4 + 4 = 0, so its image across the line
        // through the origin is (1, -4), with the radius still 3.
        g.partOfQuestion = 0;
        g.always = 1;
        g.questionElements.at(0)->command = "circle(-1, 4, 3)";
        g.questionElements.at(1)->command = "x/4";
        g.answerElements.at(0)->command = "circle(1, -4, 3)";
    }
    updateData(false);
    optionsChanged();
    // Taken after the controls show the example, so that asking for another one straight away does
    // not ask about losing it.
    m_examplePut = typedContent();
}

// Turns the texts, the directions, the graph flags and the graphs into bytes that are only
// compared with each other. The question type and the wrap are left out, so changing just those
// does not count as typing. Missing controls are written as blanks, which keeps the layout the
// same with widgets suppressed.
QByteArray MCustomQuestionOptions::typedContent() const
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    for (MResizingPlainTextEdit* edit : m_edits)
        ar << CString(edit ? edit->toPlainText() : QString());
    const auto* directions = findChild<MDirectionsEdit*>(QStringLiteral("directions"));
    ar << CString(directions ? directions->text() : QString());
    for (QToolButton* button : m_hasGraphButtons)
        ar << qint32(button && button->isChecked() ? 1 : 0);
    // The graphs have no controls: the fields hold them as their dialogs left them.
    MCustomQuestionFields graphs = fields;
    // Serialize is called on a copy because it can also load into a graph, and this method must
    // leave the fields as they are.
    graphs.questionGraph.Serialize(ar);
    graphs.answerGraph.Serialize(ar);
    for (MUserChoiceGraph& graph : graphs.choiceGraph)
        graph.Serialize(ar);
    // Closed before the bytes are returned, so that nothing is still held in the archive.
    ar.Close();
    return bytes;
}

// True when an example can replace the content without asking: either it is still exactly the last
// example put in, or every text and the directions are blank and no graph is attached.
bool MCustomQuestionOptions::holdsOnlyWhatItPut() const
{
    const QByteArray now = typedContent();
    // An empty snapshot means that no example was put in since the editor opened, and then only
    // blank content qualifies.
    if (!m_examplePut.isEmpty() && now == m_examplePut)
        return true;
    const auto blank = [](const QString& text) { return text.trimmed().isEmpty(); };
    for (MResizingPlainTextEdit* edit : m_edits) {
        if (edit && !blank(edit->toPlainText()))
            return false;
    }
    if (const auto* directions = findChild<MDirectionsEdit*>(QStringLiteral("directions"));
        directions && !blank(directions->text()))
        return false;
    return std::none_of(m_hasGraphButtons.begin(), m_hasGraphButtons.end(),
        [](const QToolButton* button) { return button && button->isChecked(); });
}

// Compares with the content at opening instead of noting each change, so typing that was taken
// back again closes without a question. Before updateControls has run there is no snapshot, and
// nothing to lose.
bool MCustomQuestionOptions::mayDiscardTyping()
{
    if (m_opened.isEmpty() || typedContent() == m_opened)
        return true;
    return DialogSeams::askYesNo(
        this, windowTitle(), tr("Close the editor and throw away what was typed in it since it opened?"));
}

void MCustomQuestionOptions::keyPressEvent(QKeyEvent* event)
{
    // Escape would make the dialog reject at once. Accepting the event without passing it on keeps
    // the editor open when the teacher wants to go on.
    if (event->matches(QKeySequence::Cancel) && !mayDiscardTyping()) {
        event->accept();
        return;
    }
    MQueryOptionsDialog::keyPressEvent(event);
}

void MCustomQuestionOptions::closeEvent(QCloseEvent* event)
{
    // Only an editor on screen asks; one that is already hidden closes without a question.
    // Ignoring the event is what keeps the window open.
    if (isVisible() && !mayDiscardTyping()) {
        event->ignore();
        return;
    }
    MQueryOptionsDialog::closeEvent(event);
}

// The same behaviour at node level, so that it holds when widgets are suppressed. A value other
// than 0 is handled as a press of a button, of which only two are acted on here; 0 covers the
// graph buttons, whose checked state enables the configure node at the same index.
void MCustomQuestionOptions::formWidgetChanged(ZvWidget* node, int value)
{
    if (!node)
        return;
    const QString& name = node->objectName();
    if (value != 0) {
        if (name == QLatin1String("example"))
            on_example_clicked();
        else if (name == QLatin1String("help"))
            on_help_clicked();
        return;
    }
    for (size_t i = 0; i < std::size(kHasGraphNames); ++i) {
        if (name == QLatin1String(kHasGraphNames[i])) {
            if (ZvWidget* config = optionsForm().node(QLatin1String(kConfigNames[i])))
                config->setEnabled(node->isChecked());
            return;
        }
    }
}

// Menus are opened often and pictures are many: the menus are built once per editor, and each
// picture is drawn only when a menu first shows it.
void MCustomQuestionOptions::buildPaletteMenus()
{
    // Both showEvent and updateControls call this, and whichever comes first builds the menus. The
    // math menu stands for both, since they are made together.
    if (m_mathMenu || ZvForm::widgetsSuppressed())
        return;
    // The menus have no parent: a button does not take over the menu it is given, so these
    // pointers own them.
    m_symbolMenu = std::make_unique<QMenu>();
    m_mathMenu = std::make_unique<QMenu>();
    for (QMenu* menu : { m_symbolMenu.get(), m_mathMenu.get() })
        menu->setStyle(&theBiggerIconStyle);
    for (int id : MathPalette::symbolMenu())
        addMenuEntry(m_symbolMenu.get(), id);
    for (const MathPaletteMenuItem& item : MathPalette::mathMenu(theGlobalObject.productInfo.edition)) {
        if (item.isSubmenu())
            addMathSubmenu(item.title, item.ids);
        else if (item.isSeparator())
            m_mathMenu->addSeparator();
        else
            addMenuEntry(m_mathMenu.get(), item.ids.front());
    }
    if (auto* button = findChild<QPushButton*>(QStringLiteral("insertSymbol")))
        button->setMenu(m_symbolMenu.get());
    if (auto* button = findChild<QPushButton*>(QStringLiteral("insertMath")))
        button->setMenu(m_mathMenu.get());
    // A submenu's choice reaches the slot through its top menu.
    connect(m_symbolMenu.get(), &QMenu::triggered, this, &MCustomQuestionOptions::insertMathAction);
    connect(m_mathMenu.get(), &QMenu::triggered, this, &MCustomQuestionOptions::insertMathAction);
}

void MCustomQuestionOptions::addMenuEntry(QMenu* menu, int id)
{
    // A number that is not in the palette table adds no entry, so a menu may list more numbers
    // than it shows.
    const auto found = MathPalette::paletteTable().constFind(id);
    if (found == MathPalette::paletteTable().constEnd())
        return;
    QAction* action = menu->addAction(paletteIcon(found->text), found->name);
    // Set on the action itself, because some platforms leave pictures out of menus by default.
    action->setIconVisibleInMenu(true);
    // The text does two jobs: insertMathAction types it into the edit, and applyPaletteIcons
    // redraws the picture from it.
    action->setData(found->text);
}

void MCustomQuestionOptions::addMathSubmenu(const QString& title, const QList<int>& ids)
{
    // Adding a submenu does not hand over its ownership, so the dialog is made its parent and
    // deletes it. It needs the larger icon style set again, because a widget's style does not pass
    // to others.
    auto* submenu = new QMenu(title, this);
    submenu->setStyle(&theBiggerIconStyle);
    for (int id : ids)
        addMenuEntry(submenu, id);
    m_mathMenu->addMenu(submenu);
}

QIcon MCustomQuestionOptions::paletteIcon(const QString& text) const { return MathPalette::paletteIcon(text, m_darkIcons); }

void MCustomQuestionOptions::insertMathAction(QAction* action)
{
    QWidget* target = m_lastTextControl;
    // Until a text has lost the focus once there is no known place for the symbol, and the choice
    // does nothing.
    if (!target || !action)
        return;
    const QString text = action->data().toString();
    // Both replace a selection and leave the cursor after the text; the edit's change signal
    // updates its highlighting, its parse marks and the sample as typing does.
    if (auto* line = qobject_cast<QLineEdit*>(target))
        line->insert(text);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(target))
        edit->insertPlainText(text);
    // Brings the cursor back to the text, so that typing goes on right after the inserted part.
    target->setFocus(Qt::OtherFocusReason);
}

// Redraws the menu pictures when the scheme changes between light and dark; other palette changes
// return early and cost no redrawing. The new scheme is stored first, because paletteIcon reads
// it.
void MCustomQuestionOptions::refreshPaletteIcons()
{
    const bool dark = theGlobalObject.isDarkScheme();
    if (dark == m_darkIcons)
        return;
    m_darkIcons = dark;
    applyPaletteIcons(m_symbolMenu.get());
    applyPaletteIcons(m_mathMenu.get());
}

void MCustomQuestionOptions::applyPaletteIcons(QMenu* menu)
{
    // The palette can change before the menus are first built, and then there is nothing to
    // redraw.
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        // An entry that opens a submenu carries no text to draw from, so the walk goes into its
        // menu and skips the entry itself.
        if (QMenu* submenu = action->menu()) {
            applyPaletteIcons(submenu);
            continue;
        }
        // A missing picture leaves the old one.
        const QIcon icon = paletteIcon(action->data().toString());
        if (!icon.isNull())
            action->setIcon(icon);
    }
}
