#include "managed/game/actions/DispelAction.h"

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

GAME_CLASS(DispelAction, Game::ActionScriptBase) {}

namespace Game
{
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
} // namespace Game
