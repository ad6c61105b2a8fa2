#include "app/window/MPrintJob.h"

#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryFile>
#include <QtCore/QVariant>
#include <QtPrintSupport/QPrintEngine>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <cups/cups.h>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("MPrintJob", text); }

// The print engine's list of the print system's options (name, value, name, value, ...),
// where the print dialog leaves the page list it hands to the system. Qt's key for it is
// not in its public headers; its value is fixed across Qt 5 and 6.
const auto kSystemOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The word for a queue that is gone from the print system, or nothing while it is there: the
// system's own answer for a job sent to it then names no printer ("No such file or directory").
QString queueGoneFailure(const QPrinter& printer)
{
    if (!QPrinterInfo::printerInfo(printer.printerName()).isNull())
        return {};
    return tr("Could not print: the printer \"%1\" is no longer available.").arg(printer.printerName());
}

} // namespace

QString MPrintJob::title(const MDocument& doc)
{
    return theGlobalObject.productInfo.fullName.ToQString() + QStringLiteral(" - ") + doc.heading().title.ToQString();
}

MPrintJob::PageRange MPrintJob::takePageRange(QPrinter& printer, bool wholeVersions)
{
    PageRange range;
    if (!wholeVersions && printer.fromPage() > 0)
        range = { printer.fromPage(), printer.toPage() };
    QPrintEngine* engine = printer.printEngine();
    if (!engine)
        return range;
    const QStringList options = engine->property(kSystemOptions).toStringList();
    QStringList kept;
    QString system;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == QLatin1String("page-ranges"))
            system = options[i + 1].trimmed();
        else
            kept << options[i] << options[i + 1];
    }
    if (system.isEmpty())
        return range;
    if (!wholeVersions) {
        const QStringList ends = system.split(QLatin1Char('-'));
        bool firstOk = false;
        bool lastOk = true;
        const int first = ends[0].toInt(&firstOk);
        const int last = ends.size() == 1 ? first : ends[1].isEmpty() ? 0 : ends[1].toInt(&lastOk);
        if (system.contains(QLatin1Char(',')) || ends.size() > 2 || !firstOk || !lastOk || first < 1)
            return {}; // the system picks from all pages
        range = { first, last };
    }
    engine->setProperty(kSystemOptions, kept);
    return range;
}

QString MPrintJob::submissionFailure(const QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return {};
    // The job went to the system on this thread as the painter ended; the system's last
    // answer on this thread is the answer to that job.
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    // Read before asking the system about the queue, which answers on this thread too.
    const QString reason = QString::fromUtf8(cupsLastErrorString());
    const QString gone = queueGoneFailure(printer);
    if (!gone.isEmpty())
        return gone;
    return tr("Could not print to \"%1\": %2").arg(printer.printerName(), reason);
}

QString MPrintJob::unwritableFile(const QString& path)
{
    const bool existed = QFileInfo::exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return fileFailure(path, file.errorString());
    file.close();
    if (!existed)
        file.remove();
    return {};
}

std::unique_ptr<QTemporaryFile> MPrintJob::printIntoPart(QPrinter& printer, const QString& target, QString& error)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty())
        return nullptr;
    error = unwritableFile(target);
    if (!error.isEmpty())
        return nullptr;
    const QFileInfo info(target);
    auto part
        = std::make_unique<QTemporaryFile>(info.absoluteDir().filePath(info.fileName() + QStringLiteral(".XXXXXX")));
    if (!part->open()) {
        error = fileFailure(target, part->errorString());
        return nullptr;
    }
    part->close();
    printer.setOutputFileName(part->fileName());
    return part;
}

QString MPrintJob::commitPart(QTemporaryFile& part, const QString& target)
{
    QSaveFile out(target);
    if (!part.open() || !out.open(QIODevice::WriteOnly))
        return fileFailure(target, part.isOpen() ? out.errorString() : part.errorString());
    while (!part.atEnd()) {
        const QByteArray chunk = part.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return fileFailure(target, out.errorString());
        }
    }
    if (!out.commit())
        return fileFailure(target, out.errorString());
    return {};
}

QString MPrintJob::fileFailure(const QString& path, const QString& reason)
{
    return tr("Could not print to \"%1\": %2").arg(QFileInfo(path).fileName(), reason);
}

QString MPrintJob::deviceFailure(QPaintDevice* device)
{
    auto* printer = dynamic_cast<QPrinter*>(device);
    if (!printer)
        return tr("Could not print: the print device could not be initialized.");
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        const QString unwritable = unwritableFile(printer->outputFileName());
        if (!unwritable.isEmpty())
            return unwritable;
        return tr("Could not print to \"%1\".").arg(QFileInfo(printer->outputFileName()).fileName());
    }
    const QString gone = queueGoneFailure(*printer);
    if (!gone.isEmpty())
        return gone;
    return tr("Could not print to \"%1\": the printer could not be started.").arg(printer->printerName());
}
