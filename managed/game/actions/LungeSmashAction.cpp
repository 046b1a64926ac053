#include "managed/game/actions/LungeSmashAction.h"

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(LungeSmashAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine LungeSmashAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    co_yield StartCoroutine(MakeOwnerLungeRoutine().Get());
    Steps::Animation(this, SmashAnimation(), true, kSmashFramesPerSecond);
    co_yield Steps::WaitForNamedFrame(this, SmashFrame());
    Steps::PlacedHurtEffect(target, 0.03f, target->GetUnitDepth() + 1);
    Steps::Sound(ImpactSound(), 1.0f, 1.0f, 0);
    Steps::Strike(this, target, Steps::ScaledRoll(this, kRollFactor), owner);
    co_yield Steps::Knockback(this, target, knockbackCells);
    co_yield Steps::WaitForEnd(this);
    Steps::Animation(this, SpriteView::IdleName(), true);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
