#include "managed/game/actions/HealRevivalActions.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(TendAction, Game::ActionScriptBase) {}
GAME_CLASS(BriskTendAction, Game::ActionScriptBase) {}
GAME_CLASS(RecoverAction, Game::ActionScriptBase) {}
GAME_CLASS(InvigorateAction, Game::ActionScriptBase) {}
GAME_CLASS(SpreadMendAction, Game::ActionScriptBase) {}
GAME_CLASS(ReviveAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector3;

// The tends' heal: the sparkle, then the summoned or other share, waited.
pravix::Routine TendHeal(ActionScriptBase* action, float summonedShare, float otherShare)
{
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(action);
    SupportSteps::Sparkle(target, SupportSteps::SparkleName(), 0.015f);
    co_yield SupportSteps::Resolve(
        action, target, SupportSteps::HealAmount(target, SupportSteps::ShareFor(target, summonedShare, otherShare)));
}

TessalyEngine::GameObject* EffectOver(pravix::String* name, ActionResolver* target, EffectAnchor anchor,
                                      KitePivot pivot)
{
    return ActionSteps::EffectAt(name, target, anchor, pivot);
}
} // namespace

pravix::Routine TendAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    ActionSteps::Animation(this, SpellAnimation(), true);
    ActionSteps::Sound(CastSound(), 0.6f, 1.0f, 0.6f);
    co_yield ActionSteps::WaitForFrame(this, kHealFrame);
    co_yield StartCoroutine(TendHeal(this, summonedHealFraction, otherHealFraction).Get());
    co_yield ActionSteps::WaitForEnd(this);
}

pravix::Routine BriskTendAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, TendAction::SpellAnimation(), true);
    ActionSteps::Sound(TendAction::MendSound(), 0.7f, 1.0f, 0.35f);
    co_yield ActionSteps::WaitForEnd(this);
    co_yield StartCoroutine(TendHeal(this, summonedHealFraction, otherHealFraction).Get());
}

pravix::Routine RecoverAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Turn(this);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    ActionSteps::Sound(TendAction::MendSound(), 0.7f, 1.0f, 0);
    if (pravix::Ref<GridUnit>(owner)->GetGameObject()->GetName()->Contains(OwnerTag()))
        ActionSteps::Animation(this, ReadyAnimation(), false);
    else
    {
        ActionSteps::Animation(this, SupportSteps::SparkleName(), true);
        co_yield ActionSteps::WaitForFrame(this, kHealFrame);
    }
    SupportSteps::Sparkle(target, SupportSteps::SparkleName(), 0.027f);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFraction));
    co_yield ActionSteps::WaitForEnd(this);
    ActionSteps::Animation(this, FinishAnimation(), true);
    co_yield ActionSteps::WaitSeconds(0.5f);
}

pravix::Routine InvigorateAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    ActionSteps::Sound(CastSound(), 0.7f, 1.0f, 0);
    ActionSteps::Animation(this, GlowName(), true);
    co_yield ActionSteps::WaitSeconds(0.1f);
    EffectOver(GlowName(), target, EffectAnchor::kHigh, KitePivot::kTop);
    co_yield ActionSteps::WaitForEnd(this);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFraction));
    auto* effect = GameGenerics::ForwardCallFalse<TimedEffectI>(target.Get(), pravix::Ref<GridUnit>(owner)->GetGroup(),
                                                                effectTurns);
    effect->flatBonus = effectAmount;
    co_yield ActionSteps::WaitSeconds(1.0f);
}

pravix::Routine SpreadMendAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::Sound(CastSound(), 0.7f, 1.0f, 0.2f);
    co_yield ActionSteps::WaitForNamedFrame(this, AuraFrame());
    pravix::Ref<GridUnit> unit = owner;
    KiteWidget* widget = unit->GetComponentInChildren<KiteWidget>();
    const Vector3 at = unit->body->GetPosition();
    EffectSpawner::Instance()->SpawnSpriteEffect(AuraEffect(), (widget != nullptr ? widget->GetDepth() : 0) + 1,
                                                 unit->body, false, ActionSteps::kFramesPerSecond, KitePivot::kCenter,
                                                 nullptr, at.x, at.y + 0.01f, 0, 0, true);
    co_yield ActionSteps::WaitSeconds(0.1f);
    pravix::Ref<pravix::List<TessalyEngine::Vector2>> cells = unit->targetCells;
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        const TessalyEngine::Vector2 saved = targetCell;
        targetCell = (*cells)[i];
        pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
        targetCell = saved;
        pravix::Ref<ReversalComponent> reversal = unit->GetComponent<ReversalComponent>();
        int32_t amount = 0;
        if (reversal != nullptr)
        {
            EffectOver(ActionResolver::HurtName(), target, EffectAnchor::kJustAbove, KitePivot::kCenter);
            amount = TessalyEngine::Random::Range(reversal->lowerB, reversal->upperB);
        }
        else
        {
            EffectOver(SupportSteps::SparkleName(), target, EffectAnchor::kCentre, KitePivot::kBottom);
            amount = SupportSteps::HealAmount(target, healFraction);
        }
        TessalyEngine::Coroutine* hit = SupportSteps::Resolve(this, target, amount);
        if (i + 1 == cells->Count())
            co_yield hit;
        co_yield ActionSteps::WaitSeconds(0.05f);
    }
    co_yield ActionSteps::WaitSeconds(0.1f);
}

pravix::Routine ReviveAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::NumberedVoice(VoicePrefix(), kReviveVoices, 0.4f, 1.0f, 0.2f);
    ActionSteps::Sound(ReviveSound(), 0.55f, 1.0f, 0.75f);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    EffectOver(SupportSteps::SparkleName(), target, EffectAnchor::kCentre, KitePivot::kBottom);
    EffectOver(GlowEffect(), target, EffectAnchor::kHigh, KitePivot::kCenter);
    co_yield ActionSteps::WaitForEnd(this);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, 0.5f));
    pravix::Ref<GridUnit> revived = target->GetComponent<GridUnit>();
    SupportSteps::RetakeCell(revived);
    pravix::Ref<pravix::Array<pravix::Ref<UnitEffectBase>>> effects =
        target->CollectComponentsInChildren<UnitEffectBase>();
    for (int32_t i = 0; i < effects->Length(); i++)
    {
        pravix::Ref<UnitEffectBase> effect = (*effects)[i];
        const bool givesTurnBack = effect->GetClass() == TimedEffectR::StaticClass();
        co_yield SupportSteps::EndEffect(this, effect);
        if (givesTurnBack)
        {
            revived->acted = false;
            revived->done = false;
        }
    }
    co_yield ActionSteps::WaitSeconds(0.05f);
}
} // namespace Game
