/*
 * Builds a modal form in code, fills it from the stored proxy settings and writes the accepted
 * choice back. The constructor runs in a fixed order: the widgets are created, the stored values
 * loaded, the enabled states set by hand, and only then are the slots connected by object name.
 * The three radio buttons hold the choice, which is stored as 0 for none, 1 for system and 2 for
 * manual. On OK the values are collected in one settings record that is stored first and applied
 * second. A missing field or a failed store leaves the dialog open with its entries intact.
 */
#include "app/online/net/MConfigureProxy.h"

#include "app/services/DialogSeams.h"
#include "app/services/MSystemWatcher.h"
#include "app/state/ProxySettings.h"
#include "core/util/ByteUtils.h"
#include "core/util/MGlobalObject.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>
#include <iterator>

namespace {

// These free functions have no tr() of their own, so the class name is given as the translation
// context by hand.
QString proxyText(const char* text) { return QCoreApplication::translate("MConfigureProxy", text); }

// Doubles as the mark of a missing entry; an empty style sheet takes it off again.
const QString kRedBorder = QStringLiteral("QLineEdit {border:1px solid red}");

// The object name is more than a label: connectSlotsByName matches it against the on_name_signal
// slots, so renaming useSystem, useCustom or buttonBox cuts that widget off from its slot.
template <class W> W* namedChild(QWidget* parent, const char* name)
{
    auto* widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* proxyLabel(QWidget* parent, const char* name, const char* text)
{
    QLabel* label = namedChild<QLabel>(parent, name);
    label->setText(proxyText(text));
    return label;
}

// A read-only field still takes the focus and lets its text be selected and copied, which is why
// the detected system values are shown in fields and not in labels.
QLineEdit* proxyField(QWidget* parent, const char* name, const char* accessibleName, bool readOnly)
{
    QLineEdit* field = namedChild<QLineEdit>(parent, name);
    field->setMinimumWidth(145);
    field->setReadOnly(readOnly);
    field->setAccessibleName(proxyText(accessibleName));
    field->setAccessibleDescription(QString());
    return field;
}

QFrame* proxyLine(QWidget* parent, const char* name)
{
    QFrame* line = namedChild<QFrame>(parent, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Port 0 means that no port is set and shows as an empty field, while 8080 shows as "8080". A
// manual port that was stored as 0 therefore comes back empty and has to be filled in before OK is
// accepted.
QString portText(quint16 port) { return port == 0 ? QString() : QString::number(port); }

// True only when the type is NoProxy and each of the other four values is unset. A
// default-constructed QNetworkProxy has the type DefaultProxy, so it does not pass.
bool isEmptyNoProxy(const QNetworkProxy& proxy)
{
    return proxy.type() == QNetworkProxy::NoProxy && proxy.hostName().isEmpty() && proxy.port() == 0
        && proxy.user().isEmpty() && proxy.password().isEmpty();
}

} // namespace

MConfigureProxy::MConfigureProxy(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    buildForm();
    load();
    // The slots are not connected yet, so the button that load() checked has switched nothing.
    // Both calls are needed: one group may have to be enabled, and the group not chosen has to be
    // disabled.
    on_useSystem_toggled(useSystem->isChecked());
    on_useCustom_toggled(useCustom->isChecked());
    watcher = new MSystemWatcher(this, this);
    connect(watcher, &MSystemWatcher::paletteChanged, this, &MConfigureProxy::refreshFieldStyles);
    // Has to follow buildForm(), because it finds the children by their object names. Coming after
    // load() too, it keeps the stored choice from firing the slots while the form is half filled.
    QMetaObject::connectSlotsByName(this);
}

MConfigureProxy::~MConfigureProxy() = default;

// Creates the widgets with the dialog as parent, so the layouts only arrange them and never own
// them. load() relies on that when it deletes one of the grids.
void MConfigureProxy::buildForm()
{
    setObjectName(QStringLiteral("MConfigureProxy"));
    resize(491, 348);
    setWindowTitle(proxyText("Proxy Configuration"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    noProxy = namedChild<QRadioButton>(this, "noProxy");
    noProxy->setText(proxyText("No proxy"));
    // Radio buttons with the same parent exclude each other, so checking one of the three later
    // clears this one without a button group.
    noProxy->setChecked(true);
    verticalLayout->addWidget(noProxy);
    verticalLayout->addWidget(proxyLine(this, "line_2"));

    useSystem = namedChild<QRadioButton>(this, "useSystem");
    useSystem->setText(proxyText("Use system proxy"));
    useSystem->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    verticalLayout->addWidget(useSystem);
    // Kept in a member, unlike the manual grid, because load() removes it when no system proxy is
    // found.
    systemGrid = new QGridLayout();
    systemGrid->setObjectName(QStringLiteral("gridLayout"));
    sysHostLabel = proxyLabel(this, "sysHostLabel", "Host Name:");
    sysHost = proxyField(this, "sysHost", "System proxy host name", true);
    sysPortLabel = proxyLabel(this, "sysPortLabel", "Port:");
    sysPort = proxyField(this, "sysPort", "System proxy port", true);
    sysTypeLabel = proxyLabel(this, "sysTypeLabel", "Type:");
    sysType = proxyField(this, "sysType", "System proxy type", true);
    systemGrid->addWidget(sysHostLabel, 0, 0);
    systemGrid->addWidget(sysHost, 0, 1);
    systemGrid->addWidget(sysPortLabel, 1, 0);
    systemGrid->addWidget(sysPort, 1, 1);
    // Takes up the spare width to the right of the fields when the dialog is widened.
    systemGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    systemGrid->addWidget(sysTypeLabel, 2, 0);
    systemGrid->addWidget(sysType, 2, 1);
    verticalLayout->addLayout(systemGrid);
    verticalLayout->addWidget(proxyLine(this, "line"));

    useCustom = namedChild<QRadioButton>(this, "useCustom");
    useCustom->setText(proxyText("Use manual settings"));
    useCustom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    verticalLayout->addWidget(useCustom);
    auto* customGrid = new QGridLayout();
    customGrid->setObjectName(QStringLiteral("gridLayout_2"));
    customGrid->setSizeConstraint(QLayout::SetMinimumSize);
    usrHostLabel = proxyLabel(this, "usrHostLabel", "Host Name:");
    usrHost = proxyField(this, "usrHost", "Manual settings host name", false);
    usrUserNameLabel = proxyLabel(this, "usrUserNameLabel", "User Name:");
    usrUserName = proxyField(this, "usrUserName", "Manual settings user name", false);
    usrPortlabel = proxyLabel(this, "usrPortlabel", "Port:");
    usrPort = proxyField(this, "usrPort", "Manual settings port", false);
    // This is only a hint for on-screen keyboards. Other text can still be typed or pasted, so the
    // port is parsed and range-checked on OK.
    usrPort->setInputMethodHints(Qt::ImhDigitsOnly);
    usrPassLabel = proxyLabel(this, "usrPassLabel", "Password:");
    usrPassword = proxyField(this, "usrPassword", "Manual settings password", false);
    usrPassword->setEchoMode(QLineEdit::Password);
    usrTypeLabel = proxyLabel(this, "usrTypeLabel", "Type:");
    usrType = namedChild<QComboBox>(this, "usrType");
    // The position is what gets stored as the type: 0 is Socks5 and 1 is HTTP. load() selects by
    // the same numbers, so a new entry belongs at the end.
    usrType->addItem(proxyText("Socks5"));
    usrType->addItem(proxyText("HTTP"));
    usrType->setAccessibleName(proxyText("Manual settings type"));
    customGrid->addWidget(usrHostLabel, 0, 0);
    customGrid->addWidget(usrHost, 0, 1);
    customGrid->addWidget(usrUserNameLabel, 0, 2);
    customGrid->addWidget(usrUserName, 0, 3);
    customGrid->addWidget(usrPortlabel, 1, 0);
    customGrid->addWidget(usrPort, 1, 1);
    customGrid->addWidget(usrPassLabel, 1, 2);
    customGrid->addWidget(usrPassword, 1, 3);
    customGrid->addWidget(usrTypeLabel, 2, 0);
    customGrid->addWidget(usrType, 2, 1);
    verticalLayout->addLayout(customGrid);

    auto* buttonBox = namedChild<QDialogButtonBox>(this, "buttonBox");
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Only Cancel is wired here. OK reaches on_buttonBox_accepted through its name, and nothing
    // else closes the dialog on acceptance.
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    verticalLayout->addWidget(buttonBox);

    // Follows the form row by row, so in the manual grid the user name comes between the host and
    // the port, as it does on screen.
    QWidget* order[] = { noProxy, useSystem, sysHost, sysPort, sysType, useCustom, usrHost, usrUserName, usrPort,
        usrPassword, usrType };
    // Each call links one neighbouring pair, so the 11 widgets take 10 calls and the index starts
    // at 1.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MConfigureProxy::load()
{
    QSettings settings;
    // Without a stored choice the system proxy is preselected. A value other than 0 or 1 selects
    // the manual settings, so 2 and a stray 7 behave alike.
    const int choice = settings.value(QStringLiteral("Proxy/ProxyChoice"), 1).toInt();
    (choice == 0 ? noProxy : choice == 1 ? useSystem : useCustom)->setChecked(true);

    systemProxy = theGlobalObject.findSystemProxy();
    // With nothing detected the choice stays available, but its empty detail rows are taken off
    // the form.
    if (isEmptyNoProxy(systemProxy)) {
        useSystem->setText(QStringLiteral("Use system proxy (None detected)"));
        for (QWidget* widget : { static_cast<QWidget*>(sysHostLabel), static_cast<QWidget*>(sysHost),
                 static_cast<QWidget*>(sysPortLabel), static_cast<QWidget*>(sysPort),
                 static_cast<QWidget*>(sysTypeLabel), static_cast<QWidget*>(sysType) })
            widget->hide();
        // Deleting the grid takes it out of the vertical layout together with its spacer. The
        // labels and fields belong to the dialog and live on hidden, so setting their texts below
        // still works.
        delete systemGrid;
        systemGrid = nullptr;
        resize(sizeHint());
    }
    // Measured after the rows may have gone, so the dialog can be made wider but not taller than
    // its content.
    setMaximumHeight(sizeHint().height());
    sysHost->setText(systemProxy.hostName());
    sysPort->setText(portText(systemProxy.port()));
    // There are only two names to show: a type other than SOCKS5 reads as HTTP.
    sysType->setText(systemProxy.type() == QNetworkProxy::Socks5Proxy ? QStringLiteral("Socks5")
                                                                      : QStringLiteral("HTTP"));

    customProxy = theGlobalObject.readCustomProxy();
    usrHost->setText(customProxy.hostName());
    usrPort->setText(portText(customProxy.port()));
    usrType->setCurrentIndex(customProxy.type() == QNetworkProxy::Socks5Proxy ? 0 : 1);
    usrUserName->setText(customProxy.user());
    usrPassword->setText(customProxy.password());
    // The dialog keeps no copy of the password beyond its field.
    customProxy.setPassword(QString());
}

// Covers just the two fields that can carry the red border.
void MConfigureProxy::refreshFieldStyles()
{
    usrHost->setStyleSheet(usrHost->styleSheet());
    usrPort->setStyleSheet(usrPort->styleSheet());
}

void MConfigureProxy::on_useSystem_toggled(bool checked)
{
    for (QWidget* widget : { static_cast<QWidget*>(sysHostLabel), static_cast<QWidget*>(sysHost),
             static_cast<QWidget*>(sysPortLabel), static_cast<QWidget*>(sysPort), static_cast<QWidget*>(sysTypeLabel),
             static_cast<QWidget*>(sysType) })
        widget->setEnabled(checked);
}

// Besides switching the group, this drops the marks of an earlier refused OK. The typed texts
// stay, so choosing the manual settings again brings them back.
void MConfigureProxy::on_useCustom_toggled(bool checked)
{
    for (QWidget* widget : { static_cast<QWidget*>(usrHostLabel), static_cast<QWidget*>(usrHost),
             static_cast<QWidget*>(usrUserNameLabel), static_cast<QWidget*>(usrUserName),
             static_cast<QWidget*>(usrPortlabel), static_cast<QWidget*>(usrPort), static_cast<QWidget*>(usrPassLabel),
             static_cast<QWidget*>(usrPassword), static_cast<QWidget*>(usrTypeLabel), static_cast<QWidget*>(usrType) })
        widget->setEnabled(checked);
    if (!checked) {
        usrHost->setStyleSheet(QString());
        usrPort->setStyleSheet(QString());
    }
}

void MConfigureProxy::on_buttonBox_accepted()
{
    // For no proxy and the system proxy only the choice is set; the manual fields of the record
    // keep their initial values.
    ProxySettings chosen;
    if (noProxy->isChecked()) {
        chosen.choice = 0;
    } else if (useSystem->isChecked()) {
        chosen.choice = 1;
    } else {
        // Both fields are checked and marked before returning, so two omissions show at once, and
        // a field filled in since the last attempt loses its mark.
        const bool hostMissing = usrHost->text().isEmpty();
        const bool portMissing = usrPort->text().isEmpty();
        usrHost->setStyleSheet(hostMissing ? kRedBorder : QString());
        usrPort->setStyleSheet(portMissing ? kRedBorder : QString());
        if (hostMissing || portMissing)
            return;
        chosen.choice = 2;
        chosen.hostName = usrHost->text();
        bool isNumber = false;
        // For example "8080" gives 8080, while "70000" is out of range and "80a" is no number, so
        // both give 0.
        const int port = usrPort->text().toInt(&isNumber, 10);
        // A port outside what a proxy can listen on is stored as "not a number".
        chosen.port = isNumber && port >= 0 && port <= 0xFFFF ? static_cast<uint>(port) : 0u;
        chosen.type = usrType->currentIndex();
        chosen.userName = usrUserName->text();
        chosen.password = usrPassword->text();
    }
    const bool stored = chosen.store();
    // Wiped before the result is looked at, so the copy is gone on the failure path too.
    wipeString(chosen.password);
    if (!stored) {
        // Closing now would look like success while the proxy could not sign in later.
        DialogSeams::message(this, 2, proxyText("Proxy Configuration"),
            proxyText("The proxy password could not be stored, so the settings were not changed."));
        return;
    }
    // Reached only once the settings are stored. The running program therefore never switches to a
    // choice that failed to be saved.
    theGlobalObject.applyProxySettings();
    done(1);
}
