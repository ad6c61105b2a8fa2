#pragma once

#include <QtWidgets/QDialog>

// The base of the small modal dialogs whose size the user cannot change: no context-help
// button, and the fixed-size hint.
class MFixedSizeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit MFixedSizeDialog(QWidget* parent);

public slots:
    // Fixes the layout's size; without a layout nothing changes.
    void setMacFixedSize();
};
