/*
 * Runs the program's main window: it wires the menus, tool bar, topic list and page area to the
 * one document in theGlobalObject and keeps them in step with it. A change reaches
 * onDocumentChanged through the document's changedObservers, which takes an undo snapshot and
 * refreshes the controls; undo and redo bypass those observers and refresh explicitly. Start-up
 * work such as opening a file and checking for updates waits until the first paint. Features from
 * higher layers are reached through hooks that may be empty, so they are tested before use.
 */
#include "app/window/MainWindow.h"

#include "app/preferences/MPreferencesDlg.h"
#include "app/services/AfterFirstPaint.h"
#include "app/services/AppServices.h"
#include "app/services/DialogSeams.h"
#include "app/online/classroom/MNimbraInterface.h"
#include "app/online/notifications/MNotificationsTask.h"
#include "app/online/update/MWinUpdateAvailableDlg.h"
#include "app/online/update/MWinUpdateCheckTask.h"
#include "app/services/MSystemWatcher.h"
#include "app/views/MScreenAssignment.h"
#include "app/widgets/LazyFileIconEngine.h"
#include "app/widgets/MCachedSizeItemDelegate.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QFileOpenEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtGui/QShortcut>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

// The hook returns the path of an installer to run, or an empty string when there is none. Its
// task argument is the finished check when the start-up check found a version, and null when the
// user chose the menu command.
std::function<QString(QWidget*, MWinUpdateCheckTask*)>& MainWindow::runUpdateWizard()
{
    // Reached through a function so that a higher layer may set it while statics start.
    static std::function<QString(QWidget*, MWinUpdateCheckTask*)> hook;
    return hook;
}
// Takes a program and its arguments and returns whether it was started. While it is empty,
// closeAndRunInstaller opens the update page instead.
std::function<bool(const QString&, const QStringList&)> MainWindow::startInstaller;
std::function<void(QWidget*, const QPixmap&, const QUrl&)>& MainWindow::showNotification()
{
    // Reached through a function so that a higher layer may set it while statics start.
    static std::function<void(QWidget*, const QPixmap&, const QUrl&)> hook;
    return hook;
}
std::function<void(QWidget*)>& MainWindow::feedbackRunner()
{
    // Reached through a function so that a higher layer may set it while statics start.
    static std::function<void(QWidget*)> hook;
    return hook;
}

// The first entry is the program itself, so completeStartup looks for a file in the second.
std::function<QStringList()> MainWindow::arguments = [] { return QCoreApplication::arguments(); };

// Returns 0 for Yes, 1 for No and 2 for everything else, which includes closing the box or
// pressing Escape. Callers compare against these numbers, so a replacement function must keep
// them.
std::function<int(QWidget*, const QString&, const QString&)> MainWindow::askYesNoCancel =
    [](QWidget* parent, const QString& title, const QString& text) {
        // No default button: a stray Enter must not decide.
        const auto answer = QMessageBox::warning(parent, title, text,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton);
        return answer == QMessageBox::Yes ? 0 : answer == QMessageBox::No ? 1 : 2;
    };

namespace {

// Tool bar buttons reached by the keyboard: action and object name of its button.
constexpr const char* kToolBarButtonNames[][2] = {
    { "actionNew", "NewToolbarButton" },
    { "actionOpen", "OpenToolbarButton" },
    { "actionSave", "SaveToolbarButton" },
    { "actionMerge", "MergeToolbarButton" },
    { "actionPrint", "PrintToolbarButton" },
    { "actionUndo", "UndoToolbarButton" },
    { "actionRedo", "RedoToolbarButton" },
    { "actionScale", "ScaleAssignmentToolbarButton" },
    { "actionModifyHeading", "ModifyHeadingToolbarButton" },
    { "actionStartingNumber", "StartingNumberToolbarButton" },
    { "actionToggleAnswers", "ToggleAnswersToolbarButton" },
    { "actionScrambleChoices", "ScrambleChoicesToolbarButton" },
    { "actionRegenerateAll", "RegenerateAllToolbarButton" },
    { "actionAllMultipleChoice", "ChangeToMultipleChoiceToolbarButton" },
    { "actionAllFreeResponse", "ChangeToFreeResponseToolbarButton" },
    { "actionPresentation_View", "PresentationViewToolbarButton" },
    { "actionPunchHoles", "PunchHolesToolbarButton" },
    { "actionHelp", "HelpToolbarButton" },
};

// The cast is unchecked, so the event must be a focus event; eventFilter tests for FocusIn or
// FocusOut before calling this.
bool isTabFocus(QEvent* event)
{
    auto* focus = static_cast<QFocusEvent*>(event);
    return focus->reason() == Qt::TabFocusReason || focus->reason() == Qt::BacktabFocusReason;
}

} // namespace

