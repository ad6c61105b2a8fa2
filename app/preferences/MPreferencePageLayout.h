#pragma once

#include "app/forms/ZvFormHost.h"
#include "app/preferences/MPreferencePage.h"
#include "core/util/ZQtColorScheme.h"
#include <QtCore/QString>
#include <memory>

struct OptionsForm;

// "Question Layout": a spacious or a tight layout of the questions, chosen by picture.
class MPreferencePageLayout : public MPreferencePage, public ZvFormHost
{
    Q_OBJECT
public:
    MPreferencePageLayout(MPreferences* workingCopy, QWidget* parent);
    ~MPreferencePageLayout() override;

    void formWidgetChanged(ZvWidget* node, int index) override;

public slots:
    void restoreDefaults() override;
    void on_spacious_clicked();
    void on_tight_clicked();
    // Puts the pictures of the scheme on the two buttons (2 dark, anything else light).
    void updateIcons(int scheme);

private:
    void showWorkingCopy();

    std::unique_ptr<OptionsForm> m_form;
    QString m_spaciousPicture;
    QString m_tightPicture;
    QString m_spaciousDarkPicture;
    QString m_tightDarkPicture;
};
