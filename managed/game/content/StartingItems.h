#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/game/services/GameItem.h"

namespace Game
{
// The items a prepared start puts in the inventory and the side's loadout.
class StartingItems : public pravix::Object
{
    PRAVIX_OBJECT(StartingItems, pravix::Object)
public:
    StartingItems() = default;

    PRAVIX_FIELD(items, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<GameItem>>>);
};
} // namespace Game
