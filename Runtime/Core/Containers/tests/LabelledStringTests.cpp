#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Containers/LabelledString.h"
#include "Runtime/Core/Containers/tests/LogListenerTexts.h"
#include "Runtime/Testing/LogCapture.h"

namespace labelledstringtests
{
// The strings here allocate under "Geometry", which the graphics allocator serves alone among the
// labels these tests touch, so its counts are exactly the strings' own.
constexpr MemLabel kLabel = kMemGeometry;

// The tests' own texts stay on the system heap: under the debug allocator one allocator serves every
// label and the global new, and a std::string would count among the strings' blocks.
template <class T> struct SystemHeapAllocator
{
    using value_type = T;
    SystemHeapAllocator() = default;
    template <class U> SystemHeapAllocator(const SystemHeapAllocator<U>&) {}
    T* allocate(size_t count) { return static_cast<T*>(std::malloc(count * sizeof(T))); }
    void deallocate(T* p, size_t) { std::free(p); }
    template <class U> bool operator==(const SystemHeapAllocator<U>&) const { return true; }
};
using Text = std::basic_string<char, std::char_traits<char>, SystemHeapAllocator<char>>;

Text Repeat(size_t length, char first = 'a')
{
    Text text;
    for (size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char>(first + i % 26));
    return text;
}

std::string_view View(const LabelledString& s)
{
    return std::string_view(s.data(), s.size());
}

class LabelledStringTest : public ::testing::Test
{
protected:
    BaseAllocator* Allocator() const { return AllocatorRegistryInstance().GetAllocator(kLabel); }
    int NewBlocks() const { return Allocator()->GetAllocationCount() - m_Count; }
    long long NewBytes() const
    {
        return static_cast<long long>(Allocator()->GetUsedBytes()) - static_cast<long long>(m_Used);
    }
    size_t BufferBytes(const LabelledString& s) const { return Allocator()->GetPtrSize(s.data()); }

    int m_Count = Allocator()->GetAllocationCount();
    size_t m_Used = Allocator()->GetUsedBytes();
};

class LabelledStringFailureTest : public LabelledStringTest
{
protected:
    void SetUp() override
    {
        containertests::GrowLogListenerTexts();
        m_Count = Allocator()->GetAllocationCount();
        m_Used = Allocator()->GetUsedBytes();
    }
};
} // namespace labelledstringtests

using labelledstringtests::Text;

using LabelledStringStorage = labelledstringtests::LabelledStringTest;
using LabelledStringEditing = labelledstringtests::LabelledStringTest;
using LabelledStringReference = labelledstringtests::LabelledStringTest;
using LabelledStringFailure = labelledstringtests::LabelledStringFailureTest;

TEST_F(LabelledStringStorage, FifteenCharactersStayInlineSixteenTakeSeventeenBytes)
{
    const Text fifteen = labelledstringtests::Repeat(15);
    const Text sixteen = labelledstringtests::Repeat(16);
    {
        const LabelledString a(fifteen.c_str(), labelledstringtests::kLabel);
        EXPECT_EQ(NewBlocks(), 0);
        EXPECT_EQ(a.capacity(), 15u);
        EXPECT_EQ(labelledstringtests::View(a), fifteen);

        const LabelledString b(sixteen.c_str(), labelledstringtests::kLabel);
        EXPECT_EQ(NewBlocks(), 1);
        EXPECT_EQ(NewBytes(), 17);
        EXPECT_EQ(b.capacity(), 16u);
        EXPECT_EQ(b.data()[16], '\0');
        EXPECT_EQ(b.label(), labelledstringtests::kLabel);
    }
    EXPECT_EQ(NewBlocks(), 0);
    EXPECT_EQ(NewBytes(), 0);
}

TEST_F(LabelledStringStorage, ReserveAllocatesOnlyBeyondFifteen)
{
    LabelledString s("", labelledstringtests::kLabel);
    EXPECT_TRUE(s.reserve(15));
    EXPECT_EQ(NewBlocks(), 0);
    EXPECT_TRUE(s.reserve(16));
    EXPECT_EQ(NewBlocks(), 1);
    EXPECT_EQ(NewBytes(), 17);
    EXPECT_EQ(s.capacity(), 16u);
    EXPECT_EQ(s.size(), 0u);
}

