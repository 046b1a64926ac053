#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/game/services/GameItem.h"

namespace Game
{
// An item for the side's loadout rather than for one member.
class LoadoutItem : public GameItem
{
    PRAVIX_OBJECT(LoadoutItem, GameItem)
public:
    LoadoutItem() = default;

    // The loadout slot it takes, 0 to 4.
    PRAVIX_FIELD(slot, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
