#include "managed/game/state/PartyHealthFloorRule.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitHealthChecks.h"

GAME_CLASS(PartyHealthFloorRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void PartyHealthFloorRule::Check()
{
    GameStateHub* hub = GameStateHub::Instance();
    for (int32_t i = 0; i < hub->partySize && i < hub->units->Count(); i++)
        if (UnitHealthChecks::IsHealthBelow((*hub->units)[i]->GetInfo(), percent))
            achievable = false;
}

String* PartyHealthFloorRule::GetDescription()
{
    return ReplaceNumber(GetText(), percent);
}
} // namespace Game
