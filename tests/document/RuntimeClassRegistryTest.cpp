/*
 * Tests the map from class names to CRuntimeClass records: exact lookup, replacement, and creating
 * and cloning objects through a record. Tests that empty or extend the map first declare a
 * RegistrySnapshot, whose destructor rebuilds it, because the map is shared by the whole program.
 * The remaining tests only read the map and go from name to record to new object.
 */
#include "core/model/RuntimeClassRegistry.h"
#include "core/model/CArchive.h"
#include "core/model/CObList.h"
#include "core/model/CString.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Takes the registry away for a test and puts every record back afterwards, so that the
// rest of the program sees the registry as static initialisation left it.
class RegistrySnapshot
{
public:
    // Only records the current entries; a test that needs an empty registry frees it itself
    // afterwards.
    RegistrySnapshot()
    {
        for (const CString& name : registeredClassNames())
            m_records.emplace_back(name, findRuntimeClass(name));
    }
    ~RegistrySnapshot()
    {
        // Registering the saved records alone would leave names added during the test in place, so
        // the map is emptied first.
        freeRuntimeClassRegistry();
        for (const auto& [name, record] : m_records)
            registerRuntimeClass(name, record);
    }
    RegistrySnapshot(const RegistrySnapshot&) = delete;
    RegistrySnapshot& operator=(const RegistrySnapshot&) = delete;

private:
    // The records are not owned here, only pointed to, so they must outlive the snapshot.
    std::vector<std::pair<CString, const CRuntimeClass*>> m_records;
};

CObject* createByName(const char* name)
{
    // Null can mean an unknown name or a record without a factory; callers that care must look the
    // record up as well.
    const CRuntimeClass* record = findRuntimeClass(CString(name));
    return record ? record->CreateObject() : nullptr;
}

} // namespace

TEST(RuntimeClassRegistry, NamesMatchExactly)
{
    EXPECT_NE(findRuntimeClass(CString("CObList")), nullptr);
    EXPECT_EQ(findRuntimeClass(CString("coblist")), nullptr);
    EXPECT_EQ(findRuntimeClass(CString("CObList ")), nullptr);
    EXPECT_EQ(findRuntimeClass(CString()), nullptr);
}

TEST(RuntimeClassRegistry, LookupWithoutTheMapGivesNullAndCreatesNothing)
{
    RegistrySnapshot snapshot;
    freeRuntimeClassRegistry();
    EXPECT_FALSE(runtimeClassRegistryExists());
    EXPECT_EQ(findRuntimeClass(CString("CObList")), nullptr);
    EXPECT_EQ(createByName("CObList"), nullptr);
    EXPECT_TRUE(registeredClassNames().isEmpty());
    // Checked again because a lookup or a listing could have created the map on demand.
    EXPECT_FALSE(runtimeClassRegistryExists());
}

TEST(RuntimeClassRegistry, ALaterRecordReplacesAnEarlierOneOfTheSameName)
{
    // Declared before the two local records, so it is destroyed after them and its rebuild leaves
    // no entry pointing at a dead local.
    RegistrySnapshot snapshot;
    const CRuntimeClass first("TestTwiceRegistered", "CObject", &CObList::CreateObject, 1);
    const CRuntimeClass second("TestTwiceRegistered", "CObject", &CObList::CreateObject, 1);
    // Constructing a record is enough to register it; no explicit call is made here.
    EXPECT_EQ(findRuntimeClass(CString("TestTwiceRegistered")), &second);
}

TEST(RuntimeClassRegistry, CreatesByName)
{
    EXPECT_EQ(createByName("CObject"), nullptr) << "the root class has no factory";
    // Shows that the null above came from the missing factory, not from a missing entry.
    EXPECT_NE(findRuntimeClass(CString("CObject")), nullptr);

    std::unique_ptr<CObject> object(createByName("CObList"));
    auto* list = dynamic_cast<CObList*>(object.get());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(createByName("NoSuchClass"), nullptr);
}

// Every stored class linked into this program: it can be made from its name alone, and an
// in-memory copy of the new object stores exactly the same bytes.
TEST(RuntimeClassRegistry, EveryRegisteredClassIsCreatedByNameAndCopies)
{
    const QList<CString> names = registeredClassNames();
    // With no names the loop below would pass without checking anything.
    ASSERT_FALSE(names.isEmpty());
    for (const CString& name : names) {
        if (name == "CObject")
            continue;
        SCOPED_TRACE(name.data());
        const CRuntimeClass* record = findRuntimeClass(name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GetClassName(), name);

        std::unique_ptr<CObject> object(record->CreateObject());
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetRuntimeClass(), record);

        std::unique_ptr<CObject> copy(cloneObject(object.get()));
        ASSERT_NE(copy, nullptr);
        // Both pointers own their object, so a clone returning its source would also be deleted
        // twice.
        EXPECT_NE(copy.get(), object.get());
        EXPECT_EQ(copy->GetRuntimeClass(), record);
        EXPECT_EQ(copy->ToByteArray(), object->ToByteArray());
    }
}
