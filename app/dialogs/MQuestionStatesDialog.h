#pragma once

#include <QtWidgets/QDialog>

struct MQuestionStates;
class QGridLayout;

// The states preview of one question: its four forms in a grid, answers hidden and revealed
// across, free response and multiple choice down, with the options that shape them listed
// below. It only shows; nothing in it changes the question.
class MQuestionStatesDialog : public QDialog
{
    Q_OBJECT
public:
    MQuestionStatesDialog(const MQuestionStates& states, QWidget* parent);

    QGridLayout* grid() const { return m_grid; }

    // Runs the preview modally over the main window; start-up installs it as the document's
    // states preview.
    static void showStates(const MQuestionStates& states);

private:
    QGridLayout* m_grid; // owned by the dialog
};
