#include "app/online/net/MRefusedReply.h"

#include <QtCore/QTimer>

MRefusedReply::MRefusedReply(
    const QNetworkRequest& request, QNetworkAccessManager::Operation operation, const QString& reason)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    open(QIODevice::ReadOnly);
    setError(QNetworkReply::ProtocolInvalidOperationError, reason);
    // Callers connect after the request is issued, so the outcome waits for the event loop.
    QTimer::singleShot(0, this, [this] {
        setFinished(true);
        emit errorOccurred(error());
        emit finished();
    });
}