// The order of the steps matters. The form must exist before anything reads m_form, and
// setupToolBarExtras must run before the icon size, colour scheme and action updates, which use
// the buttons and combo boxes it creates.
MainWindow::MainWindow(QWidget* parent)
    : MUndoRedoWindow(parent)
    , m_form(std::make_unique<MainWindowForm>())
{
    m_watcher = new MSystemWatcher(this, this);
    m_form->setupUi(this);
    // Slots named after an object and its signal, such as on_actionUndo_triggered, are connected
    // here by name. Renaming either side breaks the link with no compile error. Widgets created
    // later, as in setupToolBarExtras, are not covered and are connected by hand.
    QMetaObject::connectSlotsByName(this);
    if (MNimbraInterface* client = theGlobalObject.onlineClient) {
        connect(client, &MNimbraInterface::signedIn, this, &MainWindow::updateNimbraSignedInStatus);
        connect(client, &MNimbraInterface::signedOut, this, &MainWindow::updateNimbraSignedInStatus);
    }
    m_nScrollPosition = m_form->scrollArea->verticalScrollBar()->value();
    m_form->splitter->setChildrenCollapsible(false);
    theGlobalObject.document().layoutPages(false, false);
    updateStatus();
    setupToolBarExtras();

    // Recent files sit before "E&xit" with a separator of their own.
    QAction* exitAction = m_form->action(QStringLiteral("actionExit"));
    // Four hidden placeholders are made once. Their text "Sample 0" to "Sample 3" is never seen
    // while they stay hidden.
    for (int i = 0; i < 4; ++i) {
        m_recentFileActions[i] = new QAction(tr("Sample %1").arg(i), this);
        m_recentFileActions[i]->setVisible(false);
        connect(m_recentFileActions[i], &QAction::triggered, this, &MainWindow::onRecentFile_triggered);
        m_form->menuFile->insertAction(exitAction, m_recentFileActions[i]);
    }
    m_recentSeparator = new QAction(this);
    m_recentSeparator->setSeparator(true);
    m_recentSeparator->setVisible(false);
    // Each insertion goes directly before Exit, so inserting the separator last puts it between
    // the fourth recent file and Exit.
    m_form->menuFile->insertAction(exitAction, m_recentSeparator);

    m_form->action(QStringLiteral("actionNew"))->setShortcut(QKeySequence::New);
    m_form->action(QStringLiteral("actionOpen"))->setShortcut(QKeySequence::Open);
    m_form->action(QStringLiteral("actionSave"))->setShortcut(QKeySequence::Save);
    m_form->action(QStringLiteral("actionSaveAs"))->setShortcut(QKeySequence::SaveAs);
    m_form->action(QStringLiteral("actionPrint"))->setShortcut(QKeySequence::Print);
    exitAction->setShortcut(QKeySequence::Quit);
    m_form->action(QStringLiteral("actionUndo"))->setShortcut(QKeySequence::Undo);
    m_form->action(QStringLiteral("actionRedo"))->setShortcut(QKeySequence::Redo);
    m_form->action(QStringLiteral("actionHelp"))->setShortcut(QKeySequence::HelpContents);

    m_form->action(QStringLiteral("actionLargeToolbarIcons"))->setChecked(theGlobalObject.preferences.LargeToolbarIcons != 0);
    updateToolbarIconSize();
    QAction* about = m_form->action(QStringLiteral("actionAbout"));
    about->setText(tr("About %1...").arg(theGlobalObject.productInfo.translatedFullName));
    about->setToolTip(tr("About %1").arg(theGlobalObject.productInfo.translatedFullName));

    // The topic list wraps its texts and adjusts to them, so every layout pass before the
    // window shows would lay out all of them again.
    m_form->listWidget->setItemDelegate(new MCachedSizeItemDelegate(m_form->listWidget));
    // The whole list is taller than any screen, so its scroll bar comes. Shown only as
    // needed, it would come after the first layout and narrow the texts, and all of them
    // would wrap and be measured again before the first paint; held on until then, the
    // list is laid out at its final width once.
    m_form->listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The side panel opens as wide as its longest topic title and then keeps that width. A
    // dock given no width of its own follows its contents' hint at every layout pass, and the
    // topic list's hint follows what the list shows and how it was last laid out, so the
    // panel would change width (and cut titles laid out for the old one) whenever the window
    // lays itself out again, as a search or a closing dialog makes it do.
    AfterFirstPaint::run(this, [this] {
        m_form->listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QDockWidget* dock = m_form->dockWidget;
        if (!dock->isFloating())
            resizeDocks({ dock }, { dock->width() }, Qt::Horizontal);
    });
    setupTopicList();
    // The index is set before the signal is connected below, so this does not call updateTopicList
    // a second time through that connection.
    m_form->listOrder->setCurrentIndex(theGlobalObject.preferences.SortBy != 0 ? 1 : 0);
    updateTopicList();
    connect(m_form->searchFilter, &QLineEdit::textChanged, this, &MainWindow::updateTopicList);
    connect(m_form->listOrder, &QComboBox::currentIndexChanged, this, &MainWindow::updateTopicList);

    setupQuestionSetMenu();
    connect(m_form->currentGenerators->model(), &QAbstractItemModel::rowsMoved, this, &MainWindow::onSetDragAndDrop);
    // Connected only after the widgets are ready, because onDocumentChanged touches the status
    // labels, the set list and the column combo box.
    setDocChangedSignalConnected(true);
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    // actionTriggered reports scrolling done by the user and not calls to setValue, so positions
    // set by the program do not overwrite the remembered one through this connection.
    connect(m_form->scrollArea->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            &MainWindow::saveAssignmentScrollPosition);
    m_form->scrollAreaWidgetContents->setMainWindow(this);
    installEventFilters(true);
    toggleLightDarkMode();
    connect(m_watcher, &MSystemWatcher::paletteChanged, this, &MainWindow::toggleLightDarkMode);
    m_form->searchFilter->setFocus();
    setCurrentFile(QString());
    // The history starts here with the present document as its first snapshot and saved state, so
    // there is nothing to undo yet. updateActions below reads that state.
    resetUndo();
    // With a zero delay this runs once control is back in the event loop, after the constructor
    // has finished.
    QTimer::singleShot(0, this, &MainWindow::loadSettings);
    updateActions();
}

