#include "app/widgets/MClickableLabel.h"

MClickableLabel::MClickableLabel(QWidget* parent) : QLabel(parent, Qt::WindowFlags()) {}

void MClickableLabel::mousePressEvent(QMouseEvent*)
{
    // The label's own handling (text selection, links) would compete with the click.
    emit clicked();
}
