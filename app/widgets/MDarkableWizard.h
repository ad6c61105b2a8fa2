#pragma once

#include "app/services/MSystemWatcher.h"

#include <QtWidgets/QWizard>

// A wizard that follows the colour scheme: the modern style with its pages on the window
// colour in the dark scheme, the aero style in the light one. Every subclass calls
// setColors(true) in its own constructor, before it adds its pages.
class MDarkableWizard : public QWizard
{
    Q_OBJECT
public:
    explicit MDarkableWizard(QWidget* parent);
    ~MDarkableWizard() override;

    bool lastDark() const { return m_lastDark; }

public slots:
    void initDarkableWizardUI() { setColors(true); }
    // A forced call applies the scheme even when it has not changed, and leaves the caption
    // alone; only a scheme change seen by the watcher touches the caption.
    void setColors(bool force);
    void setColors() { setColors(false); }

private:
    bool m_lastDark = false;
    MSystemWatcher m_watcher;
};
