#include "managed/game/actions/ReviveAction.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/HealRevivalActionSteps.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(ReviveAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine ReviveAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::FacingReaction(this, kReactionId);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::NumberedVoice(VoicePrefix(), kReviveVoices, 0.4f, 1.0f, 0.2f);
    ActionSteps::Sound(ReviveSound(), 0.55f, 1.0f, 0.75f);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    HealRevivalActionSteps::EffectOver(SupportSteps::SparkleName(), target, EffectAnchor::kCentre, KitePivot::kBottom);
    HealRevivalActionSteps::EffectOver(GlowEffect(), target, EffectAnchor::kHigh, KitePivot::kCenter);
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
