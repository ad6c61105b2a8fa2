/*
 * Builds the widgets of the presentation window: four scrollable question panes in nested
 * splitters, a Show menu and a tool bar. One constant table describes the actions; setupUi walks
 * it to create them and again to fill the tool bar, while setIconScheme and retranslateUi walk it
 * to refresh icons and texts. The created objects are stored in the form's fields and parented
 * into the window's tree, so Qt deletes them with the window. setupUi must run first, because the
 * other two methods dereference what it stores.
 */
#include "present/MPresentationViewForm.h"

#include "app/widgets/LazyFileIconEngine.h"
#include "present/MPresentationViewWidget.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QFrame>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>

namespace {

// One action of the form, in the order the tool bar shows them.
struct PresentationActionRow
{
    // A pointer to member, so one loop can assign the form's own action field in setupUi and read
    // it back later through this->*row.member.
    QAction* MPresentationViewForm::*member;
    // Becomes the object name. The window's slots spell these names out, as in
    // on_actionPrevious_triggered, the pattern Qt's connectSlotsByName matches on, so rename both
    // together.
    const char* name;
    const char* text;
    const char* toolTip;
    // Null when the action has no key; retranslateUi then leaves the shortcut alone.
    const char* shortcut;
    bool checkable;
    // Key passed to the icon loader. It is never translated and may differ from the visible text,
    // as "Regen" does for "regenerate".
    const char* icon;
    bool separatorAfter;
};

// Row order is tool bar order, and the three rows ending in true split the bar into four groups:
// print, switches with regenerate, discard to next, and layouts. A new action needs both a field
// in the form and a row here; without the row its field is never assigned.
constexpr PresentationActionRow kPresentationActions[] = {
    { &MPresentationViewForm::actionPrint, "actionPrint", "Print...", "Print", "Ctrl+P", false, "Print", true },
    { &MPresentationViewForm::actionShowNumbers, "actionShowNumbers", "Question numbers", "Display question numbers",
        nullptr, true, "Show Numbers", false },
    { &MPresentationViewForm::actionShowDirections, "actionShowDirections", "Directions", "Display directions", nullptr,
        true, "Show Directions", false },
    { &MPresentationViewForm::actionShowLines, "actionShowLines", "Lines", "Draw lines for showing work", nullptr, true,
        "Show Lines", false },
    { &MPresentationViewForm::actionShowAnswers, "actionShowAnswers", "Answers", "Reveal the answers", "A", true,
        "Show Hide", false },
    { &MPresentationViewForm::actionAutoHide, "actionAutoHide", "Hide answers when questions change",
        "Hide answers when the questions change", nullptr, true, "Hide Answer Change", false },
    { &MPresentationViewForm::actionRegenerate, "actionRegenerate", "regenerate", "Generate new questions like these",
        nullptr, false, "Regen", true },
    { &MPresentationViewForm::actionDiscard, "actionDiscard", "Discard", "Discard", "Del", false, "Discard Questions",
        false },
    { &MPresentationViewForm::actionReplace, "actionReplace", "Replace", "Replace old questions with these", nullptr,
        false, "Replace Questions", false },
    { &MPresentationViewForm::actionAdd, "actionAdd", "Add", "Add these questions to the worksheet", nullptr, false,
        "Add Questions", false },
    { &MPresentationViewForm::actionPrevious, "actionPrevious", "Previous", "Previous", nullptr, false, "Prev", false },
    { &MPresentationViewForm::actionJump, "actionJump", "Jump to question...", "Jump to...", "J", false, "Jump",
        false },
    { &MPresentationViewForm::actionNext, "actionNext", "Next", "Next", nullptr, false, "Next", true },
    { &MPresentationViewForm::actionShowOneQuestion, "actionShowOneQuestion", "One question",
        "Display one question at a time", "1", true, "Layout 1", false },
    { &MPresentationViewForm::actionShowTwoQuestionsLeftRight, "actionShowTwoQuestionsLeftRight",
        "Two questions (left/right)", "Display two questions at a time (left/right)", "2", true, "Layout 2V", false },
    { &MPresentationViewForm::actionShowTwoQuestionsTopBottom, "actionShowTwoQuestionsTopBottom",
        "Two questions (top/bottom)", "Display two questions at a time (top/bottom)", nullptr, true, "Layout 2H",
        false },
    { &MPresentationViewForm::actionShowThreeQuestions, "actionShowThreeQuestions", "Three questions",
        "Display three questions at a time", "3", true, "Layout 3", false },
    { &MPresentationViewForm::actionShowFourQuestions, "actionShowFourQuestions", "Four questions",
        "Display four questions at a time", "4", true, "Layout 4", false },
};

// The context string is part of the lookup key, so translations must be filed under exactly this
// name. Text without a translation comes back unchanged.
QString presentationText(const char* text)
{
    return QCoreApplication::translate("MPresentationView", text);
}

// A boxed frame holding one pane.
QFrame* makePaneFrame(QSplitter* column, const char* frameName, const char* layoutName, const char* paneName,
    MPresentationViewWidget*& pane)
{
    auto* frame = new QFrame(column);
    frame->setObjectName(QLatin1String(frameName));
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(frame);
    layout->setObjectName(QLatin1String(layoutName));
    // A question taller or wider than its pane at the zoom chosen scrolls; the frame's paper
    // shows through the area. The area takes no focus: the window's keys stay the window's.
    auto* area = new QScrollArea(frame);
    // The suffix keeps the area's name apart from its pane's: questionWidgetTL sits in
    // questionWidgetTLScroll.
    area->setObjectName(QLatin1String(paneName) + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    // The pane stretches to fill the view while it fits; scroll bars appear once its minimum size
    // exceeds the view.
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    // Assigns the caller's field through the reference. setWidget below moves the pane under the
    // area's viewport, so its parent widget is the viewport, not the frame.
    pane = new MPresentationViewWidget(area);
    pane->setObjectName(QLatin1String(paneName));
    pane->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    area->setWidget(pane);
    layout->addWidget(area);
    // The splitter places widgets in the order they are added, so the first frame made for a
    // column is its top one.
    column->addWidget(frame);
    return frame;
}

// A column stacks its frames vertically, and its handle cannot drag a frame down to nothing.
QSplitter* makeColumn(QSplitter* parent, const char* name)
{
    auto* column = new QSplitter(Qt::Vertical, parent);
    column->setObjectName(QLatin1String(name));
    column->setChildrenCollapsible(false);
    parent->addWidget(column);
    return column;
}

} // namespace

// Swaps every action's icon for the given scheme; texts and checked states stay as they are.
void MPresentationViewForm::setIconScheme(bool dark)
{
    for (const PresentationActionRow& row : kPresentationActions)
        (this->*row.member)->setIcon(LazyFileIconEngine::toolbarIcon(row.icon, dark));
}

// Call once per form, before anything reads its fields. Actions come first because the menu and
// tool bar take them from those fields, and texts come last because they need every widget in
// place.
void MPresentationViewForm::setupUi(QMainWindow* window)
{
    // A name the caller has already set is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MPresentationView"));
    // Modality takes effect only if set before the window is shown.
    window->setWindowModality(Qt::ApplicationModal);
    window->resize(1204, 586);

    for (const PresentationActionRow& row : kPresentationActions) {
        auto* action = new QAction(window);
        action->setObjectName(QLatin1String(row.name));
        action->setCheckable(row.checkable);
        // Starts with the light icons; setIconScheme(true) changes them for a dark scheme.
        action->setIcon(LazyFileIconEngine::toolbarIcon(row.icon, false));
        this->*row.member = action;
    }

    centralwidget = new QWidget(window);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    centralwidget->setFocusPolicy(Qt::NoFocus);
    auto* verticalLayout6 = new QVBoxLayout(centralwidget);
    verticalLayout6->setObjectName(QStringLiteral("verticalLayout_6"));
    // The outer splitter sets two columns side by side: TL over BL on the left, TR over BR on the
    // right. Each column has its own handle, so the row heights may differ between left and right.
    splitter_3 = new QSplitter(Qt::Horizontal, centralwidget);
    splitter_3->setObjectName(QStringLiteral("splitter_3"));
    splitter_3->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    splitter_3->setFrameShape(QFrame::NoFrame);
    splitter_3->setFrameShadow(QFrame::Plain);
    splitter_3->setChildrenCollapsible(false);
    splitter = makeColumn(splitter_3, "splitter");
    frameTL = makePaneFrame(splitter, "frameTL", "verticalLayout", "questionWidgetTL", questionWidgetTL);
    frameBL = makePaneFrame(splitter, "frameBL", "verticalLayout_3", "questionWidgetBL", questionWidgetBL);
    splitter_2 = makeColumn(splitter_3, "splitter_2");
    frameTR = makePaneFrame(splitter_2, "frameTR", "verticalLayout_2", "questionWidgetTR", questionWidgetTR);
    frameBR = makePaneFrame(splitter_2, "frameBR", "verticalLayout_4", "questionWidgetBR", questionWidgetBR);
    verticalLayout6->addWidget(splitter_3);
    window->setCentralWidget(centralwidget);

    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setGeometry(QRect(0, 0, 1204, 22));
    menuShow = new QMenu(menuBar);
    menuShow->setObjectName(QStringLiteral("menuShow"));
    window->setMenuBar(menuBar);
    menuBar->addAction(menuShow->menuAction());
    // The menu shares these QAction objects with the tool bar, so a switch toggled in one place
    // shows the same state in the other.
    for (QAction* action :
        { actionShowNumbers, actionShowDirections, actionShowLines, actionShowAnswers, actionAutoHide })
        menuShow->addAction(action);

    toolBar = new QToolBar(window);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    // The bar can still be dragged to another edge of the window, but not torn off into a window
    // of its own.
    toolBar->setFloatable(false);
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    for (const PresentationActionRow& row : kPresentationActions) {
        toolBar->addAction(this->*row.member);
        if (row.separatorAfter)
            toolBar->addSeparator();
    }

    retranslateUi(window);
}

// May be called again after a language change, since it only overwrites texts and shortcuts on
// existing objects.
void MPresentationViewForm::retranslateUi(QMainWindow* window)
{
    window->setWindowTitle(QString());
    centralwidget->setAccessibleName(presentationText("Presented questions"));
    toolBar->setWindowTitle(QString());
    menuShow->setTitle(presentationText("Show"));
    for (const PresentationActionRow& row : kPresentationActions) {
        QAction* action = this->*row.member;
        action->setText(presentationText(row.text));
        action->setToolTip(presentationText(row.toolTip));
        // The key text is translated too, so a language may choose another key: "J" for the jump
        // applies only where no translation replaces it.
        if (row.shortcut)
            action->setShortcut(QKeySequence(presentationText(row.shortcut)));
    }
}
