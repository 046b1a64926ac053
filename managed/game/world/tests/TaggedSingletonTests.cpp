#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenericSingleton.h"
#include "managed/game/core/SingletonResourceTag.h"
#include "managed/game/core/tests/support/GameTestWorld.h"

namespace Game
{
// A single instance made from the fixture's prefab at "Singletons/Keeper", which does not carry it.
class TaggedKeeper : public GameGenericSingleton<TaggedKeeper>
{
    PRAVIX_OBJECT(TaggedKeeper, GameGenericSingleton<TaggedKeeper>)
public:
    TaggedKeeper() = default;
};
} // namespace Game

GAME_CLASS(TaggedKeeper, Game::GameGenericSingleton<Game::TaggedKeeper>)
{
    c.Attribute<Game::SingletonResourceTag>("Singletons/Keeper");
}

namespace
{
TEST(TaggedSingletonTest, ATaggedInstanceIsACloneOfItsPrefabNamedByThePath)
{
    GameTestWorld world;
    ASSERT_TRUE(world.Started());
    LogCapture log;
    Game::TaggedKeeper* keeper = Game::TaggedKeeper::Instance();
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(keeper));
    TessalyEngine::GameObject* clone = keeper->GetGameObject();
    EXPECT_EQ(clone->GetName()->ToUTF8(), "Singletons/Keeper");
    EXPECT_FLOAT_EQ(clone->GetTransform()->GetPosition().x, 3.0f) << "the prefab's own transform";
    EXPECT_EQ(log.Count("The prefab of Game.TaggedKeeper at \"Singletons/Keeper\" lacks the component; adding it."), 1);
    EXPECT_EQ(Game::TaggedKeeper::Instance(), keeper) << "held from then on";
}
} // namespace
