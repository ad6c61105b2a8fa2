#pragma once

#include "app/services/MSystemWatcher.h"

#include <QtWidgets/QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class MExpQuestion;
class MGenerator;
class MPresentationViewForm;
class MPresentationViewWidget;
class QCloseEvent;
class QLabel;
class QPaintDevice;
class QSlider;
class QWheelEvent;

// Shows one to four consecutive questions of the open assignment large, for a class: a
// maximised, application-modal window of light panes with switches for numbers, directions,
// work lines and answers, a zoom, moves by question number, five pane layouts, new questions
// like the shown ones, and printing of what is shown. The questions stay in the document;
// the window finds them by their printed number each time, so it keeps no pointer to them.
class MPresentationView : public QMainWindow
{
    Q_OBJECT
public:
    // A first number of 0 means 1. The caller shows the window.
    MPresentationView(QWidget* parent, int firstNumber);
    ~MPresentationView() override;

    // Asks for the number to jump to, like QInputDialog::getInt (which gives back the value
    // it started from when cancelled); tests replace it.
    static std::function<int(QWidget* parent, const QString& label, int value, int minimum, int maximum)> askJumpTarget;
    // Whether new questions can be made for the set: neither kept from another edition nor
    // typed by the teacher.
    static bool canRegenerate(const MGenerator* set);
    // Panes in use for a layout: 1, 2, 2, 3, 4 for layouts 0 to 4, else 4.
    static int paneCountOf(int layout);

    // Pane k (from 1) shows candidate k when set, else the document's question numbered
    // first number + k - 1, else nothing; then every pane gets the switches.
    void refreshPanes();
    void updateNavigation();
    void updateRegenerateAction();
    // True: Previous, Next, Jump and the layouts; false: Discard, Replace and Add.
    void showNavigationActions(bool navigation);
    void readSettings();
    void writeSettings();
    // Draws the visible panes, arranged as on screen, scaled to fill one page of a paged
    // device; any other device is left alone.
    void printPanes(QPaintDevice* device);

    MPresentationViewForm* form() const { return m_form.get(); }
    int firstNumber() const { return m_firstNumber; }
    int problemSetup() const { return m_layout; }
    int paneCount() const { return paneCountOf(m_layout); }
    int printOrientation() const { return m_printOrientation; }
    // Pane k from 1 to 4, in the reading order of the layout in force.
    MPresentationViewWidget* pane(int k) const;
    QSlider* zoomSlider() const { return m_zoomSlider; }
    QLabel* zoomLabel() const { return m_zoomLabel; }
    // Slot k from 1 to 4; null when pane k shows the document's question.
    MExpQuestion* candidate(int k) const { return m_candidates.at(k - 1); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onZoomChanged(int value);
    void setProblemSetup(int setup);
    void on_splitterMoved();
    void on_actionPrevious_triggered();
    void on_actionNext_triggered();
    void on_actionShowNumbers_toggled(bool bChecked);
    void on_actionShowDirections_toggled(bool bChecked);
    void on_actionShowLines_toggled(bool bChecked);
    void on_actionJump_triggered();
    // New questions like the shown ones, and the three ways out of them: defined beside the
    // generation code, in MPresentationViewRegenerate.cpp.
    void on_actionRegenerate_triggered();
    void on_actionDiscard_triggered();
    void on_actionReplace_triggered();
    void on_actionAdd_triggered();
    void on_actionShowAnswers_toggled(bool bChecked);
    void onToolbarOrientationChanged(Qt::Orientation o);
    void on_actionShowOneQuestion_triggered();
    void on_actionShowTwoQuestionsLeftRight_triggered();
    void on_actionShowTwoQuestionsTopBottom_triggered();
    void on_actionShowThreeQuestions_triggered();
    void on_actionShowFourQuestions_triggered();
    void on_actionPrint_triggered();
    void updateForDarkLightMode();

private:
    // Shows the questions from the target on, when a question carries that number.
    void moveTo(int target);
    // Scrolls every pane in use by the scroll bar action (a page up or down, to the top or
    // the end), for a question taller (or wider) than its pane.
    void scrollPanes(int action, Qt::Orientations bars = Qt::Vertical);
    // Turns Shift and the wheel over a pane's viewport into a sideways scroll, where the pane
    // is wider than its view; whether the wheel was taken.
    bool wheelSideways(QObject* viewport, QWheelEvent* wheel);
    void hideAnswersIfAutoHide();
    void deleteCandidates();
    // The frames' background: grey in the dark scheme, white for paper when printing.
    void setFrameBackground(const QColor& color);
    // Document questions may vanish or be renumbered behind the panes.
    void onDocumentChanged();

    std::unique_ptr<MPresentationViewForm> m_form;
    bool m_savedAnswers = false;
    int m_firstNumber = 1;
    int m_layout = 0;
    int m_printOrientation = 0;
    std::array<MExpQuestion*, 4> m_candidates {}; // owned; deleted on close and on destruction
    QSlider* m_zoomSlider = nullptr; // child of the tool bar
    QLabel* m_zoomLabel = nullptr; // child of the tool bar
    std::int64_t m_docChangedId = 0;
    MSystemWatcher m_watcher;
};
