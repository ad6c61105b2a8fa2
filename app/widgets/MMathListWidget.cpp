/*
 * Measures and paints its own copy of a math list. The setters store a value and ask for a
 * repaint, and for a new size hint where the value affects it; sizeHint and paintEvent then each
 * lay the list out afresh under the same zoom mapping, so the hint matches what is painted.
 */
#include "app/widgets/MMathListWidget.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "graphs/MMathList.h"

MMathListWidget::MMathListWidget(QWidget* parent)
    : QWidget(parent), m_list(std::make_unique<MMathList>())
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

MMathListWidget::~MMathListWidget() = default;

void MMathListWidget::setList(const MMathList& list)
{
    *m_list = list;
    update();
    updateGeometry();
}

void MMathListWidget::setAlignment(int laAlignment)
{
    if (laAlignment == m_nAlignment)
        return;
    m_nAlignment = laAlignment;
    // The size hint does not depend on the alignment, so a repaint is enough.
    update();
}

void MMathListWidget::setZoom(int zoom)
{
    if (zoom == m_nZoom)
        return;
    m_nZoom = zoom;
    update();
    updateGeometry();
}

void MMathListWidget::setPadding(int padding)
{
    if (padding == m_nPadding)
        return;
    m_nPadding = padding;
    update();
    updateGeometry();
}

void MMathListWidget::setBackgroundColor(QRgb color)
{
    if (color == m_nBackgroundColor)
        return;
    m_nBackgroundColor = color;
    update();
}

QSize MMathListWidget::sizeHint() const
{
    MDrawContext context;
    context.setTwipsMapping(0, m_nZoom / 100.0);
    // Laying out caches positions in the items: a copy keeps the painted list untouched.
    MMathList copy(*m_list);
    MLayoutBox box;
    MIntPoint origin;
    copy.layout(&box, &context, &origin, 1);
    MIntSize size(box.width(), box.height());
    context.logicalToDevice(size);
    // The padding is in device pixels and is added after the conversion, so it does not grow with
    // the zoom.
    return QSize(size.cx + 2 * m_nPadding, size.cy + 2 * m_nPadding);
}

void MMathListWidget::paintEvent(QPaintEvent*)
{
    MDrawContext context(this);
    if (QPainter* painter = context.painter())
        painter->fillRect(painter->viewport(), QColor(qRed(m_nBackgroundColor), qGreen(m_nBackgroundColor), qBlue(m_nBackgroundColor)));
    context.setTwipsMapping(0, m_nZoom / 100.0);

    MLayoutBox box;
    MIntPoint origin;
    // This pass fills the box, whose size and ascent the placement below needs before the list can
    // be drawn.
    m_list->layout(&box, &context, &origin, 1);

    // In logical units y grows upward: the padding's y is negative and the bottom lies below
    // the top.
    MIntPoint pad(m_nPadding, m_nPadding);
    MIntRect bounds(0, 0, width(), height());
    context.deviceToLogical(pad);
    context.deviceToLogical(bounds);

    int x = 0;
    if (m_nAlignment & AlignLeft)
        x = pad.x;
    if (m_nAlignment & AlignRight)
        x = bounds.right - pad.x - box.width();
    if (m_nAlignment & AlignHCenter)
        x = (bounds.right - bounds.left - box.width()) / 2;
    int y = 0;
    if (m_nAlignment & AlignTop)
        y = pad.y;
    // With the bottom at -3000, a padding of -60 and a box 300 high, the top comes to -2640 and
    // the box ends at -2940, 60 above the edge.
    if (m_nAlignment & AlignBottom)
        y = bounds.bottom - pad.y + box.height();
    if (m_nAlignment & AlignVCenter)
        y = (bounds.bottom - bounds.top + box.height()) / 2;

    // Up to here y is the top of the box; layout takes the baseline, which lies one ascent lower.
    MIntPoint at(x, y - box.ascent());
    m_list->layout(&box, &context, &at, 0);
}
