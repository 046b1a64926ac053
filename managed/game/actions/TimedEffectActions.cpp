#include "managed/game/actions/TimedEffectActions.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Color.h"
#include "managed/engine/Debug.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(RallyAction, Game::ActionScriptBase) {}
GAME_CLASS(AfflictAction, Game::ActionScriptBase) {}
GAME_CLASS(LingeringAfflictAction, Game::ActionScriptBase) {}
GAME_CLASS(DispelAction, Game::ActionScriptBase) {}
GAME_CLASS(StanceAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine RallyAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    pravix::Ref<GridUnit> unit = owner;
    if (auto* afflicted = unit->GetComponent<TimedEffectA>())
        co_yield SupportSteps::EndEffect(this, afflicted);
    if (auto* vulnerable = unit->GetComponent<VulnerableEffect>())
        co_yield SupportSteps::EndEffect(this, vulnerable);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::Sound(CastSound(), 0.6f, 1.0f, 0);
    GameGenerics::ForwardCallFalse<TimedEffectB>(unit->GetInfo(), 0, kEffectTurns)->factor = effectFactorB;
    GameGenerics::ForwardCallTrue<TimedEffectC>(unit->GetInfo(), 0, kEffectTurns)->powerScale = effectFactorC;
    co_yield ActionSteps::WaitSeconds(0.2f);
}

pravix::Routine AfflictAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::Sound(CastSound(), 0.7f, 1.0f, 0);
    co_yield ActionSteps::WaitForEnd(this);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    GameGenerics::ForwardCallTrue<TimedEffectC>(target.Get(), pravix::Ref<GridUnit>(owner)->GetGroup(), kEffectTurns)
        ->powerScale = effectFactor;
    co_yield ActionSteps::WaitSeconds(1.0f);
}

pravix::Routine LingeringAfflictAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::Sound(CastSound(), 0.5f, 1.0f, 0.48f);
    co_yield ActionSteps::WaitForFrame(this, kEffectFrame);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    SupportSteps::Sparkle(target, SupportSteps::SparkleName(), 0.015f);
    GameGenerics::ForwardCallTrue<TimedEffectD>(target.Get(), pravix::Ref<GridUnit>(owner)->GetGroup(), extraTurns + 2);
    co_yield ActionSteps::WaitForEnd(this);
}

pravix::Routine DispelAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::Sound(CastSound(), 0.7f, 1.0f, 0);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    TessalyEngine::GameObject* shown =
        ActionSteps::EffectAt(DispelEffect(), target, EffectAnchor::kCentre, KitePivot::kBottom);
    if (KiteWidget* widget = shown != nullptr ? shown->GetComponent<KiteWidget>() : nullptr)
        widget->SetColor(TessalyEngine::Color(1, 0, 0, 1));
    co_yield ActionSteps::WaitForEnd(this);
    pravix::Ref<pravix::Array<pravix::Ref<UnitEffectBase>>> effects =
        target->CollectComponentsInChildren<UnitEffectBase>();
    for (int32_t i = 0; i < effects->Length(); i++)
        if (TessalyEngine::Object::IsAlive((*effects)[i]))
            co_yield SupportSteps::EndEffect(this, (*effects)[i]);
    co_yield ActionSteps::WaitSeconds(0.05f);
}

pravix::Routine StanceAction::MakeActionRoutine(StrikeRecord*)
{
    TessalyEngine::Debug::WriteInfo(LogLine());
    ActionSteps::Animation(this, CastAnimation(), true, kCastFramesPerSecond);
    co_yield ActionSteps::WaitForNamedFrame(this, StanceFrame());
    ActionSteps::Sound(ImpactSound(), 1.0f, 1.0f, 0);
    pravix::Ref<GridUnit> unit = owner;
    auto* stance = unit->GetGameObject()->AddComponent<TimedEffectE>();
    stance->turnsLeft = kStanceTurns;
    stance->amount = static_cast<int32_t>(kStanceFactor);
    co_yield ActionSteps::WaitForEnd(this);
    StartCoroutine(unit->view->MakeEffectRoutine(StanceAnimation(), true, ActionSteps::kFramesPerSecond, true).Get());
}

pravix::Routine StanceAction::MakeStanceRoutine()
{
    co_yield StartCoroutine(MakeActionRoutine(CurrentStrike()).Get());
}
} // namespace Game
