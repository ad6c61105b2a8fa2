/*
 * Builds the main window's menus, actions, tool bar, central scroll area and dock from static
 * tables and fixed code, and later changes their texts and icons in place. The object names tie it
 * together: they link an action row to its menu, a tool bar entry to its action, and the tables to
 * the finished objects. setupUi therefore makes the menus first, then the actions, then the tool
 * bar, and ends by calling retranslateUi for the texts. retranslateUi and setIconScheme walk the
 * same tables again and look the objects up, so both need setupUi to have run.
 */
#include "app/window/MainWindowForm.h"

#include "app/views/MScreenAssignment.h"
#include "app/widgets/LazyFileIconEngine.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <cstddef>
#include <iterator>

namespace {

// One action of the form: null name marks a separator of the menu named in `menu`.
struct ActionRow
{
    // Must match a name in kMenus, because setupUi calls straight through the menu it looks up.
    // Null is for an action that goes into no menu; a separator row needs a menu.
    const char* menu;
    // Becomes both the QAction's object name and its key in the actions hash, so it must be
    // unique: a second row with the same name would replace the first in the hash, and the first
    // would then get no text.
    const char* name;
    // Untranslated source text, passed through formText when the texts are set. Each row with a
    // name has one.
    const char* text;
    // Null leaves the tool tip unset, and Qt then shows one made from the action's text.
    const char* toolTip;
    // Key sequence in text form. It goes through translation before QKeySequence parses it, so a
    // translation can change the keys.
    const char* shortcut;
    // Icon name for LazyFileIconEngine::toolbarIcon. With null the action gets no icon and
    // setIconScheme passes it over.
    const char* icon;
};

// Row order is menu order, since setupUi appends each row to its menu as it reads it. The first
// nameless menu_File row, for example, draws its line between actionSaveAs and actionPrint.
constexpr ActionRow kActionRows[] = {
    { "menu_File", "actionNew", "New", "New", nullptr, "New" },
    { "menu_File", "actionOpen", "Open...", "Open", nullptr, "Open" },
    { "menu_File", "actionMerge", "Merge...", "Merge assignments into this one", "Ctrl+M", "Merge" },
    { "menu_File", "actionSave", "Save", "Save", nullptr, "Save" },
    { "menu_File", "actionSaveAs", "Save As...", "Save as...", nullptr, nullptr },
    { "menu_File", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "menu_File", "actionPrint", "Print...", nullptr, "Ctrl+P", "Print" },
    { "menu_File", "actionPrint_to_PDF", "Print to PDF...", nullptr, nullptr, nullptr },
    { "menu_File", "actionPageSetup", "Page setup...", "Choose the paper size and set the margins", "Ctrl+Shift+P",
      nullptr },
    { "menu_File", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "menu_File", "actionExit", "E&xit", nullptr, nullptr, nullptr },
    { "menuEdit", "actionUndo", "Undo", "Undo", nullptr, "Undo" },
    { "menuEdit", "actionRedo", "Redo", "Redo", nullptr, "Redo" },
    { "menuView", "actionToggleAnswers", "Show/hide answers", "Show/hide the answers", "Ctrl+A", "Show Hide" },
    { "menuView", "actionPunchHoles", "Show/hide punch holes", "Show/hide punch hole locations", nullptr,
      "Punch Holes" },
    { "menuView", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "menuView", "actionPresentation_View", "Presentation View", nullptr, "F11", "Presentation View" },
    { "menuView", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "menuView", "actionLargeToolbarIcons", "Large toolbar icons", "Use large toolbar icons", nullptr, nullptr },
    { "menuView", "actionResetLayout", "Reset window layout", nullptr, nullptr, nullptr },
    { "menuModify", "actionModifyHeading", "Heading...", "Modify the heading", "Ctrl+H", "Modify Heading" },
    { "menuModify", "actionScale", "Scale assignment...", "Proportionally make the assignment longer or shorter",
      "Ctrl+L", "Scale" },
    { "menuModify", "actionStartingNumber", "Starting number...", "Change the number of the first question",
      "Ctrl+T", "Change Start Number" },
    { "menuModify", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "menuModify", "actionRegenerateAll", "Regenerate all questions", "Regenerate all", "Alt+Shift+Space",
      "Regen" },
    { "menuModify", "actionAllFreeResponse", "Change all to free response", "Change to free response",
      "Alt+Shift+F", "Free Response" },
    { "menuModify", "actionAllMultipleChoice", "Change all to multiple choice", "Change to multiple-choice",
      "Alt+Shift+M", "Multiple Choice" },
    { "menuModify", "actionScrambleQuestions", "Scramble questions", nullptr, nullptr, "Scramble Questions" },
    { "menuModify", "actionScrambleChoices", "Scramble all choices", "Scramble all choices", "Alt+Shift+C",
      "Scramble Answers" },
    { "menuModify", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "menuModify", "actionPreferences", "Preferences...", nullptr, nullptr, nullptr },
    { "menuUtilities", "actionGraphAndGraphPaper", "Graph and graph paper...", "Create and print graphs", nullptr,
      nullptr },
    { "menuZavoWorks", "actionNimbraSignIn", "Sign in...", nullptr, nullptr, nullptr },
    { "menuZavoWorks", "actionNimbraPostAssignment", "Post assignment...", nullptr, nullptr, nullptr },
    { "menuZavoWorks", "actionNimbraSignOut", "Sign out", nullptr, nullptr, nullptr },
    { "menuZavoWorks", "actionAboutZavoWorks", "Using Zavo Works...", nullptr, nullptr, "Zavo Works" },
    { "menuHelp", "actionHelp", "Help", nullptr, nullptr, "Help" },
    { "menuHelp", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "menuHelp", "actionCheckForUpdates", "Check for updates...", nullptr, nullptr, nullptr },
    { "menuHelp", "actionFeedback", "Send feedback...", nullptr, nullptr, nullptr },
    { "menuHelp", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "menuHelp", "actionAbout", "About", nullptr, nullptr, nullptr },
    // Not in a menu: the scramble menu holds these, and the dock button does the respacing.
    { nullptr, "actionScrambleQuestionsByDirections", "Scramble questions by directions",
      "Scramble questions with the same directions", nullptr, nullptr },
    { nullptr, "actionScrambleQuestionsBySet", "Scramble questions within each set   ",
      "Scramble the questions within each question set", "Alt+Shift+Q", nullptr },
    { nullptr, "actionScrambleQuestionsAll", "Scramble all questions in assignment",
      "Scramble all questions in the assignment", nullptr, nullptr },
    { nullptr, "actionConsolidateQuestionSets", "Consolidate identical question sets",
      "Merge equivalent question sets", nullptr, nullptr },
    { nullptr, "actionRegroupByDirections", "Regroup by directions", "Reorder question sets by their directions",
      nullptr, nullptr },
    { nullptr, "actionRespace", "Respace within each page",
      "Distribute dead space at bottom of each page to questions", nullptr, nullptr },
};

// One top-level menu of the menu bar.
struct MenuRow
{
    // The key that ActionRow::menu refers to, and the object name by which retranslateUi finds the
    // menu again.
    const char* name;
    // Untranslated title. An ampersand marks the mnemonic letter, so "&File" opens with Alt+F
    // where the platform supports mnemonics.
    const char* title;
};

// The order here is the left-to-right order on the menu bar. setupUi also fetches these menus by
// name into the form's menu pointers, so a renamed row must be changed there and in kActionRows
// too.
constexpr MenuRow kMenus[] = {
    { "menu_File", "&File" },  { "menuEdit", "Edit" },           { "menuView", "View" },
    { "menuModify", "Modify" }, { "menuUtilities", "Utilities" }, { "menuZavoWorks", "Zavo Works" },
    { "menuHelp", "Help" },
};

// The tool bar as the form builds it; null is a separator.
constexpr const char* kToolBarActions[] = {
    "actionNew", "actionOpen", "actionSave", "actionMerge", "actionPrint", nullptr,
    "actionUndo", "actionRedo", nullptr,
    "actionScale", "actionModifyHeading", "actionStartingNumber", nullptr,
    "actionToggleAnswers", "actionScrambleChoices", "actionRegenerateAll", "actionAllMultipleChoice",
    "actionAllFreeResponse", "actionPresentation_View", "actionPunchHoles", nullptr,
    "actionHelp",
};

// Looks the text up in the "MainWindow" context at the moment of the call and returns the source
// text when there is no translation. Since the tables hold source text, calling retranslateUi
// again picks up a newly installed language.
QString formText(const char* text)
{
    return QCoreApplication::translate("MainWindow", text);
}

// The buttons beside the page count, by object name, with their icons.
constexpr const char* kDockButtons[][2] = {
    { "onePageShorter", "Make Shorter" },
    { "onePageLonger", "Make Longer" },
    { "respaceWithinEachPage", "Dist Dead Space" },
};

// Makes a button owned by the parent, with the light icon. Its text and tool tip come from
// retranslateUi, and setIconScheme replaces the icon when the scheme changes.
QToolButton* makeDockButton(QWidget* parent, const char* name, const char* icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    // A tool button takes focus by Tab alone by default; this lets a click give it focus too.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setIcon(LazyFileIconEngine::toolbarIcon(icon, false));
    return button;
}

} // namespace

