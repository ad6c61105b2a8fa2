#pragma once

#include "app/services/MSystemWatcher.h"
#include <QtWidgets/QWizard>

// A wizard that follows the colour scheme: the modern style with the pages on the window
// colour in the dark scheme, the default look in the light one.
class MDarkableWizard : public QWizard
{
    Q_OBJECT
public:
    explicit MDarkableWizard(QWidget* parent);

public slots:
    void initDarkableWizardUI() { setColors(true); }
    // Applies the scheme when it changed since the last call, or always when forced.
    void setColors(bool force);
    void setColors() { setColors(false); }

private:
    bool m_lastDark = false;
    MSystemWatcher m_watcher; // watches the wizard; destroyed before the wizard's base
};
