#include "managed/game/content/SpawnRule.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(SpawnRule, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
    c.Implements<TessalyEngine::ISerializationCallbackReceiver>();
}

namespace Game
{
SpawnRule::SpawnRule()
    : spawnPoints(pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>()),
      typeCaps(pravix::NewObject<pravix::Dictionary<int32_t, int32_t>>()),
      capTypes(pravix::NewObject<pravix::List<int32_t>>()), capCounts(pravix::NewObject<pravix::List<int32_t>>())
{
}

void SpawnRule::OnBeforeSerialize()
{
    capTypes = pravix::NewObject<pravix::List<int32_t>>();
    capCounts = pravix::NewObject<pravix::List<int32_t>>();
    if (typeCaps.Get() == nullptr)
        return;
    typeCaps->ForEach(
        [this](int32_t type, int32_t cap)
        {
            capTypes->Add(type);
            capCounts->Add(cap);
        });
}

void SpawnRule::OnAfterDeserialize()
{
    // A type without a count of its own has no room on the board.
    typeCaps = pravix::NewObject<pravix::Dictionary<int32_t, int32_t>>();
    if (capTypes.Get() == nullptr)
        return;
    for (int32_t i = 0; i < capTypes->Count(); i++)
        typeCaps->Set((*capTypes)[i], capCounts.Get() != nullptr && i < capCounts->Count() ? (*capCounts)[i] : 0);
}
} // namespace Game
