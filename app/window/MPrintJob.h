#pragma once

#include <QtCore/QString>
#include <memory>

class MDocument;
class QPaintDevice;
class QPrinter;
class QTemporaryFile;

// What goes with a print job besides its pages: its title, the options the system must not
// apply a second time, and a plain word when the job could not go where it was sent.
class MPrintJob
{
public:
    // The title a job or PDF carries: the program's name and the assignment's title.
    static QString title(const MDocument& doc);

    // The pages to draw, 1-based, last 0 for to the end; first 1 and last 0 for all.
    struct PageRange
    {
        int first = 1;
        int last = 0;
    };
    // The range the print dialog left on the printer, drawn here or picked by the print
    // system, never both: one run of pages is drawn alone and taken off the job's system
    // options; a list of runs stays with the system over all pages drawn. Several versions
    // print whole: any range is dropped.
    static PageRange takePageRange(QPrinter& printer, bool wholeVersions);

    // After a job has been handed to the printer: empty when the print system took it, else
    // a message naming the queue and the system's reason (that the queue is gone, when it is).
    static QString submissionFailure(const QPrinter& printer);

    // Empty when a file can be written at path, else a message naming the file and the
    // cause. Leaves no file behind where there was none.
    static QString unwritableFile(const QString& path);
    // A printer that writes a PDF file cannot take back the pages it wrote: it is set to print
    // into a file beside its target, given here (null when it prints to a queue, or with
    // error set when no such file can be made); the target is left as it was.
    static std::unique_ptr<QTemporaryFile> printIntoPart(QPrinter& printer, const QString& target, QString& error);
    // Replaces the target with the finished part, whole or not at all: empty, or a message.
    static QString commitPart(QTemporaryFile& part, const QString& target);
    // The message for a file at path that could not be written, for the reason given.
    static QString fileFailure(const QString& path, const QString& reason);

    // A device that could not start: a message naming the queue or file it was meant for,
    // and the cause where one is known.
    static QString deviceFailure(QPaintDevice* device);
};
