#include "managed/game/actions/MarkBurstHitActions.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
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
GAME_CLASS(MarkedCellsBurstAction, Game::ActionScriptBase) {}
GAME_CLASS(QuickHitAction, Game::ActionScriptBase) {}
GAME_CLASS(FixedHitAction, Game::ActionScriptBase) {}
GAME_CLASS(HealTargetAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
// An animated effect just over the resolver's unit, under the unit's parent.
void EffectOver(pravix::String* name, ActionResolver* at, int32_t depth)
{
    TessalyEngine::Transform* transform = at->GetTransform();
    const TessalyEngine::Vector3 position = transform->GetPosition();
    EffectSpawner::Instance()->SpawnSpriteEffect(name, depth, transform->GetParent(), false,
                                                 ActionSteps::kFramesPerSecond, KitePivot::kCenter, nullptr, position.x,
                                                 position.y + 0.03f, 0, 0, true);
}
} // namespace

pravix::Routine MarkTargetAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, MarkAnimation(), true);
    pravix::Ref<ActionResolver> marked = ActionSteps::LookUpTarget(this);
    ActionSteps::NumberedVoice(VoicePrefix(), 3, 0.4f, 1.0f, 0.2f);
    ActionSteps::Sound(MarkSound(), 0.6f, 1.0f, 0.62f);
    co_yield ActionSteps::WaitSeconds(1.3f);
    EffectOver(MarkAnimation(), marked, marked->GetUnitDepth() + 1);
    ActionSteps::Sound(MarkHitSound(), 0.6f, 1.0f, 0);
    AttachTimedEffect<MarkKindEffect>("MarkKindEffect", true, marked, owner->GetGroup(), effectTurns);
    GameStateHub::Instance()->ruleBreakFlag = true;
    co_yield ActionSteps::WaitSeconds(1.0f);
}

pravix::Routine MarkedCellsBurstAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, SkillPose(), true);
    co_yield ActionSteps::WaitForFrame(this, 6);
    ActionSteps::Sound(BurstSound(), 0.6f, 1.0f, 0.15f);
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<pravix::List<TessalyEngine::Vector2>> cells = unit->targetCells;
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> struck = ActionSteps::OccupantAt((*cells)[i]);
        ActionSteps::HurtEffectAt(struck);
        ActionSteps::Strike(this, struck, ActionSteps::DamageRoll(this, power), unit.Get());
        ActionSteps::Knockback(this, struck, knockbackCells);
    }
    co_yield ActionSteps::WaitSeconds(0.5f);
    co_yield ActionSteps::WaitForEnd(this);
}

pravix::Routine QuickHitAction::MakeActionRoutine(StrikeRecord* strike)
{
    ActionSteps::Animation(this, AttackPoseAnimation(), true);
    ActionSteps::Sound(QuickHitSound(), 0.7f, 1.0f, 0.55f);
    co_yield ActionSteps::WaitForFrame(this, 5);
    co_yield StartCoroutine(ActionSteps::EvadableStrike(this, strike, power).Get());
    co_yield ActionSteps::WaitForEnd(this);
}

pravix::Routine FixedHitAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    ActionSteps::Animation(this, FixedHitAnimation(), true);
    co_yield ActionSteps::WaitForEnd(this);
    pravix::Ref<ActionResolver> struck = ActionSteps::LookUpTarget(this);
    // Over the struck unit's own widgets; one drawn without any gives its unit's depth.
    KiteWidget* widget = struck->GetComponentInChildren<KiteWidget>();
    EffectOver(ActionResolver::HurtName(), struck,
               (widget != nullptr ? widget->GetDepth() : struck->GetUnitDepth()) + 1);
    ActionSteps::Sound(ShotSound(), 1.0f, 1.0f, 0);
    ActionSteps::Strike(this, struck, owner->attackValue, owner.Get());
}

pravix::Routine HealTargetAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    ActionSteps::Animation(this, AttackPoseAnimation(), true);
    ActionSteps::Sound(MendSound(), 0.6f, 1.0f, 0.25f);
    co_yield ActionSteps::WaitForEnd(this);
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
