#include "managed/game/actions/LongKnockStrikeAction.h"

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

GAME_CLASS(LongKnockStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine LongKnockStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::WindUp(this, KnockbackStrikeSteps::StrikeAnimation(), StrikeNames::HeavyStrikeSound(), 0.54f, 0.5f,
                           4);
    co_yield StartCoroutine(Steps::EvadableBlow(this, strike, damageFactor, knockbackCells, this).Get());
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
