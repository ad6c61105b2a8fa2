#pragma once

#include "app/forms/ZvFormHost.h"
#include "app/preferences/MPreferencePage.h"
#include <memory>

struct OptionsForm;

// "Units and Variables": the units of word problems and the variable letter of questions.
class MPreferencePageProblems : public MPreferencePage, public ZvFormHost
{
    Q_OBJECT
public:
    MPreferencePageProblems(MPreferences* workingCopy, QWidget* parent);
    ~MPreferencePageProblems() override;

    void formWidgetChanged(ZvWidget* node, int index) override;

public slots:
    void restoreDefaults() override;
    void on_radioButtonUnitsEither_clicked();
    void on_radioButtonUnitsMetric_clicked();
    void on_radioButtonUnitsImperial_clicked();
    void on_radioButtonDefaultVar_clicked();
    void on_radioButtonPreferX_clicked();

private:
    // Checks the buttons of the working copy; writes nothing.
    void showWorkingCopy();

    std::unique_ptr<OptionsForm> m_form;
};
