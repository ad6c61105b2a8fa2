// The main window's commands that run a dialog: the heading, the assignment's length, a set's
// directions and the page setup, each accepted change one undo step (the document's change
// list takes the snapshot), and the about box.
#include "app/window/MainWindow.h"

#include "app/dialogs/MAboutBox.h"
#include "app/dialogs/MChangeDirectionsDlg.h"
#include "app/dialogs/MHeadingOptions.h"
#include "app/dialogs/MQueryNumQuestionsDlg.h"
#include "app/services/DialogSeams.h"
#include "app/views/MScreenAssignment.h"
#include "app/window/MPrinterPaper.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>

std::function<bool(QWidget*, QString&)> MainWindow::directionsEditor = &MChangeDirectionsDlg::edit;

void MainWindow::on_actionModifyHeading_triggered()
{
    MDocument& doc = theGlobalObject.document();
    MHeadingOptions dialog(&doc, this);
    if (DialogSeams::exec(&dialog) != 1)
        return;
    doc.setHeading(dialog.heading());
    doc.markChanged(true);
}

void MainWindow::on_actionScale_triggered()
{
    MDocument& doc = theGlobalObject.document();
    int current = 0;
    int minimum = 0;
    int maximum = 0;
    doc.scaleLimits(current, minimum, maximum);
    MQueryNumQuestionsDlg dialog(this);
    dialog.setRange(minimum, current, maximum);
    if (DialogSeams::exec(&dialog) == 0)
        return;
    // Scaling replaces questions: the view lets go of them first.
    m_form->scrollAreaWidgetContents->clearSelectedQuestions();
    if (!doc.scaleQuestionCounts(dialog.numQuestions()))
        return;
    doc.renumber();
    doc.markChanged(true);
}

void MainWindow::changeSetDirections(MGenerator* set, bool dontAsk)
{
    if (!set || !directionsEditor)
        return;
    const CString oldDirections = set->effectiveDirections();
    QString edited = oldDirections.ToQString();
    if (!directionsEditor(this, edited))
        return;
    MDocument& doc = theGlobalObject.document();
    if (doc.changeSharedDirections(set, oldDirections, CString(edited), dontAsk))
        doc.markChanged(true);
}

void MainWindow::on_actionPageSetup_triggered()
{
    MDocument& doc = theGlobalObject.document();
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    MPrinterPaper::applyDocumentPaper(printer, doc);
    const MIntRect& margins = doc.desiredMargins();
    printer.setPageMargins(
        QMarginsF(margins.left / 1440.0, margins.top / 1440.0, margins.right / 1440.0, margins.bottom / 1440.0),
        QPageLayout::Inch);
    if (!DialogSeams::pageSetupDialog(this, &printer))
        return;

    // What the assignment had: the dialog accepted with nothing changed changes nothing, and
    // takes no undo step.
    const int sizeBefore = doc.pageSizeId();
    const QSizeF customBefore = doc.customPageSizeMm();
    const int orientationBefore = doc.orientation();
    const MIntRect marginsBefore = doc.desiredMargins();

    const QPageLayout layout = printer.pageLayout();
    const QMarginsF chosen = layout.margins(QPageLayout::Inch);
    const QPageSize paper = layout.pageSize();
    const int orientation = layout.orientation() == QPageLayout::Landscape ? 1 : 0;
    // The queue names the assignment's paper its own way; unless the teacher chose other
    // paper, the assignment keeps its own.
    if (!MPrinterPaper::samePaper(
            paper.size(QPageSize::Inch), MPrinterPaper::documentPageSize(doc).size(QPageSize::Inch))) {
        int newId = paper.id();
        if (newId == QPageSize::Custom && orientation == 1) {
            const QSizeF inches = paper.size(QPageSize::Inch);
            newId = QPageSize::id(inches.transposed(), QPageSize::Inch, QPageSize::FuzzyMatch);
        }
        if (newId == QPageSize::Custom)
            doc.setCustomPageSize(paper.size(QPageSize::Millimeter));
        doc.setPageSizeCode(newId);
    }
    doc.setOrientation(orientation);
    doc.setDesiredMargins(MIntRect(roundToInt(chosen.left() * 1440), roundToInt(chosen.top() * 1440),
        roundToInt(chosen.right() * 1440), roundToInt(chosen.bottom() * 1440)));
    const bool changed = doc.pageSizeId() != sizeBefore || doc.orientation() != orientationBefore
        || doc.desiredMargins() != marginsBefore
        || (doc.pageSizeId() == QPageSize::Custom && doc.customPageSizeMm() != customBefore);
    if (changed)
        doc.markChanged(true);
}

void MainWindow::on_actionAbout_triggered()
{
    MAboutBox about(this);
    DialogSeams::exec(&about);
}