// Replaces the icons on the existing objects, so it can be called again at each change of scheme.
// Menus and tool bar share the same QAction objects, so one setIcon updates both places.
void MainWindowForm::setIconScheme(bool dark)
{
    for (const ActionRow& row : kActionRows)
        if (row.name && row.icon)
            action(QLatin1String(row.name))->setIcon(LazyFileIconEngine::toolbarIcon(row.icon, dark));
    // Must stay in the order of kDockButtons, because the index pairs a button with its icon: i =
    // 1 gives onePageLonger the "Make Longer" icon.
    QToolButton* const buttons[] = { onePageShorter, onePageLonger, respaceWithinEachPage };
    for (std::size_t i = 0; i < std::size(buttons); ++i)
        buttons[i]->setIcon(LazyFileIconEngine::toolbarIcon(kDockButtons[i][1], dark));
}

// Call once per form: a further call would build a second set of objects and point the members at
// those.
void MainWindowForm::setupUi(QMainWindow* window)
{
    // A name the caller has already given the window is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(1235, 750);

    // Index from object name to menu, needed only while building. A name that is not in it yields
    // null.
    QHash<QString, QMenu*> menus;
    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setGeometry(QRect(0, 0, 1235, 22));
    for (const MenuRow& row : kMenus) {
        // The menu must be a child of the menu bar, because retranslateUi searches the bar's
        // children for it. It has no title until then.
        auto* menu = new QMenu(menuBar);
        menu->setObjectName(QLatin1String(row.name));
        menus.insert(QLatin1String(row.name), menu);
    }
    menuFile = menus.value(QStringLiteral("menu_File"));
    menuEdit = menus.value(QStringLiteral("menuEdit"));
    menuView = menus.value(QStringLiteral("menuView"));
    menuModify = menus.value(QStringLiteral("menuModify"));
    menuUtilities = menus.value(QStringLiteral("menuUtilities"));
    menuZavoWorks = menus.value(QStringLiteral("menuZavoWorks"));
    menuHelp = menus.value(QStringLiteral("menuHelp"));
    window->setMenuBar(menuBar);

    for (const ActionRow& row : kActionRows) {
        // A separator gets no object name and no entry in the actions hash, so later passes over
        // the table skip these rows.
        if (!row.name) {
            menus.value(QLatin1String(row.menu))->addSeparator();
            continue;
        }
        // The window owns the action, so one that sits in no menu still lives as long as the
        // window. Inside this loop the local variable hides the member function action(); the
        // calls after the loop reach the function again.
        auto* action = new QAction(window);
        action->setObjectName(QLatin1String(row.name));
        if (row.icon)
            action->setIcon(LazyFileIconEngine::toolbarIcon(row.icon, false));
        actions.insert(QLatin1String(row.name), action);
        // A row without a menu is still created, named and entered in the hash, so action() finds
        // it and retranslateUi gives it its text.
        if (row.menu)
            menus.value(QLatin1String(row.menu))->addAction(action);
    }
    // The table has no column for checkable actions, so this one is set by hand, after the loop
    // has put it in the hash.
    action(QStringLiteral("actionLargeToolbarIcons"))->setCheckable(true);
    // Being a child of the bar does not make a menu appear on it; adding its menuAction() does.
    for (const MenuRow& row : kMenus)
        menuBar->addAction(menus.value(QLatin1String(row.name))->menuAction());

    // The centre: the assignment view in a scroll area.
    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    auto* verticalLayout = new QVBoxLayout(centralWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    // With no margins and no spacing the scroll area fills the centre of the window to its edges.
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea = new QScrollArea(centralWidget);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The scroll area itself stays out of keyboard focus; the assignment view inside it takes
    // focus instead, through its StrongFocus policy.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    scrollAreaWidgetContents = new MScreenAssignment();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // Only a starting size, since setWidgetResizable(true) lets the scroll area resize the view to
    // fit its viewport.
    scrollAreaWidgetContents->setGeometry(QRect(0, 0, 958, 702));
    scrollAreaWidgetContents->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes Qt send mouse move events to the view even while no button is pressed.
    scrollAreaWidgetContents->setMouseTracking(true);
    scrollAreaWidgetContents->setFocusPolicy(Qt::StrongFocus);
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);
    window->setCentralWidget(centralWidget);

    mainToolBar = new QToolBar(window);
    // QMainWindow::saveState and restoreState recognise tool bars and docks by object name, so a
    // changed name here or on the dock would no longer match a saved layout.
    mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    // Stops a right click here from reaching the main window, whose standard context menu can hide
    // tool bars and docks. The dock gets the same policy.
    mainToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    mainToolBar->setIconSize(QSize(16, 16));
    window->addToolBar(Qt::TopToolBarArea, mainToolBar);
    // The tool bar shows the same QAction objects as the menus, so text, icon and enabled state
    // stay in step. Each name must have a row in kActionRows, as action() returns null for an
    // unknown one.
    for (const char* name : kToolBarActions) {
        if (name)
            mainToolBar->addAction(action(QLatin1String(name)));
        else
            mainToolBar->addSeparator();
    }

    // The dock: topic list above, question sets below.
    dockWidget = new QDockWidget(window);
    dockWidget->setObjectName(QStringLiteral("dockWidget"));
    dockWidget->setContextMenuPolicy(Qt::PreventContextMenu);
    // DockWidgetClosable is left out, so the dock has no close button; the user can move it or
    // float it.
    dockWidget->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dockWidget->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // Has no parent until dockWidget->setWidget takes it over near the end of this function.
    auto* dockWidgetContents = new QWidget();
    dockWidgetContents->setObjectName(QStringLiteral("dockWidgetContents"));
    auto* verticalLayout4 = new QVBoxLayout(dockWidgetContents);
    verticalLayout4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout4->setSpacing(6);
    verticalLayout4->setContentsMargins(11, 11, 11, 11);
    splitter = new QSplitter(Qt::Vertical, dockWidgetContents);
    splitter->setObjectName(QStringLiteral("splitter"));
    // Dragging the handle stops at a panel's minimum size instead of folding the panel away.
    splitter->setChildrenCollapsible(false);

    // A child created on a splitter joins it in order of creation: this panel becomes index 0 and
    // layoutWidget2 index 1. The setStretchFactor calls below rely on those indexes.
    auto* layoutWidget1 = new QWidget(splitter);
    layoutWidget1->setObjectName(QStringLiteral("layoutWidget1"));
    auto* verticalLayout3 = new QVBoxLayout(layoutWidget1);
    verticalLayout3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout3->setSpacing(6);
    verticalLayout3->setContentsMargins(0, 0, 0, 0);
    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    searchFilter = new QLineEdit(layoutWidget1);
    searchFilter->setObjectName(QStringLiteral("searchFilter"));
    searchFilter->setClearButtonEnabled(true);
    // The stretch of 1 gives spare width to the filter, while the order box stays near its
    // preferred width.
    horizontalLayout->addWidget(searchFilter, 1);
    listOrder = new QComboBox(layoutWidget1);
    listOrder->setObjectName(QStringLiteral("listOrder"));
    listOrder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The two empty entries reserve indexes 0 and 1, which retranslateUi fills with setItemText.
    // Setting the texts in place leaves the current choice alone when the language changes.
    listOrder->addItem(QString());
    listOrder->addItem(QString());
    horizontalLayout->addWidget(listOrder);
    verticalLayout3->addLayout(horizontalLayout);
    listWidget = new QListWidget(layoutWidget1);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    // The panel starts as wide as the longest topic title (the dock takes its width from this
    // hint); a title that still finds the panel too narrow wraps instead of hiding behind a
    // sideways scroll bar.
    listWidget->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget->setWordWrap(true);
    listWidget->setTextElideMode(Qt::ElideNone);
    // Lays the items out again whenever the list changes size, so wrapped titles follow the new
    // width.
    listWidget->setResizeMode(QListView::Adjust);
    verticalLayout3->addWidget(listWidget);
    // This fixed gap of 5 pixels, with the 13 at the top of the lower panel, keeps the contents of
    // both panels away from the splitter handle.
    verticalLayout3->addItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto* layoutWidget2 = new QWidget(splitter);
    layoutWidget2->setObjectName(QStringLiteral("layoutWidget2"));
    auto* verticalLayout2 = new QVBoxLayout(layoutWidget2);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setSpacing(6);
    verticalLayout2->setContentsMargins(0, 0, 0, 0);
    verticalLayout2->addItem(new QSpacerItem(20, 13, QSizePolicy::Minimum, QSizePolicy::Fixed));
    groupBox = new QGroupBox(layoutWidget2);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* horizontalLayout3 = new QHBoxLayout(groupBox);
    horizontalLayout3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout3->setSpacing(6);
    horizontalLayout3->setContentsMargins(11, 11, 11, 11);
    // Two expanding spacers, this one and its twin after the column, share the spare width and so
    // centre the labels and buttons in the box.
    horizontalLayout3->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* verticalLayout5 = new QVBoxLayout();
    verticalLayout5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout5->setSpacing(6);
    auto* horizontalLayout2 = new QHBoxLayout();
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // The three buttons sit edge to edge; a separate 10 pixel spacer keeps them off the page
    // label.
    horizontalLayout2->setSpacing(0);
    statusNumPagesLabel = new QLabel(groupBox);
    statusNumPagesLabel->setObjectName(QStringLiteral("statusNumPagesLabel"));
    statusNumPagesLabel->setAlignment(Qt::AlignCenter);
    horizontalLayout2->addWidget(statusNumPagesLabel);
    horizontalLayout2->addItem(new QSpacerItem(10, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    // The indexes follow the row order of kDockButtons, and setIconScheme assumes the same
    // pairing.
    onePageShorter = makeDockButton(groupBox, kDockButtons[0][0], kDockButtons[0][1]);
    onePageLonger = makeDockButton(groupBox, kDockButtons[1][0], kDockButtons[1][1]);
    respaceWithinEachPage = makeDockButton(groupBox, kDockButtons[2][0], kDockButtons[2][1]);
    horizontalLayout2->addWidget(onePageShorter);
    horizontalLayout2->addWidget(onePageLonger);
    horizontalLayout2->addWidget(respaceWithinEachPage);
    verticalLayout5->addLayout(horizontalLayout2);
    statusNumQuestionsLabel = new QLabel(groupBox);
    statusNumQuestionsLabel->setObjectName(QStringLiteral("statusNumQuestionsLabel"));
    statusNumQuestionsLabel->setAlignment(Qt::AlignCenter);
    verticalLayout5->addWidget(statusNumQuestionsLabel);
    horizontalLayout3->addLayout(verticalLayout5);
    horizontalLayout3->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout2->addWidget(groupBox);
    statusNumSetsLabel = new QLabel(layoutWidget2);
    statusNumSetsLabel->setObjectName(QStringLiteral("statusNumSetsLabel"));
    verticalLayout2->addWidget(statusNumSetsLabel);
    currentGenerators = new QListWidget(layoutWidget2);
    currentGenerators->setObjectName(QStringLiteral("currentGenerators"));
    currentGenerators->setAcceptDrops(true);
    currentGenerators->setDragEnabled(true);
    // Lets the user reorder the rows by dragging them within this list, without accepting drags
    // from other widgets.
    currentGenerators->setDragDropMode(QAbstractItemView::InternalMove);
    currentGenerators->setDefaultDropAction(Qt::MoveAction);
    verticalLayout2->addWidget(currentGenerators);

    // The topic list is long and the set list starts empty: height the splitter gains goes to
    // the topics, and the sets start with room for a few lines.
    currentGenerators->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Six lines of text, frame included: a font height of 16 pixels gives a minimum of 96. As the
    // splitter cannot collapse its panels, dragging the handle keeps this height too.
    currentGenerators->setMinimumHeight(currentGenerators->fontMetrics().height() * 6);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    verticalLayout4->addWidget(splitter);
    dockWidget->setWidget(dockWidgetContents);
    window->addDockWidget(Qt::LeftDockWidgetArea, dockWidget);

    // Each call puts its second widget right after its first, so the pairs run as a chain, each
    // starting where the last one ended. Qt needs both widgets of a pair in the same window, so
    // this comes after the dock has taken its contents and joined the window.
    QWidget::setTabOrder(searchFilter, listOrder);
    QWidget::setTabOrder(listOrder, listWidget);
    QWidget::setTabOrder(listWidget, onePageShorter);
    QWidget::setTabOrder(onePageShorter, onePageLonger);
    QWidget::setTabOrder(onePageLonger, respaceWithinEachPage);
    QWidget::setTabOrder(respaceWithinEachPage, currentGenerators);
    QWidget::setTabOrder(currentGenerators, scrollArea);

    // Comes last because it writes to the actions, menus and widgets made above, which have had no
    // visible text so far.
    retranslateUi(window);
}

// Sets texts on existing objects and creates nothing, so it can run again after a change of
// language.
void MainWindowForm::retranslateUi(QMainWindow* window)
{
    window->setWindowTitle(formText("MainWindow"));
    for (const ActionRow& row : kActionRows) {
        // Separators have no text and no entry in the hash to look up.
        if (!row.name)
            continue;
        QAction* a = action(QLatin1String(row.name));
        a->setText(formText(row.text));
        if (row.toolTip)
            a->setToolTip(formText(row.toolTip));
        // An action without a shortcut in the table, such as actionNew, is left as it is, so one
        // set elsewhere survives this call.
        if (row.shortcut)
            a->setShortcut(QKeySequence(formText(row.shortcut)));
    }
    // Finds each menu by the object name setupUi gave it, among the children of the bar.
    for (const MenuRow& row : kMenus)
        menuBar->findChild<QMenu*>(QLatin1String(row.name))->setTitle(formText(row.title));
    searchFilter->setPlaceholderText(formText("Filter"));
    // The field has no label beside it, so this is the name a screen reader announces; the other
    // accessible names here do the same for their widgets.
    searchFilter->setAccessibleName(formText("Topic Filter"));
    listOrder->setItemText(0, formText("Index Order"));
    listOrder->setItemText(1, formText("Suggested Order"));
    listOrder->setAccessibleName(formText("Topic Order"));
    listWidget->setAccessibleName(formText("Topics"));
    currentGenerators->setAccessibleName(formText("Current question sets"));
    // The three status texts are fixed strings, not counts taken from the document. Each call
    // writes them over whatever the labels show, so the real figures have to be set again
    // afterwards.
    statusNumPagesLabel->setText(formText("1.98 pages"));
    statusNumQuestionsLabel->setText(formText("18 questions"));
    statusNumSetsLabel->setText(formText("Current question sets (2):"));
    // A tool button with an icon shows only the icon by default, so this text is not drawn but
    // still names the button for accessibility tools.
    onePageShorter->setText(formText("Shorten the assignment"));
    onePageShorter->setToolTip(formText("Shorten the assignment"));
    onePageLonger->setText(formText("Lengthen the assignment"));
    onePageLonger->setToolTip(formText("Lengthen the assignment"));
    respaceWithinEachPage->setText(formText("Distribute space at bottom of each page"));
    respaceWithinEachPage->setToolTip(formText("Distribute space at bottom of each page"));
}
