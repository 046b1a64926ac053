#include "managed/game/state/KeepUnitAliveRule.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitHealthChecks.h"

GAME_CLASS(KeepUnitAliveRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void KeepUnitAliveRule::Check()
{
    if (UnitHealthChecks::TrackNamedUnitInfo(unitInfo, subject) && unitInfo->health <= 0)
        achievable = false;
}

String* KeepUnitAliveRule::GetDescription()
{
    return Replace(GetText(), GoalTexts::ItemPlaceholder(), LocalizedSubject(subject));
}
} // namespace Game
