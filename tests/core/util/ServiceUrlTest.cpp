/*
 * Checks that a web address built from a scheme, a host and a path either keeps the host it was
 * given or comes out empty. One table drives the test: a row's host and path go to serviceUrl, and
 * the fully encoded text of the result is compared with the row's address.
 */
#include "core/util/ServiceUrl.h"
#include <gtest/gtest.h>

TEST(ServiceUrl, BuiltFromPartsSoNoTextCanChangeTheHost)
{
    struct Case
    {
        const char* host;
        const char* path;
        const char* url; // empty: no address
    };
    const Case cases[] = {
        { "www.maker.example", "/updates/QG6-X.txt", "http://www.maker.example/updates/QG6-X.txt" },
        { "127.0.0.1:8080", "/x", "http://127.0.0.1:8080/x" },
        { "www.maker.example", "/dl/@evil.example/a%20b.msi", "http://www.maker.example/dl/@evil.example/a%20b.msi" },
        { "www.maker.example", "/a?b#c", "http://www.maker.example/a%3Fb%23c" },
        { "www.maker.example", "@evil.example/x.msi", "" },
        { "www.maker.example", "evil.example/x.msi", "" },
        { "www.maker.example", "", "" },
        { "www.maker.example@evil.example", "/x", "" },
        { "www.maker.example/x@evil.example", "/x", "" },
        { "evil.example:99999", "/x", "" },
        { "evil.example:0", "/x", "" },
        { " www.maker.example", "/x", "" },
        { "", "/x", "" },
    };
    for (const Case& c : cases) {
        const QUrl url = serviceUrl(QStringLiteral("http"), QLatin1String(c.host), QLatin1String(c.path));
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), QLatin1String(c.url)) << c.host << " " << c.path;
        if (!url.isEmpty())
            EXPECT_EQ(url.host(), QString::fromLatin1(c.host).section(QLatin1Char(':'), 0, 0)) << c.host;
    }
}
