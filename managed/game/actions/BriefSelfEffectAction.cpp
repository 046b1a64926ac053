#include "managed/game/actions/BriefSelfEffectAction.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EffectGrantActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(BriefSelfEffectAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine BriefSelfEffectAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, FocusAnimation(), true);
    ActionSteps::Sound(AttackSound(), 0.6f, 1.0f, 0.9f);
    ActionSteps::Sound(FocusSound(), 0.8f, 1.0f, 0.34f);
    co_yield ActionSteps::WaitForEnd(this);
    BriefGuardEffect* guard = AttachTimedEffect<BriefGuardEffect>(
        "BriefGuardEffect", false, EffectGrantActionSteps::Acting(this)->GetInfo(), 0, 1);
    guard->evasionBonus = firstFactor;
    guard->counterBonus = secondFactor;
    co_yield ActionSteps::WaitSeconds(0.1f);
}
} // namespace Game
