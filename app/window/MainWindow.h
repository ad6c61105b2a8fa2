#pragma once

#include <QtCore/QStringList>
#include "app/window/MUndoRedoWindow.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class MainWindowForm;
class MSystemWatcher;
class MNotificationsTask;
class MWinUpdateCheckTask;
class QPixmap;
class QUrl;
class QAction;
class QComboBox;
class QListWidgetItem;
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
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    void setCurrentFile(const QString& path);
    void updateStatus();
    void updateActions();
    void setDocChangedSignalConnected(bool on);
    // Opens an assignment file into the document; tells the teacher when it cannot.
    bool loadAssignment(const QString& path);
    // When the document is modified, asks whether to save it first; false means stop.
    bool maybeSave();
    // Saves to the current file, or asks for one; false when nothing was saved.
    bool writeAssignment();
    void saveSettings();
    void updateRecentFileActions();
    // Told once when an event handler let an exception escape: offers to save the work.
    void offerToSaveAfterFault();

    QListWidgetItem* makeTopicItem(const QString& text, const CString& className);
    QListWidgetItem* makeIndentedTopicItem(const QString& text, const CString& className);

    MainWindowForm* form() const { return m_form.get(); }
    const QStringList& recentFiles() const { return m_recentFiles; }
    const QString& currentFile() const { return m_strCurrentFile; }
    const QString& lastDir() const { return m_strLastDir; }
    bool startMaximized() const { return m_bStartMaximized; }
    QComboBox* zoomCombo() const { return m_zoomCombo; }
    QComboBox* columnsCombo() const { return m_columnsCombo; }
    QToolButton* scrambleButton() const { return m_scrambleButton; }
    QListWidgetItem* noMatchItem() const { return m_pNoMatchItem; }
    std::int64_t docChangedId() const { return m_docChangedId; }

    // The program's arguments as start-up reads them; replaced by tests.
    static std::function<QStringList()> arguments;
    // Runs the update wizard on the finished start-up check after "Update Now"; true when it
    // was accepted with an installer to run. Empty while the wizard is not part of the program.
    static std::function<bool(QWidget* parent, MWinUpdateCheckTask* task)> runUpdateWizard;
    // Shows the picture of the notification the start-up check chose; a click opens the URL.
    // Empty while the notification dialog is not part of the program.
    static std::function<void(QWidget* parent, const QPixmap& picture, const QUrl& clickUrl)> showNotification;
    // Yes 0, No 1, Cancel 2; replaced by tests.
    static std::function<int(QWidget* parent, const QString& title, const QString& text)> askYesNoCancel;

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
    // The start-up check found a newer version: the notice, then on "Update Now" the wizard.
    void updateAvailable();
    // The notifications check ended: its picture is shown on success; the task is released.
    void notificationsTaskFinished();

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
    // After undo or redo: the refresh without a step, and the view follows the document.
    void refreshAfterHistoryStep();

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
};
