#include "managed/game/actions/CallPackAction.h"

#include <cmath>

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/ThreatRushAction.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(CallPackAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine CallPackAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    AimAtFreeCell();
    for (int32_t n = 0; n < packSize; n++)
    {
        Steps::Animation(this, ThreatRushAction::JumpAnimation(), true);
        Steps::Sound(CallSound(), 0.6f, 1.0f, 0.1f);
        Steps::NumberedVoice(CallVoicePrefix(), 3, 0.5f, 1.0f, 0.61f);
        co_yield StartCoroutine(MakeSummonNearRoutine(packContentIndex, false, RollScatterPoint(-1, 2, -1, 2)).Get());
        co_yield Steps::WaitForEnd(this);
    }
    co_yield Steps::WaitSeconds(0.4f);
}
} // namespace Game
