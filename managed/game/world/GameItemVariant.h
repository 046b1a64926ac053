#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/game/services/GameItem.h"

namespace Game
{
// An item prefab's own script class that adds nothing to the item: prefabs tell their items apart by it.
class GameItemVariant : public GameItem
{
    PRAVIX_OBJECT(GameItemVariant, GameItem)
public:
    GameItemVariant() = default;
};
} // namespace Game
