#pragma once

class MPresentationViewWidget;
class QAction;
class QFrame;
class QMainWindow;
class QMenu;
class QMenuBar;
class QSplitter;
class QToolBar;
class QWidget;

// The presentation window's fixed widget tree, actions, menu and tool bar, built in code with
// the object names the window's slots are connected by. Qt parents own every widget and
// action; this record only points at them.
class MPresentationViewForm
{
public:
    // Builds everything on the window; the window connects its slots by name afterwards.
    void setupUi(QMainWindow* window);
    // Every text, tool tip, shortcut and title.
    void retranslateUi(QMainWindow* window);
    // Every action's icon, drawn for the dark scheme or the light one.
    void setIconScheme(bool dark);

    QWidget* centralwidget = nullptr;
    QSplitter* splitter_3 = nullptr; // the two columns
    QSplitter* splitter = nullptr; // left column: frameTL over frameBL
    QSplitter* splitter_2 = nullptr; // right column: frameTR over frameBR
    QFrame* frameTL = nullptr;
    QFrame* frameBL = nullptr;
    QFrame* frameTR = nullptr;
    QFrame* frameBR = nullptr;
    MPresentationViewWidget* questionWidgetTL = nullptr;
    MPresentationViewWidget* questionWidgetBL = nullptr;
    MPresentationViewWidget* questionWidgetTR = nullptr;
    MPresentationViewWidget* questionWidgetBR = nullptr;
    QToolBar* toolBar = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* menuShow = nullptr;

    QAction* actionShowNumbers = nullptr;
    QAction* actionShowDirections = nullptr;
    QAction* actionShowLines = nullptr;
    QAction* actionShowAnswers = nullptr;
    QAction* actionAutoHide = nullptr;
    QAction* actionRegenerate = nullptr;
    QAction* actionDiscard = nullptr;
    QAction* actionReplace = nullptr;
    QAction* actionAdd = nullptr;
    QAction* actionPrevious = nullptr;
    QAction* actionNext = nullptr;
    QAction* actionJump = nullptr;
    QAction* actionShowOneQuestion = nullptr;
    QAction* actionShowTwoQuestionsLeftRight = nullptr;
    QAction* actionShowTwoQuestionsTopBottom = nullptr;
    QAction* actionShowThreeQuestions = nullptr;
    QAction* actionShowFourQuestions = nullptr;
    QAction* actionPrint = nullptr;
};
