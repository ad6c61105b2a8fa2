#pragma once

#include "app/widgets/MFixedSizeDialog.h"
#include <QtCore/QUrl>

class MClickableLabel;
class QPixmap;

// The maker's notification picked at start-up: its picture, and a click on it opens the
// notification's page when that page may be opened (https on the maker's web host).
class MNotificationsDlg : public MFixedSizeDialog
{
    Q_OBJECT
public:
    MNotificationsDlg(const QPixmap& picture, const QUrl& clickUrl, QWidget* parent);

    // The page a click opens; empty when the notification has none that may be opened.
    const QUrl& clickUrl() const { return m_clickUrl; }

public slots:
    void imageLabel_clicked();

private:
    QUrl m_clickUrl;
    MClickableLabel* m_imageLabel = nullptr; // child
};
