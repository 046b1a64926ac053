#include "managed/game/actions/FarKnockStrikeAction.h"

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/KnockbackStrikeSteps.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(FarKnockStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine FarKnockStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, KnockbackStrikeSteps::StrikeAnimation(), true);
    Steps::Sound(CastSound(), 0.6f, 1.0f, 0.5f);
    Steps::Sound(CastSound(), 0.6f, 1.0f, 0.74f);
    co_yield Steps::WaitForFrame(this, 7);
    co_yield Steps::EvadableBlow(this, strike, damageFactor, knockbackCells);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
