#pragma once

#include "app/forms/ZvFormHost.h"
#include "app/preferences/MPreferencePage.h"
#include <memory>

class QString;
struct OptionsForm;

// "Multiple Choice": number of choices, "None of these", the choice letters and scrambling.
// The only page that can refuse OK: custom letters must be five or ten distinct letters.
// Whether the letters were last typed by hand is kept in "Defaults/CustomLetters".
class MPreferencePageChoices : public MPreferencePage, public ZvFormHost
{
    Q_OBJECT
public:
    MPreferencePageChoices(MPreferences* workingCopy, QWidget* parent);
    ~MPreferencePageChoices() override;

    void formWidgetChanged(ZvWidget* node, int index) override;
    void updateWidgets();
    // Empty when the typed letters can label choices, else why not.
    static QString customLettersProblem(const QString& typed);

public slots:
    void restoreDefaults() override;
    bool okToAccept() override;
    void on_numChoices_currentIndexChanged(int index);
    void on_noneOfThese_currentIndexChanged(int index);
    void on_presetLettersRadio_clicked(bool checked);
    void on_customLettersRadio_clicked(bool checked);
    void on_letterChoices_currentIndexChanged(int index);
    void on_alwaysChangeAnswers_clicked(bool checked);
    void on_customLetters_textEdited(const QString& text);

private:
    // Stores typed letters: a short text loses its blanks and dash, a longer one stays as typed.
    void storeCustomLetters(const QString& text);

    std::unique_ptr<OptionsForm> m_form;
};
