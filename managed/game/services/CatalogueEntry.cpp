#include "managed/game/services/CatalogueEntry.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(ItemRequirement, pravix::Object)
{
    c.Field("name", &Game::ItemRequirement::name);
    c.Field("count", &Game::ItemRequirement::count);
}

GAME_CLASS(CatalogueEntry, TessalyEngine::PravixBehaviour)
{
    c.Field("requirements", &Game::CatalogueEntry::requirements);
}

namespace Game
{
CatalogueEntry::CatalogueEntry() : requirements(pravix::NewObject<RequirementList>()) {}

RequirementList* CatalogueEntry::GetRequirements(GameItem*)
{
    return requirements;
}
} // namespace Game
