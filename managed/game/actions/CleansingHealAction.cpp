#include "managed/game/actions/CleansingHealAction.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Random.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/CleansingRelocationActionSteps.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(CleansingHealAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using EffectArray = pravix::Array<pravix::Ref<UnitEffectBase>>;
} // namespace

pravix::Routine CleansingHealAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::FacingReaction(this, kReactionId);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::Sound(CastSound(), 0.45f, 1.0f, 0);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    ActionSteps::EffectAt(HealEffect(), target, EffectAnchor::kCentre, KitePivot::kBottom);
    pravix::Ref<ReversalComponent> reversal = pravix::Ref<GridUnit>(owner)->GetComponent<ReversalComponent>();
    if (reversal != nullptr)
    {
        ActionSteps::HurtEffectAt(target);
        co_yield SupportSteps::Resolve(this, target, TessalyEngine::Random::Range(reversal->lowerA, reversal->upperA));
        co_yield ActionSteps::WaitForEnd(this);
        co_yield ActionSteps::WaitSeconds(0.05f);
        co_return;
    }
    co_yield SupportSteps::Resolve(this, target, SupportSteps::PreciseHealAmount(target, kHealShare));
    pravix::Ref<EffectArray> effects = CleansingRelocationActionSteps::EffectsOn(target);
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
} // namespace Game
