#include "managed/game/state/UnitHealthFloorRule.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitHealthChecks.h"

GAME_CLASS(UnitHealthFloorRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void UnitHealthFloorRule::Check()
{
    if (UnitHealthChecks::TrackNamedUnitInfo(unitInfo, subject) && UnitHealthChecks::IsHealthBelow(unitInfo, percent))
        achievable = false;
}

String* UnitHealthFloorRule::GetDescription()
{
    return Replace(ReplaceNumber(GetText(), percent), GoalTexts::ItemPlaceholder(), LocalizedSubject(subject));
}
} // namespace Game
