#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace
{
TEST(ActionPayloadRecord, TheConstructorStoresTheFourFieldsThatReflectionListsInOrder)
{
    GameTestWorld world;
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Unit"));
    GridUnit* source = object->AddComponent<GridUnit>();
    auto* credit = pravix::NewObject<ActionPayload::UnitList>();
    auto* payload = pravix::NewObject<ActionPayload>(-7, source, true, credit);
    EXPECT_EQ(-7, payload->amount);
    EXPECT_EQ(source, payload->source.Get());
    EXPECT_TRUE(payload->countsForGoal);
    EXPECT_EQ(credit, payload->sharedCredit.Get());
    std::vector<std::string> names;
    for (const pravix::Field& field : pravix::ClassOf<ActionPayload>()->fields)
        names.push_back(field.name);
    EXPECT_EQ((std::vector<std::string>{"amount", "source", "countsForGoal", "sharedCredit"}), names);
}
} // namespace
} // namespace Game
