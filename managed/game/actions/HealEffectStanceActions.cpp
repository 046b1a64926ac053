#include "managed/game/actions/HealEffectStanceActions.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Color.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/uitoolkit/tweens/KiteTweenPosition.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(HealingOrbAction, Game::ActionScriptBase) {}
GAME_CLASS(SelfMendAction, Game::ActionScriptBase) {}
GAME_CLASS(SelfEmpowerAction, Game::ActionScriptBase) {}
GAME_CLASS(PowerUpPrimaryAction, Game::ActionScriptBase) {}
GAME_CLASS(PowerUpSecondaryAction, Game::ActionScriptBase) {}
GAME_CLASS(GrantTargetEffectAction, Game::ActionScriptBase) {}
GAME_CLASS(BriefAfflictAction, Game::ActionScriptBase) {}
GAME_CLASS(StanceToggleStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector3;

// The power-ups' shared steps: the reaction line, the animation to its frame, the one-turn power-up, and the
// factor on the power-up the owner carried first (the new one when it carried none).
pravix::Routine PowerUpSteps(ActionScriptBase* action, int32_t reactionId, pravix::String* animation, float factor)
{
    co_yield ActionSteps::SpokenReaction(action, reactionId);
    ActionSteps::Animation(action, animation, true);
    ActionSteps::Sound(PowerUpPrimaryAction::PowerUpSound(), 0.53f, 1.0f, 0.34f);
    co_yield ActionSteps::WaitForFrame(action, PowerUpPrimaryAction::kEffectFrame);
    pravix::Ref<GridUnit> unit = action->owner;
    GameGenerics::ForwardCallFalse<TimedEffectI>(unit->GetInfo(), unit->GetGroup(), 1);
    pravix::Ref<TimedEffectN> carried = unit->GetComponent<TimedEffectN>();
    if (carried == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    carried->factor = factor;
    co_yield ActionSteps::WaitSeconds(0.2f);
}

// The computer player the stance steers; none for a member, whom the player steers. A computer player without
// an action table is a fault of the content.
UnitAI* ComputerOf(ActionScriptBase* action)
{
    UnitAI* ai = pravix::Ref<GridUnit>(action->owner)->GetComponent<UnitAI>();
    if (ai == nullptr)
        return nullptr;
    if (ai->actionWeights == nullptr || ai->actionWeights->Length() == 0)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    return ai;
}
} // namespace

pravix::Routine HealingOrbAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::Sound(CastSound(), 0.7f, 1.0f, 0);
    TessalyEngine::Transform* at = target->GetTransform();
    const Vector3 targetPosition = at->GetPosition();
    TessalyEngine::Object* clone = TessalyEngine::Object::Instantiate(TessalyEngine::Resources::Load(OrbPath()),
                                                                      Vector3(targetPosition.x, kOrbHeight, 0),
                                                                      TessalyEngine::Quaternion::FromEuler(0, 0, 0));
    pravix::Ref<TessalyEngine::GameObject> orb = pravix::As<TessalyEngine::GameObject>(clone);
    if (orb == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidCastException>());
    KiteWidget* widget = orb->GetComponent<KiteWidget>();
    orb->GetTransform()->SetParent(at->GetParent(), true);
    const int32_t depth = ActionResolver::GetUnitDepth(target->GetComponent<GridUnit>()) + 1;
    widget->SetDepth(depth);
    widget->MakePixelPerfect();
    pravix::Ref<KiteTweenPosition> tween = orb->AddComponent<KiteTweenPosition>();
    tween->worldSpace = true;
    const Vector3 orbPosition = orb->GetTransform()->GetPosition();
    tween->from = orbPosition;
    tween->to = Vector3(orbPosition.x, targetPosition.y + 0.2f, 0);
    tween->duration = 1.2f;
    tween->method = KiteTweenBase::kBounceIn;
    tween->PlayForward();
    co_yield ActionSteps::WaitForNamedFrame(this, BurstFrame());
    const Vector3 dropped = orb->GetTransform()->GetPosition();
    TessalyEngine::GameObject* burst = EffectSpawner::Instance()->SpawnSpriteEffect(
        BurstEffect(), depth, at->GetParent(), false, ActionSteps::kFramesPerSecond, KitePivot::kCenter, nullptr,
        dropped.x, dropped.y - 0.065f, 0, 1.0f, true);
    if (KiteWidget* burstWidget = burst != nullptr ? burst->GetComponent<KiteWidget>() : nullptr)
        burstWidget->SetColor(TessalyEngine::Color(0.9f, 0.9f, 0.05f, 0.4f));
    pravix::Ref<ReversalComponent> reversal = pravix::Ref<GridUnit>(owner)->GetComponent<ReversalComponent>();
    if (reversal != nullptr)
    {
        ActionSteps::EffectAt(ActionResolver::HurtName(), target, EffectAnchor::kJustAbove, KitePivot::kCenter);
        co_yield ActionSteps::Strike(this, target, TessalyEngine::Random::Range(reversal->lowerA, reversal->upperA),
                                     this);
    }
    else
    {
        SupportSteps::Sparkle(target, HealSequence(), 0.027f);
        co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFraction));
    }
    co_yield ActionSteps::WaitForEnd(this);
    co_yield ActionSteps::WaitSeconds(0.5f);
    tween->duration = 0.5f;
    tween->method = KiteTweenBase::kEaseOut;
    tween->PlayReverse();
    TessalyEngine::Object::Destroy(orb, 2.0f);
    co_yield ActionSteps::WaitSeconds(0.5f);
}

