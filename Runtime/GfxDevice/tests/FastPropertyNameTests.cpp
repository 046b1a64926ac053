#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"

TEST(FastPropertyName, NamesResolveToTheirTableOrRegisteredIds)
{
    struct Case
    {
        const char* name;
        uint32_t id;
        const char* readBack;
    };
    const Case cases[] = {
        {"white", 0xC0000000u, "white"},
        {"grey", 0xC0000004u, "grey"},
        {"gray", 0xC0000003u, "gray"},
        {"tessaly_WorldToShadow", 0x80000006u, "tessaly_WorldToShadow0"},
        {"_World2Shadow3", 0x80000009u, "tessaly_WorldToShadow3"},
        {"glstate_light0_diffuse", 0x40000000u, "tessaly_LightColor0"},
        {"tessaly_LightColor", 0x40000000u, "tessaly_LightColor0"},
        {"<noninit>", 0xFFFFFFFFu, "<noninit>"},
    };
    for (const Case& c : cases)
    {
        FastPropertyName name;
        name.AssignFromName(c.name);
        EXPECT_EQ(uint32_t(name.index), c.id) << c.name;
        EXPECT_STREQ(name.GetName(), c.readBack) << c.name;
        // The second assignment takes the registry's look-up rather than the built-in tables.
        EXPECT_EQ(uint32_t(FastPropertyName::IdFromName(c.name)), c.id) << c.name;
    }
    EXPECT_EQ(FastPropertyName::FindByNameHash(ShaderPropertyNameHash("<noninit>")), -1)
        << "the unset name is never registered";

    const int32_t registered = FastPropertyName::IdFromName("_NameTestsOwnColor");
    EXPECT_EQ(uint32_t(registered) & FastPropertyName::kBuiltinTagMask, 0u);
    EXPECT_STREQ(FastPropertyName::NameOf(registered), "_NameTestsOwnColor");
    EXPECT_EQ(FastPropertyName::IdFromName("_nametestsowncolor") == registered, false) << "names are case-sensitive";
    for (int32_t unknown :
         {-1, int32_t(0x40000000 + 110), int32_t(0x80000000u + 19), int32_t(0xC0000000u + 22), int32_t(0x3FFFFFFF)})
        EXPECT_STREQ(FastPropertyName::NameOf(unknown), "<noninit>") << std::hex << unknown;
}

TEST(FastPropertyName, TheNameHashIsTheLow28BitsOfTheStandardCrc)
{
    EXPECT_EQ(ShaderPropertyNameHash("abc"), 0x052441C2u);
    EXPECT_EQ(ShaderPropertyNameHash(""), 0u);

    const int32_t id = FastPropertyName::IdFromName("_NameTestsHashed");
    EXPECT_EQ(FastPropertyName::FindByNameHash(ShaderPropertyNameHash("_NameTestsHashed")), id);
    EXPECT_EQ(FastPropertyName::FindByNameHash(ShaderPropertyNameHash("_NameTestsNeverAssigned")), -1);
    const int32_t builtin = FastPropertyName::IdFromName("_Time");
    EXPECT_EQ(FastPropertyName::FindByNameHash(ShaderPropertyNameHash("_Time")), builtin)
        << "built-in names are found once assigned";
}

// Eight threads race to assign the same thousand new names: each text must end with one id, one map
// entry and one array slot, whichever thread won it.
TEST(FastPropertyName, ThreadsAssigningTheSameNewNamesShareOneIdPerText)
{
    constexpr int kThreads = 8;
    constexpr int kNames = 1000;
    std::vector<std::string> texts;
    for (int i = 0; i < kNames; ++i)
        texts.push_back("_NameTestsRace" + std::to_string(i));
    std::vector<std::vector<int32_t>> ids(kThreads, std::vector<int32_t>(kNames));
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                ready.fetch_add(1);
                while (ready.load() < kThreads)
                {
                }
                for (int i = 0; i < kNames; ++i)
                {
                    FastPropertyName name;
                    name.AssignFromName(texts[size_t(i)].c_str());
                    ids[size_t(t)][size_t(i)] = name.index;
                    EXPECT_STREQ(FastPropertyName::NameOf(name.index), texts[size_t(i)].c_str());
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<int32_t> distinct;
    for (int i = 0; i < kNames; ++i)
    {
        for (int t = 1; t < kThreads; ++t)
            ASSERT_EQ(ids[size_t(t)][size_t(i)], ids[0][size_t(i)]) << texts[size_t(i)];
        distinct.insert(ids[0][size_t(i)]);
    }
    EXPECT_EQ(distinct.size(), size_t(kNames));
    // One slot per text: the ids are dense, so the highest is the lowest plus the count minus one.
    EXPECT_EQ(*distinct.rbegin() - *distinct.begin(), kNames - 1);
}

namespace
{
// Exits 0 when the queued names came back first and in order.
void ReplayQueuedNamesAndExit()
{
    FastPropertyNameRegistry::Cleanup();
    FastPropertyName first, second, again, builtin;
    first.AssignFromName("_QueuedFirst");
    second.AssignFromName("_QueuedSecond");
    again.AssignFromName("_QueuedFirst");
    builtin.AssignFromName("white");
    const bool queued = first.index == -1 && second.index == -1 && builtin.index == -1;
    FastPropertyNameRegistry::Initialize();
    const bool replayed =
        first.index == 0 && second.index == 1 && again.index == 0 && uint32_t(builtin.index) == 0xC0000000u;
    const bool next = FastPropertyName::IdFromName("_AfterTheQueue") == 2;
    std::exit(queued && replayed && next ? 0 : 1);
}
} // namespace

// Before the registry exists assignments are queued; the registry's creation replays them first, in
// order. Run in a child process, since it tears down the registry every other test uses.
TEST(FastPropertyName, NamesAssignedBeforeTheRegistryGetTheFirstIds)
{
    EXPECT_EXIT(ReplayQueuedNamesAndExit(), testing::ExitedWithCode(0), "");
}
