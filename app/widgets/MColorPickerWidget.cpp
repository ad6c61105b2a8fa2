/*
 * Shows a colour as a round swatch and leads both mouse and keyboard to click, which runs the
 * dialog, stores the result and announces it. The cursor and the mouse release share one circle
 * test, so the square's corners neither invite nor take a click. Hover, focus and the colour
 * scheme only choose the palette roles that paintEvent draws with.
 */
#include "app/widgets/MColorPickerWidget.h"

#include "app/services/DialogSeams.h"
#include "core/util/ZQtColorScheme.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QColorDialog>

MColorPickerWidget::MColorPickerWidget(QWidget* parent) : QWidget(parent, Qt::WindowFlags())
{
    setFixedSize(20, 20);
    // Without tracking, move events come only while a button is held, and the hand cursor would
    // not follow a plain hover.
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(tr("Select color..."));
    setAccessibleName(tr("Color picker"));
    setAccessibleDescription(tr("Select a different color"));
    if (ZQt::ColorSchemeNotifier* notifier = ZQt::ColorSchemeNotifier::instance()) {
        m_dark = notifier->colorScheme() == ZQt::ColorScheme::Dark;
        connect(notifier, &ZQt::ColorSchemeNotifier::colorSchemeChanged, this, [this](ZQt::ColorScheme scheme) {
            m_dark = scheme == ZQt::ColorScheme::Dark;
            update();
        });
    }
}

void MColorPickerWidget::setColor(const QColor& colour)
{
    m_color = colour;
    update();
}

// Without contents margins this is 16 by 16 at (2, 2). The two pixels left around it are just
// enough for the focus ring, which lies 1.5 out with a pen 1 wide.
QRect MColorPickerWidget::swatchRect() const { return contentsRect().adjusted(2, 2, -2, -2); }

bool MColorPickerWidget::isOverSwatch(const QPoint& point) const
{
    // QRectF keeps the true centre, (10, 10) for the default swatch, where QRect's integer centre
    // would give (9, 9). With radius 8, (5, 5) is inside (50 <= 64) and (4, 4) is outside (72).
    const QRectF swatch(swatchRect());
    const QPointF d = QPointF(point) - swatch.center();
    const double radius = swatch.width() / 2;
    return d.x() * d.x() + d.y() * d.y() <= radius * radius;
}

void MColorPickerWidget::click()
{
    QColorDialog dialog(m_color, this);
    if (!DialogSeams::exec(&dialog))
        return;
    // Stored before the signal, so a slot that reads color() gets the new value. Accepting the
    // same colour again is still announced.
    m_color = dialog.currentColor();
    update();
    emit changedByUser(m_color);
}

void MColorPickerWidget::paintEvent(QPaintEvent*)
{
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QPalette& pal = palette();
    QPalette::ColorRole ring = QPalette::Mid;
    if (m_hovered)
        ring = m_dark ? QPalette::Light : QPalette::Dark;
    else if (m_dark)
        ring = QPalette::Midlight;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF swatch(swatchRect());
    painter.setPen(QPen(pal.color(group, ring), 2, Qt::SolidLine));
    painter.setBrush(QBrush(m_color, Qt::SolidPattern));
    painter.drawEllipse(swatch);
    if (hasFocus()) {
        const QPalette::ColorRole focusRole = m_dark ? QPalette::HighlightedText : QPalette::Highlight;
        painter.setPen(QPen(pal.color(group, focusRole), 1, Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(swatch.adjusted(-1.5, -1.5, 1.5, 1.5));
    }
}

void MColorPickerWidget::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    update();
}

void MColorPickerWidget::leaveEvent(QEvent*)
{
    m_hovered = false;
    m_overSwatch = false;
    update();
}

void MColorPickerWidget::mouseMoveEvent(QMouseEvent* event)
{
    const bool over = isOverSwatch(event->position().toPoint());
    // The cursor is touched only when the pointer crosses the circle's edge.
    if (over == m_overSwatch) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    m_overSwatch = over;
    if (over)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    event->accept();
}

void MColorPickerWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the place of release counts, so dragging off the circle before letting go cancels the
    // click.
    if (event->button() == Qt::LeftButton && isOverSwatch(event->position().toPoint())) {
        click();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void MColorPickerWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        click();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
