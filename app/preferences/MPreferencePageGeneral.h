#pragma once

#include "app/forms/ZvFormHost.h"
#include "app/preferences/MPreferencePage.h"
#include "core/util/ZQtColorScheme.h"
#include <memory>

class MPrintableWidget;
struct OptionsForm;

// "General": page numbers, update checks, colour scheme, merge method and line thickness.
// A colour scheme chosen here is applied to the application at once; the dialog puts the
// global one back on Cancel.
class MPreferencePageGeneral : public MPreferencePage, public ZvFormHost
{
    Q_OBJECT
public:
    MPreferencePageGeneral(MPreferences* workingCopy, QWidget* parent);
    ~MPreferencePageGeneral() override;

    void formWidgetChanged(ZvWidget* node, int index) override;
    // Shows the working copy in the controls.
    void updateWidgets();
    // Draws the sample graph again with the working copy's line factor.
    void updatePreview();
    MPrintableWidget* previewWidget() const { return m_preview; }

public slots:
    void restoreDefaults() override;
    void on_colorSchemeCombo_currentIndexChanged(int index);
    void on_printPageNumbers_clicked(bool checked);
    void on_checkForUpdates_clicked(bool checked);
    void on_lineBoldness_currentIndexChanged(int index);
    void on_mergeMethodCombo_currentIndexChanged(int index);
    void on_showNotifications_clicked(bool checked);
    // Runs the proxy dialog, which stores and applies its own choice on its own OK.
    void on_proxySettings_linkActivated(const QString& link);
    // Lays the link out again in the colours of the new palette.
    void updateColors(ZQt::ColorScheme colorScheme);

private:
    void placePreview();

    std::unique_ptr<OptionsForm> m_form;
    MPrintableWidget* m_preview = nullptr; // a Qt child of the page
};
