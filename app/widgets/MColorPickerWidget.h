#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

// A small circular colour swatch; a click inside the circle, or Space, Return, Enter or
// Select, opens the colour dialog. Only a colour the user accepts there is announced.
class MColorPickerWidget : public QWidget
{
    Q_OBJECT
    // How a form's colour node reaches the swatch.
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit MColorPickerWidget(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    // Shows the colour; announces nothing.
    void setColor(const QColor& colour);

    // The circle of the swatch, inside the contents with a margin for the ring and focus.
    QRect swatchRect() const;
    bool isOverSwatch(const QPoint& point) const;

signals:
    void changedByUser(QColor colour);

public slots:
    void click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor m_color { 255, 255, 255, 255 };
    bool m_hovered = false;
    bool m_overSwatch = false;
    bool m_dark = false;
};
