#include "managed/game/actions/SplashBlastAction.h"

#include <optional>

#include "managed/engine/Debug.h"
#include "managed/engine/Time.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EvasionModifier.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(SplashBlastAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SplashBlastAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 112);
    Steps::Turn(this);
    Steps::Animation(this, CastAnimation(), true);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> blasted =
        GameStateHub::Instance()->FindUnitsInSquare(kBlastedGroup, 1, targetCell.x, targetCell.y);
    blasted->Insert(0, target);
    Steps::PlacedEffect(BlastEffect(), target, 0.16f, target->GetUnitDepth() + 1);
    Steps::SetCameraMode(0);
    Steps::PanToCell(this, 0, targetCell);
    co_yield Steps::WaitForFrame(this, 20);
    for (int32_t i = 0; i < blasted->Count(); i++)
    {
        pravix::Ref<ActionResolver> unit = (*blasted)[i];
        Steps::HurtEffectAt(unit);
        co_yield Steps::Strike(this, unit, Steps::DamageRoll(this, damageFactor), this);
        co_yield Steps::WaitSeconds(0.3f);
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
