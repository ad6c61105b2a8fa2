#pragma once

#include "app/services/MSystemWatcher.h"
#include "app/widgets/MFixedSizeDialog.h"
#include <QtCore/QSize>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

// The about box: the banner, the edition's name and version, and the note on the Qt toolkit
// with Qt's own about box behind it. The banner follows the dialog's width, the screen scale
// and the colour scheme; the note stays grey in both schemes.
class MAboutBox : public MFixedSizeDialog
{
    Q_OBJECT
public:
    explicit MAboutBox(QWidget* parent);
    ~MAboutBox() override;

    // Qt's about box over the given parent; replaced by tests.
    static std::function<void(QWidget* parent, const QString& title)> showAboutQt;

    // "Version 3.07", with " (x64)" or " (ARM64)" when the build's architecture is known.
    static QString versionText();

private slots:
    void on_qtLabel_linkActivated(const QString& link);
    void updateText();
    void updateBanner();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct Form;
    std::unique_ptr<Form> m_form;
    MSystemWatcher m_watcher; // watches the dialog; a child of it
    QSize m_bannerSize { 535, 115 };
};
