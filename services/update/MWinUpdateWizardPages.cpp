/*
 * Builds the pages of the update wizard and carries an update from the check to a saved installer.
 * The check and download pages start their work from the event loop, choose the next page when it
 * ends and turn the wizard on by themselves. What one page learns reaches the next through the
 * wizard: the check stores its task there, later pages read version, address, digest and outcome
 * from it, and a successful download stores the installer path. Doubtful results lead to the page
 * that offers a link instead, so success is reached only with a digest that matched and a file
 * that was written.
 */
#include "services/update/MWinUpdateWizardPages.h"

#include "app/online/net/NetworkReplies.h"
#include "app/online/update/MWinUpdateCheckTask.h"
#include "app/online/net/MakerRequests.h"
#include "app/services/AppServices.h"
#include "core/util/MGlobalObject.h"
#include "services/update/MWinUpdateWizard.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkReply>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

// The context is the page's class name, under which translations are looked up; without a match Qt
// returns the English text unchanged.
QString wizardText(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

QString programVersion() { return theGlobalObject.productInfo.version.print(2).ToQString(); }

QLabel* pageLabel(QWidget* page, const char* name, const QString& text = QString())
{
    auto* label = new QLabel(text, page);
    // The object name is more than a label for tests: connectSlotsByName matches it against slot
    // names, so "details" leads to on_details_linkActivated. Renaming one without the other
    // silently cuts the link.
    label->setObjectName(QLatin1String(name));
    return label;
}

// A label whose one link (target "1") the page's slot answers; reachable by the keyboard.
QLabel* linkLabel(QWidget* page, const char* name, const QString& text)
{
    QLabel* label = pageLabel(page, name, text);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

// The height is only the preferred size. The expanding policy lets the spacer take up the spare
// room, which keeps the page's widgets together at the top.
void endWithSpacer(QLayout* layout, int height)
{
    layout->addItem(new QSpacerItem(20, height, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

} // namespace

MWinUpdateWizardPage::MWinUpdateWizardPage(QWidget* parent)
    : QWizardPage(parent)
{
    resize(400, 300);
    setWindowTitle(QStringLiteral("WizardPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    // setContentsMargins replaces all four sides at once, so the style's own bottom margin is read
    // first and passed back unchanged.
    const int bottom = layout->contentsMargins().bottom();
    layout->setContentsMargins(24, 24, 24, bottom);
}

// Null while the page belongs to no wizard, or to one of another class; callers test the result
// before they use it.
MWinUpdateWizard* MWinUpdateWizardPage::updateWizard() const { return qobject_cast<MWinUpdateWizard*>(wizard()); }

QLayout* MWinUpdateWizardPage::pageLayout() const { return layout(); }

// Check

MWinUpdateWizardPageCheck::MWinUpdateWizardPageCheck(QWidget* parent)
    : MWinUpdateWizardPage(parent)
    , m_task(new MWinUpdateCheckTask(this))
{
    setObjectName(QStringLiteral("MWinUpdateWizardPageCheck"));
    setTitle(wizardText("MWinUpdateWizardPageCheck", "Checking for updates"));
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("progressBar"));
    // With the minimum at 0 too, a maximum of 0 turns the bar into a busy indicator, since the
    // check has no measurable length.
    bar->setMaximum(0);
    bar->setValue(-1);
    bar->setTextVisible(false);
    pageLayout()->addWidget(bar);
    endWithSpacer(pageLayout(), 237);
    QMetaObject::connectSlotsByName(this);
}

// QWizard calls this just before it shows the page. The zero timer puts the start off until that
// page change is complete, so that a result cannot ask for the next page in the middle of it. A
// page can be initialised more than once, hence the unique connections.
void MWinUpdateWizardPageCheck::initializePage()
{
    connect(m_task, &MWinUpdateCheckTask::finished, this, &MWinUpdateWizardPageCheck::taskFinished, Qt::UniqueConnection);
    connect(wizard(), &QDialog::rejected, m_task, &MWinUpdateCheckTask::cancel, Qt::UniqueConnection);
    QTimer::singleShot(0, this, &MWinUpdateWizardPageCheck::beginTask);
}

// QWizard reads this to decide whether Next is enabled, so the user cannot go on by hand before
// there is an outcome.
bool MWinUpdateWizardPageCheck::isComplete() const { return m_task->outcome() != MWinUpdateCheckTask::NotFinished; }

int MWinUpdateWizardPageCheck::nextId() const { return m_nextId; }

// A task that already has an outcome is not begun again when the page is initialised a second
// time.
void MWinUpdateWizardPageCheck::beginTask()
{
    if (m_task->outcome() == MWinUpdateCheckTask::NotFinished)
        m_task->begin();
}

void MWinUpdateWizardPageCheck::taskFinished()
{
    switch (m_task->outcome()) {
    case MWinUpdateCheckTask::UpdateAvailable:
        m_nextId = MWinUpdateWizard::UpdateAvailablePage;
        break;
    case MWinUpdateCheckTask::UpToDate:
        m_nextId = MWinUpdateWizard::UpToDatePage;
        break;
    // Any outcome other than the two above, a failed or cancelled check for instance, counts as no
    // connection.
    default:
        m_nextId = MWinUpdateWizard::CannotConnectPage;
        break;
    }
    // Both m_nextId and the wizard's task must be set before next(): the wizard asks nextId() for
    // the target, and the target page reads the task while it is being initialised.
    if (MWinUpdateWizard* owner = updateWizard()) {
        owner->setTask(m_task);
        // A wizard already closed (the check was cancelled) stays where it is.
        if (owner->isVisible() && owner->currentPage() == this)
            owner->next();
    }
}

// UpdateAvailable

MWinUpdateWizardPageUpdateAvailable::MWinUpdateWizardPageUpdateAvailable(QWidget* parent)
    : MWinUpdateWizardPage(parent)
{
    setObjectName(QStringLiteral("MWinUpdateWizardPageUpdateAvailable"));
    setTitle(wizardText("MWinUpdateWizardPageUpdateAvailable", "Update Available"));
    // The cast holds because the base constructor gives the page a QVBoxLayout; a page with
    // another kind of layout could not use it.
    static_cast<QVBoxLayout*>(pageLayout())->setSpacing(24);
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    m_newVersion = pageLabel(this, "newVersion");
    row->addWidget(m_newVersion);
    row->addWidget(linkLabel(this, "details",
        QStringLiteral("<a href=\"1\">%1</a>").arg(wizardText("MWinUpdateWizardPageUpdateAvailable", "Details"))));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Index 2 is the spacer, after the version text and the link. Giving it all the stretch keeps
    // the link right beside the text.
    row->setStretch(2, 1);
    static_cast<QVBoxLayout*>(pageLayout())->addLayout(row);
    m_currentVersion = pageLabel(this, "currentVersion");
    pageLayout()->addWidget(m_currentVersion);
    endWithSpacer(pageLayout(), 40);
    // Has to come after the labels exist, because it searches the children present at this moment
    // for the names used by the on_ slots.
    QMetaObject::connectSlotsByName(this);
}

void MWinUpdateWizardPageUpdateAvailable::initializePage()
{
    MWinUpdateWizard* owner = updateWizard();
    // Without a task the version is left blank instead of failing.
    const QString version = owner && owner->task() ? owner->task()->version().print(2).ToQString() : QString();
    m_newVersion->setText(wizardText("MWinUpdateWizardPageUpdateAvailable", "Version %1 is now available.").arg(version));
    m_currentVersion->setText(
        wizardText("MWinUpdateWizardPageUpdateAvailable", "You are using version %1.").arg(programVersion()));
    setButtonText(QWizard::NextButton, wizardText("MWinUpdateWizardPageUpdateAvailable", "Download"));
    // The wizard refreshes its buttons after initializePage returns, which would undo a direct
    // call; the zero timer disables Back after that refresh.
    if (owner)
        QTimer::singleShot(0, owner, &MWinUpdateWizard::disableBackButton);
}

void MWinUpdateWizardPageUpdateAvailable::on_details_linkActivated(const QString&) { openUpdateDetailsPage(); }

// UpToDate

MWinUpdateWizardPageUpToDate::MWinUpdateWizardPageUpToDate(QWidget* parent)
    : MWinUpdateWizardPage(parent)
{
    setObjectName(QStringLiteral("MWinUpdateWizardPageUpToDate"));
    setTitle(wizardText("MWinUpdateWizardPageUpToDate", "Latest and Greatest"));
    pageLayout()->addWidget(pageLabel(this, "label", wizardText("MWinUpdateWizardPageUpToDate", "Your software is already up-to-date.")));
    endWithSpacer(pageLayout(), 245);
}

// Download

int MWinUpdateWizardPageDownload::installerDeadlineMs = 60 * 60 * 1000;

MWinUpdateWizardPageDownload::MWinUpdateWizardPageDownload(QWidget* parent)
    : MWinUpdateWizardPage(parent)
{
    setObjectName(QStringLiteral("MWinUpdateWizardPageDownload"));
    setTitle(wizardText("MWinUpdateWizardPageDownload", "Downloading"));
    static_cast<QVBoxLayout*>(pageLayout())->setSpacing(2);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    // initializePage clears both texts and sets the range to 0 to 0 before the page is shown, so
    // these starting values do not reach the user.
    m_progressBar->setValue(24);
    m_progressBar->setTextVisible(false);
    pageLayout()->addWidget(m_progressBar);
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    m_state = pageLabel(this, "state", wizardText("MWinUpdateWizardPageDownload", "Connecting..."));
    m_speed = pageLabel(this, "speed", wizardText("MWinUpdateWizardPageDownload", "500 KB/s"));
    m_speed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_state);
    row->addWidget(m_speed);
    static_cast<QVBoxLayout*>(pageLayout())->addLayout(row);
    endWithSpacer(pageLayout(), 224);
    QMetaObject::connectSlotsByName(this);
}

void MWinUpdateWizardPageDownload::initializePage()
{
    // Shows a busy indicator until the first progress report brings a total.
    m_progressBar->setRange(0, 0);
    m_state->clear();
    m_speed->clear();
    QTimer::singleShot(0, this, &MWinUpdateWizardPageDownload::beginDownload);
}

// Stays false so that Next is disabled throughout; the page leaves through moveOn, and next()
// called from code does not ask isComplete. The wizard queries this when it refreshes its buttons,
// which makes it the place to queue disabling Back again after each refresh.
bool MWinUpdateWizardPageDownload::isComplete() const
{
    if (MWinUpdateWizard* owner = updateWizard())
        QTimer::singleShot(0, owner, &MWinUpdateWizard::disableBackButton);
    return false;
}

// Stores the target first, because next() reads it through nextId(). When the user has closed the
// wizard, the aborted reply still ends up here, and the visibility test keeps the hidden wizard
// from turning its page.
void MWinUpdateWizardPageDownload::moveOn(int nextId)
{
    m_nextId = nextId;
    MWinUpdateWizard* owner = updateWizard();
    if (owner && owner->isVisible() && owner->currentPage() == this)
        owner->next();
}

void MWinUpdateWizardPageDownload::beginDownload()
{
    MWinUpdateWizard* owner = updateWizard();
    // A reply that still exists means a download is under way or has not been released yet, so a
    // second start is ignored.
    if (!owner || m_reply)
        return;
    owner->disableBackButton();
    m_url = owner->task() ? owner->task()->downloadUrl() : QUrl();
    theGlobalObject.log.log(MLogFile::Information, "Downloading update from '%s'", m_url.toString().toUtf8().constData());
    // The limits are 512 * 1024 * 1024 = 536870912 bytes and, by default, 60 * 60 * 1000 = 3600000
    // milliseconds. A null reply means that nothing was started and no finished signal will
    // follow, so the page must move on by itself.
    QNetworkReply* reply = MakerRequests::get(
        m_url, QStringLiteral("Updater downloading"), this, kMaxInstallerBytes, installerDeadlineMs);
    if (!reply) {
        moveOn(MWinUpdateWizard::CannotConnectPage);
        return;
    }
    m_reply = reply;
    m_info = new MNetworkReplyInfo(reply, this, false);
    // Closing the wizard aborts the transfer. Qt then emits finished as usual, so downloadFinished
    // still runs and releases the reply.
    connect(owner, &QDialog::rejected, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::downloadProgress, this, &MWinUpdateWizardPageDownload::downloadProgress);
    connect(reply, &QNetworkReply::finished, this, &MWinUpdateWizardPageDownload::downloadFinished);
    connect(m_info, &MNetworkReplyInfo::stateChanged, this, &MWinUpdateWizardPageDownload::stateChanged);
}

void MWinUpdateWizardPageDownload::stateChanged(MNetworkReplyInfo::State)
{
    if (m_info)
        m_state->setText(m_info->stateText());
}

void MWinUpdateWizardPageDownload::downloadProgress(std::int64_t bytesReceived, std::int64_t bytesTotal)
{
    // Qt reports a total of -1 when the server gives no length. QProgressBar raises that maximum
    // to the minimum, 0, and so goes back to the busy indicator.
    m_progressBar->setRange(0, static_cast<int>(bytesTotal));
    m_progressBar->setValue(static_cast<int>(bytesReceived));
    if (m_info)
        m_speed->setText(m_info->speedText());
}

// Works on the whole body in memory and writes it only after the digest has matched, so a refused
// download never gets as far as the folder. The steps must keep this order.
QString MWinUpdateWizardPageDownload::saveCheckedInstaller()
{
    MLogFile& log = theGlobalObject.log;
    // A body that could not be read becomes an empty one, so both cases are refused by the same
    // test.
    const QByteArray body = readReplyBody(m_reply, kMaxInstallerBytes).value_or(QByteArray());
    if (body.isEmpty()) {
        log.log(MLogFile::Warning, "Update download is empty or too large");
        return {};
    }
    const QString published = updateWizard() && updateWizard()->task() ? updateWizard()->task()->downloadDigest() : QString();
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
    // The digests are compared as text: toHex gives 64 lower-case digits, so the task must supply
    // the published one in the same form. A missing published digest refuses the download instead
    // of skipping the check.
    if (published.isEmpty() || digest != published) {
        log.log(MLogFile::Warning, "Update download refused: its SHA-256 digest %s is not the published one",
            digest.toLatin1().constData());
        return {};
    }
    const QString folder = MWinUpdateWizard::downloadFolder();
    if (folder.isEmpty())
        return {};
    const QString path = folder + QLatin1Char('/') + QLatin1String(MWinUpdateWizard::kInstallerFileName);
    // QSaveFile writes to a temporary file and puts it in place only on commit. If opening, a
    // short write or the commit fails, an installer saved earlier under this name stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit()) {
        log.log(MLogFile::Warning, "Could not save the update download");
        return {};
    }
    return path;
}

// Starts from failure and changes to success only when a path came back. Network errors, a refused
// digest and a failed save therefore all end on the same page.
void MWinUpdateWizardPageDownload::downloadFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    int next = MWinUpdateWizard::CannotConnectPage;
    if (replySucceeded(reply)) {
        const QString path = saveCheckedInstaller();
        if (!path.isEmpty()) {
            next = MWinUpdateWizard::SuccessPage;
            // The wizard needs no null test here: without a wizard there is no published digest,
            // and saveCheckedInstaller would have returned an empty path.
            updateWizard()->setInstallerPath(path);
        }
    }
    // The reply is still emitting its signal, so it must not be deleted directly. Once it is gone,
    // the QPointer turns null and beginDownload may run again.
    reply->deleteLater();
    moveOn(next);
}

// CannotConnect

MWinUpdateWizardPageCannotConnect::MWinUpdateWizardPageCannotConnect(QWidget* parent)
    : MWinUpdateWizardPage(parent)
{
    setObjectName(QStringLiteral("MWinUpdateWizardPageCannotConnect"));
    setTitle(wizardText("MWinUpdateWizardPageCannotConnect", "Cannot Connect"));
    static_cast<QVBoxLayout*>(pageLayout())->setSpacing(24);
    // Texts for both kinds of failure are created here; initializePage decides which of them show.
    m_knowNothing = linkLabel(this, "knowNothing",
        wizardText("MWinUpdateWizardPageCannotConnect", "You can also <a href=\"1\">check our website for updates</a>."));
    m_version = pageLabel(this, "version");
    m_updateAvailable = linkLabel(this, "updateAvailable",
        wizardText("MWinUpdateWizardPageCannotConnect", "You can also <a href=\"1\">download the update in a web browser</a>."));
    pageLayout()->addWidget(m_knowNothing);
    pageLayout()->addWidget(m_version);
    pageLayout()->addWidget(m_updateAvailable);
    endWithSpacer(pageLayout(), 153);
    QMetaObject::connectSlotsByName(this);
}

void MWinUpdateWizardPageCannotConnect::initializePage()
{
    MWinUpdateWizard* owner = updateWizard();
    // An outcome of UpdateAvailable means that the check itself worked, so it must have been the
    // download that failed. With no task, or any other outcome, the page offers the website and
    // shows the running version.
    const bool downloadFailed = owner && owner->task() && owner->task()->outcome() == MWinUpdateCheckTask::UpdateAvailable;
    m_knowNothing->setVisible(!downloadFailed);
    m_version->setVisible(!downloadFailed);
    m_updateAvailable->setVisible(downloadFailed);
    if (!downloadFailed)
        m_version->setText(wizardText("MWinUpdateWizardPageCannotConnect", "This is version %1.").arg(programVersion()));
    if (owner) {
        // Replaces the wizard's whole button row, so Back, Next and Cancel disappear and only
        // Finish remains, labelled Close. This applies to the wizard and not just to this page,
        // which is fine because nothing follows it.
        owner->setButtonLayout({ QWizard::Stretch, QWizard::FinishButton });
        owner->setButtonText(QWizard::FinishButton, wizardText("MWinUpdateWizardPageCannotConnect", "Close"));
    }
}

void MWinUpdateWizardPageCannotConnect::on_updateAvailable_linkActivated(const QString&) { openUpdateDetailsPage(); }

void MWinUpdateWizardPageCannotConnect::on_knowNothing_linkActivated(const QString&) { openUpdateDetailsPage(); }

// Success

MWinUpdateWizardPageSuccess::MWinUpdateWizardPageSuccess(QWidget* parent)
    : MWinUpdateWizardPage(parent)
{
    setObjectName(QStringLiteral("MWinUpdateWizardPageSuccess"));
    setTitle(wizardText("MWinUpdateWizardPageSuccess", "Ready to Install"));
    static_cast<QVBoxLayout*>(pageLayout())->setSpacing(24);
    pageLayout()->addWidget(pageLabel(this, "label", wizardText("MWinUpdateWizardPageSuccess", "Success!")));
    pageLayout()->addWidget(
        pageLabel(this, "label_2", wizardText("MWinUpdateWizardPageSuccess", "Click below to install the update.")));
    endWithSpacer(pageLayout(), 190);
}

void MWinUpdateWizardPageSuccess::initializePage()
{
    // The doubled ampersand shows as a single one; alone it would mark a keyboard shortcut.
    setButtonText(QWizard::FinishButton, wizardText("MWinUpdateWizardPageSuccess", "Quit && Install Update"));
    // Back would lead to the finished download page, which has nothing more to do.
    if (MWinUpdateWizard* owner = updateWizard())
        QTimer::singleShot(0, owner, &MWinUpdateWizard::disableBackButton);
}
