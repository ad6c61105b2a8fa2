#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QSizeF>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>

class MDocument;
class QPagedPaintDevice;
class QPrinter;

// The assignment's paper on a print device: which paper a printer or PDF writer is set to,
// and where a page laid out for the assignment's paper goes on the paper the device has.
class MPrinterPaper
{
public:
    // The assignment's paper as Qt names it; a size without a Qt id keeps its millimetres.
    static QPageSize documentPageSize(const MDocument& doc);
    static QPageLayout::Orientation documentOrientation(const MDocument& doc);

    // Sets the device to the assignment's paper and orientation. A printer is given the
    // queue's own entry for that paper where the queue has one, so that its dialogs show
    // the assignment's paper rather than falling back to the queue's default.
    static void applyDocumentPaper(QPagedPaintDevice& device, const MDocument& doc);
    static void applyDocumentPaper(QPrinter& printer, const MDocument& doc);

    // How a page laid out for paper of pageInches (oriented) is drawn onto the device's
    // layout: the scale and the page's top-left corner on the paper, in inches from the
    // paper's corner. The same paper keeps the page as laid out; other paper takes the page
    // scaled to fit its printable area, centred there, never cut.
    struct Placement
    {
        double scale = 1.0;
        QPointF topLeftInches;
    };
    static Placement place(const QSizeF& pageInches, const QPageLayout& device);

    // Sizes in inches that are one paper: queues round their sizes to whole points.
    static bool samePaper(const QSizeF& a, const QSizeF& b);

    // Where wanted is among the papers a queue offers, -1 when it is not: a queue may list
    // one size under several names, and the paper's own name goes first.
    static qsizetype findPaper(const QList<QPageSize>& offered, const QPageSize& wanted);

    // The assignment's paper, oriented, in inches.
    static QSizeF documentPaperInches(const MDocument& doc);
};
