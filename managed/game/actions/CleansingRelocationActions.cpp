#include "managed/game/actions/CleansingRelocationActions.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Random.h"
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

GAME_CLASS(CleansingHealAction, Game::ActionScriptBase) {}
GAME_CLASS(SacrificeHealAction, Game::ActionScriptBase) {}
GAME_CLASS(FieldHealAction, Game::ActionScriptBase) {}
GAME_CLASS(PurgeSelfEffectsAction, Game::ActionScriptBase) {}
GAME_CLASS(BlinkToFarthestCellAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using EffectArray = pravix::Array<pravix::Ref<UnitEffectBase>>;

// The effects on the unit's object and its active children, as they are now.
EffectArray* EffectsOn(TessalyEngine::Component* unit)
{
    return unit->CollectComponentsInChildren<UnitEffectBase>();
}
} // namespace

pravix::Routine CleansingHealAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::Sound(CastSound(), 0.45f, 1.0f, 0);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    ActionSteps::EffectAt(HealEffect(), target, EffectAnchor::kCentre, KitePivot::kBottom);
    pravix::Ref<ReversalComponent> reversal = pravix::Ref<GridUnit>(owner)->GetComponent<ReversalComponent>();
    if (reversal != nullptr)
    {
        ActionSteps::EffectAt(ActionResolver::HurtName(), target, EffectAnchor::kJustAbove, KitePivot::kCenter);
        co_yield SupportSteps::Resolve(this, target, TessalyEngine::Random::Range(reversal->lowerA, reversal->upperA));
        co_yield ActionSteps::WaitForEnd(this);
        co_yield ActionSteps::WaitSeconds(0.05f);
        co_return;
    }
    co_yield SupportSteps::Resolve(this, target, SupportSteps::PreciseHealAmount(target, kHealShare));
    pravix::Ref<EffectArray> effects = EffectsOn(target);
    for (int32_t i = 0; i < effects->Length(); i++)
    {
        pravix::Ref<UnitEffectBase> effect = (*effects)[i];
        if (!TessalyEngine::Object::IsAlive(effect) || !effect->isHarmful ||
            effect->GetClass() == UncleansableEffect::StaticClass())
            continue;
        const bool givesTurnBack = effect->GetClass() == TimedEffectM::StaticClass();
        co_yield SupportSteps::EndEffect(this, effect);
        if (givesTurnBack)
        {
            pravix::Ref<GridUnit> unit = target->GetComponent<GridUnit>();
            unit->acted = false;
            unit->done = false;
        }
    }
    co_yield ActionSteps::WaitForEnd(this);
    co_yield ActionSteps::WaitSeconds(0.05f);
}

pravix::Routine SacrificeHealAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Turn(this);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::Sound(CastSound(), 0.73f, 1.0f, 0);
    co_yield ActionSteps::WaitForFrame(this, kHealFrame);
    ActionSteps::EffectAt(CastAnimation(), target, EffectAnchor::kCentre, KitePivot::kBottom);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFraction));
    co_yield ActionSteps::WaitForEnd(this);
    GameGenerics::ForwardCallTrue<HeavyActionSelfEffect>(pravix::Ref<GridUnit>(owner)->GetInfo(), 0, effectTurns);
    co_yield ActionSteps::WaitSeconds(0.5f);
}

pravix::Routine FieldHealAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    ActionSteps::Animation(this, SupportSteps::ActionAnimation(), true);
    ActionSteps::Sound(CastSound(), 0.6f, 1.0f, 0.39f);
    co_yield ActionSteps::WaitForFrame(this, kHealFrame);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    SupportSteps::Sparkle(target, HealSequence(), 0.015f);
    const float share = SupportSteps::ShareFor(target, summonedHealFraction, otherHealFraction);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, share));
    co_yield ActionSteps::WaitForEnd(this);
}

pravix::Routine PurgeSelfEffectsAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::Sound(CastSound(), 0.6f, 1.0f, 0);
    co_yield ActionSteps::WaitForEnd(this);
    pravix::Ref<EffectArray> effects = EffectsOn(pravix::Ref<GridUnit>(owner).Get());
    for (int32_t i = 0; i < effects->Length(); i++)
        if (TessalyEngine::Object::IsAlive((*effects)[i]))
            co_yield SupportSteps::EndEffect(this, (*effects)[i]);
    co_yield ActionSteps::WaitSeconds(0.05f);
}

pravix::Routine BlinkToFarthestCellAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::WaitForEnd(this);
    targetCell = SupportSteps::FarthestTargetCell(this);
    pravix::Ref<GridUnit> unit = owner;
    ActionSteps::Turn(this);
    ActionSteps::Animation(this, FirstBlink(), false);
    ActionSteps::Sound(FirstBlinkSound(), 0.6f, 1.0f, 0.43f);
    co_yield ActionSteps::WaitForEnd(this);
    co_yield SupportSteps::MakeReappearRoutine(this, unit, targetCell);
    ActionSteps::Sound(SecondBlinkSound(), 0.6f, 1.0f, 0.2f);
    ActionSteps::Animation(this, SecondBlink(), true);
    co_yield ActionSteps::WaitForEnd(this);
    unit->moved = true;
    co_yield ActionSteps::WaitSeconds(0.4f);
}
} // namespace Game
