#include "managed/game/actions/BriefSelfMendAction.h"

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

GAME_CLASS(BriefSelfMendAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine BriefSelfMendAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    co_yield ActionSteps::PlayToEnd(this, MendAnimation(), MendSound(), 0.7f, 0.18f);
    pravix::Ref<ActionResolver> own = EffectGrantActionSteps::Acting(this)->GetInfo();
    ActionSteps::EffectAt(MendEffect(), own, EffectAnchor::kUnderUnits, KitePivot::kBottom);
    co_yield SupportSteps::Resolve(this, own, SupportSteps::HealAmount(own, healFactor));
    co_yield ActionSteps::WaitSeconds(0.1f);
    AttachTimedEffect<TimedEffectI>("TimedEffectI", false, own, 0, 1);
    co_yield ActionSteps::WaitSeconds(0.1f);
}
} // namespace Game
