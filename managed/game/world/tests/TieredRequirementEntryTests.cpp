#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/world/TieredRequirementEntry.h"

namespace Game
{
namespace
{
TEST(TieredRequirementEntry, TheItemsStatKindCountPicksTheTier)
{
    GameTestWorld world;
    auto* entry =
        pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("upgrade"))->AddComponent<TieredRequirementEntry>();
    for (const char* name : {"Shard", "Crystal"})
    {
        auto* tier = pravix::NewObject<RequirementTier>();
        tier->requirements->Add(pravix::NewObject<ItemRequirement>(pravix::Str(name), 2));
        entry->tiers->Add(tier);
    }
    auto* item = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("item"))->AddComponent<GameItem>();

    struct Case
    {
        int32_t baseKinds;
        int32_t extraKinds;
        const char* tierItem;
    };
    for (const Case& c : {Case{0, 0, "Shard"}, Case{1, 0, "Crystal"}, Case{2, 1, "Crystal"}})
    {
        item->baseStatKinds->Clear();
        item->extraStatKinds->Clear();
        for (int32_t i = 0; i < c.baseKinds; i++)
            item->baseStatKinds->Add(0);
        for (int32_t i = 0; i < c.extraKinds; i++)
            item->extraStatKinds->Add(4);
        EXPECT_EQ(c.tierItem, (*entry->GetRequirements(item))[0]->name->ToUTF8()) << c.baseKinds + c.extraKinds;
    }
    CatalogueEntry* asBase = entry;
    EXPECT_EQ("Shard", (*asBase->GetRequirements(nullptr))[0]->name->ToUTF8()) << "no item is tier 0";
}
} // namespace
} // namespace Game
