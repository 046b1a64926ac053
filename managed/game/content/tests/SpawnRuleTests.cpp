#include <gtest/gtest.h>

#include <map>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/SpawnRule.h"
#include "managed/game/core/tests/support/GameTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;

std::map<int32_t, int32_t> Caps(SpawnRule* rule)
{
    std::map<int32_t, int32_t> caps;
    rule->typeCaps->ForEach([&](int32_t type, int32_t cap) { caps[type] = cap; });
    return caps;
}

SpawnRule* CopiedRule(ContentEntry* entry)
{
    auto* copy = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(entry->GetGameObject()));
    ContentEntry* copied = copy->GetComponent<ContentEntry>();
    return copied->spawnRules->Count() == 1 ? (*copied->spawnRules)[0].Get() : nullptr;
}

// An entry's reinforcement rule goes through the serializer whole: a copy of the entry, as the entry's
// loading makes one, keeps its points, limits and the cap of every type, whether the caps were set in
// code or came as the stored lists.
TEST(SpawnRuleStorage, ACopiedEntryKeepsItsRuleAndEveryTypeCap)
{
    GameTestWorld world;
    auto* entry = pravix::NewObject<TessalyEngine::GameObject>(Str("Entry"))->AddComponent<ContentEntry>();
    auto* rule = pravix::NewObject<SpawnRule>();
    rule->spawnPoints->Add(Str("North"));
    rule->typeCaps->Set(4, 2);
    rule->typeCaps->Set(1, 1);
    rule->enemyCap = 3;
    rule->roundLimit = 9;
    rule->interval = 2;
    entry->spawnRules->Add(rule);

    SpawnRule* copied = CopiedRule(entry);
    ASSERT_NE(copied, nullptr) << "the rule did not survive the copy";
    EXPECT_EQ(Caps(copied), (std::map<int32_t, int32_t>{{1, 1}, {4, 2}}));
    ASSERT_EQ(copied->spawnPoints->Count(), 1);
    EXPECT_EQ((*copied->spawnPoints)[0]->ToUTF8(), "North");
    EXPECT_EQ(copied->enemyCap, 3);
    EXPECT_EQ(copied->roundLimit, 9);
    EXPECT_EQ(copied->interval, 2);

    // Stored lists are read back as caps; a type without a count gets none.
    rule->typeCaps->Clear();
    rule->OnAfterDeserialize();
    EXPECT_EQ(Caps(rule), (std::map<int32_t, int32_t>{{1, 1}, {4, 2}}));
    rule->capCounts->RemoveAt(1);
    rule->OnAfterDeserialize();
    EXPECT_EQ(Caps(rule), (std::map<int32_t, int32_t>{{4, 2}, {1, 0}}));
}
} // namespace
} // namespace Game
