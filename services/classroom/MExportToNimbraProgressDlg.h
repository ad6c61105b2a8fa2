#pragma once

#include <QtCore/QTimer>
#include <QtWidgets/QDialog>

class MExportToNimbraThreadController;
class QLabel;
class QProgressBar;

// "Preparing assignment...": starts the preparation of a posting's question records when
// shown and closes itself when it is done. It cannot be closed before.
class MExportToNimbraProgressDlg : public QDialog
{
    Q_OBJECT
public:
    // The caller owns the controller and keeps it alive past the dialog.
    MExportToNimbraProgressDlg(MExportToNimbraThreadController* controller, QWidget* parent);
    ~MExportToNimbraProgressDlg() override;

    QLabel* label() const { return m_label; }
    QProgressBar* progressBar() const { return m_progressBar; }

public slots:
    void progress(int done, int total);
    void finished(int done, int total);
    void checkFinished();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    MExportToNimbraThreadController* m_controller; // not owned
    QTimer m_timer;
    QLabel* m_label = nullptr;             // owned by the dialog
    QProgressBar* m_progressBar = nullptr; // owned by the dialog
    bool m_started = false;
};
