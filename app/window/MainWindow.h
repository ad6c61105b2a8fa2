#pragma once

#include <QtCore/QStringList>
#include "app/window/MUndoRedoWindow.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class MGenerator;

class MainWindowForm;
class MDrawContext;
class MPrintOptionsDlg;
class MSystemWatcher;
class MNotificationsTask;
class MWinUpdateCheckTask;
class QPixmap;
class QUrl;
class QPagedPaintDevice;
class QAction;
class QComboBox;
class QListWidgetItem;
class QMenu;
class QModelIndex;
class QPushButton;
class QToolButton;
class CString;

// The program's one top-level window: the assignment view in the centre, the tool bar on
// top and the dock with the topic list and the question sets on the left. It follows the
// document through the document's change list.
class MainWindow : public MUndoRedoWindow
{
    Q_OBJECT
public:
    // The question-set commands, in the order of their actions.
    enum SetAction : int
    {
        SetModify,
        SetRegenerate,
        SetDelete,
        SetChangeDirections,
        SetToFreeResponse,
        SetToMultipleChoice,
        SetScrambleQuestions,
        SetScrambleChoices,
        SetIncreaseSpace,
        SetDecreaseSpace,
        SetMoveUp,
        SetMoveDown,
        SetHighlight,
        SetActionCount
    };

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    void setCurrentFile(const QString& path);
    void updateStatus();
    void updateActions();
    void setDocChangedSignalConnected(bool on);
    // Opens an assignment file into the document; tells the teacher when it cannot. A
    // failed open leaves the assignment, its file name and its history as they were.
    bool loadAssignment(const QString& path);
    // When the window is marked modified, asks whether to save first; false means stop.
    bool maybeSave();
    // Writes the assignment to the path, with the edition's extension unless the path has
    // one of the family; false when nothing was written (the old file is then untouched).
    bool writeAssignment(QString path);
    // The current file's base name, or the heading's title, without characters that file
    // systems refuse.
    QString defaultBaseName() const;
    // The folder file dialogs open in: the last folder, its parent, or Documents.
    QString startDirectory() const;

    // Prints the versions the options ask for onto the device; first and last page from 1,
    // last 0 or less meaning to the end. False when the job was aborted.
    bool printDocument(QPagedPaintDevice* device, const MPrintOptionsDlg& options, int first, int last);
    // False when the job was aborted before anything was printed.
    bool printVersions(MDrawContext& ctx, const MPrintOptionsDlg& options, int first, int last);
    // One version's pages first to last of the kind; firstFollows says the first page goes
    // on the page already begun, and is cleared once a page was printed.
    void printPageRange(MDrawContext& ctx, int first, int last, int kind, bool includeAssignment, bool& firstFollows);
    void saveSettings();
    void updateRecentFileActions();
    // Told once when an event handler let an exception escape: offers to save the work.
    void offerToSaveAfterFault();

    QListWidgetItem* makeTopicItem(const QString& text, const CString& className);
    QListWidgetItem* makeIndentedTopicItem(const QString& text, const CString& className);

    MainWindowForm* form() const { return m_form.get(); }
    QAction* setAction(SetAction which) const { return m_setActions[which]; }
    QMenu* setMenu() const { return m_pSetMenu; }
    // Rebuilds the question-set list from the document, keeping the items (and the current
    // line) of sets whose text did not change.
    void updateQuestionSetList();
    // The set of the list's current line, or null.
    MGenerator* currentQuestionSet() const;
    const QStringList& recentFiles() const { return m_recentFiles; }
    const QString& currentFile() const { return m_strCurrentFile; }
    const QString& lastDir() const { return m_strLastDir; }
    bool startMaximized() const { return m_bStartMaximized; }
    QComboBox* zoomCombo() const { return m_zoomCombo; }
    QComboBox* columnsCombo() const { return m_columnsCombo; }
    QToolButton* scrambleButton() const { return m_scrambleButton; }
    QPushButton* desiredLengthButton() const { return m_desiredLengthButton; }
    QListWidgetItem* noMatchItem() const { return m_pNoMatchItem; }
    std::int64_t docChangedId() const { return m_docChangedId; }

