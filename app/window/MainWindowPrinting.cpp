// Print and Print to PDF, and the print core they share: the options, the device, one or
// several versions of the assignment, and each version's page range split into the
// worksheet part and the answer part.
#include "app/window/MainWindow.h"

#include "app/dialogs/MPrintOptionsDlg.h"
#include "app/services/DialogSeams.h"
#include "app/window/MPrintProgress.h"
#include "app/views/MScreenAssignment.h"
#include "app/window/MainWindowForm.h"
#include "app/window/MPrintJob.h"
#include "app/window/MPrinterPaper.h"
#include "core/drawing/MDrawContext.h"
#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>
#include <algorithm>
#include <memory>

namespace {

// A print job that has not produced its pages is dropped; a PDF writer has nothing to drop.
void abortPrintJob(QPaintDevice* device)
{
    if (auto* printer = dynamic_cast<QPrinter*>(device))
        printer->abort();
}

} // namespace

void MainWindow::on_actionPrint_triggered()
{
    MPrintOptionsDlg options(this);
    if (DialogSeams::exec(&options) != QDialog::Accepted)
        return;
    MDocument& doc = theGlobalObject.document();
    QPrinter printer(QPrinter::HighResolution);
    MPrinterPaper::applyDocumentPaper(printer, doc);
    printer.setDocName(MPrintJob::title(doc));
    const int pages = options.numVersions() == 1 ? doc.pageCount(options.printKind(), options.includeAssignment()) : 0;
    if (!DialogSeams::printDialog(this, &printer, pages))
        return;
    const MPrintJob::PageRange range = MPrintJob::takePageRange(printer, pages == 0);
    const QString target = printer.outputFileName();
    QString error;
    const std::unique_ptr<QTemporaryFile> part = MPrintJob::printIntoPart(printer, target, error);
    if (!error.isEmpty()) {
        warn(error);
        return;
    }
    const bool printed = printDocument(&printer, options, range.first, range.last);
    if (part) {
        printer.setOutputFileName(target);
        const QString failure = printed ? MPrintJob::commitPart(*part, target) : QString();
        if (!failure.isEmpty())
            warn(failure);
        return;
    }
    if (printed) {
        const QString failure = MPrintJob::submissionFailure(printer);
        if (!failure.isEmpty())
            warn(failure);
    }
}

