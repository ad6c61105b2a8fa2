#pragma once

#include "app/online/net/MakerRequests.h"
#include "core/util/MGlobalObject.h"
#include "core/util/MProductInfo.h"
#include "tests/app/support/LocalHttpServer.h"
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <gtest/gtest.h>

// The maker's web host is a local server speaking plain http, reached without a proxy; the
// product record, the preferences and the https rule are put back after each test.
class MakerHostTest : public testing::Test
{
protected:
    void SetUp() override
    {
        savedProduct = theGlobalObject.productInfo;
        theGlobalObject.preferences.setDefaults();
        theGlobalObject.preferences.UseHttps = 2;
        MakerRequests::httpsOnly = false;
        theGlobalObject.productInfo.webSiteHost = server.hostAndPort();
        theGlobalObject.productInfo.version = MVersion { 3, 7, 0, 0 };
        manager.setProxy(QNetworkProxy::NoProxy);
        theGlobalObject.networkManager = &manager;
    }
    void TearDown() override
    {
        MakerRequests::httpsOnly = true;
        theGlobalObject.networkManager = nullptr;
        theGlobalObject.productInfo = savedProduct;
        theGlobalObject.preferences.setDefaults();
    }

    LocalHttpServer server;
    QNetworkAccessManager manager;
    MProductInfo savedProduct;
};
