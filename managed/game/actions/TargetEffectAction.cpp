#include "managed/game/actions/TargetEffectAction.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EffectGrantActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/VoicedSelfEffectAction.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(TargetEffectAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine TargetEffectAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<ActionResolver> affected = ActionSteps::LookUpTarget(this);
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, HexAnimation(), true);
    ActionSteps::Sound(VoicedSelfEffectAction::LeadSound(), 0.7f, 1.0f, 0.11f);
    ActionSteps::Sound(VoicedSelfEffectAction::ChantSound(), 0.7f, 1.0f, 0.43f);
    co_yield ActionSteps::WaitForNamedFrame(this, HexFrame());
    TessalyEngine::Transform* at = affected->GetTransform();
    const TessalyEngine::Vector3 position = at->GetPosition();
    EffectSpawner::Instance()->SpawnSpriteEffect(HexEffect(), affected->GetUnitDepth() + 1, at->GetParent(), false,
                                                 ActionSteps::kFramesPerSecond, KitePivot::kCenter, nullptr, position.x,
                                                 position.y + 0.03f, 0, 0, true);
    co_yield ActionSteps::WaitSeconds(0.1f);
    AttachTimedEffect<TimedEffectI>("TimedEffectI", false, affected, EffectGrantActionSteps::Acting(this)->GetGroup(),
                                    effectTurns);
    co_yield ActionSteps::WaitForEnd(this);
    co_yield ActionSteps::WaitSeconds(0.1f);
}
} // namespace Game
