// The main window's commands on the whole assignment: answers, numbering, answer formats,
// scrambling and regrouping, regenerating, the page-length buttons, respacing, punch holes
// and the remembered scroll position. Each command that changes the document announces it
// once, which makes it one undo step.
#include "app/window/MainWindow.h"

#include "app/services/MBusyCursor.h"
#include "app/views/MScreenAssignment.h"
#include "app/widgets/NumberInputDialog.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <cmath>

std::function<bool(QWidget*, int&)> MainWindow::askStartingNumber = [](QWidget* parent, int& value) {
    return askNumberInRange(
        parent, MainWindow::tr("Starting Number"), MainWindow::tr("Enter number for first question"), value, 1, 999);
};

std::function<void(QWidget*, int)>& MainWindow::presentationOpener()
{
    // Reached through a function so that the layer above may set it while statics start.
    static std::function<void(QWidget*, int)> opener;
    return opener;
}

std::function<void(QWidget*)>& MainWindow::assignmentPoster()
{
    static std::function<void(QWidget*)> poster;
    return poster;
}

std::function<QWidget*(QWidget*)>& MainWindow::graphWindowOpener()
{
    // Reached through a function so that the layer above may set it while statics start.
    static std::function<QWidget*(QWidget*)> opener;
    return opener;
}

namespace {

MDocument& assignment() { return theGlobalObject.document(); }

// The worksheet's length in pages and whether it counts as just full: a hair short of a
// whole number of pages.
struct WorksheetLength
{
    double pages;
    double rounded;
    bool justFull;
};

WorksheetLength measureWorksheet()
{
    const double p = assignment().layoutPages(false, false);
    const double r = std::round(p); // half away from zero
    return { p, r, p < r && std::fabs(p - r) < 0.035 };
}

} // namespace

// Every command's change is announced here: the undo snapshot and the view's layout of a large
// assignment can take seconds.
void MainWindow::assignmentChanged()
{
    const MBusyCursor busy;
    assignment().markChanged(true);
}

void MainWindow::redrawAssignment()
{
    m_form->scrollAreaWidgetContents->redrawAllPages();
    m_form->scrollAreaWidgetContents->update();
}

// Showing answers is a way of looking at the assignment, not a change to it.
void MainWindow::on_actionToggleAnswers_triggered()
{
    assignment().toggleAnswers();
    redrawAssignment();
}

void MainWindow::on_actionStartingNumber_triggered()
{
    MDocument& doc = assignment();
    int number = doc.startNumber();
    if (!askStartingNumber(this, number) || number < 1 || number > 999)
        return;
    doc.setStartNumber(number);
    doc.renumber();
    assignmentChanged();
}

void MainWindow::on_actionAllFreeResponse_triggered()
{
    assignment().setAnswerFormat(9);
    assignmentChanged();
}

void MainWindow::on_actionAllMultipleChoice_triggered()
{
    assignment().setAnswerFormat(8);
    assignmentChanged();
}

void MainWindow::on_actionScrambleChoices_triggered()
{
    assignment().scrambleChoices();
    assignmentChanged();
}

void MainWindow::on_actionScrambleQuestionsBySet_triggered()
{
    assignment().scrambleWithinSets();
    assignmentChanged();
}

void MainWindow::on_actionScrambleQuestionsAll_triggered()
{
    if (assignment().scrambleAllQuestions())
        assignmentChanged();
}

void MainWindow::on_actionScrambleQuestionsByDirections_triggered()
{
    if (assignment().scrambleByDirections())
        assignmentChanged();
}

void MainWindow::on_actionConsolidateQuestionSets_triggered()
{
    if (assignment().mergeAllLikeSets())
        assignmentChanged();
}

void MainWindow::on_actionRegroupByDirections_triggered()
{
    if (assignment().groupByDirections())
        assignmentChanged();
}

void MainWindow::on_actionRegenerateAll_triggered()
{
    // Every question is replaced: the view lets go of its selection first.
    m_form->scrollAreaWidgetContents->clearSelectedQuestions();
    MDocument& doc = assignment();
    if (!doc.regenerateAll(true))
        return;
    doc.renumber();
    assignmentChanged();
}

void MainWindow::onDesiredLengthChanged(QAction* action)
{
    bool isNumber = false;
    const int pages = action ? action->data().toInt(&isNumber) : 0;
    if (!isNumber || pages <= 0)
        return;
    assignment().fitToPageCount(pages, true);
    assignmentChanged();
}

void MainWindow::on_onePageLonger_clicked()
{
    const WorksheetLength length = measureWorksheet();
    const double target = length.justFull ? length.rounded + 1 : std::ceil(length.pages);
    assignment().fitToPageCount(target, true);
    assignmentChanged();
}

void MainWindow::on_onePageShorter_clicked()
{
    const WorksheetLength length = measureWorksheet();
    MDocument& doc = assignment();
    if (length.justFull) {
        if (length.rounded < 2)
            doc.setSpaceAfter(0);
        else
            doc.fitToPageCount(length.rounded - 1, true);
    } else if (length.pages > 1.0) {
        doc.fitToPageCount(std::floor(length.pages), true);
    } else {
        doc.setSpaceAfter(0);
    }
    assignmentChanged();
}

void MainWindow::on_actionRespace_triggered()
{
    assignment().respace(0);
    assignmentChanged();
}

void MainWindow::on_respaceWithinEachPage_clicked() { on_actionRespace_triggered(); }

// Punch holes are the teacher's preference, kept at once; the assignment is unchanged.
void MainWindow::on_actionPunchHoles_triggered()
{
    MPreferences& prefs = theGlobalObject.preferences;
    prefs.ShowPunchHoles = prefs.ShowPunchHoles ? 0 : 1;
    prefs.save();
    redrawAssignment();
}

void MainWindow::on_actionPresentation_View_triggered()
{
    if (!presentationOpener())
        return;
    const QList<MExpQuestion*>& selected = m_form->scrollAreaWidgetContents->selectedQuestions();
    int number = assignment().startNumber();
    if (!selected.isEmpty())
        number = selected.first()->number();
    else if (!assignment().findQuestionByNumber(number))
        return;
    presentationOpener()(this, number);
}

void MainWindow::on_actionNimbraPostAssignment_triggered()
{
    if (assignmentPoster() && theGlobalObject.document().questionCount() > 0)
        assignmentPoster()(this);
}

void MainWindow::on_actionGraphAndGraphPaper_triggered()
{
    if (graphWindowOpener())
        graphWindowOpener()(this);
}

void MainWindow::saveAssignmentScrollPosition()
{
    m_nScrollPosition = m_form->scrollArea->verticalScrollBar()->value();
}

void MainWindow::restoreAssignmentScrollPosition()
{
    QTimer::singleShot(0, this, [this] { m_form->scrollArea->verticalScrollBar()->setValue(m_nScrollPosition); });
}
