#include "managed/game/state/OnlyMarkedLeftRule.h"

#include <cstdint>

#include "Platform/Pravix/Number.h"
#include "managed/engine/Object.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(OnlyMarkedLeftRule, Game::ConditionRule) {}

namespace Game
{
void OnlyMarkedLeftRule::Check()
{
    auto* active = GameStateHub::Instance()->ListActiveSideOneUnits();
    for (int32_t i = 0; i < active->Count(); i++)
        if (!IsMarked((*active)[i]))
            return;
    SetCompleted(true);
}
} // namespace Game
