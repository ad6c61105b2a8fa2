#include "app/services/DialogSeams.h"

#include "app/services/OpenFileChooser.h"
#include "app/window/MPrinterPaper.h"
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QTimer>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

// QDialog::exec is named with its class so that a dialog whose exec goes through this seam
// does not come back into its own override.
std::function<int(QDialog*)> DialogSeams::exec = [](QDialog* dialog) { return dialog->QDialog::exec(); };

std::function<void(QWidget*, int, const QString&, const QString&)> DialogSeams::message =
    [](QWidget* parent, int icon, const QString& title, const QString& text) {
        QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text, QMessageBox::Ok, parent);
        // What a box says (a file's path, a page's address) can be copied from it.
        box.setTextInteractionFlags(Qt::TextSelectableByMouse);
        box.exec();
    };

std::function<QString(QWidget*, const QString&, const QString&, const QString&)> DialogSeams::openFileName =
    [](QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
        return OpenFileChooser::choose(parent, caption, dir, filter, QFileDialog::ExistingFile).value(0);
    };

std::function<QString(QWidget*, const QString&, const QString&, const QString&)> DialogSeams::saveFileName =
    [](QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    };

QString DialogSeams::saveFileNameWithSuffix(
    QWidget* parent, const QString& caption, const QString& dir, const QString& filter, const QString& suffix)
{
    QString path = saveFileName(parent, caption, dir, filter);
    if (path.isEmpty() || QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    path += QLatin1Char('.') + suffix;
    // The chooser asked about the name it gave back, not about this one.
    const QFileInfo named(path);
    if (named.exists()) {
        const QString title = caption.isEmpty() ? QApplication::applicationDisplayName() : caption;
        if (!askYesNo(parent, title,
                QApplication::translate("DialogSeams", "%1 already exists.\nDo you want to replace it?")
                    .arg(named.fileName())))
            return QString();
    }
    return path;
}

QString DialogSeams::openFileNameWithSuffix(
    QWidget* parent, const QString& caption, const QString& dir, const QString& filter, const QString& suffix)
{
    const QString path = openFileName(parent, caption, dir, filter);
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QString named = path + QLatin1Char('.') + suffix;
    return QFileInfo(named).isFile() ? named : path;
}

std::function<QStringList(QWidget*, const QString&, const QString&, const QString&)> DialogSeams::openFileNames =
    [](QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
        return OpenFileChooser::choose(parent, caption, dir, filter, QFileDialog::ExistingFiles);
    };

std::function<bool(QWidget*, const QString&, const QString&)> DialogSeams::askYesNo =
    [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    };

namespace {

// The platform dialogs list a queue's papers under the queue's own names and open on the
// queue's default; this puts their paper list on the printer's paper whenever it is built,
// so that a dialog accepted untouched keeps that paper.
void showPrinterPaper(QDialog& dialog, const QPrinter& printer)
{
    const auto select = [&dialog, wanted = printer.pageLayout().pageSize()] {
        for (auto* papers : dialog.findChildren<QComboBox*>(QStringLiteral("pageSizeCombo"))) {
            QList<QPageSize> offered;
            for (int i = 0; i < papers->count(); ++i)
                offered << papers->itemData(i).value<QPageSize>();
            const qsizetype match = MPrinterPaper::findPaper(offered, wanted);
            if (match >= 0)
                papers->setCurrentIndex(int(match));
        }
    };
    QTimer::singleShot(0, &dialog, select);
    if (auto* queues = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
        QObject::connect(queues, &QComboBox::currentIndexChanged, &dialog, select, Qt::QueuedConnection);
    // The print dialog builds its Properties page when the button is pressed; the queued
    // call runs once that page is up.
    if (auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties")))
        QObject::connect(properties, &QAbstractButton::pressed, &dialog, select, Qt::QueuedConnection);
}

} // namespace

std::function<bool(QWidget*, QPrinter*, int)> DialogSeams::printDialog = [](QWidget* parent, QPrinter* printer,
                                                                              int pageCount) {
    // The dialog opens on the default queue whatever the printer holds, and sets the printer
    // to that queue as it is made: a printer set to a PDF file opens it on its file entry.
    const bool toFile = printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty();
    QPrintDialog dialog(printer, parent);
    if (toFile) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            auto* queues = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
            if (queues && queues->count() > 0)
                queues->setCurrentIndex(queues->count() - 1);
        });
    }
    showPrinterPaper(dialog, *printer);
    // Accepting the dialog sets the printer to the paper its Properties page holds, which is
    // the queue's default unless the teacher opened it: the paper the printer came with
    // stays unless the teacher was shown another.
    const QPageLayout before = printer->pageLayout();
    bool paperShown = false;
    if (auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties")))
        QObject::connect(properties, &QAbstractButton::clicked, &dialog, [&paperShown] { paperShown = true; });
    if (pageCount > 0) {
        dialog.setMinMax(1, pageCount);
        dialog.setFromTo(1, pageCount);
    } else {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        // The dialog offers the print system's own page list whenever the queue can pick
        // pages, and offers it again each time another queue is chosen.
        const auto switchOff = [&dialog] {
            if (auto* all = dialog.findChild<QRadioButton*>(QStringLiteral("printAll")))
                all->setChecked(true);
            for (const char* name : { "printRange", "from", "to", "pagesRadioButton", "pagesLineEdit" })
                if (auto* widget = dialog.findChild<QWidget*>(QLatin1String(name)))
                    widget->setEnabled(false);
        };
        QTimer::singleShot(0, &dialog, switchOff);
        if (auto* queues = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
            QObject::connect(queues, &QComboBox::currentIndexChanged, &dialog, switchOff, Qt::QueuedConnection);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!paperShown) {
        printer->setPageOrientation(before.orientation());
        printer->setPageSize(before.pageSize());
    }
    return true;
};

std::function<bool(QWidget*, QPrinter*)> DialogSeams::pageSetupDialog = [](QWidget* parent, QPrinter* printer) {
    QPageSetupDialog dialog(printer, parent);
    showPrinterPaper(dialog, *printer);
    return dialog.exec() == QDialog::Accepted;
};
