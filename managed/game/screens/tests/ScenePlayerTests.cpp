#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameModeSettings.h"
#include "managed/game/services/ScenePlayer.h"

namespace Game
{
namespace
{
TEST(ScenePlayer, TheValueFactorIsTheModesSceneValueMultiplierOrOne)
{
    GameTestWorld world;
    GameDataStore* store = GameDataStore::Instance();
    store->NewGame();
    EXPECT_EQ(1.0f, ScenePlayer::GetValueFactor());
    EXPECT_TRUE(store->HasKey(GameModeSettings::SceneValueKey())) << "the default is stored";
    GameModeSettings::ApplyMode(0);
    EXPECT_EQ(0.35f, ScenePlayer::GetValueFactor());
}
} // namespace
} // namespace Game
