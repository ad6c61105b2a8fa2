#pragma once

#include "app/forms/ZvFormHost.h"
#include "app/preferences/MPreferencePage.h"
#include <memory>

struct OptionsForm;

// "Default Page Settings": paper size, orientation and the four margins of new assignments.
// Margins are kept in twips and shown in inches or centimetres ("Defaults/MarginUnits");
// a margin is converted only when its own field is edited, so showing and switching units
// never changes a stored margin.
class MPreferencePageMargins : public MPreferencePage, public ZvFormHost
{
    Q_OBJECT
public:
    MPreferencePageMargins(MPreferences* workingCopy, QWidget* parent);
    ~MPreferencePageMargins() override;

    void formWidgetChanged(ZvWidget* node, int index) override;
    void updateWidgets();

    static constexpr double kTwipsPerInch = 1440.0;
    static constexpr double kTwipsPerCentimetre = 566.9291338582677;
    // The twips a shown value stands for, to the nearest twip.
    static int toTwips(double shown, int unitIndex);

public slots:
    void restoreDefaults() override;
    void on_leftMargin_valueChanged(double value);
    void on_topMargin_valueChanged(double value);
    void on_rightMargin_valueChanged(double value);
    void on_bottomMargin_valueChanged(double value);
    void on_unitsCombo_currentIndexChanged(int index);
    void on_paperSize_currentIndexChanged(int index);
    void on_pageOrientation_currentIndexChanged(int index);

private:
    int unitIndex() const;
    // The largest margin in twips that a field of that side can show in the current unit.
    int maximumTwips(bool leftOrRight) const;

    std::unique_ptr<OptionsForm> m_form;
};
