/*
 * Sets the window flags at construction; setMacFixedSize must come after the layout is installed,
 * and then holds the dialog at its size hint.
 */
#include "app/widgets/MFixedSizeDialog.h"

#include <QtWidgets/QLayout>

MFixedSizeDialog::MFixedSizeDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
}

void MFixedSizeDialog::setMacFixedSize()
{
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}
