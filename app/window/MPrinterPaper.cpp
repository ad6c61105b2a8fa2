/*
 * Chooses the paper a print device is set to for a document and works out where a page goes when
 * the device's paper differs. The document's size id and millimetres become a QPageSize, which is
 * looked up in the queue's own list for a native printer; place then compares the page with the
 * paper the device really has. Sizes are compared in inches throughout.
 */
#include "app/window/MPrinterPaper.h"

#include "document/assignment/MDocument.h"
#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtGui/QPagedPaintDevice>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <algorithm>
#include <cmath>

namespace {

// A point and a half.
constexpr double kSamePaperInches = 1.5 / 72.0;

} // namespace

// Both sides must agree within 1.5/72, about 0.021 inch. 8.49 by 11.01 still counts as 8.5 by 11,
// but a width of 8.27 does not.
bool MPrinterPaper::samePaper(const QSizeF& a, const QSizeF& b)
{
    return std::abs(a.width() - b.width()) <= kSamePaperInches && std::abs(a.height() - b.height()) <= kSamePaperInches;
}

qsizetype MPrinterPaper::findPaper(const QList<QPageSize>& offered, const QPageSize& wanted)
{
    const QSizeF inches = wanted.size(QPageSize::Inch);
    const auto same = [&](const QPageSize& size) { return samePaper(size.size(QPageSize::Inch), inches); };
    // An entry with the same key must also have the same size, so a queue's entry that reuses a
    // name for other dimensions is passed over.
    auto match = std::find_if(
        offered.begin(), offered.end(), [&](const QPageSize& size) { return size.key() == wanted.key() && same(size); });
    if (match == offered.end())
        match = std::find_if(offered.begin(), offered.end(), same);
    return match == offered.end() ? -1 : match - offered.begin();
}

QPageSize MPrinterPaper::documentPageSize(const MDocument& doc)
{
    // The size id wins over the millimetres. Custom is left out because it names no size; without
    // usable millimetres either, Letter is the fallback.
    const int id = doc.pageSizeId();
    if (id >= 0 && id <= QPageSize::LastPageSize && id != QPageSize::Custom)
        return QPageSize(QPageSize::PageSizeId(id));
    if (doc.pageSizeMm().isValid() && !doc.pageSizeMm().isEmpty())
        return QPageSize(doc.pageSizeMm(), QPageSize::Millimeter);
    return QPageSize(QPageSize::Letter);
}

QPageLayout::Orientation MPrinterPaper::documentOrientation(const MDocument& doc)
{
    return doc.orientation() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QSizeF MPrinterPaper::documentPaperInches(const MDocument& doc)
{
    const QSizeF portrait = documentPageSize(doc).size(QPageSize::Inch);
    // In landscape a sheet of 8.5 by 11 becomes 11 by 8.5.
    return doc.orientation() == 1 ? portrait.transposed() : portrait;
}

void MPrinterPaper::applyDocumentPaper(QPagedPaintDevice& device, const MDocument& doc)
{
    device.setPageSize(documentPageSize(doc));
    device.setPageOrientation(documentOrientation(doc));
}

void MPrinterPaper::applyDocumentPaper(QPrinter& printer, const MDocument& doc)
{
    const QPageSize wanted = documentPageSize(doc);
    QPageSize chosen = wanted;
    // The queue's own entry carries the name its dialogs look the paper up by; Qt's generic
    // entry of the same size is not found there and the queue's default is shown instead.
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        const QList<QPageSize> offered = QPrinterInfo(printer).supportedPageSizes();
        const qsizetype match = findPaper(offered, wanted);
        if (match >= 0)
            chosen = offered[match];
    }
    printer.setPageSize(chosen);
    printer.setPageOrientation(documentOrientation(doc));
}

MPrinterPaper::Placement MPrinterPaper::place(const QSizeF& pageInches, const QPageLayout& device)
{
    const QRectF paper = device.fullRect(QPageLayout::Inch);
    // An empty page leaves here too, before its width and height are used as divisors.
    if (samePaper(paper.size(), pageInches) || pageInches.isEmpty())
        return {};
    const QRectF printable = device.paintRect(QPageLayout::Inch);
    // The tighter side decides. A page of 8.5 by 11 on a printable area of 8 by 10 gives
    // min(0.941, 0.909) = 0.909, so it is drawn about 7.73 by 10, with about 0.14 inch spare left
    // and right.
    const double scale
        = std::min(printable.width() / pageInches.width(), printable.height() / pageInches.height());
    const QSizeF drawn = pageInches * scale;
    return { scale,
        QPointF(printable.left() + (printable.width() - drawn.width()) / 2.0,
            printable.top() + (printable.height() - drawn.height()) / 2.0) };
}
