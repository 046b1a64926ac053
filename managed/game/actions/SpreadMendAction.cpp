#include "managed/game/actions/SpreadMendAction.h"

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

GAME_CLASS(SpreadMendAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector3;
} // namespace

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
    pravix::Ref<CellList> cells = unit->targetCells;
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
            HealRevivalActionSteps::EffectOver(ActionResolver::HurtName(), target, EffectAnchor::kJustAbove,
                                               KitePivot::kCenter);
            amount = TessalyEngine::Random::Range(reversal->lowerB, reversal->upperB);
        }
        else
        {
            HealRevivalActionSteps::EffectOver(SupportSteps::SparkleName(), target, EffectAnchor::kCentre,
                                               KitePivot::kBottom);
            amount = SupportSteps::HealAmount(target, healFraction);
        }
        TessalyEngine::Coroutine* hit = SupportSteps::Resolve(this, target, amount);
        if (i + 1 == cells->Count())
            co_yield hit;
        co_yield ActionSteps::WaitSeconds(0.05f);
    }
    co_yield ActionSteps::WaitSeconds(0.1f);
}
} // namespace Game
