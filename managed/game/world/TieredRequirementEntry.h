#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/game/services/CatalogueEntry.h"
#include "managed/game/world/RequirementTier.h"

namespace Game
{
// A catalogue entry whose requirements grow with the item's number of stat kinds, one tier a kind.
class TieredRequirementEntry : public CatalogueEntry
{
    PRAVIX_OBJECT(TieredRequirementEntry, CatalogueEntry)
public:
    TieredRequirementEntry();

    // The tier of the item's base and extra stat kind count (0 for none), the last tier past the end.
    RequirementList* GetRequirements(GameItem* item) override;

    PRAVIX_FIELD(tiers, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<RequirementTier>>>);
};
} // namespace Game
