#include "managed/game/actions/HealTargetAction.h"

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

GAME_CLASS(HealTargetAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine HealTargetAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::PlayToEnd(this, AttackPoseAnimation(), MendSound(), 0.6f, 0.25f);
    pravix::Ref<ActionResolver> healed = ActionSteps::LookUpTarget(this);
    TessalyEngine::Transform* at = healed->GetTransform();
    const TessalyEngine::Vector3 position = at->GetPosition();
    EffectSpawner::Instance()->SpawnFrameSequence(HealEffect(), kHealFrames, healed->GetUnitDepth() + 1,
                                                  at->GetParent(), false, ActionSteps::kFramesPerSecond,
                                                  KitePivot::kCenter, position.x, position.y + 0.015f, 0, 1.0f);
    const float share = SupportSteps::ShareFor(healed, trackedHealFactor, healFactor);
    ActionSteps::Strike(this, healed, SupportSteps::HealAmount(healed, share), owner.Get());
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
