/*
 * Checks that the archive exceptions carry fixed texts and keep their exact class when handled
 * through a base. One table pairs a factory with the expected text for each tested class, and a
 * single loop runs raise(), clone() and what() over it. A second test covers the free function
 * that throws the future-version error, caught through several bases.
 */
#include "core/model/MException.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>

namespace {

struct Family
{
    // Returns a new object that the caller must own; the loop puts it straight into a unique_ptr.
    std::function<MArchiveException*()> make;
    const char* message;
};

const Family kFamily[] = {
    { [] { return new MArchiveWrongMode; }, "Attempting to read from archive in write mode or write in read mode" },
    { [] { return new MArchiveMapFull; }, "Archive's object map is full" },
    { [] { return new MArchiveNullClass; }, "Called WriteClass() with NULL value" },
    { [] { return new MArchiveInvalidSchema; },
        "Invalid schema: Attempt to read/write a class that is not serializable" },
    { [] { return new MArchiveUnknownSchema; },
        "Schema being loaded does not match that of runtime class and class is not versionable" },
    { [] { return new MArchiveUnexpectedTagType; }, "Object tag found when class tag was expected" },
    { [] { return new MArchiveUnknownClass; }, "Unknown class stored in archive" },
    { [] { return new MArchiveInvalidIndex; }, "Class or object index not in array" },
    { [] { return new MArchiveBadIndex; }, "Class or object index refers to incorrect type" },
    { [] { return new MArchiveCreateObjectFailed; }, "Failed to create object from class name" },
    { [] { return new MLoadingFutureVersionException; }, "Loading an assignment saved with a more recent version" },
    { [] { return new MArchiveCorruptData; }, "The archive is damaged or incomplete" },
};

TEST(ArchiveExceptions, MessagesAndExactRethrowThroughTheBase)
{
    for (const Family& f : kFamily) {
        std::unique_ptr<MException> original(f.make());
        // typeid on the dereferenced pointer gives the dynamic class, so a failure names the table
        // row it came from.
        SCOPED_TRACE(typeid(*original).name());
        EXPECT_STREQ(original->what(), f.message);

        // A handler that only knows MException rethrows the exact class.
        try {
            try {
                original->raise();
            } catch (const MException& e) {
                // A plain "throw e" would slice the object down to MException, so the rethrow has
                // to go through raise().
                e.raise();
            }
        } catch (const MArchiveException& e) {
            EXPECT_EQ(typeid(e), typeid(*original));
            EXPECT_STREQ(e.what(), f.message);
        }

        std::unique_ptr<MException> copy(original->clone());
        EXPECT_EQ(typeid(*copy), typeid(*original));
        EXPECT_STREQ(copy->what(), f.message);
        // EXPECT_NE compares the two addresses, not the characters: the clone must hold its own
        // text.
        EXPECT_NE(copy->what(), original->what());
    }
}

TEST(ArchiveExceptions, FutureVersionIsCaughtAsEveryBase)
{
    EXPECT_THROW(throwLoadingFutureVersion(), MLoadingFutureVersionException);
    EXPECT_THROW(throwLoadingFutureVersion(), MArchiveException);
    EXPECT_THROW(throwLoadingFutureVersion(), MException);
    try {
        throwLoadingFutureVersion();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Loading an assignment saved with a more recent version");
    }
}

} // namespace