MainWindow::~MainWindow()
{
    // eventFilter reads m_form and the document's observer captures this window. The document is
    // not owned by the window, so both links are cut before the members are destroyed.
    installEventFilters(false);
    setDocChangedSignalConnected(false);
    // The list widget must not delete the items the window owns.
    while (m_form->listWidget->count() > 0)
        m_form->listWidget->takeItem(0);
}

void MainWindow::installEventFilters(bool install)
{
    // The application object is in the list, so the filter also sees events of widgets that are
    // not named here, such as the topic list. Adding and removing use the same list, which keeps
    // them matched.
    QObject* watched[] = { m_form->searchFilter, m_form->scrollArea, m_form->scrollAreaWidgetContents,
                           QCoreApplication::instance(), m_form->currentGenerators, m_form->dockWidget };
    for (QObject* object : watched) {
        if (!object)
            continue;
        if (install)
            object->installEventFilter(this);
        else
            object->removeEventFilter(this);
    }
}

// Adds the controls the form does not contain, gives the tool bar buttons names and keys, and sets
// the Tab order. Each combo box gets its starting index before its signal is connected, so
// building the bar does not count as a choice by the user.
void MainWindow::setupToolBarExtras()
{
    QToolBar* bar = m_form->mainToolBar;
    bar->addSeparator();
    bar->addWidget(new QLabel(tr("Zoom:") + QLatin1Char(' '), bar));
    m_zoomCombo = new QComboBox(bar);
    m_zoomCombo->setObjectName(QStringLiteral("zoomCombo"));
    m_zoomCombo->setAccessibleName(tr("Zoom"));
    // The number is stored as item data beside the text, and onZoomComboChanged reads the data;
    // the percent sign never has to be parsed. With this list 100 is found at index 3.
    for (int zoom : { 25, 50, 80, 100, 120, 150, 200 })
        m_zoomCombo->addItem(QStringLiteral("%1%").arg(zoom), zoom);
    m_zoomCombo->setCurrentIndex(m_zoomCombo->findData(100));
    connect(m_zoomCombo, &QComboBox::currentIndexChanged, this, &MainWindow::onZoomComboChanged);
    bar->addWidget(m_zoomCombo);
    bar->addSeparator();
    m_desiredLengthButton = new QPushButton(tr("Desired Length"), bar);
    m_desiredLengthButton->setObjectName(QStringLiteral("DesiredLengthButton"));
    m_desiredLengthButton->setFocusPolicy(Qt::StrongFocus);
    auto* lengthMenu = new QMenu(m_desiredLengthButton);
    // The page count travels as the action's data, so the translated text can change freely.
    for (int pages = 1; pages <= 10; ++pages)
        lengthMenu->addAction(pages == 1 ? tr("1 page") : tr("%1 pages").arg(pages))->setData(pages);
    m_desiredLengthButton->setMenu(lengthMenu);
    connect(lengthMenu, &QMenu::triggered, this, &MainWindow::onDesiredLengthChanged);
    bar->addWidget(m_desiredLengthButton);
    bar->addSeparator();
    bar->addWidget(new QLabel(tr("Columns:") + QLatin1Char(' '), bar));
    m_columnsCombo = new QComboBox(bar);
    m_columnsCombo->setObjectName(QStringLiteral("columnsCombo"));
    m_columnsCombo->setAccessibleName(tr("Columns"));
    m_columnsCombo->addItem(QStringLiteral("1"), 1);
    m_columnsCombo->addItem(QStringLiteral("2"), 2);
    // The index is one less than the number of columns: two columns select index 1.
    m_columnsCombo->setCurrentIndex(theGlobalObject.document().columnCount() - 1);
    connect(m_columnsCombo, &QComboBox::currentIndexChanged, this, &MainWindow::onNumColumnsComboChanged);
    bar->addWidget(m_columnsCombo);

    auto* scrambleMenu = new QMenu(QStringLiteral("Scramble Menu"), this);
    for (const char* name : { "actionScrambleQuestionsByDirections", "actionScrambleQuestionsBySet",
                              "actionScrambleQuestionsAll", "actionConsolidateQuestionSets",
                              "actionRegroupByDirections" })
        scrambleMenu->addAction(m_form->action(QLatin1String(name)));
    // Clicking the button itself scrambles within each set, the same action the menu shows as its
    // default. The arrow beside it opens the other choices.
    QAction* bySet = m_form->action(QStringLiteral("actionScrambleQuestionsBySet"));
    scrambleMenu->setDefaultAction(bySet);
    m_form->action(QStringLiteral("actionScrambleQuestions"))->setMenu(scrambleMenu);

    m_scrambleButton = new QToolButton(bar);
    m_scrambleButton->setObjectName(QStringLiteral("ScrambleQuestionsButton"));
    m_scrambleButton->setAccessibleName(tr("Scramble"));
    m_scrambleButton->setIcon(LazyFileIconEngine::toolbarIcon("Scramble Questions", false));
    m_scrambleButton->setToolTip(tr("Scramble questions within each set"));
    m_scrambleButton->setMenu(scrambleMenu);
    m_scrambleButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_scrambleButton->setFocusPolicy(Qt::StrongFocus);
    connect(m_scrambleButton, &QToolButton::clicked, bySet, &QAction::trigger);
    bar->insertWidget(m_form->action(QStringLiteral("actionScrambleChoices")), m_scrambleButton);

    auto onlyHere = [](QWidget* widget, const QKeySequence& key) {
        auto* shortcut = new QShortcut(key, widget);
        // Such a shortcut fires only while its own widget has the focus. With a wider context, the
        // Return keys of all these buttons would compete with each other and with the rest of the
        // window.
        shortcut->setContext(Qt::WidgetShortcut);
        return shortcut;
    };
    QList<QWidget*> order;
    for (const auto& [actionName, buttonName] : kToolBarButtonNames) {
        QAction* action = m_form->action(QLatin1String(actionName));
        // There is no widget when the action is not on the tool bar; that entry is then skipped
        // and gets no name, key or place in the Tab order.
        QWidget* button = bar->widgetForAction(action);
        if (!button)
            continue;
        button->setObjectName(QLatin1String(buttonName));
        button->setFocusPolicy(Qt::StrongFocus);
        connect(onlyHere(button, Qt::Key_Return), &QShortcut::activated, action, &QAction::trigger);
        // Return and the keypad's Enter are different keys in Qt, so these two buttons need a
        // second shortcut for the keypad.
        if (qstrcmp(actionName, "actionModifyHeading") == 0 || qstrcmp(actionName, "actionScrambleChoices") == 0)
            connect(onlyHere(button, QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)), &QShortcut::activated, action,
                    &QAction::trigger);
        // The scramble button was inserted before this action on the bar, so it is put before it
        // in the Tab order as well.
        if (qstrcmp(actionName, "actionScrambleChoices") == 0)
            order.append(m_scrambleButton);
        order.append(button);
    }
    connect(onlyHere(m_scrambleButton, Qt::Key_Down), &QShortcut::activated, m_scrambleButton, &QToolButton::showMenu);
    connect(onlyHere(m_desiredLengthButton, Qt::Key_Down), &QShortcut::activated, m_desiredLengthButton,
            &QPushButton::showMenu);
    for (QToolButton* button : { m_form->onePageShorter, m_form->onePageLonger, m_form->respaceWithinEachPage })
        connect(onlyHere(button, Qt::Key_Return), &QShortcut::activated, button, &QToolButton::click);

    // setTabOrder links two widgets at a time, so each widget must follow the one before it in the
    // loop. Tab goes from the question sets to the page area and then along the tool bar buttons.
    QWidget* previous = m_form->currentGenerators;
    order.prepend(m_form->scrollAreaWidgetContents);
    for (QWidget* widget : order) {
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// An empty path means an assignment without a file: it is titled "Assignment" and leaves the
// recent files and the last folder alone. With a path, both are updated.
void MainWindow::setCurrentFile(const QString& path)
{
    // A file is known by its full path, whatever name it was given (a name relative to the
    // folder the program started in): the recent files then list it once.
    const QString file = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    m_strCurrentFile = file;
    setWindowModified(false);
    QString shown = tr("Assignment");
    if (!file.isEmpty()) {
        shown = QFileInfo(file).fileName();
        addRecentFile(file);
        m_strLastDir = QFileInfo(file).absolutePath();
    }
    // Qt shows the "[*]" as an asterisk while the window is marked modified and as nothing
    // otherwise, so the title need not be set again when the assignment changes.
    setWindowTitle(tr("%1[*] - %2").arg(shown, theGlobalObject.productInfo.translatedFullName));
}

// The page count is shown with two decimals, so 2.5 reads "2.50". The question text uses %n, which
// lets a translation choose its plural form.
void MainWindow::updateStatus()
{
    MDocument& doc = theGlobalObject.document();
    m_form->statusNumPagesLabel->setText(tr("%1 pages").arg(doc.worksheetPages(), 0, 'f', 2));
    m_form->statusNumQuestionsLabel->setText(tr("%n question(s)", nullptr, doc.questionCount()));
    m_form->statusNumSetsLabel->setText(tr("Current question sets (%1):").arg(doc.nonEmptySetCount()));
}

// Recomputes the availability of commands from the document, the undo history and the hooks. It
// keeps no state of its own, so it can be called after any change, and has to be called when one
// of these inputs changes.
void MainWindow::updateActions()
{
    MDocument& doc = theGlobalObject.document();
    const int questions = doc.questionCount();
    const int sets = doc.nonEmptySetCount();
    const int sharedSpace = doc.commonSpaceAfter();
    const bool any = questions > 0;
    auto enable = [this](const char* name, bool on) {
        // A name the form does not know is passed over without effect, so a misspelt name here
        // shows up only as an action that never changes.
        if (QAction* action = m_form->action(QLatin1String(name)))
            action->setEnabled(on);
    };
    for (const char* name : { "actionToggleAnswers", "actionScrambleChoices", "actionRespace" })
        enable(name, any);
    enable("actionPresentation_View", any && presentationOpener());
    m_form->onePageLonger->setEnabled(any);
    m_form->respaceWithinEachPage->setEnabled(any);
    m_desiredLengthButton->setEnabled(any);
    enable("actionAllFreeResponse", any && !doc.allSetsHaveAnswerFormat(9));
    enable("actionAllMultipleChoice", any && doc.anyCanSwitchToMultipleChoice());
    // Making the assignment a page shorter needs shared space to take away, so a shared space of 0
    // disables it even with questions present.
    m_form->onePageShorter->setEnabled(any && sharedSpace != 0);
    for (const char* name : { "actionScrambleQuestions", "actionScrambleQuestionsBySet", "actionScrambleQuestionsAll",
                              "actionScrambleQuestionsByDirections" })
        enable(name, questions > 1);
    m_scrambleButton->setEnabled(questions > 1);
    enable("actionConsolidateQuestionSets", sets > 1);
    enable("actionRegroupByDirections", sets > 1);
    enable("actionRegenerateAll", any && !doc.onlyCustomOrReadOnlySets());
    enable("actionScale", any && !doc.onlyCustomOrReadOnlySets());
    const int paper = doc.pageSizeId();
    // These are page size ids of the kind MPrinterPaper::documentPageSize converts to a QPageSize,
    // so the list depends on Qt's numbering.
    enable("actionPunchHoles", paper == 0 || paper == 6 || paper == 7 || paper == 8);
    updateNimbraSignedInStatus();
    enable("actionGraphAndGraphPaper", static_cast<bool>(graphWindowOpener()));
    enable("actionCheckForUpdates", static_cast<bool>(runUpdateWizard()));
    enable("actionFeedback", static_cast<bool>(feedbackRunner()));
    enable("actionNimbraPostAssignment", any && assignmentPoster());
    // Saving is offered only when there is something to keep.
    enable("actionSave", doc.isModified());
    enable("actionUndo", canUndo());
    enable("actionRedo", canRedo());
}

// The snapshot comes first, because updateActions asks canUndo and canRedo. The parameter hides
// the method of the same name, hence the call through this.
void MainWindow::onDocumentChanged(bool saveUndoState)
{
    if (saveUndoState)
        this->saveUndoState();
    MDocument& doc = theGlobalObject.document();
    setWindowModified(doc.isModified());
    updateActions();
    updateStatus();
    updateQuestionSetList();
    // Without the block, setting the index would call onNumColumnsComboChanged and start a
    // document change from inside the handling of one.
    const QSignalBlocker block(m_columnsCombo);
    m_columnsCombo->setCurrentIndex(doc.columnCount() - 1);
}

// An id of 0 means not registered. Asking twice for the same state does nothing, so the observer
// is never added twice or removed twice.
void MainWindow::setDocChangedSignalConnected(bool on)
{
    MCallbackList& list = theGlobalObject.document().changedObservers;
    if (on && m_docChangedId == 0) {
        m_docChangedId = list.add([this] { onDocumentChanged(true); });
    } else if (!on && m_docChangedId != 0) {
        list.remove(m_docChangedId);
        m_docChangedId = 0;
    }
}

void MainWindow::onNumColumnsComboChanged(int index)
{
    MDocument& doc = theGlobalObject.document();
    // The document is marked changed only when setColumnCount reports true. Index 0 asks for one
    // column and index 1 for two.
    if (doc.setColumnCount(index + 1))
        doc.markChanged(true);
}

void MainWindow::onZoomComboChanged(int index)
{
    bool isNumber = false;
    const int zoom = m_zoomCombo->itemData(index).toInt(&isNumber);
    if (isNumber)
        m_form->scrollAreaWidgetContents->setZoom(zoom);
}

// The selection points into the questions a restore replaces, so it is let go first.
void MainWindow::on_actionNimbraSignIn_triggered()
{
    if (theGlobalObject.onlineClient)
        theGlobalObject.onlineClient->showSignInDialog();
}

void MainWindow::on_actionNimbraSignOut_triggered()
{
    if (theGlobalObject.onlineClient)
        theGlobalObject.onlineClient->signOutAndClearCourses();
}

// Without an online client both actions are off. Signing in also needs a runner for its dialog;
// signing out needs only a signed-in client.
void MainWindow::updateNimbraSignedInStatus()
{
    const MNimbraInterface* client = theGlobalObject.onlineClient;
    const bool signedIn = client && client->isSignedIn();
    if (QAction* signIn = m_form->action(QStringLiteral("actionNimbraSignIn")))
        signIn->setEnabled(client && !signedIn && MNimbraInterface::signInDialogRunner());
    if (QAction* signOut = m_form->action(QStringLiteral("actionNimbraSignOut")))
        signOut->setEnabled(signedIn);
}

// onUndo does nothing when there is no step or the snapshot cannot be read. The refresh runs in
// either case and then shows the state that is still there, with the selection gone.
void MainWindow::on_actionUndo_triggered()
{
    m_form->scrollAreaWidgetContents->clearSelectedQuestions();
    onUndo();
    refreshAfterHistoryStep();
}

void MainWindow::on_actionRedo_triggered()
{
    m_form->scrollAreaWidgetContents->clearSelectedQuestions();
    onRedo();
    refreshAfterHistoryStep();
}

void MainWindow::on_actionPreferences_triggered()
{
    MPreferencesDlg dialog(this);
    // Nothing is refreshed unless the dialog was accepted. The updates that follow are called one
    // by one instead of through onDocumentChanged(true), which would take an undo snapshot.
    if (DialogSeams::exec(&dialog) != QDialog::Accepted)
        return;
    setWindowModified(theGlobalObject.document().isModified());
    // Preferences (fonts, margins) change the layout without a change of the assignment.
    theGlobalObject.document().layoutPages(false, false);
    updateActions();
    updateStatus();
    updateQuestionSetList();
    m_columnsCombo->setCurrentIndex(theGlobalObject.document().columnCount() - 1);
    m_form->scrollAreaWidgetContents->redrawAllPages();
    m_form->scrollAreaWidgetContents->update();
}

void MainWindow::on_actionFeedback_triggered()
{
    if (feedbackRunner())
        feedbackRunner()(this);
}

// A restore blocks the document's changedObservers, so the window is not told of it and updates
// itself here. Passing false matters: a new snapshot would clear the redo stack and turn the step
// into a change.
void MainWindow::refreshAfterHistoryStep()
{
    onDocumentChanged(false);
    m_form->scrollAreaWidgetContents->docChanged();
}

void MainWindow::toggleLightDarkMode()
{
    const bool dark = theGlobalObject.isDarkScheme();
    m_form->setIconScheme(dark);
    m_scrambleButton->setIcon(LazyFileIconEngine::toolbarIcon("Scramble Questions", dark));
    m_scrambleButton->update();
    // The item may not exist yet. A dark scheme gets a lighter red, which stands out better from
    // the background.
    if (m_pNoMatchItem)
        m_pNoMatchItem->setForeground(dark ? QBrush(QColor(241, 102, 125)) : QBrush(Qt::red));
}

void MainWindow::updateToolbarIconSize()
{
    const QSize size = theGlobalObject.preferences.LargeToolbarIcons ? QSize(32, 32) : QSize(16, 16);
    m_form->mainToolBar->setIconSize(size);
    m_scrambleButton->setIconSize(size);
    // These buttons lie outside the tool bar's own actions, so they are given the size one by one
    // to match.
    for (QToolButton* button : { m_form->onePageShorter, m_form->onePageLonger, m_form->respaceWithinEachPage })
        button->setIconSize(size);
}

void MainWindow::on_actionLargeToolbarIcons_triggered(bool checked)
{
    theGlobalObject.preferences.LargeToolbarIcons = checked ? 1 : 0;
    updateToolbarIconSize();
}

// Showing and docking come before placing, so a panel that was hidden or floating ends up visible
// at the left and the tool bar at the top. The zoom returns to 100 through the combo box, whose
// signal passes it on to the page area.
void MainWindow::on_actionResetLayout_triggered()
{
    m_form->dockWidget->show();
    m_form->dockWidget->setFloating(false);
    addDockWidget(Qt::LeftDockWidgetArea, m_form->dockWidget);
    m_form->mainToolBar->show();
    addToolBar(Qt::TopToolBarArea, m_form->mainToolBar);
    m_zoomCombo->setCurrentIndex(m_zoomCombo->findData(100));
}

void MainWindow::warn(const QString& text)
{
    // The text goes in as an argument to "%s", so a percent sign in it, from a file name for
    // instance, is not read as a format.
    theGlobalObject.log.log(MLogFile::Warning, "%s", text.toLocal8Bit().constData());
    DialogSeams::message(this, 2, theGlobalObject.productInfo.translatedFullName, text);
}

void MainWindow::offerToSaveAfterFault()
{
    if (m_bFaultReported)
        return;
    // Set before any dialog opens. A further fault while the question is on screen then returns at
    // once instead of opening another box, and the user is told only once per window.
    m_bFaultReported = true;
    const QString text = tr("Something went wrong inside the program.  It may not work correctly from now on.");
    // With nothing unsaved there is nothing to offer, so the user gets the plain message without a
    // question.
    if (!theGlobalObject.document().isModified()) {
        DialogSeams::message(this, 2, theGlobalObject.productInfo.translatedFullName, text);
        return;
    }
    const int answer = askYesNoCancel(this, theGlobalObject.productInfo.translatedFullName,
        text + QStringLiteral("\n\n") + tr("Do you want to save your assignment now?"));
    if (answer == 0)
        on_actionSave_triggered();
}

void MainWindow::applicationStartup()
{
    if (m_bStartMaximized)
        showMaximized();
    else
        show();
    // The file of the command line and the network checks wait until the window is on
    // screen: the teacher sees the window at once, and the file loads into it after.
    AfterFirstPaint::run(this, [this] { completeStartup(); });
}

// Only the first argument after the program name is opened and later ones are ignored. The network
// checks start after the load, so a notice of theirs does not come before the file.
void MainWindow::completeStartup()
{
    const QStringList given = arguments();
    if (given.size() > 1 && !given.at(1).isEmpty()) {
        theGlobalObject.log.log(MLogFile::Information, "Opening assignment passed as command line parameter");
        loadAssignment(given.at(1));
    }
    startNetworkChecks();
}

// At most one of the two checks is started in a run: an update check rules out the notification
// check. Each decision is logged with its reason.
void MainWindow::startNetworkChecks()
{
    MPreferences& prefs = theGlobalObject.preferences;
    MLogFile& log = theGlobalObject.log;
    if (!prefs.AutoCheckForUpdates) {
        log.log(MLogFile::Information, "Not checking for updates.  Option is off.");
    } else {
        prefs.loadLastUpdateCheck();
        const QDate last = prefs.LastUpdateCheck;
        // An invalid date means no check was ever recorded; days is then 0 and the tests below ask
        // for validity first. A check 6 days ago is left alone, one 7 days ago is repeated.
        const qint64 days = last.isValid() ? last.daysTo(QDate::currentDate()) : 0;
        if (!last.isValid())
            log.log(MLogFile::Information, "Never checked for updates.  Checking now...");
        else if (days >= 7)
            log.log(MLogFile::Information, "Last checked for updates %i days ago.  Checking...", static_cast<int>(days));
        else
            log.log(MLogFile::Information, "Last checked for updates %i days ago.  Not checking.", static_cast<int>(days));
        if (!last.isValid() || days >= 7) {
            m_bUpdateCheckStarted = true;
            m_pUpdateCheckTask = new MWinUpdateCheckTask(this);
            // Connected before the task begins, so a result cannot arrive with nobody listening.
            connect(m_pUpdateCheckTask, &MWinUpdateCheckTask::updateAvailable, this, &MainWindow::updateAvailable);
            m_pUpdateCheckTask->begin();
        }
    }

    if (m_bUpdateCheckStarted) {
        log.log(MLogFile::Information, "Not checking for notifications because we're checking for updates.");
        return;
    }
    if (!prefs.ShowNotifications) {
        log.log(MLogFile::Information, "Not checking for notifications.  The option is off.");
        return;
    }
    prefs.loadNextNotificationCheck();
    const QDate next = prefs.NextNotificationCheck;
    // A date of today is already due; only a later one postpones the check. Without a valid date
    // the check runs at once.
    if (next.isValid() && next > QDate::currentDate()) {
        log.log(MLogFile::Information, "Not checking for notifications.  It hasn't been long enough.");
        return;
    }
    log.log(MLogFile::Information, "Checking for notifications");
    m_pNotificationsTask = new MNotificationsTask(this);
    connect(m_pNotificationsTask, &MNotificationsTask::finished, this, &MainWindow::notificationsTaskFinished);
    m_pNotificationsTask->begin();
}

void MainWindow::notificationsTaskFinished()
{
    MNotificationsTask* task = m_pNotificationsTask;
    if (!task)
        return;
    // The member is cleared before the hook runs, so a second call that arrives while the notice
    // is shown finds no task and returns.
    m_pNotificationsTask = nullptr;
    if (task->outcome() == MNotificationsTask::Success && showNotification())
        showNotification()(this, task->picture(), task->clickUrl());
    // This slot is called from the task's own finished signal, so the task may still be running
    // its code; deletion waits for the event loop.
    task->deleteLater();
}

void MainWindow::updateAvailable()
{
    if (!m_pUpdateCheckTask)
        return;
    MWinUpdateAvailableDlg notice(this);
    notice.setNewVersion(m_pUpdateCheckTask->version().print(2).ToQString());
    // A result of 0 is a rejected dialog. Without a wizard hook the user is told of the new
    // version, but nothing is downloaded from here.
    if (DialogSeams::exec(&notice) == 0 || !runUpdateWizard())
        return;
    const QString installer = runUpdateWizard()(this, m_pUpdateCheckTask);
    if (!installer.isEmpty())
        closeAndRunInstaller(installer);
}

void MainWindow::on_actionCheckForUpdates_triggered()
{
    if (!runUpdateWizard())
        return;
    // Null tells the hook that no check has been made yet, unlike in updateAvailable, which passes
    // its finished task.
    const QString installer = runUpdateWizard()(this, nullptr);
    if (!installer.isEmpty())
        closeAndRunInstaller(installer);
}

// The user is asked about saving before the installer starts, and a refusal stops everything. Only
// after a successful start is the document emptied and the window closed; if the start fails, the
// assignment stays open and a message is shown.
void MainWindow::closeAndRunInstaller(const QString& path)
{
    MLogFile& log = theGlobalObject.log;
    if (!startInstaller) {
        log.log(MLogFile::Information, "No installer is run on this platform; opening the update page");
        openUpdateDetailsPage();
        return;
    }
    if (!maybeSave())
        return;
    // The package path is turned into Windows form for msiexec: "C:/Temp/new.msi" becomes
    // "C:\Temp\new.msi".
    QString package = path;
    package.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (startInstaller(QStringLiteral("msiexec"), { QStringLiteral("/i"), package })) {
        log.log(MLogFile::Information, "Starting installer for new version and quitting");
        // Must follow a successful start, as it throws the document's content away. close() then
        // runs closeEvent, which skips its question because the flag is off.
        theGlobalObject.document().reset();
        // The installer replaces the program, and saving was just asked about.
        m_bAskToSaveOnClose = false;
        close();
        return;
    }
    log.log(MLogFile::Error, "Failed to start installer");
    DialogSeams::message(this, 2, theGlobalObject.productInfo.translatedFullName,
        tr("Failed to start installer.  Please try downloading and installing the update manually."));
}

void MainWindow::on_actionHelp_triggered() { openHelpPage(0); }

void MainWindow::on_actionAboutZavoWorks_triggered()
{
    // The address is a setting: only an https page is handed to the browser.
    const QUrl site(theGlobalObject.productInfo.classroomSiteAddress);
    // An address that fails one of these tests opens nothing, and no message is shown.
    if (site.isValid() && site.scheme() == QLatin1String("https") && !site.host().isEmpty())
        openInBrowser(site);
}

// Ignoring the event keeps the window open when maybeSave returns false. Settings, sign-in and
// preferences are written before the document is reset, and the reset comes after the question,
// since it discards what could still have been saved.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_bAskToSaveOnClose && !maybeSave()) {
        event->ignore();
        return;
    }
    saveSettings();
    if (theGlobalObject.onlineClient)
        theGlobalObject.onlineClient->saveSignIn();
    theGlobalObject.preferences.save();
    theGlobalObject.document().reset();
    event->accept();
    theGlobalObject.log.log(MLogFile::Information, "Program ending normally.");
}