void MainWindow::on_actionPrint_to_PDF_triggered()
{
    MPrintOptionsDlg options(this);
    if (DialogSeams::exec(&options) != QDialog::Accepted)
        return;
    const QString path = DialogSeams::saveFileNameWithSuffix(this, QString(),
        QDir(startDirectory()).filePath(defaultBaseName()), tr("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    MDocument& doc = theGlobalObject.document();
    const QString unwritable = MPrintJob::unwritableFile(path);
    if (!unwritable.isEmpty()) {
        warn(unwritable);
        return;
    }
    // The PDF writer cannot take back a page it has written: the pages go to a file beside the
    // target that replaces it only once the run has printed every page, so a cancelled or
    // failed run leaves no part of a PDF and an older file of that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        warn(MPrintJob::fileFailure(path, file.errorString()));
        return;
    }
    bool printed = false;
    {
        QPdfWriter writer(&file);
        MPrinterPaper::applyDocumentPaper(writer, doc);
        writer.setTitle(MPrintJob::title(doc));
        printed = printDocument(&writer, options, 1, 0);
    }
    if (!printed) {
        file.cancelWriting();
        return;
    }
    if (!file.commit())
        warn(MPrintJob::fileFailure(path, file.errorString()));
}

bool MainWindow::printDocument(QPagedPaintDevice* device, const MPrintOptionsDlg& options, int first, int last)
{
    if (options.numVersions() > 1 && options.saveEachVersion() && m_strCurrentFile.isEmpty()
        && !on_actionSaveAs_triggered()) {
        abortPrintJob(device);
        return false;
    }
    MDrawContext ctx(device);
    if (!ctx.painter()) {
        abortPrintJob(device);
        warn(MPrintJob::deviceFailure(device));
        return false;
    }
    ctx.setTwipsMapping(0, 1.0);
    // Pages are drawn in twips from the paper's corner; the device's origin is the corner
    // of its printable area.
    const QPageLayout layout = device->pageLayout();
    const QMarginsF margins = layout.margins(QPageLayout::Inch);
    const MPrinterPaper::Placement at
        = MPrinterPaper::place(MPrinterPaper::documentPaperInches(theGlobalObject.document()), layout);
    ctx.translate((at.topLeftInches.x() - margins.left()) * 1440.0, (margins.top() - at.topLeftInches.y()) * 1440.0);
    ctx.scale(at.scale, at.scale);
    const bool printed = printVersions(ctx, options, first, last);
    ctx.end();
    return printed;
}

bool MainWindow::printVersions(MDrawContext& ctx, const MPrintOptionsDlg& options, int first, int last)
{
    MDocument& doc = theGlobalObject.document();
    const int count = std::max(1, options.numVersions());
    const int kind = options.printKind();
    const bool includeAssignment = options.includeAssignment();
    const int variation = options.variationFlags();

    QString folder;
    QString base;
    const QFileInfo current(m_strCurrentFile);
    if (!m_strCurrentFile.isEmpty() && current.exists()) {
        folder = current.canonicalPath();
        base = current.completeBaseName();
    }
    // Further versions are made on a copy, so the open assignment, its history and the view
    // never see them; while the copy prints, the layout reads it as the document.
    std::unique_ptr<MDocument> copy;
    if (count > 1) {
        if (folder.isEmpty())
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('/');
        if (base.isEmpty())
            base = defaultBaseName();
        QByteArray bytes;
        copy = std::make_unique<MDocument>();
        if (!doc.saveToBytes(bytes) || !copy->loadFromBytes(bytes)) {
            abortPrintJob(ctx.painter()->device());
            warn(tr("Could not print multiple versions: failed to copy the document."));
            return false;
        }
        copy->setAnswersRevealed(doc.answersRevealed() != 0);
    }
    const MDocument::StandIn standIn(copy.get());
    MDocument& printed = theGlobalObject.document();
    const double worksheetPages = printed.layoutPages(false, false);

    bool firstFollows = true;
    MPrintProgress progress(this, printed, count * printed.pageCount(kind, includeAssignment));
    for (int i = 0; i < count && !progress.wasCanceled(); ++i) {
        printPageRange(ctx, first, last, kind, includeAssignment, firstFollows);
        if (progress.wasCanceled())
            break;
        if (count > 1 && i > 0 && options.saveEachVersion())
            saveVersionFile(folder + base + QStringLiteral(" %1.").arg(printed.heading().version)
                + theGlobalObject.productInfo.editionKey);
        if (count > 1 && i + 1 < count) {
            printed.prepareNextVersion(variation);
            printed.fitToPageCount(worksheetPages, false);
            printed.setVersionNumber(printed.heading().version + 1);
        }
    }

    // A print job cut short is dropped rather than printed in part.
    if (progress.wasCanceled())
        abortPrintJob(ctx.painter()->device());
    return !progress.wasCanceled();
}

void MainWindow::saveVersionFile(const QString& path)
{
    // A version file never replaces a file the teacher has not agreed to lose.
    if (QFileInfo::exists(path)
        && !DialogSeams::askYesNo(this, theGlobalObject.productInfo.translatedFullName,
            tr("'%1' already exists.  Do you want to replace it?").arg(QFileInfo(path).fileName())))
        return;
    if (!theGlobalObject.document().saveToFile(path))
        warn(tr("Could not save version file:\n%1").arg(path));
}

void MainWindow::printPageRange(
    MDrawContext& ctx, int first, int last, int kind, bool includeAssignment, bool& firstFollows)
{
    MDocument& doc = theGlobalObject.document();
    const int total = doc.pageCount(kind, includeAssignment);
    const int worksheet = doc.pageCount(3, true);
    last = last >= 1 ? std::min(last, total) : total;
    first = std::max(first, 1);

    const bool revealed = doc.answersRevealed() != 0;
    if (includeAssignment && first <= worksheet) {
        doc.setAnswersRevealed(false);
        doc.printPages(ctx, first, std::max(first, std::min(last, worksheet)), false, firstFollows);
        doc.setAnswersRevealed(revealed);
        firstFollows = false;
    }

    int start = includeAssignment ? worksheet + 1 : 1;
    if (last < start)
        return;
    first = std::min(first, last);
    start = std::max(start, first);
    switch (kind) {
    case 0:
    case 1:
        if (includeAssignment)
            doc.printPages(ctx, start, last, kind == 1, firstFollows);
        else // the key printed alone is a sheet of its own, numbered from its first page
            doc.printPages(ctx, start + worksheet, last + worksheet, kind == 1, firstFollows,
                MSheetNumbering { worksheet + 1, total });
        break;
    case 2: {
        // The copy's heading may take a line more than the worksheet's, so a one-page worksheet
        // can have a copy of two pages: the copy is numbered as the sheet it is.
        const MSheetNumbering copy { 1, includeAssignment ? total - worksheet : total };
        doc.setAnswersRevealed(true);
        if (includeAssignment)
            doc.printPages(ctx, start - worksheet, last - worksheet, false, firstFollows, copy);
        else
            doc.printPages(ctx, start, last, false, firstFollows, copy);
        doc.setAnswersRevealed(revealed);
        break;
    }
    default:
        return;
    }
    firstFollows = false;
}
