#include "managed/game/world/TieredRequirementEntry.h"

#include <algorithm>

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameItem.h"

GAME_CLASS(TieredRequirementEntry, Game::CatalogueEntry) {}

namespace Game
{
TieredRequirementEntry::TieredRequirementEntry()
    : tiers(pravix::NewObject<pravix::List<pravix::Ref<RequirementTier>>>())
{
}

RequirementList* TieredRequirementEntry::GetRequirements(GameItem* item)
{
    const int32_t kinds = item != nullptr ? item->baseStatKinds->Count() + item->extraStatKinds->Count() : 0;
    return (*tiers)[std::min(kinds, tiers->Count() - 1)]->requirements;
}
} // namespace Game
