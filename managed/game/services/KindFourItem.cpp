#include "managed/game/services/KindFourItem.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(KindFourItem, Game::GameItem) {}

namespace Game
{
int32_t KindFourItem::ToRosterIndex(int32_t typeValue)
{
    switch (typeValue)
    {
    case 0:
        return 2;
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 4;
    default:
        return 3;
    }
}
} // namespace Game
