#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Pravix/ManagedThreadAttachment.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandBuilder.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandCache.h"
#include "Runtime/Scripting/Serialization/tests/ScriptFieldTestSupport.h"
#include "Runtime/Serialize/Json/Managed/JsonManagedCommands.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using ScriptFieldCommands = ScriptFieldTest;

// The names of a list's top-level commands; callbacks show as "()".
std::vector<std::string> TopLevelNames(const ScriptFieldCommandList& list)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < list.size(); i += 1 + list[i].nestedCount)
        names.push_back(list[i].field.name != nullptr && list[i].field.name[0] != '\0' ? list[i].field.name : "()");
    return names;
}

TEST_F(ScriptFieldCommands, BaseClassFieldsComeFirstAndOnlySerializedFieldsAreListed)
{
    ExpectWideFieldRefused();
    LogCapture log;
    PravixBehaviour& behaviour = NewScriptBehaviour("Tracker");
    const ScriptFieldCommandList* list = GetScriptFieldCommandList(behaviour.GetScriptCache(), kWriteCommandList);
    ASSERT_NE(nullptr, list);
    const std::vector<std::string> expected = {
        "flag", "small",  "ratio", "precise", "title", "counts", "queue",  "names",   "bytes", "position", "tint",
        "pose", "layers", "mood",  "cell",    "cells", "spot",   "target", "targets", "curve", "kept",     "laps"};
    EXPECT_EQ(expected, TopLevelNames(*list));
    // The 64-bit enum is refused once per list the cache builds.
    EXPECT_EQ(5, log.Count("Unsupported enum type 'Game.Wide' used for field 'wide' in class 'Inventory'"));
}

TEST_F(ScriptFieldCommands, DictionariesDelegatesJaggedArraysAndSelfHoldingFieldsHaveNoCommandsAndNoMessage)
{
    LogCapture log;
    PravixBehaviour& behaviour = NewScriptBehaviour("Unstored");
    const ScriptFieldCommandList* list = GetScriptFieldCommandList(behaviour.GetScriptCache(), kReadCommandList);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ((std::vector<std::string>{"loop", "plain"}), TopLevelNames(*list));
    // The loop's own field of its class is left out; its number stays.
    ASSERT_EQ(1u, (*list)[0].nestedCount);
    EXPECT_STREQ("value", (*list)[1].field.name);
    EXPECT_EQ(0, log.Count(""));
}

// A class without instances has no object to find its callbacks on: its list is its fields alone.
TEST_F(ScriptFieldCommands, AnAbstractCallbackReceiverListsItsFieldsWithoutCallbacks)
{
    ScriptFieldCommandList list(kMemTempAlloc);
    bool warned = false;
    BuildScriptFieldCommandList(Game::AbstractListener::StaticClass(),
                                *GetBuiltInScriptFieldRoutines(kWriteCommandList), list, warned);
    EXPECT_EQ((std::vector<std::string>{"level"}), TopLevelNames(list));
    EXPECT_FALSE(warned);
}

TEST_F(ScriptFieldCommands, TheRemappingListKeepsOnlyWhatCanHoldReferences)
{
    ExpectWideFieldRefused();
    PravixBehaviour& behaviour = NewScriptBehaviour("Inventory");
    const ScriptFieldCommandList* list = GetScriptFieldCommandList(behaviour.GetScriptCache(), kRemapCommandList);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ((std::vector<std::string>{"target", "targets"}), TopLevelNames(*list));
    // Built once per class: the same list again.
    EXPECT_EQ(list, GetScriptFieldCommandList(behaviour.GetScriptCache(), kRemapCommandList));
    EXPECT_EQ(nullptr, GetScriptFieldCommandList(behaviour.GetScriptCache(), kReadSwappedCommandList));
}

TEST_F(ScriptFieldCommands, AnObjectCompositionCycleIsCutAtTheDepthLimitWithOneWarning)
{
    LogCapture log;
    PravixBehaviour& behaviour = NewScriptBehaviour("Chain");
    const ScriptFieldCommandList* list = GetScriptFieldCommandList(behaviour.GetScriptCache(), kReadCommandList);
    ASSERT_NE(nullptr, list);
    // Links hold their fields at depths 1, 3, 5 and 7, rings at 2, 4, 6 and 8: the class field of the
    // deepest ring is refused, its float stays.
    EXPECT_EQ(1, log.Count("Serialization depth limit 7 exceeded at 'Game::Ring.link'"));
    EXPECT_EQ(1, log.Count("Serialization hierarchy:\n8: Game::Ring.link\n7: Game::Link.ring\n6: Game::Ring.link\n"));
    size_t depths = 0;
    size_t sizes = 0;
    for (const ScriptFieldCommand& command : *list)
    {
        depths += std::string(command.field.name) == "depth" ? 1 : 0;
        sizes += std::string(command.field.name) == "size" ? 1 : 0;
    }
    EXPECT_EQ(4u, depths);
    EXPECT_EQ(4u, sizes);
}

// The loading thread and the main thread may transfer the first instances of a class at once: both
// build a cache, one is published and both run its lists.
TEST_F(ScriptFieldCommands, TwoThreadsBuildingAClassesCacheAtOnceShareThePublishedOne)
{
    ExpectWideFieldRefused();
    constexpr int kRounds = 100;
    std::atomic<PravixScriptCache*> record{nullptr};
    std::atomic<int> round{-1};
    std::atomic<int> loaderRound{-1};
    std::atomic<const ScriptFieldCommandList*> loaderList{nullptr};
    std::thread loader(
        [&]
        {
            ScopedRuntimeThreadAttachment attachment;
            for (int r = 0; r < kRounds; r++)
            {
                while (round.load() != r)
                    std::this_thread::yield();
                loaderList = GetScriptFieldCommandList(record.load(), kReadCommandList);
                loaderRound = r;
            }
        });
    int shared = 0;
    for (int r = 0; r < kRounds; r++)
    {
        record = PravixScriptCache::Build(Game::Tracker::StaticClass(), nullptr, 0);
        round = r;
        const ScriptFieldCommandList* mine = GetScriptFieldCommandList(record.load(), kReadCommandList);
        while (loaderRound.load() != r)
            std::this_thread::yield();
        shared += mine == loaderList.load() ? 1 : 0;
        record.load()->ReleaseUnregistered();
    }
    loader.join();
    EXPECT_EQ(kRounds, shared);
}

TEST_F(ScriptFieldCommands, TheJsonListsComeFromTheSameWalk)
{
    ExpectWideFieldRefused();
    AddScriptFieldBuildHook(&BuildJsonWriteCommandList);
    PravixBehaviour& behaviour = NewScriptBehaviour("Tracker");
    const ScriptFieldCommandList* binary = GetScriptFieldCommandList(behaviour.GetScriptCache(), kWriteCommandList);
    const ScriptFieldCommandList* json = GetScriptFieldCommandList(behaviour.GetScriptCache(), kJsonWriteCommandList);
    RemoveScriptFieldBuildHook(&BuildJsonWriteCommandList);
    ASSERT_NE(nullptr, binary);
    ASSERT_NE(nullptr, json);
    EXPECT_EQ(TopLevelNames(*binary), TopLevelNames(*json));
    EXPECT_EQ(binary->size(), json->size());
}
} // namespace
