#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

class QAction;
class QComboBox;
class QDockWidget;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class MScreenAssignment;
class QMenu;
class QMenuBar;
class QScrollArea;
class QSplitter;
class QToolBar;
class QToolButton;
class QWidget;

// The main window's fixed widget tree, actions, menus and tool bar, built in code with the
// object names the rest of the program finds them by. Qt parents own every widget and
// action; this record only points at them.
class MainWindowForm
{
public:
    // Builds everything on the window; slots are connected by name afterwards.
    void setupUi(QMainWindow* window);
    // Every text, tool tip, shortcut, title, placeholder and accessible name.
    void retranslateUi(QMainWindow* window);
    // Every icon of an action or a dock button, drawn for the dark scheme or the light one.
    void setIconScheme(bool dark);
    // The action of an object name ("actionNew"), or null.
    QAction* action(const QString& objectName) const { return actions.value(objectName); }

    QHash<QString, QAction*> actions;
    QWidget* centralWidget = nullptr;
    QScrollArea* scrollArea = nullptr;
    MScreenAssignment* scrollAreaWidgetContents = nullptr; // the assignment view
    QMenuBar* menuBar = nullptr;
    QMenu* menuFile = nullptr;
    QMenu* menuEdit = nullptr;
    QMenu* menuView = nullptr;
    QMenu* menuModify = nullptr;
    QMenu* menuUtilities = nullptr;
    QMenu* menuZavoWorks = nullptr;
    QMenu* menuHelp = nullptr;
    QToolBar* mainToolBar = nullptr;
    QDockWidget* dockWidget = nullptr;
    QSplitter* splitter = nullptr;
    QLineEdit* searchFilter = nullptr;
    QComboBox* listOrder = nullptr;
    QListWidget* listWidget = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* statusNumPagesLabel = nullptr;
    QLabel* statusNumQuestionsLabel = nullptr;
    QLabel* statusNumSetsLabel = nullptr;
    QToolButton* onePageShorter = nullptr;
    QToolButton* onePageLonger = nullptr;
    QToolButton* respaceWithinEachPage = nullptr;
    QListWidget* currentGenerators = nullptr;
};
