#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/world/HideOnStart.h"

namespace Game
{
namespace
{
TEST(HideOnStart, TheObjectIsHiddenAtTheStartOnlyWhenTheFlagIsSet)
{
    GameTestWorld world;
    for (bool hide : {true, false})
    {
        auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("hidden"));
        holder->AddComponent<HideOnStart>()->hide = hide;
        EXPECT_TRUE(holder->GetActiveSelf()) << "not before the start";
        world.Step();
        EXPECT_EQ(!hide, holder->GetActiveSelf()) << hide;
    }
}
} // namespace
} // namespace Game
