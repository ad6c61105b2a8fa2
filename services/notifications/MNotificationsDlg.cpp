/*
 * Shows a notification picture with a Close button and opens its page when the picture is clicked.
 * The constructor decides once whether the link may be followed; afterwards the cursor and the
 * click handler both go by the stored address. The main window reaches the dialog through a
 * function hook that is filled in at the end.
 */
#include "services/notifications/MNotificationsDlg.h"

#include "app/online/net/MakerRequests.h"
#include "app/services/AppServices.h"
#include "app/services/DialogSeams.h"
#include "app/widgets/MClickableLabel.h"
#include "app/window/MainWindow.h"
#include <QtCore/QCoreApplication>
#include <QtGui/QPixmap>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

MNotificationsDlg::MNotificationsDlg(const QPixmap& picture, const QUrl& clickUrl, QWidget* parent)
    : MFixedSizeDialog(parent)
{
    // The feed comes from outside: its link is followed only to the maker's own https site.
    if (MakerRequests::isMakersPage(clickUrl))
        m_clickUrl = clickUrl;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MNotificationsDlg"));
    resize(182, 127);
    setWindowTitle(QCoreApplication::translate("MNotificationsDlg", "Zavo Software Notification"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    m_imageLabel = new MClickableLabel(this);
    m_imageLabel->setObjectName(QStringLiteral("imageLabel"));
    m_imageLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_imageLabel->setPixmap(picture);
    m_imageLabel->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(m_imageLabel);
    verticalLayout->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    // The Close button has the reject role, so pressing it ends the dialog through rejected.
    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    row->addWidget(buttonBox);
    // The layouts have no margins, so fixed spacers keep the button 8 pixels from the right and
    // bottom edges.
    row->addItem(new QSpacerItem(8, 5, QSizePolicy::Fixed, QSizePolicy::Minimum));
    verticalLayout->addLayout(row);
    verticalLayout->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));

    if (m_clickUrl.isValid())
        m_imageLabel->setCursor(Qt::PointingHandCursor);
    // Needed because connectSlotsByName matches only slots named with an "on_" prefix. Renaming
    // the slot to on_imageLabel_clicked would connect it twice and open the page twice.
    connect(m_imageLabel, &MClickableLabel::clicked, this, &MNotificationsDlg::imageLabel_clicked);
    QMetaObject::connectSlotsByName(this);
}

void MNotificationsDlg::imageLabel_clicked()
{
    // A refused link left the address empty and so invalid; clicking the picture then does
    // nothing.
    if (m_clickUrl.isValid())
        openInBrowser(m_clickUrl);
}

namespace {

// The main window (a lower layer) shows the start-up notification through its hook.
const bool notificationHooked = [] {
    // Assigned while the program's static objects are initialised, so no call from elsewhere is
    // needed to install it. The dialog lives on the stack and is gone when the hook returns.
    MainWindow::showNotification() = [](QWidget* parent, const QPixmap& picture, const QUrl& clickUrl) {
        MNotificationsDlg dialog(picture, clickUrl, parent);
        DialogSeams::exec(&dialog);
    };
    return true;
}();

} // namespace
