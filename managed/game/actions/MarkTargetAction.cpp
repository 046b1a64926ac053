#include "managed/game/actions/MarkTargetAction.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/MarkBurstHitActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(MarkTargetAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine MarkTargetAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, MarkAnimation(), true);
    pravix::Ref<ActionResolver> marked = ActionSteps::LookUpTarget(this);
    ActionSteps::NumberedVoice(VoicePrefix(), 3, 0.4f, 1.0f, 0.2f);
    ActionSteps::Sound(MarkSound(), 0.6f, 1.0f, 0.62f);
    co_yield ActionSteps::WaitSeconds(1.3f);
    MarkBurstHitActionSteps::EffectOver(MarkAnimation(), marked, marked->GetUnitDepth() + 1);
    ActionSteps::Sound(MarkHitSound(), 0.6f, 1.0f, 0);
    AttachTimedEffect<MarkKindEffect>("MarkKindEffect", true, marked, owner->GetGroup(), effectTurns);
    GameStateHub::Instance()->ruleBreakFlag = true;
    co_yield ActionSteps::WaitSeconds(1.0f);
}
} // namespace Game
