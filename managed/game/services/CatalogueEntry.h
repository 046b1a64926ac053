#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/ItemRequirement.h"

namespace Game
{
class GameItem;

// An entry of a catalogue that names an item and what it takes.
class CatalogueEntry : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CatalogueEntry, TessalyEngine::PravixBehaviour)
public:
    CatalogueEntry();

    // What the entry takes for the item (none: the entry itself); the entry's own list here.
    virtual RequirementList* GetRequirements(GameItem* item);

    PRAVIX_FIELD(requirements, pravix::kFieldPublic, pravix::Ref<RequirementList>);
};
} // namespace Game
