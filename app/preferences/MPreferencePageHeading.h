#pragma once

#include "app/forms/ZvFormHost.h"
#include "app/preferences/MPreferencePage.h"
#include <memory>

class CString;
struct OptionsForm;
template <class T> class RelaxedAtomic;

// "Default Heading": the heading new assignments get. Until the user clicks a line's check
// box, the line is shown exactly when its label is not empty and the box follows the typing.
class MPreferencePageHeading : public MPreferencePage, public ZvFormHost
{
    Q_OBJECT
public:
    MPreferencePageHeading(MPreferences* workingCopy, QWidget* parent);
    ~MPreferencePageHeading() override;

    void formWidgetChanged(ZvWidget* node, int index) override;
    void updateWidgets();

public slots:
    void restoreDefaults() override;
    void on_showNameLine_clicked(bool checked);
    void on_showDateLine_clicked(bool checked);
    void on_showPeriodLine_clicked(bool checked);
    void on_showAdditionalLine_clicked(bool checked);
    void on_showVersionNumber_clicked(bool checked);
    void on_subtitleLineEdit_textEdited(const QString& subtitle);
    void on_titleLineEdit_textEdited(const QString& title);
    void on_nameLineEdit_textEdited(const QString& name);
    void on_dateLineEdit_textEdited(const QString& date);
    void on_periodLineEdit_textEdited(const QString& period);
    void on_additionalLineEdit_textEdited(const QString& additional);

private:
    // Stores the label; while the line's box was never clicked, its flag and box follow.
    void labelEdited(const QString& text, CString& label, RelaxedAtomic<int>& shown, bool setByHand,
        const QString& boxName);

    bool nameLineSetByHand = false;
    bool dateLineSetByHand = false;
    bool periodLineSetByHand = false;
    bool additionalLineSetByHand = false;
    std::unique_ptr<OptionsForm> m_form;
};
