#include "managed/game/state/StandingOpponents.h"

#include <cstdint>

#include "Platform/Pravix/Number.h"
#include "managed/engine/Object.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace StandingOpponents
{
bool IsPresent(GridUnit* unit)
{
    return TessalyEngine::Object::IsAlive(unit) && unit->GetInfo()->GetEnabled();
}

bool IsStandingOpponent(GridUnit* unit, bool strict)
{
    if (strict && !IsPresent(unit))
        return false;
    ActionResolver* info = unit->GetInfo();
    return info->group == 1 && info->health > 0;
}

bool AnyStandingOpponent(bool marked, bool strict)
{
    auto* units = GameStateHub::Instance()->units.Get();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (IsStandingOpponent(unit, strict) && ConditionRule::IsMarked(unit) == marked)
            return true;
    }
    return false;
}
} // namespace StandingOpponents
} // namespace Game
