#pragma once

#include "app/online/classroom/MNimbraInterface.h"
#include "app/services/MSystemWatcher.h"
#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// "Zavo Works": the teacher's email address and password for the classroom service. OK
// starts the sign-in and keeps the dialog open; it closes itself when the client reports
// success, and otherwise says why, marks both fields and lets the teacher try again.
class MNimbraSignInDlg : public QDialog
{
    Q_OBJECT
public:
    MNimbraSignInDlg(MNimbraInterface& client, QWidget* parent);
    ~MNimbraSignInDlg() override;

    // The remembered address; with one, the password field takes the focus.
    void setEmail(const QString& email);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void on_buttonBox_accepted();
    void doneSignIn(bool success, MNimbraInterface::SignInNextStep nextStep);
    void fields_edited();
    void on_signUpLabel_linkActivated(const QString& link);
    void on_aboutLabel_linkActivated(const QString& link);

private:
    static void openPage(const QString& host, const QString& path);

    MNimbraInterface& m_client; // the application's client, which outlives the dialog
    QLineEdit* m_emailEdit = nullptr; // child
    QLineEdit* m_passwordEdit = nullptr; // child
    QLabel* m_information = nullptr; // child
    QLabel* m_aboutLabel = nullptr; // child
    QLabel* m_signUpLabel = nullptr; // child
    QDialogButtonBox* m_buttonBox = nullptr; // child
    MSystemWatcher m_watcher;
};