TEST_F(LabelledStringStorage, AppendGrowsToTwiceTheCapacityOrExactlyTheNewSize)
{
    struct Case
    {
        size_t appended;
        size_t capacity;
    };
    const Case cases[] = {{1, 32}, {16, 32}, {40, 56}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.appended);
        const Text start = labelledstringtests::Repeat(16);
        const Text tail = labelledstringtests::Repeat(c.appended, 'A');
        LabelledString s(start.c_str(), labelledstringtests::kLabel);
        EXPECT_TRUE(s.append(tail.data(), tail.size()));
        EXPECT_EQ(s.capacity(), c.capacity);
        EXPECT_EQ(BufferBytes(s), c.capacity + 1);
        EXPECT_EQ(labelledstringtests::View(s), start + tail);
        EXPECT_EQ(s.data()[s.size()], '\0');
    }
    EXPECT_EQ(NewBlocks(), 0);
}

TEST_F(LabelledStringStorage, GrowBelowSixteenMovesBackInline)
{
    LabelledString s("0123456789012345678", labelledstringtests::kLabel);
    EXPECT_TRUE(s.resize(5, false));
    EXPECT_TRUE(s.grow(0));
    EXPECT_EQ(NewBlocks(), 0);
    EXPECT_EQ(s.capacity(), 15u);
    EXPECT_EQ(labelledstringtests::View(s), "01234");
}

// grow never cuts the characters: a request below the size keeps them all.
TEST_F(LabelledStringStorage, GrowBelowTheSizeKeepsEveryCharacter)
{
    const Text text = labelledstringtests::Repeat(40);
    LabelledString s(text.c_str(), labelledstringtests::kLabel);
    EXPECT_TRUE(s.grow(4));
    EXPECT_EQ(labelledstringtests::View(s), text);
    EXPECT_GE(s.capacity(), 40u);
}

TEST_F(LabelledStringStorage, CopyTakesTheSourceLabel)
{
    const Text text = labelledstringtests::Repeat(20);
    const LabelledString source(text.c_str(), labelledstringtests::kLabel);
    const LabelledString copy(source);
    EXPECT_EQ(copy.label(), labelledstringtests::kLabel);
    EXPECT_NE(copy.data(), source.data());
    EXPECT_EQ(labelledstringtests::View(copy), text);
    EXPECT_EQ(NewBlocks(), 2);
}

TEST_F(LabelledStringEditing, AssigningAnOwnTailMovesItToTheFrontWithoutAllocating)
{
    for (const Text& text : {Text("short text!"), labelledstringtests::Repeat(30)})
    {
        SCOPED_TRACE(text);
        LabelledString s(text.c_str(), labelledstringtests::kLabel);
        const int blocks = NewBlocks();
        EXPECT_TRUE(s.assign(s.data() + 6, 1000));
        EXPECT_EQ(labelledstringtests::View(s), text.substr(6));
        EXPECT_EQ(s.data()[s.size()], '\0');
        EXPECT_EQ(NewBlocks(), blocks);
    }
}

// Replacing with a piece of the string's own text must give what a separate copy of the piece gives,
// whether the string is inline, grows on the heap, or the piece is long enough to be set aside in
// temporary memory.
TEST_F(LabelledStringEditing, ReplacingWithOwnTextMatchesASeparateCopy)
{
    struct Case
    {
        size_t size;
        size_t position;
        size_t count;
        size_t from;
        size_t length;
    };
    const Case cases[] = {
        {10, 2, 3, 0, 8},  {10, 0, 10, 4, 6},  {12, 12, 0, 0, 12},       {30, 5, 20, 10, 15},
        {30, 1, 0, 0, 30}, {30, 10, 2, 30, 0}, {3000, 100, 10, 0, 2500}, {3000, 2999, 1, 1000, 1999},
    };
    BaseAllocator* temp = AllocatorRegistryInstance().GetAllocator(kMemTempAlloc);
    const size_t tempUsed = temp->GetUsedBytes();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.position << " " << c.count << " " << c.from << " "
                                        << c.length);
        const Text text = labelledstringtests::Repeat(c.size);
        LabelledString s(text.c_str(), labelledstringtests::kLabel);
        Text expected = text;
        expected.replace(c.position, c.count, text, c.from, c.length);
        EXPECT_TRUE(s.replace(c.position, c.count, s.data() + c.from, c.length));
        EXPECT_EQ(labelledstringtests::View(s), expected);
        EXPECT_EQ(s.data()[s.size()], '\0');
    }
    EXPECT_EQ(temp->GetUsedBytes(), tempUsed);
    EXPECT_EQ(NewBlocks(), 0);
}

