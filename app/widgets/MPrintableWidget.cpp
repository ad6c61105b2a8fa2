/*
 * Shows one printable through a single pointer, which refers to a member holding a number, term,
 * list or element, or to an object of the caller. Each content setter fills its member and goes
 * through show, which measures and asks for a repaint. Measuring and painting share drawPrintable,
 * so the size reported is that of the item as drawn. Dragging changes an offset in logical units,
 * and the wheel changes the zoom.
 */
#include "app/widgets/MPrintableWidget.h"

#include "app/services/DialogSeams.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPrintable.h"
#include "figures/MGeometryElement.h"

#include <QtCore/QFile>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QFileDialog>

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kBoxOutlineColor = 0xFF9696FF; // red 150, green 150, blue 255

// Device positions are whole pixels, halves away from zero.
MIntPoint roundedPixel(const QPointF& p)
{
    return MIntPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

} // namespace

// The initialiser only takes the address of the list, which is constructed after the pointer; the
// list is first used by measure, when all members exist.
MPrintableWidget::MPrintableWidget(QWidget* parent)
    : MLightBackgroundFrame(parent, 1)
    , m_pPrintable(&m_list)
{
    setObjectName(QStringLiteral("MPrintableWidget"));
    setFrameShape(QFrame::StyledPanel);
    measure();
}

MPrintableWidget::~MPrintableWidget()
{
    // A widget destroyed in the middle of a drag must give back the mouse it grabbed.
    if (m_bDragging)
        releaseMouse();
}

QSize MPrintableWidget::sizeHint() const
{
    return m_size + QSize(2 * m_nMargin, 2 * m_nMargin);
}

void MPrintableWidget::setMargin(int margin)
{
    m_nMargin = margin;
    updateGeometry();
}

QSize MPrintableWidget::drawPrintable(MDrawContext& context, bool applyOffset, QString* boxText)
{
    context.setTwipsMapping(0, m_nZoom / 100.0);
    MLayoutBox box;
    MIntPoint origin(0, 0);
    m_pPrintable->layout(&box, &context, &origin, 1);
    if (boxText)
        *boxText = QString::asprintf("H:%i (%i/%i)  W:%i", box.height(), box.ascent(), box.descent(), box.width());
    MIntSize deviceSize(box.width(), box.height());
    context.logicalToDevice(deviceSize);

    MIntSize target(width(), height());
    if (QPainter* painter = context.painter(); painter && painter->device())
        target = MIntSize(painter->device()->width(), painter->device()->height());
    context.deviceToLogical(target);

    // Centres the box and gives its baseline, with y growing upward. For a target 3000 high and a
    // box 400 high with an ascent of 300, the top lies at -1300 and the baseline at -1600.
    MIntPoint position((target.cx - box.width()) / 2, (box.height() - target.cy) / 2 - box.ascent());
    // The offset is in logical units, so it scales with the zoom: 150 twips are 10 pixels at 100
    // percent and 96 dpi, and 20 pixels at 200 percent.
    if (applyOffset)
        position += m_offset;
    // The outline and the grid come before the item, so that the item is drawn over them.
    if (m_bDrawBoundingBox)
        context.drawBoxOutline(position, box, kBoxOutlineColor);
    if (m_bDrawGrid)
        context.drawDebugGrid();
    MLayoutBox drawn;
    m_pPrintable->layout(&drawn, &context, &position, 0);
    return deviceSize.toQSize();
}

void MPrintableWidget::measure()
{
    // This context is not bound to the widget; the drawing is run only for the size and the text
    // it gives.
    MDrawContext context;
    QString text;
    const QSize size = drawPrintable(context, true, &text);
    // An item of the same device size needs no new layout and sends no signal, even when its
    // content differs.
    if (size == m_size)
        return;
    m_size = size;
    updateGeometry();
    emit sizeChanged(text);
}

void MPrintableWidget::show(MPrintable* printable)
{
    m_pPrintable = printable;
    measure();
    update();
}

void MPrintableWidget::setNumber(const MNumber& num)
{
    m_number = num;
    show(&m_number);
}

void MPrintableWidget::setTerm(const MTerm& term)
{
    m_term = term;
    // The view is built from the member, so the caller's term need not outlive the call.
    m_termView = MExpression(m_term);
    show(&m_termView);
}

void MPrintableWidget::setZoom(int zoom)
{
    if (zoom == m_nZoom)
        return;
    m_nZoom = zoom;
    measure();
    update();
    emit zoomChanged(m_nZoom);
}

void MPrintableWidget::setDrawBoundingBox(bool bDraw)
{
    if (bDraw == m_bDrawBoundingBox)
        return;
    m_bDrawBoundingBox = bDraw;
    update();
    emit drawBoundingBoxChanged(bDraw);
}