    // The program's arguments as start-up reads them; replaced by tests.
    static std::function<QStringList()> arguments;
    // Runs the update wizard, on the finished start-up check after "Update Now" or with no
    // task from "Check for updates..."; gives the path of the downloaded and checked
    // installer when it was accepted with one, else an empty text. Empty while the wizard is
    // not part of the program (the command then stays disabled).
    static std::function<QString(QWidget* parent, MWinUpdateCheckTask* task)>& runUpdateWizard();
    // Starts a program detached; true when it started. Empty on platforms that run no
    // installer package: the update's details page, where the update can be downloaded by
    // hand, opens instead and the program keeps running.
    static std::function<bool(const QString& program, const QStringList& arguments)> startInstaller;
    // Shows the picture of the notification the start-up check chose; a click opens the URL.
    // Empty while the notification dialog is not part of the program.
    static std::function<void(QWidget* parent, const QPixmap& picture, const QUrl& clickUrl)>& showNotification();
    // Yes 0, No 1, Cancel 2; replaced by tests.
    static std::function<int(QWidget* parent, const QString& title, const QString& text)> askYesNoCancel;
    // Runs the question-set context menu at a global position; replaced by tests.
    static std::function<void(QMenu* menu, const QPoint& at)> setMenuRunner;
    // Edits a set's directions in the directions dialog: true when accepted, the text then
    // changed in place; replaced by tests. Without one, "Change the directions" stays disabled.
    static std::function<bool(QWidget* parent, QString& directions)> directionsEditor;
    // Asks for the number of the first question (1 to 999), starting at value; true when
    // accepted, value then holding the answer. Replaced by tests.
    static std::function<bool(QWidget* parent, int& value)> askStartingNumber;
    // Opens the presentation window on the question of that number; set by the layer that
    // holds the window. Without one the presentation commands are disabled.
    static std::function<void(QWidget* parent, int firstNumber)>& presentationOpener();
    // Posts the assignment to the online classroom, the window parenting every dialog of the
    // posting; set by the layer that holds the posting. Without one the command is disabled.
    static std::function<void(QWidget* parent)>& assignmentPoster();
    // Opens a new graphing window over the parent, not modal, deleted when closed; set by the
    // layer that holds the window. Without one, "Graph and graph paper..." stays disabled.
    static std::function<QWidget*(QWidget* parent)>& graphWindowOpener();
    // Runs the feedback dialog modally over the parent; set by the layer that holds it.
    // Without one, "Send feedback..." stays disabled.
    static std::function<void(QWidget* parent)>& feedbackRunner();
    // The directions dialog on the set's directions in force; an accepted change goes to the
    // set and the run of sets after it that shared the old text (asking first unless dontAsk).
    void changeSetDirections(MGenerator* set, bool dontAsk);

