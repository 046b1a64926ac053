#include "managed/game/state/NoPartyDefeatRule.h"

#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(NoPartyDefeatRule, Game::ConditionRule) {}

namespace Game
{
void NoPartyDefeatRule::Check()
{
    GameStateHub* hub = GameStateHub::Instance();
    for (int32_t i = 0; i < hub->partySize && i < hub->units->Count(); i++)
        if ((*hub->units)[i]->GetInfo()->health <= 0)
            achievable = false;
}
} // namespace Game
