#include <gtest/gtest.h>

#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"

namespace
{
TEST(NonGenericCollections, ArrayListKeepsReferencesByPosition)
{
    pravix::ArrayList* list = pravix::NewObject<pravix::ArrayList>();
    pravix::String* first = pravix::Str("first");
    pravix::String* second = pravix::Str("second");
    EXPECT_EQ(0, list->Add(first));
    EXPECT_EQ(1, list->Add(nullptr));
    list->SetItem(1, second);

    EXPECT_EQ(2, list->GetCount());
    EXPECT_EQ(first, list->GetItem(0));
    EXPECT_EQ(second, list->GetItem(1));
    EXPECT_THROW(list->GetItem(2), pravix::ArgumentOutOfRangeException*);
    list->Clear();
    EXPECT_EQ(0, list->GetCount());
}

TEST(NonGenericCollections, HashtableFindsValuesByEqualKeysAndAnswersNullForMissingOnes)
{
    pravix::Hashtable* table = pravix::NewObject<pravix::Hashtable>();
    pravix::String* value = pravix::Str("value");
    table->SetItem(pravix::Str("key"), value);

    EXPECT_EQ(value, table->GetItem(pravix::Str("key"))) << "an equal string is the same key";
    EXPECT_TRUE(table->Contains(pravix::Str("key")));
    EXPECT_EQ(nullptr, table->GetItem(pravix::Str("other")));
    table->Remove(pravix::Str("key"));
    EXPECT_EQ(0, table->GetCount());
}

TEST(NonGenericCollections, AreClassLibraryClassesFoundByName)
{
    pravix::RegisterCorlibCollectionClasses();
    pravix::Image* corlib = pravix::CorlibImage();
    for (const char* name : {"ArrayList", "Hashtable", "IList", "IDictionary"})
        EXPECT_NE(nullptr, corlib->FindClass("System.Collections", name)) << name;
    for (const char* name : {"IDisposable", "DateTime", "Enum"})
        EXPECT_NE(nullptr, corlib->FindClass("System", name)) << name;
}
} // namespace