// Serves several widgets and, through the application object, the whole program. Returning true
// swallows the event. A widget that is also watched directly can bring the same event here twice,
// first through the application, so a branch that does not return true must tolerate being run
// again.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    QListWidget* topics = m_form->listWidget;
    if (type == QEvent::FocusIn && isTabFocus(event)) {
        if (watched == topics) {
            // Tabbing into a list without a current row selects its first, so the arrow keys have
            // somewhere to start. An existing choice is kept, and so is the state when the focus
            // comes from a mouse click.
            if (topics->currentRow() < 0)
                topics->setCurrentRow(0);
            return QMainWindow::eventFilter(watched, event);
        }
        if (watched == m_form->currentGenerators) {
            if (m_form->currentGenerators->count() > 0 && m_form->currentGenerators->currentRow() < 0)
                m_form->currentGenerators->setCurrentRow(0);
            return QMainWindow::eventFilter(watched, event);
        }
    }
    if (watched == m_form->searchFilter && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int last = topics->count() - 1;
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            // The arrow keys move through the topics while the cursor stays in the search box. The
            // row is held within the list: with no current row, -1, Down gives 0, and Up on row 0
            // stays at 0.
            const int row = std::max(0, std::min(last, topics->currentRow() + (key == Qt::Key_Down ? 1 : -1)));
            topics->setCurrentRow(row);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int row = topics->currentRow();
            // Without a current topic the key is not swallowed and goes on to the search box as
            // usual.
            if (row >= 0 && row <= last) {
                on_listWidget_itemActivated(topics->item(row));
                return true;
            }
        }
    }
    if (watched == m_form->scrollArea && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        QScrollBar* bar = m_form->scrollArea->verticalScrollBar();
        if (key == Qt::Key_Home || key == Qt::Key_End) {
            bar->setValue(key == Qt::Key_Home ? bar->minimum() : bar->maximum());
            // setValue does not emit actionTriggered, so the connection made in the constructor
            // misses this jump and the position is recorded by hand.
            m_nScrollPosition = bar->value();
            return true;
        }
    }
    if (watched == m_form->scrollAreaWidgetContents && type == QEvent::FocusOut && isTabFocus(event)) {
        // Leaving the page area by Tab puts the remembered scroll position back. Focus lost in
        // other ways, such as by a mouse click, does not come here.
        restoreAssignmentScrollPosition();
        return true;
    }
    if (type == QEvent::FileOpen) {
        auto* open = static_cast<QFileOpenEvent*>(event);
        const QString name = open->file();
        // An event without a file name can still carry a URL; it is logged, but nothing is opened.
        if (name.isEmpty()) {
            theGlobalObject.log.log(MLogFile::Information, "File open event, file name is empty");
            theGlobalObject.log.log(MLogFile::Information, "File open event, url = %s",
                                    open->url().toString().toLocal8Bit().constData());
        } else if (maybeSave()) {
            theGlobalObject.log.log(MLogFile::Information, "File open event, file name = %s",
                                    name.toLocal8Bit().constData());
            loadAssignment(name);
        }
        // The event counts as handled even when the user declined at maybeSave, so nothing else
        // tries to open the file.
        return true;
    }
    // Escape is swallowed only while a tool tip with text is showing, so the first press hides the
    // tip and the next reaches the focused widget or dialog.
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && QToolTip::isVisible()
        && !QToolTip::text().isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
