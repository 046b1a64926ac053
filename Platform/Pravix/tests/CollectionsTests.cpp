#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Guid.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Stack.h"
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

TEST(NonGenericCollections, AStackPopsLastInFirstOutAndDoublesFromSixteen)
{
    pravix::Stack* stack = pravix::NewObject<pravix::Stack>();
    EXPECT_EQ(0, stack->GetCount());
    EXPECT_EQ(16, stack->Capacity());
    EXPECT_THROW(stack->Pop(), pravix::InvalidOperationException*);
    EXPECT_THROW(stack->Peek(), pravix::InvalidOperationException*);
    pravix::Object* pushed[17];
    for (int32_t i = 0; i < 17; i++)
    {
        pushed[i] = pravix::Str(std::to_string(i).c_str());
        stack->Push(pushed[i]);
        EXPECT_EQ(i < 16 ? 16 : 32, stack->Capacity()) << i;
    }
    stack->Push(nullptr);
    EXPECT_EQ(nullptr, stack->Pop()) << "null is an entry like any other";
    EXPECT_EQ(pushed[16], stack->Peek());
    for (int32_t i = 16; i >= 0; i--)
        EXPECT_EQ(pushed[i], stack->Pop()) << i;
    EXPECT_EQ(0, stack->GetCount());
    stack->Push(pushed[3]);
    stack->Clear();
    EXPECT_EQ(0, stack->GetCount());
    EXPECT_THROW(stack->Pop(), pravix::InvalidOperationException*);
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

TEST(NonGenericCollections, HashtableAddRefusesAPresentKeyWhereTheIndexerOverwrites)
{
    pravix::Hashtable* table = pravix::NewObject<pravix::Hashtable>(2);
    for (const char* key : {"a", "b", "c", "d", "e"})
        table->Add(pravix::Str(key), pravix::Str(key));
    EXPECT_THROW(table->Add(pravix::Str("c"), nullptr), pravix::ArgumentException*);
    EXPECT_THROW(table->Add(nullptr, nullptr), pravix::ArgumentNullException*);
    table->SetItem(pravix::Str("c"), pravix::Str("again"));

    std::string seen;
    table->ForEach(
        [&](const pravix::Ref<pravix::Object>& key, const pravix::Ref<pravix::Object>& value)
        {
            seen += static_cast<pravix::String*>(key.Get())->ToUTF8() + "=" +
                    static_cast<pravix::String*>(value.Get())->ToUTF8() + " ";
        });
    EXPECT_EQ(5, table->GetCount()) << "past its initial room";
    for (const char* entry : {"a=a ", "b=b ", "c=again ", "d=d ", "e=e "})
        EXPECT_NE(std::string::npos, seen.find(entry)) << entry;
    EXPECT_THROW(table->ForEach([&](const pravix::Ref<pravix::Object>&, const pravix::Ref<pravix::Object>&)
                                { table->Remove(pravix::Str("a")); }),
                 pravix::InvalidOperationException*);
}

TEST(Guids, NewGuidsAreVersionFourInTheirHyphenatedFormAndDiffer)
{
    const std::string first = pravix::Guid::NewGuid().ToString()->ToUTF8();
    ASSERT_EQ(36u, first.size());
    for (size_t i : {8u, 13u, 18u, 23u})
        EXPECT_EQ('-', first[i]) << first;
    EXPECT_EQ('4', first[14]) << first;
    EXPECT_NE(std::string::npos, std::string("89ab").find(first[19])) << first;
    EXPECT_NE(first, pravix::Guid::NewGuid().ToString()->ToUTF8());
}

// A seeded source repeats its identifiers from the same seed on and keeps their version and variant.
TEST(Guids, ARepeatableSourceRepeatsItsIdentifiersFromTheSeed)
{
    auto draw = [](uint64_t seed)
    {
        pravix::Guid::UseRepeatableSource(seed);
        std::vector<std::string> ids;
        for (int i = 0; i < 3; i++)
            ids.push_back(pravix::Guid::NewGuid().ToString()->ToUTF8());
        return ids;
    };
    const std::vector<std::string> first = draw(7);
    EXPECT_EQ(first, draw(7));
    EXPECT_NE(first, draw(8));
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ('4', first[2][14]) << first[2];
    EXPECT_NE(std::string::npos, std::string("89ab").find(first[2][19])) << first[2];
}

TEST(NonGenericCollections, AreClassLibraryClassesFoundByName)
{
    pravix::RegisterCorlibCollectionClasses();
    pravix::Image* corlib = pravix::CorlibImage();
    for (const char* name : {"ArrayList", "Hashtable", "Stack", "IList", "IDictionary"})
        EXPECT_NE(nullptr, corlib->FindClass("System.Collections", name)) << name;
    for (const char* name : {"IDisposable", "DateTime", "Enum"})
        EXPECT_NE(nullptr, corlib->FindClass("System", name)) << name;
}
} // namespace
