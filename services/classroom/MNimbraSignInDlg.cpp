/*
 * Lays out the sign-in form in code and runs one attempt at a time through the classroom client.
 * OK passes both fields to the client and locks the button box until the client's doneSignIn
 * signal arrives. Success accepts the dialog; a failure puts an explanation in the information
 * label, unlocks the box and leaves the typed text for another try. Editing either field clears
 * the red marking that a failure may have left. A static initializer at the end gives the client a
 * function that opens the dialog, so the client needs no knowledge of this class.
 */
#include "services/classroom/MNimbraSignInDlg.h"

#include "app/services/AppServices.h"
#include "app/services/ColorSchemeWatch.h"
#include "app/services/DialogSeams.h"
#include "core/util/ByteUtils.h"
#include "core/util/MGlobalObject.h"
#include "core/util/ServiceUrl.h"
#include <QtCore/QUrl>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

MNimbraSignInDlg::MNimbraSignInDlg(MNimbraInterface& client, QWidget* parent)
    : QDialog(parent)
    , m_client(client)
    , m_watcher(this, this)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MNimbraSignInDlg"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(333, 144);
    setMinimumSize(300, 0);
    setWindowTitle(tr("Zavo Works"));

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto* label = new QLabel(tr("Sign in to Zavo Works"), this);
    label->setObjectName(QStringLiteral("label"));
    // StrongFocus puts a plain label into the Tab order, where a screen reader can read it out.
    label->setFocusPolicy(Qt::StrongFocus);
    label->setWordWrap(false);
    verticalLayout->addWidget(label);

    m_emailEdit = new QLineEdit(this);
    m_emailEdit->setObjectName(QStringLiteral("emailEdit"));
    m_emailEdit->setPlaceholderText(tr("Email address"));
    m_emailEdit->setAccessibleName(tr("Email address"));
    verticalLayout->addWidget(m_emailEdit);

    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setPlaceholderText(tr("Password"));
    m_passwordEdit->setAccessibleName(tr("Password"));
    verticalLayout->addWidget(m_passwordEdit);

    m_information = new QLabel(this);
    m_information->setObjectName(QStringLiteral("label_2"));
    m_information->setAccessibleName(tr("Information"));
    m_information->setFocusPolicy(Qt::StrongFocus);
    m_information->setWordWrap(true);
    verticalLayout->addWidget(m_information);

    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // The href is only a token. QLabel hands it to linkActivated, and the slot ignores it and
    // opens its own page.
    m_aboutLabel = new QLabel(QStringLiteral("<a href=\"2\">%1</a>").arg(tr("About")), this);
    m_aboutLabel->setObjectName(QStringLiteral("aboutLabel"));
    m_aboutLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    horizontalLayout->addWidget(m_aboutLabel);
    horizontalLayout->addItem(new QSpacerItem(5, 5, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_signUpLabel = new QLabel(QStringLiteral("<a href=\"1\">%1</a>").arg(tr("Sign up")), this);
    m_signUpLabel->setObjectName(QStringLiteral("signUpLabel"));
    m_signUpLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    horizontalLayout->addWidget(m_signUpLabel);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    horizontalLayout->addWidget(m_buttonBox);
    verticalLayout->addLayout(horizontalLayout);

    // OK starts the sign-in only; the answer closes the dialog.
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connects the on_<object name>_<signal> slots: the OK button and the two links. It finds
    // children by object name, so it has to run after they are created and named; renaming one of
    // them silently cuts its slot off.
    QMetaObject::connectSlotsByName(this);

    connect(&m_client, &MNimbraInterface::doneSignIn, this, &MNimbraSignInDlg::doneSignIn);
    // textEdited comes from the user's typing and not from setText, so setEmail does not run
    // fields_edited.
    connect(m_emailEdit, &QLineEdit::textEdited, this, &MNimbraSignInDlg::fields_edited);
    connect(m_passwordEdit, &QLineEdit::textEdited, this, &MNimbraSignInDlg::fields_edited);
    watchColorScheme(this);
    // A red marking is drawn again in the new palette.
    connect(&m_watcher, &MSystemWatcher::paletteChanged, this, [this] {
        // Setting the same sheet again makes Qt style the field afresh. An unmarked field has an
        // empty sheet and stays unmarked.
        for (QLineEdit* edit : { m_emailEdit, m_passwordEdit })
            edit->setStyleSheet(edit->styleSheet());
    });
    // The event filter is what lets Space and Enter open a link while its label has the focus.
    for (QLabel* link : { m_aboutLabel, m_signUpLabel }) {
        link->setFocusPolicy(Qt::StrongFocus);
        link->installEventFilter(this);
    }
    m_aboutLabel->setAccessibleName(tr("About"));
    m_signUpLabel->setAccessibleName(tr("Sign up"));
}

MNimbraSignInDlg::~MNimbraSignInDlg()
{
    // QString copies on write, so the field lets go of the text before the wipe. A write through a
    // string that is still shared would go to a new buffer and leave the old characters where they
    // were.
    QString password = m_passwordEdit->text();
    m_passwordEdit->clear();
    wipeString(password);
}

void MNimbraSignInDlg::setEmail(const QString& email)
{
    m_emailEdit->setText(email);
    if (!email.isEmpty())
        m_passwordEdit->setFocus(Qt::OtherFocusReason);
}

// The box is disabled before signIn is called. Should the answer arrive during that call, its
// setEnabled(true) must come last; disabling afterwards would leave the dialog locked. Cancel sits
// in the same box and is disabled with OK until the answer.
void MNimbraSignInDlg::on_buttonBox_accepted()
{
    m_buttonBox->setEnabled(false);
    QString email = m_emailEdit->text();
    QString password = m_passwordEdit->text();
    m_client.signIn(email, password);
    wipeString(email);
    wipeString(password);
}

// Ends one attempt. Success leaves at once through accept; a failure picks its message first and
// then runs the shared steps below, which mark the fields, unlock the buttons and make room for
// the text.
void MNimbraSignInDlg::doneSignIn(bool success, MNimbraInterface::SignInNextStep nextStep)
{
    if (success) {
        accept();
        return;
    }
    QString message;
    switch (nextStep) {
    case MNimbraInterface::SignInOnWeb:
        message = tr("Sign in once at %1, then try again.").arg(theGlobalObject.productInfo.classroomWebHost);
        break;
    case MNimbraInterface::UpdateApp:
        message = tr("Update %1 to keep posting to Zavo Works.").arg(theGlobalObject.productInfo.translatedFullName);
        break;
    case MNimbraInterface::NotConfigured:
        message = tr("The classroom service is not configured on this computer, so the sign-in was not sent.");
        break;
    case MNimbraInterface::NotAnswered:
        message = tr("The classroom service did not answer, so the sign-in was not checked. Check the network "
                     "connection and try again.");
        break;
    // Any other step is treated as a refusal of the address or the password.
    default:
        message = tr("Check the email address and password and try again.");
        break;
    }
    // Fields that were never checked are not marked wrong.
    if (nextStep != MNimbraInterface::NotConfigured && nextStep != MNimbraInterface::NotAnswered) {
        // Both fields are marked because the answer names neither of them.
        for (QLineEdit* edit : { m_emailEdit, m_passwordEdit })
            edit->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
        // With the old password selected, the next typing in that field replaces it.
        m_passwordEdit->selectAll();
    }
    m_buttonBox->setEnabled(true);
    // An accessible name set by hand stands in for the label's text in a screen reader, so the
    // message has to be part of the name as well as of the text.
    m_information->setAccessibleName(tr("Information. %1").arg(message));
    m_information->setText(message);
    // A longer message grows the dialog; a shorter one never shrinks it.
    layout()->activate();
    // The wrapped message makes the needed height depend on the width, so it is asked for at the
    // present width. In a dialog 144 high, a need of 170 grows it to 170 and a need of 120 changes
    // nothing.
    const int needed
        = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : layout()->totalSizeHint().height();
    if (height() < needed)
        resize(width(), needed);
}

// Clears both markings whichever field was edited, as they were set together.
void MNimbraSignInDlg::fields_edited()
{
    for (QLineEdit* edit : { m_emailEdit, m_passwordEdit })
        edit->setStyleSheet(QString());
}

void MNimbraSignInDlg::openPage(const QString& host, const QString& path)
{
    // An empty address from serviceUrl means there is no page to show, and the click then does
    // nothing.
    const QUrl page = serviceUrl(QStringLiteral("https"), host, path);
    if (!page.isEmpty())
        openInBrowser(page);
}

void MNimbraSignInDlg::on_signUpLabel_linkActivated(const QString&)
{
    openPage(theGlobalObject.productInfo.classroomFacultyHost, QStringLiteral("/signup"));
}

void MNimbraSignInDlg::on_aboutLabel_linkActivated(const QString&)
{
    openPage(theGlobalObject.productInfo.classroomWebHost, QStringLiteral("/"));
}

// Handles the keys for the two link labels and leaves other events to QDialog. Returning true
// stops the key here; an unhandled Return would travel up to the dialog and press its default
// button, which starts a sign-in.
bool MNimbraSignInDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_aboutLabel || watched == m_signUpLabel)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_aboutLabel)
                on_aboutLabel_linkActivated(QString());
            else
                on_signUpLabel_linkActivated(QString());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

// The client (a lower layer) opens the dialog through its hook.
const bool signInDialogHooked = [] {
    // Only the function is stored during static initialization. The main window, the preference
    // and the client's address are read when the client calls it, so they need not exist before
    // that.
    MNimbraInterface::signInDialogRunner() = [](MNimbraInterface& client) {
        MNimbraSignInDlg dialog(client, theGlobalObject.mainWindow);
        if (theGlobalObject.preferences.NimbraRememberEmail != 0)
            dialog.setEmail(client.email);
        // OK does not accept the dialog by itself, so Accepted stands for a sign-in that the
        // client confirmed.
        return DialogSeams::exec(&dialog) == QDialog::Accepted;
    };
    return true;
}();

} // namespace
