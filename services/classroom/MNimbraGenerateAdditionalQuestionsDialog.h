#pragma once

#include <QtWidgets/QDialog>

class MNimbraGenerateAdditionalQuestionsThreadController;
class QLabel;
class QProgressBar;

// Shows the generation of a posting's additional questions and, when it falls short,
// offers to retry, to go on with what was made (accepted) or to stop the posting.
class MNimbraGenerateAdditionalQuestionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit MNimbraGenerateAdditionalQuestionsDialog(QWidget* parent);
    ~MNimbraGenerateAdditionalQuestionsDialog() override;

    // The caller owns the controller and keeps it alive past the dialog.
    void setController(MNimbraGenerateAdditionalQuestionsThreadController* controller);

    QLabel* status() const { return m_status; }
    QProgressBar* progressBar() const { return m_progressBar; }

public slots:
    // Escape must not end the posting's generation.
    void reject() override;
    void onProgress(int done, int total);
    void onFinished(int done, int total);

protected:
    void showEvent(QShowEvent* event) override;

private:
    MNimbraGenerateAdditionalQuestionsThreadController* m_controller = nullptr; // not owned
    QLabel* m_status = nullptr;             // owned by the dialog
    QProgressBar* m_progressBar = nullptr; // owned by the dialog
    bool m_started = false;
};
