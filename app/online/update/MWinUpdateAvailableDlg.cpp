/*
 * Builds a fixed-size dialog that announces a new version beside the running one and lets the user
 * update, cancel, or turn off automatic checks. The constructor lays out the widgets,
 * setNewVersion() supplies the announced version, and the destructor stores the check box in the
 * preferences. The dialog starts no update itself: its caller learns the choice from the accepted
 * or rejected result.
 */
#include "app/online/update/MWinUpdateAvailableDlg.h"

#include "app/services/AppServices.h"
#include "app/services/ColorSchemeWatch.h"
#include "core/util/MGlobalObject.h"
#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

QString updateNoticeText(const char* text) { return QCoreApplication::translate("MWinUpdateAvailableDlg", text); }

} // namespace

MWinUpdateAvailableDlg::MWinUpdateAvailableDlg(QWidget* parent)
    : MFixedSizeDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MWinUpdateAvailableDlg"));
    resize(389, 150);
    setWindowTitle(updateNoticeText("Update Available"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(12, 12, 12, 12);

    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    m_newVersion = new QLabel(this);
    m_newVersion->setObjectName(QStringLiteral("newVersion"));
    row->addWidget(m_newVersion);
    auto* details = new QLabel(this);
    details->setObjectName(QStringLiteral("details"));
    // The href value is a mere placeholder. QLabel does not open links by itself by default but
    // emits linkActivated, and the slot ignores the argument.
    details->setText(QStringLiteral("<a href=\"1\">%1</a>").arg(updateNoticeText("Details")));
    details->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    row->addWidget(details);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Index 2 is the spacer after the two labels; it takes the spare width and keeps them at the
    // left.
    row->setStretch(2, 1);
    verticalLayout->addLayout(row);

    auto* currentVersion = new QLabel(this);
    currentVersion->setObjectName(QStringLiteral("currentVersion"));
    currentVersion->setText(updateNoticeText("You are using version %1.")
                                .arg(theGlobalObject.productInfo.version.print(2).ToQString()));
    verticalLayout->addWidget(currentVersion);
    verticalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));

    m_stopAutoChecks = new QCheckBox(this);
    m_stopAutoChecks->setObjectName(QStringLiteral("stopAutoChecks"));
    m_stopAutoChecks->setText(updateNoticeText("Stop automatically checking for updates"));
    verticalLayout->addWidget(m_stopAutoChecks);

    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    // Changing the text leaves the button's role alone, so it still triggers accepted.
    buttonBox->button(QDialogButtonBox::Ok)->setText(updateNoticeText("Update Now"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    verticalLayout->addWidget(buttonBox);

    // Connects on_details_linkActivated by the object name "details". It must run after that label
    // is created and named, and renaming either side breaks the link.
    QMetaObject::connectSlotsByName(this);
    watchColorScheme(this);
}

MWinUpdateAvailableDlg::~MWinUpdateAvailableDlg()
{
    // Written however the dialog was closed, Cancel included. The box starts unticked, so leaving
    // it alone stores 1. The check box still exists here, since child widgets are deleted later,
    // by the QWidget destructor.
    theGlobalObject.preferences.AutoCheckForUpdates = m_stopAutoChecks->isChecked() ? 0 : 1;
}

void MWinUpdateAvailableDlg::setNewVersion(const QString& version)
{
    // The label is empty until this is called, so call it before showing the dialog.
    m_newVersion->setText(updateNoticeText("Version %1 is now available.").arg(version));
}

void MWinUpdateAvailableDlg::on_details_linkActivated(const QString&) { openUpdateDetailsPage(); }
