#pragma once

#include "core/util/ZQtColorScheme.h"
#include <QtWidgets/QWidget>
#include <memory>

class MPrintableWidget;

// A developer's window for checking how printables measure and draw: one printable in a
// viewer with zoom, copy, save, bounding box and grid, its layout box as text, and printing
// of what it shows or of the print test pages. No command of the program opens it; its
// meta-object constructs it, and the rotate-and-scale demo embeds it.
class MPrintableWidgetGroup : public QWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit MPrintableWidgetGroup(QWidget* parent = nullptr);
    ~MPrintableWidgetGroup() override;

    // The viewer; show something with its setObject.
    MPrintableWidget* printableWidget() const;

public slots:
    void on_printButton_clicked();
    void applyColorScheme(ZQt::ColorScheme colorScheme);

private:
    struct Form;
    std::unique_ptr<Form> m_form;
};
