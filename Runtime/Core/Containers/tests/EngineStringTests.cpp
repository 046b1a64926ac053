#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Containers/EngineString.h"

namespace enginestringtests
{
// Live blocks and bytes of the allocator that serves a label, relative to when the snapshot was taken.
struct AllocationSnapshot
{
    explicit AllocationSnapshot(MemLabel label)
        : allocator(AllocatorRegistryInstance().GetAllocator(label)), count(allocator->GetAllocationCount()),
          used(allocator->GetUsedBytes())
    {
    }
    int NewBlocks() const { return allocator->GetAllocationCount() - count; }
    long long NewBytes() const
    {
        return static_cast<long long>(allocator->GetUsedBytes()) - static_cast<long long>(used);
    }

    BaseAllocator* allocator;
    int count;
    size_t used;
};

std::string Repeat(size_t length)
{
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char>('a' + i % 26));
    return text;
}
} // namespace enginestringtests

TEST(EngineStringLayout, BufferIsLengthPlus16RoundedDownTo16UnderLabelString)
{
    struct Case
    {
        size_t length;
        size_t bufferBytes;
    };
    const Case cases[] = {{0, 0}, {22, 0}, {23, 32}, {31, 32}, {32, 48}, {47, 48}, {100, 112}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        const std::string text = enginestringtests::Repeat(c.length);
        const enginestringtests::AllocationSnapshot snapshot(kMemString);
        {
            const EngineString s(text.data(), text.size());
            EXPECT_EQ(s, text);
            EXPECT_EQ(s.c_str()[c.length], '\0');
            EXPECT_EQ(snapshot.NewBlocks(), c.bufferBytes == 0 ? 0 : 1);
            EXPECT_EQ(snapshot.NewBytes(), static_cast<long long>(c.bufferBytes));
            EXPECT_EQ(s.capacity(), c.bufferBytes == 0 ? 22u : c.bufferBytes - 1);
            if (c.bufferBytes != 0)
            {
                EXPECT_EQ(snapshot.allocator->GetPtrSize(s.data()), c.bufferBytes);
            }
        }
        EXPECT_EQ(snapshot.NewBlocks(), 0);
        EXPECT_EQ(snapshot.NewBytes(), 0);
    }
}

TEST(EngineStringLayout, GrowingTakesAtLeastTwiceTheCapacity)
{
    const std::string text = enginestringtests::Repeat(47);
    EngineString s(text.data(), text.size());
    const enginestringtests::AllocationSnapshot snapshot(kMemString);
    s.push_back('!');
    EXPECT_EQ(snapshot.NewBlocks(), 0);
    EXPECT_EQ(snapshot.NewBytes(), 96 - 48);
    EXPECT_EQ(snapshot.allocator->GetPtrSize(s.data()), 96u);
    EXPECT_EQ(s, text + "!");
}

TEST(EngineStringLayout, ReserveIsExact)
{
    EngineString s("abc");
    s.reserve(40);
    EXPECT_EQ(s.capacity(), 47u);
    EXPECT_EQ(s, "abc");
    s.reserve(10);
    EXPECT_EQ(s.capacity(), 47u);
}

TEST(EngineStringLayout, SelfAssignmentChangesNothing)
{
    const std::string text = enginestringtests::Repeat(40);
    EngineString s(text.data(), text.size());
    const char* buffer = s.data();
    const EngineString& alias = s;
    const enginestringtests::AllocationSnapshot snapshot(kMemString);
    s = alias;
    EXPECT_EQ(s.data(), buffer);
    EXPECT_EQ(s, text);
    EXPECT_EQ(snapshot.NewBlocks(), 0);
    EXPECT_EQ(snapshot.NewBytes(), 0);
}

TEST(EngineStringLayout, MoveTakesTheBufferWithoutAllocating)
{
    const std::string text = enginestringtests::Repeat(40);
    EngineString source(text.data(), text.size());
    EngineString inlineSource("short");
    const char* buffer = source.data();
    const enginestringtests::AllocationSnapshot snapshot(kMemString);
    EngineString target(static_cast<EngineString&&>(source));
    EngineString inlineTarget(static_cast<EngineString&&>(inlineSource));
    EXPECT_EQ(target.data(), buffer);
    EXPECT_EQ(target, text);
    EXPECT_EQ(inlineTarget, "short");
    EXPECT_TRUE(source.empty());
    EXPECT_TRUE(inlineSource.empty());
    source = "reused";
    EXPECT_EQ(source, "reused");
    EXPECT_EQ(snapshot.NewBlocks(), 0);
}

