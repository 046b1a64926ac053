#include "managed/game/actions/FactorAfflictAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(FactorAfflictAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine FactorAfflictAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::FacingReaction(this, 88);
    Steps::Animation(this, BossStepNames::SkillAnimation(), true);
    Steps::Sound(AfflictSound(), 0.7f, 1.0f, 0.31f);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    co_yield Steps::WaitForEnd(this);
    FactorAffliction* effect = AttachTimedEffect<FactorAffliction>(
        "FactorAffliction", true, target, pravix::Ref<GridUnit>(owner)->GetGroup(), effectTurns);
    pravix::Ref<FactorAffliction>(effect)->powerScale = effectFactor;
    co_yield Steps::WaitSeconds(0.2f);
}
} // namespace Game
