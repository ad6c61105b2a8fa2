#pragma once

#include "app/widgets/MFixedSizeDialog.h"

class QCheckBox;
class QLabel;

// "Update Available": the start-up check found a newer version. Accepting means "Update
// Now". Whichever way it closes, the box "Stop automatically checking for updates" decides
// the automatic-check preference.
class MWinUpdateAvailableDlg : public MFixedSizeDialog
{
    Q_OBJECT
public:
    explicit MWinUpdateAvailableDlg(QWidget* parent);
    ~MWinUpdateAvailableDlg() override;

    void setNewVersion(const QString& version);

public slots:
    // Opens the edition's update details page.
    void on_details_linkActivated(const QString& link);

private:
    QLabel* m_newVersion = nullptr;     // child
    QCheckBox* m_stopAutoChecks = nullptr; // child
};
