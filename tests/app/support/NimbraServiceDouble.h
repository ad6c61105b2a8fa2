#pragma once

#include "app/online/net/MNetworkRequestHelper.h"
#include "app/online/classroom/MNimbraInterface.h"
#include "app/services/DialogSeams.h"
#include "app/state/MSecretStore.h"
#include "core/util/MGlobalObject.h"
#include "tests/app/support/LocalHttpServer.h"
#include <QtCore/QDateTime>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtNetwork/QNetworkAccessManager>
#include <array>

// The online classroom service played by the local test server: the client's host points at
// it over plain http, the shared keys are set to test values, and the secret store uses its
// private file. Everything is put back when the double goes.
namespace nimbratest {

// The credential matrix of the tests (odd diagonal, so invertible modulo 256) and its inverse.
inline QByteArray credentialMatrix()
{
    return QByteArray::fromHex("0305000000"
                               "0001070000"
                               "0000050b00"
                               "0000000103"
                               "0200000001");
}

// Solves row x M = out modulo 256 for each five-byte group, as the service does, and takes
// the count byte and the filler away: the plain bytes that were scrambled.
inline QByteArray unscramble(const QByteArray& scrambled)
{
    std::array<std::array<int, 10>, 5> m {};
    const QByteArray matrix = credentialMatrix();
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            m[i][j] = static_cast<unsigned char>(matrix[i * 5 + j]);
            m[i][5 + j] = i == j ? 1 : 0;
        }
    // Gauss-Jordan modulo 256 (pivots are odd, so they have inverses).
    for (int c = 0; c < 5; ++c) {
        int p = c;
        while (m[p][c] % 2 == 0)
            ++p;
        std::swap(m[p], m[c]);
        int inverse = 1;
        while ((m[c][c] * inverse) % 256 != 1)
            inverse += 2;
        for (int& v : m[c])
            v = (v * inverse) % 256;
        for (int r = 0; r < 5; ++r)
            if (r != c) {
                const int f = m[r][c];
                for (int k = 0; k < 10; ++k)
                    m[r][k] = ((m[r][k] - f * m[c][k]) % 256 + 256) % 256;
            }
    }
    QByteArray plain;
    for (qsizetype g = 0; g + 5 <= scrambled.size(); g += 5)
        for (int i = 0; i < 4; ++i) {
            int sum = 0;
            for (int j = 0; j < 5; ++j)
                sum += static_cast<unsigned char>(scrambled[g + j]) * m[j][5 + i];
            plain.append(static_cast<char>(sum % 256));
        }
    if (plain.isEmpty())
        return plain;
    const int filler = static_cast<unsigned char>(plain[0]) & 3;
    return plain.mid(1, plain.size() - 1 - filler);
}

// A token of three parts whose middle part holds the claims.
inline QString tokenWith(const QByteArray& claims)
{
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.")
        + QString::fromLatin1(claims.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
        + QStringLiteral(".c2lnbmF0dXJl");
}

inline QString tokenExpiringIn(qint64 seconds)
{
    QJsonObject claims;
    claims.insert(QStringLiteral("exp"), static_cast<double>(QDateTime::currentSecsSinceEpoch() + seconds));
    claims.insert(QStringLiteral("sub"), QStringLiteral("teacher-secret-subject"));
    return tokenWith(QJsonDocument(claims).toJson(QJsonDocument::Compact));
}

// A recorded JSON reply of the service.
inline LocalHttpServer::Answer jsonAnswer(int status, const QByteArray& body)
{
    return LocalHttpServer::Answer::fromRecording(QByteArray("HTTP/1.1 ") + QByteArray::number(status)
        + " Status\r\nContent-Type: application/json; charset=utf-8\r\n\r\n" + body);
}

class ServiceDouble
{
public:
    ServiceDouble()
        : m_ssl(MNetworkRequestHelper::sslSupported, [] { return false; })
        , m_plainHttp(MNimbraInterface::plainHttpAllowed, [] { return true; })
        , m_savedProduct(theGlobalObject.productInfo)
        , m_savedManager(theGlobalObject.networkManager)
        , m_savedTimeout(MNetworkRequestHelper::transferTimeoutMs)
    {
        MSecretStore::setKeyringEnabled(false);
        theGlobalObject.preferences.setDefaults();
        QSettings().setValue(QStringLiteral("Services/ClassroomApiHost"), server.hostAndPort());
        theGlobalObject.productInfo.readServiceAddresses();
        theGlobalObject.networkManager = &manager;
        MNetworkRequestHelper::transferTimeoutMs = 400;
        QSettings settings;
        settings.setValue(
            QStringLiteral("NimbraService/CredentialMatrix"), QString::fromLatin1(credentialMatrix().toBase64()));
        settings.setValue(QStringLiteral("NimbraService/SigningKey"), QStringLiteral("a2V5LWZvci10ZXN0cw=="));
        settings.setValue(QStringLiteral("NimbraService/SigningSuffix"), QStringLiteral("c3VmZml4"));
    }
    ~ServiceDouble()
    {
        theGlobalObject.productInfo = m_savedProduct;
        theGlobalObject.networkManager = m_savedManager;
        MNetworkRequestHelper::transferTimeoutMs = m_savedTimeout;
        theGlobalObject.preferences.setDefaults();
    }
    ServiceDouble(const ServiceDouble&) = delete;
    ServiceDouble& operator=(const ServiceDouble&) = delete;

    LocalHttpServer server;
    QNetworkAccessManager manager;

private:
    ScopedSeam<std::function<bool()>> m_ssl;
    ScopedSeam<std::function<bool()>> m_plainHttp;
    MProductInfo m_savedProduct;
    QNetworkAccessManager* m_savedManager;
    int m_savedTimeout;
};

} // namespace nimbratest