void MPrintableWidget::setDrawGrid(bool bDraw)
{
    if (bDraw == m_bDrawGrid)
        return;
    m_bDrawGrid = bDraw;
    update();
    emit drawGridChanged(bDraw);
}

void MPrintableWidget::setMathList(const MMathList& list)
{
    m_list = list;
    show(&m_list);
}

void MPrintableWidget::setGeometryElement(MGeometryElement* pElement)
{
    // The element shown so far goes only after the new one is in place; the same element
    // handed in again stays.
    std::unique_ptr<MGeometryElement> previous;
    if (pElement != m_pElement.get()) {
        // Moving the pointer out empties the member, so the reset below deletes nothing; the old
        // element dies when this function returns.
        previous = std::move(m_pElement);
        m_pElement.reset(pElement);
    }
    // Without an item the widget shows its empty list rather than nothing at all.
    show(m_pElement ? static_cast<MPrintable*>(m_pElement.get()) : &m_list);
}

void MPrintableWidget::setObject(MPrintable* pPrintable)
{
    show(pPrintable ? pPrintable : &m_list);
}

void MPrintableWidget::copyToClipboard()
{
    m_pPrintable->copyToClipboard(m_nZoom, 0.05);
}

void MPrintableWidget::saveSVG()
{
    const QString name = DialogSeams::saveFileNameWithSuffix(this, QStringLiteral("Save SVG File"),
        QStringLiteral("Image.svg"), QStringLiteral("SVG Files (*.svg);;All Files (*.*)"), QStringLiteral("svg"));
    if (name.isEmpty())
        return;
    QFile file(name);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        const QByteArray svg = m_pPrintable->toSvg();
        written = file.write(svg) == svg.size();
        file.close();
        // Buffered bytes may reach the file only when it is closed, so a full disk can show up as
        // late as this.
        written = written && file.error() == QFileDevice::NoError;
    }
    if (!written)
        DialogSeams::message(this, 2, QStringLiteral("Error"),
            QStringLiteral("Could not write to file \"%1\".").arg(name));
}

void MPrintableWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_bUserBoundingBox && event->button() == Qt::RightButton) {
        m_bDrawBoundingBox = !m_bDrawBoundingBox;
        update();
        emit drawBoundingBoxChanged(m_bDrawBoundingBox);
        return;
    }
    if (m_bUserDrag && event->button() == Qt::LeftButton) {
        m_bDragging = true;
        // The grab keeps move and release events coming while the pointer is outside the widget.
        grabMouse();
        m_pressPos = roundedPixel(event->position());
        // Every move is worked out from the offset at the press, so rounding does not add up over
        // a drag.
        m_offsetAtPress = m_offset;
        return;
    }
    event->ignore();
}

void MPrintableWidget::dragTo(const QPointF& position)
{
    // An inch has 1440 twips, and the zoom is in percent: 100 percent at 96 dpi gives 15 twips a
    // pixel, 200 percent gives 7.5.
    const double twipsPerPixel = 144000.0 / (double(m_nZoom) * m_nDpi);
    const MIntPoint p = roundedPixel(position);
    m_offset.x = m_offsetAtPress.x + int((p.x - m_pressPos.x) * twipsPerPixel);
    // Subtracted because the mouse position grows downward and the logical y upward.
    m_offset.y = m_offsetAtPress.y - int((p.y - m_pressPos.y) * twipsPerPixel);
    update();
}

void MPrintableWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDragging) {
        event->ignore();
        return;
    }
    dragTo(event->position());
}

void MPrintableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button leaves a running drag as it is.
    if (!m_bDragging || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_bDragging = false;
    releaseMouse();
    dragTo(event->position());
}

void MPrintableWidget::wheelEvent(QWheelEvent* event)
{
    if (!m_bUserZoom) {
        event->ignore();
        return;
    }
    // A usual wheel notch is 120 units. Two notches up from 100 percent give 150, or 300 with Ctrl
    // held, within the limits of 25 and 1000.
    const int steps = event->angleDelta().y() / 120;
    const int step = (event->modifiers() & Qt::ControlModifier) ? 100 : 25;
    m_nZoom = std::clamp(m_nZoom + steps * step, 25, 1000);
    measure();
    update();
    emit zoomChanged(m_nZoom);
}

void MPrintableWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    MDrawContext context(this);
    // Kept for dragTo, which has no painter to ask for the resolution.
    if (QPainter* painter = context.painter(); painter && painter->device())
        m_nDpi = painter->device()->logicalDpiX();
    drawPrintable(context, true);
}
