#pragma once

#include "app/forms/ZvFormHost.h"
#include "app/preferences/MPreferencePage.h"
#include "core/util/ZQtColorScheme.h"
#include <memory>

struct OptionsForm;

// "Notation": how the greatest integer, permutations and combinations, and vectors are
// printed. Each choice is a picture of the notation that follows the colour scheme.
class MPreferencePageFunctions : public MPreferencePage, public ZvFormHost
{
    Q_OBJECT
public:
    MPreferencePageFunctions(MPreferences* workingCopy, QWidget* parent);
    ~MPreferencePageFunctions() override;

    void formWidgetChanged(ZvWidget* node, int index) override;
    // Checks the buttons of the working copy; writes nothing.
    void updateRadioButtons();

public slots:
    void restoreDefaults() override;
    void on_floor_clicked();
    void on_bracket_clicked();
    void on_hollow_clicked();
    void on_combSubscript_clicked();
    void on_combFunction_clicked();
    void on_vectBold_clicked();
    void on_vectArrow_clicked();
    // Puts the pictures of the scheme on the buttons (2 dark, anything else light).
    void updateWidgets(ZQt::ColorScheme colorScheme);

private:
    std::unique_ptr<OptionsForm> m_form;
};
