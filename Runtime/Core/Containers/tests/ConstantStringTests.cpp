#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Containers/CommonStrings.h"
#include "Runtime/Core/Containers/ConstantString.h"

namespace constantstringtests
{
// The binary may or may not run the engine's start-up initialisations; the table is needed either way.
class ConstantStringTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (GetCommonStringsTable() != nullptr)
            return;
        InitializeCommonStringsTable(nullptr);
        s_OwnsTable = true;
    }
    static void TearDownTestSuite()
    {
        if (s_OwnsTable)
            CleanupCommonStringsTable(nullptr);
        s_OwnsTable = false;
    }

    static int Allocations() { return AllocatorRegistryInstance().GetAllocator(kMemTextAsset)->GetAllocationCount(); }
    static int32_t CountOf(const SharedConstString& s) { return reinterpret_cast<const int32_t*>(s.c_str() - 8)[0]; }
    static int32_t LabelOf(const SharedConstString& s) { return reinterpret_cast<const int32_t*>(s.c_str() - 8)[1]; }

    static inline bool s_OwnsTable = false;
};
} // namespace constantstringtests

using ConstantStringTest = constantstringtests::ConstantStringTest;

TEST_F(ConstantStringTest, CommonNamesPointIntoTheBlockAtNoCost)
{
    const int before = Allocations();
    SharedConstString name;
    EXPECT_EQ(name.c_str(), nullptr);
    const char text[] = "m_Name";
    name.Assign(text, kMemTextAsset);
    EXPECT_EQ(name.c_str(), CommonStringsBlock() + 433);
    SharedConstString copy(name);
    EXPECT_EQ(copy.c_str(), name.c_str());
    EXPECT_EQ(Allocations(), before);
}

TEST_F(ConstantStringTest, OtherNamesShareOneCountedHeapCopy)
{
    const int before = Allocations();
    {
        SharedConstString first;
        first.Assign("MyThingX", kMemTextAsset);
        EXPECT_FALSE(IsCommonString(first.c_str()));
        EXPECT_STREQ(first.c_str(), "MyThingX");
        EXPECT_EQ(CountOf(first), 1);
        EXPECT_EQ(LabelOf(first), kMemTextAsset);
        EXPECT_EQ(Allocations(), before + 1);
        EXPECT_GE(AllocatorRegistryInstance().GetAllocator(kMemTextAsset)->GetPtrSize(first.c_str() - 8), 17u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(first.c_str() - 8) % 16, 0u);

        SharedConstString a(first);
        SharedConstString b;
        b = first;
        SharedConstString c;
        c = b;
        EXPECT_EQ(CountOf(first), 4);
        EXPECT_EQ(c.c_str(), first.c_str());

        first.Release();
        a.Release();
        b.Release();
        EXPECT_EQ(first.c_str(), nullptr);
        EXPECT_EQ(CountOf(c), 1);
        EXPECT_STREQ(c.c_str(), "MyThingX");
        EXPECT_EQ(Allocations(), before + 1);
    }
    EXPECT_EQ(Allocations(), before) << "the last holder frees the copy once";
}

TEST_F(ConstantStringTest, ResetPointsToTheBlocksEmptyString)
{
    const int before = Allocations();
    SharedConstString name;
    name.Assign("Temporary", kMemTextAsset);
    name.Reset();
    EXPECT_EQ(name.c_str(), CommonStringsEmpty());
    EXPECT_EQ(Allocations(), before);
    name.Assign(nullptr, kMemTextAsset);
    EXPECT_EQ(name.c_str(), CommonStringsEmpty());
}

TEST_F(ConstantStringTest, AssigningFromItselfKeepsTheCharacters)
{
    const int before = Allocations();
    {
        SharedConstString name;
        name.Assign("SelfReferential", kMemTextAsset);
        SharedConstString& alias = name;
        name = alias;
        EXPECT_STREQ(name.c_str(), "SelfReferential");
        EXPECT_EQ(CountOf(name), 1);

        name.Assign(name.c_str(), kMemTextAsset);
        EXPECT_STREQ(name.c_str(), "SelfReferential");
        EXPECT_EQ(CountOf(name), 1);
    }
    EXPECT_EQ(Allocations(), before);
}

TEST_F(ConstantStringTest, CopiesTakenAndDroppedOnSeveralThreadsKeepTheCount)
{
    SharedConstString shared;
    shared.Assign("ThreadShared", kMemTextAsset);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
        threads.emplace_back(
            [&shared]
            {
                for (int i = 0; i < 20000; i++)
                {
                    SharedConstString copy(shared);
                    SharedConstString other;
                    other = copy;
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(CountOf(shared), 1);
}
