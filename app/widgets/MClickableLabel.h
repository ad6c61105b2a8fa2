#pragma once

#include <QtWidgets/QLabel>

// A label that answers a press of any mouse button with clicked(), for pictures that open
// something when touched.
class MClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit MClickableLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