    MWinUpdateCheckTask* updateCheckTask() const { return m_pUpdateCheckTask; }
    MNotificationsTask* notificationsTask() const { return m_pNotificationsTask; }

public slots:
    void applicationStartup();
    void completeStartup();
    void loadSettings();
    void onDocumentChanged(bool saveUndoState = true);
    void toggleLightDarkMode();
    void updateToolbarIconSize();
    void updateTopicList();
    void on_listWidget_itemActivated(QListWidgetItem* item);
    void on_actionLargeToolbarIcons_triggered(bool checked);
    void on_actionResetLayout_triggered();
    void onRecentFile_triggered();
    void onNumColumnsComboChanged(int index);
    void onZoomComboChanged(int index);
    void on_actionUndo_triggered();
    void on_actionRedo_triggered();
    void on_actionPreferences_triggered();
    void on_actionFeedback_triggered();
    // The start-up check found a newer version: the notice, then on "Update Now" the wizard.
    void updateAvailable();
    // Hands a downloaded installer to the system and closes, after asking to save.
    void closeAndRunInstaller(const QString& path);
    void on_actionCheckForUpdates_triggered();
    void on_actionHelp_triggered();
    void on_actionAboutZavoWorks_triggered();
    // The notifications check ended: its picture is shown on success; the task is released.
    void notificationsTaskFinished();
    void selectGenerator(MGenerator* set);
    void questionSetContextMenu(const QPoint& position);
    void onSetModify();
    void onSetRegenerate();
    void onSetDelete();
    void onSetChangeDirections();
    void onSetToFreeResponse();
    void onSetToMultipleChoice();
    void onSetScrambleQuestions();
    void onSetScrambleChoices();
    void onSetIncreaseSpace();
    void onSetDecreaseSpace();
    void onSetMoveUp();
    void onSetMoveDown();
    void onSetHighlight();
    // Shift-click on a line selects the set's questions in the view, Ctrl+Shift adds them.
    void on_currentGenerators_clicked(const QModelIndex& index);
    void onSetDragAndDrop(const QModelIndex& sourceParent, int sourceStart, int sourceEnd,
        const QModelIndex& destinationParent, int destinationRow);
    void on_actionNew_triggered();
    void on_actionOpen_triggered();
    void on_actionMerge_triggered();
    bool on_actionSave_triggered();
    bool on_actionSaveAs_triggered();
    void on_actionPrint_triggered();
    void on_actionPrint_to_PDF_triggered();
    // Assignment-wide commands (MainWindowAssignmentCommands.cpp).
    void on_actionToggleAnswers_triggered();
    void on_actionStartingNumber_triggered();
    void on_actionAllFreeResponse_triggered();
    void on_actionAllMultipleChoice_triggered();
    void on_actionScrambleChoices_triggered();
    void on_actionScrambleQuestionsBySet_triggered();
    void on_actionScrambleQuestionsAll_triggered();
    void on_actionScrambleQuestionsByDirections_triggered();
    void on_actionConsolidateQuestionSets_triggered();
    void on_actionRegroupByDirections_triggered();
    void on_actionRegenerateAll_triggered();
    void onDesiredLengthChanged(QAction* action);
    void on_onePageLonger_clicked();
    void on_onePageShorter_clicked();
    void on_actionRespace_triggered();
    void on_respaceWithinEachPage_clicked();
    void on_actionPunchHoles_triggered();
    void on_actionPresentation_View_triggered();
    void on_actionNimbraPostAssignment_triggered();
    void on_actionGraphAndGraphPaper_triggered();
    void saveAssignmentScrollPosition();
    void restoreAssignmentScrollPosition();
    void on_actionModifyHeading_triggered();
    void on_actionScale_triggered();
    void on_actionPageSetup_triggered();
    void on_actionAbout_triggered();
    void on_actionNimbraSignIn_triggered();
    void on_actionNimbraSignOut_triggered();
    // Sign-in is offered while signed out, sign-out while signed in.
    void updateNimbraSignedInStatus();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The update check, or else the notifications check, as the preferences and the dates
    // of the last checks allow.
    void startNetworkChecks();
    void setupToolBarExtras();
    void setupTopicList();
    void buildIndexItems();
    void buildTopicList();
    void installEventFilters(bool install);
    void addRecentFile(const QString& path);
    void warn(const QString& text);
    // A new or newly opened assignment is shown from its top-left corner, and Tab leaving
    // the view comes back there rather than to where the last assignment was scrolled.
    void showAssignmentFromTop();
    // After undo or redo: the refresh without a step, and the view follows the document.
    void refreshAfterHistoryStep();
    // Writes the printed version beside the assignment; an existing file only when the
    // teacher agrees to replace it.
    void saveVersionFile(const QString& path);
    void setupQuestionSetMenu();
    void runSetMenu(const QPoint& globalPosition);
    // Tells the teacher that a read-only set cannot be edited or regenerated; false for
    // any other set.
    bool refuseReadOnlySet(MGenerator* set);
    void keepRow(int row);
    // Applies the change to the current line's set, announces it and keeps the line.
    void changeCurrentSet(const std::function<void(MGenerator*)>& change);
    void moveCurrentSet(int step);
    // Announces a change of the whole assignment: one undo step.
    void assignmentChanged();
    // Lays the worksheet out again and repaints the view, without a change to announce.
    void redrawAssignment();

    std::int64_t m_docChangedId = 0;
    bool m_bAskToSaveOnClose = true;
    bool m_bStartMaximized = false;
    bool m_bFaultReported = false;
    bool m_bUpdateCheckStarted = false;
    MWinUpdateCheckTask* m_pUpdateCheckTask = nullptr; // child of the window
    MNotificationsTask* m_pNotificationsTask = nullptr; // child of the window while it runs
    int m_nScrollPosition = 0;

    // The topic list's items live as long as the window; the list widget only shows some.
    std::vector<std::unique_ptr<QListWidgetItem>> m_indexItems;
    std::vector<std::unique_ptr<QListWidgetItem>> m_suggestedItems;
    std::vector<std::unique_ptr<QListWidgetItem>> m_noMatchItems;
    std::vector<std::unique_ptr<QListWidgetItem>> m_tailItems;
    QListWidgetItem* m_pNoMatchItem = nullptr; // in m_noMatchItems

    std::unique_ptr<MainWindowForm> m_form;
    QStringList m_recentFiles;
    QAction* m_recentFileActions[4] = {}; // children of the window, as are the widgets below
    QAction* m_recentSeparator = nullptr;
    QString m_strCurrentFile;
    QString m_strLastDir;
    QComboBox* m_zoomCombo = nullptr;
    QComboBox* m_columnsCombo = nullptr;
    QPushButton* m_desiredLengthButton = nullptr;
    QToolButton* m_scrambleButton = nullptr;
    MSystemWatcher* m_watcher = nullptr; // child of the window
    QMenu* m_pSetMenu = nullptr;         // child of the window, as are the set actions
    QAction* m_setActions[SetActionCount] = {};
};