TEST(EngineStringLayout, TempStringAllocatesUnderTempAlloc)
{
    const std::string text = enginestringtests::Repeat(23);
    // The debug allocator gives no thread a temp stack, so TempAlloc is served as TempOverflow, by the
    // one allocator that serves String too.
    const bool debugMode = AllocatorRegistryInstance().IsDebugAllocatorMode();
    const enginestringtests::AllocationSnapshot strings(kMemString);
    const enginestringtests::AllocationSnapshot temp(debugMode ? kMemTempOverflow : kMemTempAlloc);
    {
        const TempString s(text.data(), text.size());
        EXPECT_EQ(s, text);
        EXPECT_EQ(AllocatorRegistryInstance().FindAllocatorContaining(s.data()), temp.allocator);
        EXPECT_EQ(temp.allocator->GetPtrSize(s.data()), 32u);
        EXPECT_EQ(strings.NewBlocks(), debugMode ? 1 : 0);
    }
    EXPECT_EQ(temp.NewBytes(), 0);
}

TEST(EngineStringLimits, LengthBeyondMaximumIsALengthError)
{
    EXPECT_EQ(EngineString::max_size(), 0x7fffffefu);
    EngineString s("abc");
    EXPECT_THROW(s.reserve(0x7ffffff0u), std::length_error);
    EXPECT_THROW(s.append(0x7fffffedu, 'x'), std::length_error);
    EXPECT_THROW(s.substr(4), std::out_of_range);
    EXPECT_EQ(s, "abc");
}

// Every edit, including those whose source is a part of the string itself and those that cross
// from inline to heap storage, must give what the host library's string gives.
TEST(EngineStringEditing, MatchesStdStringUnderRandomEdits)
{
    std::mt19937 random(7);
    const enginestringtests::AllocationSnapshot snapshot(kMemString);
    {
        EngineString s;
        std::string model;
        for (int step = 0; step < 4000; ++step)
        {
            const size_t size = model.size();
            std::uniform_int_distribution<size_t> position(0, size);
            const size_t at = position(random);
            const size_t length = std::uniform_int_distribution<size_t>(0, 30)(random);
            const size_t from = size == 0 ? 0 : std::uniform_int_distribution<size_t>(0, size - 1)(random);
            const size_t fromLength = std::min(length, size - from);
            const std::string piece = enginestringtests::Repeat(length);
            switch (std::uniform_int_distribution<int>(0, 8)(random))
            {
            case 0:
                s.append(piece.data(), piece.size());
                model.append(piece);
                break;
            case 1:
                s.append(s.data() + from, fromLength);
                model.append(model, from, fromLength);
                break;
            case 2:
                s.insert(at, s.data() + from, fromLength);
                model.insert(at, model, from, fromLength);
                break;
            case 3:
                s.replace(at, length, s.data() + from, fromLength);
                model.replace(at, length, model, from, fromLength);
                break;
            case 4:
                s.erase(at, length);
                model.erase(at, length);
                break;
            case 5:
                s.assign(s.data() + from, fromLength);
                model = model.substr(from, fromLength);
                break;
            case 6:
                s.resize(length * 3, 'z');
                model.resize(length * 3, 'z');
                break;
            case 7:
                s.insert(at, length, '#');
                model.insert(at, length, '#');
                break;
            default:
                s = s + piece.c_str();
                model = model + piece;
                break;
            }
            ASSERT_EQ(std::string_view(s), model) << "step " << step;
            ASSERT_EQ(s.c_str()[s.size()], '\0');
            ASSERT_LE(s.size(), s.capacity());
        }
    }
    EXPECT_EQ(snapshot.NewBlocks(), 0);
    EXPECT_EQ(snapshot.NewBytes(), 0);
}

TEST(EngineStringInterface, SearchesComparesAndHashesLikeAString)
{
    const EngineString path("Data/Raw/file.txt");
    EXPECT_EQ(path.find('/'), 4u);
    EXPECT_EQ(path.rfind("/"), 8u);
    EXPECT_EQ(path.substr(9), "file.txt");
    EXPECT_TRUE(path.ends_with(".txt"));
    EXPECT_EQ(path, std::string("Data/Raw/file.txt"));
    EXPECT_LT(EngineString("abc"), "abd");
    EXPECT_EQ("x" + EngineString("y") + 'z', "xyz");
    std::unordered_set<EngineString> set{EngineString("a"), EngineString("b"), EngineString("a")};
    EXPECT_EQ(set.size(), 2u);
}
