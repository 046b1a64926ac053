#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/HubStarter.h"

namespace Game
{
namespace
{
using pravix::Str;

TEST(HubStarter, BeginSetsTheBattleUpForTheCurrentEntryOnAHubMadeForIt)
{
    GameTestWorld world;
    LogCapture log;
    auto* board = pravix::NewObject<TessalyEngine::GameObject>(Str("Board"))->AddComponent<GridBoard>();
    GridBoard::SetInstance(board);
    auto* entry = pravix::NewObject<TessalyEngine::GameObject>(Str("Entry"))->AddComponent<ContentEntry>();
    entry->boardName = Str("Harbour");
    // The fixture has no board of that name: the missing board's line shows the entry's board was asked for.
    ExpectLoggedLine("No board prefab named Harbour_plain");
    ContentDatabase::currentEntry = entry;
    ContentDatabase::currentSubEntryKind = static_cast<int32_t>(SubEntryKind::OpenField);
    auto* starter = pravix::NewObject<TessalyEngine::GameObject>(Str("Starter"))->AddComponent<HubStarter>();
    world.Step();

    starter->Begin();
    GameStateHub* hub = GameStateHub::Instance();
    ASSERT_NE(nullptr, hub);
    EXPECT_EQ(-1, hub->stageIndex);
    EXPECT_TRUE(hub->inputLocked);
    EXPECT_TRUE(board->allCellsFree) << "the entry's sub-entry kind reaches the board";
    EXPECT_TRUE(log.Contains("No board prefab named Harbour")) << "the entry's board is loaded";
    EXPECT_TRUE(GameDataStore::Instance()->HasKey(Str("battleStageName0")));

    ContentDatabase::currentEntry = nullptr;
    ContentDatabase::currentSubEntryKind = 0;
    GridBoard::SetInstance(nullptr);
}
} // namespace
} // namespace Game
