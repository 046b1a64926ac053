#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/tests/EnglishTextTables.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// The loading scene's behaviour prepares the entry the title menu left through the content tables, which
// this fixture holds: the entry 1, 2 in "Marsh" starts with an escort.
TEST(LoadingSceneEntry, APendingEntryIsPreparedMadeCurrentAndCleared)
{
    GameTestWorld world;
    LogCapture log;
    LoadEnglishTextTables();

    auto* entry = pravix::NewObject<GameObject>(Str("Marsh"))->AddComponent<ContentEntry>();
    entry->numberA = 1;
    entry->numberB = 2;
    entry->namePart = Str("Marsh");
    ContentDatabase::currentEntry = nullptr;
    SceneLoader::pendingEntry = entry;
    // The companion exists already, so this fixture needs none of its prefabs.
    pravix::NewObject<GameObject>(SceneLoader::CompanionName());
    pravix::NewObject<GameObject>(Str("Loader"))->AddComponent<SceneLoader>();
    world.Step();

    EXPECT_EQ(ContentDatabase::currentEntry.Get(), entry);
    EXPECT_EQ(entry->keyPrefix->ToUTF8(), "entry1_plain_2_Marsh");
    EXPECT_EQ(ContentDatabase::currentSubEntryKind, static_cast<int32_t>(SubEntryKind::Escort));
    EXPECT_EQ(SceneLoader::pendingEntry.Get(), nullptr);

    // Without a pending entry the current one stays.
    pravix::NewObject<GameObject>(Str("Second Loader"))->AddComponent<SceneLoader>();
    world.Step();
    EXPECT_EQ(ContentDatabase::currentEntry.Get(), entry);
    ContentDatabase::currentEntry = nullptr;
    ContentDatabase::currentSubEntryKind = 0;
}
} // namespace
} // namespace Game
