#include "managed/game/services/CatalogueEntry.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(CatalogueEntry, TessalyEngine::PravixBehaviour) {}

namespace Game
{
CatalogueEntry::CatalogueEntry() : requirements(pravix::NewObject<RequirementList>()) {}

RequirementList* CatalogueEntry::GetRequirements(GameItem*)
{
    return requirements;
}
} // namespace Game
