#pragma once

#include "app/forms/ZvFormHost.h"
#include "app/preferences/MPreferencePage.h"
#include <memory>

struct OptionsForm;

// "Zavo Works": whether the online classroom's sign-in e-mail is remembered and whether the
// sign-in ends when the program closes.
class MPreferencePageNimbra : public MPreferencePage, public ZvFormHost
{
    Q_OBJECT
public:
    MPreferencePageNimbra(MPreferences* workingCopy, QWidget* parent);
    ~MPreferencePageNimbra() override;

    void formWidgetChanged(ZvWidget* node, int index) override;

public slots:
    void restoreDefaults() override;
    void on_rememberEmail_clicked(bool checked);
    void on_autoSignOut_clicked(bool checked);

private:
    void showWorkingCopy();

    std::unique_ptr<OptionsForm> m_form;
};
