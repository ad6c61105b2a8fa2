// SHA-256 digests against the FIPS 180-4 examples, and the one- and two-block paddings.

#include "core/util/ContentHash.h"

#include <gtest/gtest.h>

// Compares each digest as lowercase hex with a known answer, after checking that the raw result is
// 32 bytes long.
TEST(ContentHash, DigestsMatchTheStandardExamples)
{
    struct Case
    {
        QByteArray data;
        const char* digest;
    };
    // The padding adds at least a marker byte and an 8-byte length: 55 + 9 fills 64 exactly, 56 +
    // 9 spills over, and 64 data bytes leave the padding a block of its own.
    const Case cases[] = {
        { QByteArray(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        { QByteArray("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
        { QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
        // 55 bytes pad into one final block, 56 need a second one.
        { QByteArray(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318" },
        { QByteArray(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a" },
        { QByteArray(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb" },
    };
    for (const Case& c : cases) {
        // Names the input length in a failure, since the rows carry no label.
        SCOPED_TRACE(c.data.size());
        const QByteArray digest = computeSha256(c.data);
        EXPECT_EQ(digest.size(), 32);
        EXPECT_EQ(digest.toHex(), QByteArray(c.digest));
    }
}