TEST_F(LabelledStringEditing, ReplaceWithoutSourceOpensAGapAndPositionsPastTheEndAppend)
{
    LabelledString s("abcdef", labelledstringtests::kLabel);
    EXPECT_TRUE(s.replace(2, 1, nullptr, 3));
    EXPECT_EQ(s.size(), 8u);
    EXPECT_EQ(std::string_view(s.data(), 2), "ab");
    EXPECT_EQ(std::string_view(s.data() + 5, 3), "def");
    EXPECT_TRUE(s.replace(100, 5, "XY", 2));
    EXPECT_EQ(std::string_view(s.data() + 8, 2), "XY");
    EXPECT_EQ(s.size(), 10u);
}

TEST_F(LabelledStringReference, CopyAssignShareTheCharactersAndNeitherFreesThem)
{
    const Text external = labelledstringtests::Repeat(40);
    {
        LabelledString reference("", labelledstringtests::kLabel);
        reference.assign_external(external.data(), 40);
        LabelledString target(labelledstringtests::Repeat(20).c_str(), labelledstringtests::kLabel);
        EXPECT_EQ(NewBlocks(), 1);
        target = reference;
        EXPECT_EQ(NewBlocks(), 0);
        EXPECT_TRUE(target.is_reference());
        EXPECT_EQ(target.data(), external.data());
        EXPECT_EQ(target.size(), 40u);
        const LabelledString copy(reference);
        EXPECT_EQ(copy.data(), external.data());
    }
    EXPECT_EQ(NewBlocks(), 0);
    EXPECT_EQ(external, labelledstringtests::Repeat(40));
}

TEST_F(LabelledStringReference, AppendCopiesTheCharactersFirst)
{
    struct Case
    {
        size_t size;
        int blocks;
    };
    // A short reference moves inline; a long one into a buffer of its own.
    const Case cases[] = {{5, 0}, {40, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        const Text external = labelledstringtests::Repeat(c.size) + "|rest";
        LabelledString s("", labelledstringtests::kLabel);
        s.assign_external(external.data(), c.size);
        EXPECT_EQ(s.capacity(), c.size);
        EXPECT_TRUE(s.append("!", 1));
        EXPECT_FALSE(s.is_reference());
        EXPECT_EQ(labelledstringtests::View(s), labelledstringtests::Repeat(c.size) + "!");
        EXPECT_EQ(external, labelledstringtests::Repeat(c.size) + "|rest");
        EXPECT_EQ(NewBlocks(), c.blocks);
    }
}

// Neither narrowing nor shortening a reference may write into the characters it refers to.
TEST_F(LabelledStringReference, NarrowingAndShorteningLeaveTheExternalCharactersAlone)
{
    const Text external = "referred characters";
    LabelledString s("", labelledstringtests::kLabel);
    s.assign_external(external.data(), external.size());
    EXPECT_TRUE(s.assign(s.data() + 9, 100));
    EXPECT_TRUE(s.is_reference());
    EXPECT_EQ(labelledstringtests::View(s), "characters");

    LabelledString t("", labelledstringtests::kLabel);
    t.assign_external(external.data(), external.size());
    EXPECT_TRUE(t.resize(8, true));
    EXPECT_FALSE(t.is_reference());
    EXPECT_EQ(labelledstringtests::View(t), "referred");
    EXPECT_EQ(t.data()[8], '\0');
    EXPECT_EQ(external, "referred characters");
}

TEST_F(LabelledStringFailure, RefusedGrowthKeepsTheString)
{
    constexpr size_t kHuge = size_t(1) << 60;
    for (const Text& text : {Text("inline"), labelledstringtests::Repeat(30)})
    {
        SCOPED_TRACE(text);
        LabelledString s(text.c_str(), labelledstringtests::kLabel);
        const char* data = s.data();
        const size_t capacity = s.capacity();
        LogCapture log;
        EXPECT_FALSE(s.resize(kHuge, false));
        EXPECT_TRUE(log.Contains("Could not allocate memory"));
        EXPECT_EQ(s.data(), data);
        EXPECT_EQ(s.capacity(), capacity);
        EXPECT_EQ(labelledstringtests::View(s), text);
    }
    EXPECT_EQ(NewBlocks(), 0);
}
