#pragma once

#include <QtNetwork/QNetworkProxy>
#include <QtWidgets/QDialog>

class MSystemWatcher;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Proxy Configuration": no proxy, the system's proxy, or a manual SOCKS5 or HTTP proxy.
// Accepting stores the choice under "Proxy" (the password in the secret store) and applies
// it to the shared network access manager at once; Cancel stores and applies nothing.
class MConfigureProxy : public QDialog
{
    Q_OBJECT
public:
    explicit MConfigureProxy(QWidget* parent);
    ~MConfigureProxy() override;

public slots:
    void on_buttonBox_accepted();
    void on_useSystem_toggled(bool checked);
    void on_useCustom_toggled(bool checked);

private:
    void buildForm();
    void load();
    // Sets the style sheets again so a red border follows a new palette.
    void refreshFieldStyles();

    QNetworkProxy systemProxy;
    QNetworkProxy customProxy;
    MSystemWatcher* watcher = nullptr; // child of the dialog

    // Children of the dialog, owned through the widget tree.
    QRadioButton* noProxy = nullptr;
    QRadioButton* useSystem = nullptr;
    QRadioButton* useCustom = nullptr;
    QGridLayout* systemGrid = nullptr;
    QLabel* sysHostLabel = nullptr;
    QLabel* sysPortLabel = nullptr;
    QLabel* sysTypeLabel = nullptr;
    QLineEdit* sysHost = nullptr;
    QLineEdit* sysPort = nullptr;
    QLineEdit* sysType = nullptr;
    QLabel* usrHostLabel = nullptr;
    QLabel* usrUserNameLabel = nullptr;
    QLabel* usrPortlabel = nullptr;
    QLabel* usrPassLabel = nullptr;
    QLabel* usrTypeLabel = nullptr;
    QLineEdit* usrHost = nullptr;
    QLineEdit* usrUserName = nullptr;
    QLineEdit* usrPort = nullptr;
    QLineEdit* usrPassword = nullptr;
    QComboBox* usrType = nullptr;
};
