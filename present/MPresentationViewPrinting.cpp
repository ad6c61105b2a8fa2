/*
 * Prints the presentation on one page. The print slot prepares a high-resolution printer, lets the
 * user adjust it in the dialog, saves a changed orientation and passes the printer to printPanes.
 * That method picks one scale from the layout, the pane sizes and the page, then renders the
 * visible panes and draws the separators between them. A real printer is wrapped in PrinterSurface
 * first, while other paged devices are painted on directly.
 */
#include "present/MPresentationView.h"

#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"
#include "present/MPresentationViewForm.h"
#include "present/MPresentationViewWidget.h"

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <algorithm>

namespace {

// Room between two panes on the page, in the panes' own pixels before scaling; the
// separator runs through its middle.
constexpr int kPaneGap = 100;

// The printer's own paint engine behind a plain device. Qt renders a widget onto a printer
// through a pixmap; through this surface the panes reach the page as drawing commands, so
// their text stays text and their lines stay sharp.
class PrinterSurface : public QPaintDevice
{
public:
    // The surface only borrows the printer, which must outlive it and any painter opened on it.
    explicit PrinterSurface(QPaintDevice* printer)
        : m_printer(printer)
    {
    }
    // devType() is not overridden, so QWidget::render does not see a printer here and skips its
    // pixmap path, while the commands still go to the printer's engine.
    QPaintEngine* paintEngine() const override { return m_printer->paintEngine(); }

protected:
    // QPaintDevice answers its size and resolution queries through this method, so forwarding them
    // makes a painter on the surface measure the real page.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_printer->width();
        case PdmHeight:
            return m_printer->height();
        case PdmWidthMM:
            return m_printer->widthMM();
        case PdmHeightMM:
            return m_printer->heightMM();
        case PdmNumColors:
            return m_printer->colorCount();
        case PdmDepth:
            return m_printer->depth();
        case PdmDpiX:
            return m_printer->logicalDpiX();
        case PdmDpiY:
            return m_printer->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_printer->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_printer->physicalDpiY();
        case PdmDevicePixelRatio:
            return int(m_printer->devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            // Qt carries the fractional ratio as a scaled integer; the plain case above drops the
            // fraction, so 1.5 becomes 1 there.
            return int(m_printer->devicePixelRatioF() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QPaintDevice* m_printer; // not owned
};

} // namespace

void MPresentationView::on_actionPrint_triggered()
{
    // In m_printOrientation 0 stands for landscape and 1 for portrait.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(theGlobalObject.document().pageSizeId())));
    printer.setPageOrientation(m_printOrientation == 0 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0.675, 0.4, 0.5, 0.3), QPageLayout::Inch);
    // One page always: no page range to choose.
    if (!DialogSeams::printDialog(this, &printer, 0))
        return;
    // The dialog may have turned the page. The choice is stored for the next print, and the
    // settings are written only when it differs from the stored one.
    const QPageLayout::Orientation chosen = printer.pageLayout().orientation();
    if (chosen == QPageLayout::Landscape && m_printOrientation == 1) {
        m_printOrientation = 0;
        writeSettings();
    } else if (chosen == QPageLayout::Portrait && m_printOrientation == 0) {
        m_printOrientation = 1;
        writeSettings();
    }
    // This has to follow the dialog, which can change the resolution, and precede printPanes,
    // which computes the page in pixels from it.
    if (printer.resolution() >= 1200)
        printer.setResolution(600);
    printPanes(&printer);
}

void MPresentationView::printPanes(QPaintDevice* device)
{
    // Only a paged device has a page layout to scale to; with any other kind nothing is drawn.
    auto* paged = dynamic_cast<QPagedPaintDevice*>(device);
    if (!paged)
        return;
    const QRect paintRect = paged->pageLayout().paintRectPixels(device->logicalDpiX());
    const double pageWidth = paintRect.width();
    const double pageHeight = paintRect.height();

    const MPresentationViewForm& f = *m_form;
    const QSize tl = f.questionWidgetTL->size();
    const QSize tr = f.questionWidgetTR->size();
    const QSize bl = f.questionWidgetBL->size();
    // The sums suit three and four panes. Layout 0 has a single pane, layout 1 two side by side
    // and layout 2 two stacked, so they drop the side they don't show.
    double width = tl.width() + tr.width();
    double height = tl.height() + bl.height();
    if (m_layout == 0) {
        width = tl.width();
        height = tl.height();
    } else if (m_layout == 1) {
        height = tl.height();
    } else if (m_layout == 2) {
        width = tl.width();
    }
    // Panes without a size would make the scales below divide by zero.
    if (width <= 0 || height <= 0)
        return;

    // Declared before the painter so that it is destroyed after it.
    PrinterSurface surface(device);
    QPainter painter(device->devType() == QInternal::Printer ? static_cast<QPaintDevice*>(&surface) : device);
    const bool dark = theGlobalObject.isDarkScheme();
    if (dark)
        setFrameBackground(Qt::white);

    // The gap counts only in a direction that has two panes. Four panes of 500 x 400 on a 6600 x
    // 4500 page give o = 6600 / 1100 = 6 and t = 4500 / 900 = 5, so the scale is 5 and both
    // directions fit.
    const double l = pageWidth / width;
    const double m = pageHeight / height;
    const double o = pageWidth / (width + kPaneGap);
    const double t = pageHeight / (height + kPaneGap);
    const int w1 = tl.width();
    const int h1 = tl.height();
    double scale = std::min(o, t);
    if (m_layout == 0)
        scale = std::min(l, m);
    else if (m_layout == 1)
        scale = std::min(o, m);
    else if (m_layout == 2)
        scale = std::min(l, t);

    // The transform is reset first because scale and translate accumulate. Offsets are in pane
    // pixels: x = 600 at scale 5 lands 3000 device pixels from the left.
    auto drawPane = [&](MPresentationViewWidget* pane, int x, int y) {
        painter.resetTransform();
        painter.scale(scale, scale);
        painter.translate(x, y);
        pane->render(
            &painter, QPoint(0, 0), QRegion(pane->rect()), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    };
    // The separators run through the middle of the gaps, under the panes' scaling.
    const double splitX = w1 + kPaneGap / 2.0;
    const double splitY = h1 + kPaneGap / 2.0;
    // The page's size in pane pixels, so a separator reaches the page's edge even where the panes
    // leave room: 6600 / 5 = 1320, against 1100 for the panes and gap.
    const double fullWidth = pageWidth / scale;
    const double fullHeight = pageHeight / scale;
    auto drawLine = [&](double x1, double y1, double x2, double y2) {
        painter.resetTransform();
        painter.scale(scale, scale);
        painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    };

    drawPane(f.questionWidgetTL, 0, 0);
    switch (m_layout) {
    case 0:
        break;
    case 1:
        drawPane(f.questionWidgetTR, w1 + kPaneGap, 0);
        drawLine(splitX, 0, splitX, fullHeight);
        break;
    case 2:
        drawPane(f.questionWidgetBL, 0, h1 + kPaneGap);
        drawLine(0, splitY, fullWidth, splitY);
        break;
    case 3:
        drawPane(f.questionWidgetTR, w1 + kPaneGap, 0);
        drawPane(f.questionWidgetBL, 0, h1 + kPaneGap);
        drawLine(splitX, 0, splitX, fullHeight);
        // The right pane has no partner below it, so this line stops at the vertical separator.
        drawLine(0, splitY, splitX, splitY);
        break;
    default:
        drawPane(f.questionWidgetTR, w1 + kPaneGap, 0);
        drawPane(f.questionWidgetBL, 0, h1 + kPaneGap);
        drawPane(f.questionWidgetBR, w1 + kPaneGap, h1 + kPaneGap);
        drawLine(splitX, 0, splitX, fullHeight);
        drawLine(0, splitY, fullWidth, splitY);
        break;
    }

    // This must wait until the last pane is rendered, since the panes are printed over the white
    // background set above.
    if (dark)
        updateForDarkLightMode();
    painter.end();
}