pravix::Routine SelfMendAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, OwnAnimation(), true);
    ActionSteps::Sound(OwnSound(), 0.4f, 1.0f, 0);
    co_yield ActionSteps::WaitForEnd(this);
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<ActionResolver> own = unit->GetInfo();
    co_yield SupportSteps::Resolve(this, own, SupportSteps::HealAmount(own, healFraction));
    GameGenerics::ForwardCallFalse<TimedEffectL>(own.Get(), unit->GetGroup(), effectTurns)->factor = effectFactor;
}

pravix::Routine SelfEmpowerAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, FocusAnimation(), true);
    ActionSteps::Sound(OwnSound(), 0.6f, 1.0f, 0.16f);
    co_yield ActionSteps::WaitForEnd(this);
    GameGenerics::ForwardCallFalse<TimedEffectH>(pravix::Ref<GridUnit>(owner)->GetInfo(), kEffectValue, effectTurns)
        ->factor = effectFactor;
}

pravix::Routine PowerUpPrimaryAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield StartCoroutine(PowerUpSteps(this, kReactionId, OwnAnimation(), effectFactor).Get());
}

pravix::Routine PowerUpSecondaryAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield StartCoroutine(PowerUpSteps(this, kReactionId, OwnAnimation(), effectFactor).Get());
}

pravix::Routine GrantTargetEffectAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, PowerUpSecondaryAction::OwnAnimation(), true);
    ActionSteps::Sound(OwnSound(), 0.46f, 1.0f, 0.32f);
    co_yield ActionSteps::WaitForFrame(this, kGrantFrame);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    co_yield ActionSteps::WaitForEnd(this);
    GameGenerics::ForwardCallFalse<TimedEffectH>(target.Get(), pravix::Ref<GridUnit>(owner)->GetGroup(), effectTurns)
        ->factor = effectFactor;
}

pravix::Routine BriefAfflictAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, OwnAnimation(), true);
    ActionSteps::Sound(OwnSound(), 0.7f, 1.0f, 0);
    co_yield ActionSteps::WaitForEnd(this);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    GameGenerics::ForwardCallTrue<TimedEffectC>(target.Get(), pravix::Ref<GridUnit>(owner)->GetGroup(), effectTurns)
        ->powerScale = effectFactor;
    co_yield ActionSteps::WaitSeconds(1.0f);
}

void StanceToggleStrikeAction::RestoreComputerChoice()
{
    UnitAI* ai = ComputerOf(this);
    if (ai == nullptr)
        return;
    (*ai->actionWeights)[0]->weight = savedWeight;
    ai->usePreferredAction = true;
}

pravix::Routine StanceToggleStrikeAction::MakeStanceWatchRoutine(UnitEffectBase* stanceArgument)
{
    pravix::Ref<UnitEffectBase> stance = stanceArgument;
    while (TessalyEngine::Object::IsAlive(stance))
        co_yield nullptr;
    if (!leavingStance)
        RestoreComputerChoice();
}

pravix::Routine StanceToggleStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<TimedEffectJ> held = unit->GetComponent<TimedEffectJ>();
    if (held == nullptr)
    {
        co_yield ActionSteps::SpokenReaction(this, kEnterReactionId);
        ActionSteps::Animation(this, StanceAnimation(), true);
        co_yield ActionSteps::WaitForEnd(this);
        auto* stance = GameGenerics::ForwardCallFalse<TimedEffectK>(unit->GetInfo(), unit->GetGroup(), -1);
        stance->threshold = stanceValue;
        cooldown = 0;
        if (UnitAI* ai = ComputerOf(this))
        {
            savedWeight = (*ai->actionWeights)[0]->weight;
            (*ai->actionWeights)[0]->weight = 1.0f;
            ai->usePreferredAction = false;
        }
        leavingStance = false;
        StartCoroutine(MakeStanceWatchRoutine(stance).Get());
        co_yield ActionSteps::WaitSeconds(1.0f);
        co_return;
    }
    leavingStance = true;
    co_yield SupportSteps::EndEffect(this, held);
    co_yield ActionSteps::SpokenReaction(this, kLeaveReactionId);
    ActionSteps::Animation(this, StrikeAnimation(), true);
    ActionSteps::Sound(StrikeSound(), 0.6f, 1.0f, 0);
    co_yield ActionSteps::WaitForFrame(this, kStrikeFrame);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    ActionSteps::EffectAt(ActionResolver::HurtName(), target, EffectAnchor::kJustAbove, KitePivot::kCenter);
    ActionSteps::Strike(this, target, ActionSteps::DamageRoll(this, damageFactor), unit);
    co_yield StartCoroutine(MakeKnockbackRoutine(target, knockbackCells).Get());
    co_yield ActionSteps::WaitSeconds(0.01f);
    RestoreComputerChoice();
    co_yield ActionSteps::WaitSeconds(1.0f);
}
} // namespace Game
