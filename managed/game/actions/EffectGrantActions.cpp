#include "managed/game/actions/EffectGrantActions.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(BriefSelfEffectAction, Game::ActionScriptBase) {}
GAME_CLASS(SelfEffectAction, Game::ActionScriptBase) {}
GAME_CLASS(VoicedSelfEffectAction, Game::ActionScriptBase) {}
GAME_CLASS(BriefSelfMendAction, Game::ActionScriptBase) {}
GAME_CLASS(ConfiguredSelfEffectAction, Game::ActionScriptBase) {}
GAME_CLASS(TargetEffectAction, Game::ActionScriptBase) {}
GAME_CLASS(MarkedCellsEffectAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
GridUnit* Acting(ActionScriptBase* action)
{
    return action->owner.Get();
}
} // namespace

pravix::Routine BriefSelfEffectAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, FocusAnimation(), true);
    ActionSteps::Sound(AttackSound(), 0.6f, 1.0f, 0.9f);
    ActionSteps::Sound(FocusSound(), 0.8f, 1.0f, 0.34f);
    co_yield ActionSteps::WaitForEnd(this);
    BriefGuardEffect* guard =
        AttachTimedEffect<BriefGuardEffect>("BriefGuardEffect", false, Acting(this)->GetInfo(), 0, 1);
    guard->evasionBonus = firstFactor;
    guard->counterBonus = secondFactor;
    co_yield ActionSteps::WaitSeconds(0.1f);
}

pravix::Routine SelfEffectAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Animation(this, AttackAnimation(), true);
    ActionSteps::Sound(EmpowerSound(), 0.6f, 1.0f, 0.78f);
    co_yield ActionSteps::WaitForEnd(this);
    GridUnit* unit = Acting(this);
    AttachTimedEffect<TimedEffectH>("TimedEffectH", false, unit->GetInfo(), unit->GetGroup(), effectTurns)->factor =
        effectFactor;
    co_yield ActionSteps::WaitSeconds(1.0f);
}

pravix::Routine VoicedSelfEffectAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, AttackAnimation(), true);
    ActionSteps::Sound(LeadSound(), 0.7f, 1.0f, 0.11f);
    ActionSteps::Sound(ChantSound(), 0.7f, 1.0f, 0.43f);
    co_yield ActionSteps::WaitForEnd(this);
    GridUnit* unit = Acting(this);
    AttachTimedEffect<RecoveryBoostEffect>("RecoveryBoostEffect", false, unit->GetInfo(), unit->GetGroup(), effectTurns)
        ->factor = effectFactor;
    co_yield ActionSteps::WaitSeconds(1.0f);
}

pravix::Routine BriefSelfMendAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, MendAnimation(), true);
    ActionSteps::Sound(MendSound(), 0.7f, 1.0f, 0.18f);
    co_yield ActionSteps::WaitForEnd(this);
    pravix::Ref<ActionResolver> own = Acting(this)->GetInfo();
    ActionSteps::EffectAt(MendEffect(), own, EffectAnchor::kUnderUnits, KitePivot::kBottom);
    co_yield SupportSteps::Resolve(this, own, SupportSteps::HealAmount(own, healFactor));
    co_yield ActionSteps::WaitSeconds(0.1f);
    AttachTimedEffect<TimedEffectI>("TimedEffectI", false, own, 0, 1);
    co_yield ActionSteps::WaitSeconds(0.1f);
}

pravix::Routine ConfiguredSelfEffectAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    GridUnit* unit = Acting(this);
    // The occupant of the unit's own cell: the unit itself.
    pravix::Ref<ActionResolver> own =
        GridBoard::Instance()->cells->Get(TessalyEngine::Vector2(unit->cellX, unit->cellY))->GetOccupantInfo();
    ActionSteps::Sound(AuraSound(), 0.7f, 1.0f, 0.2f);
    ActionSteps::Animation(this, AuraAnimation(), true);
    co_yield ActionSteps::WaitForEnd(this);
    AttachTimedEffect<ConfiguredAuraEffect>("ConfiguredAuraEffect", false, own, Acting(this)->GetGroup(), effectTurns)
        ->settings = effectSettings;
    co_yield ActionSteps::WaitSeconds(1.0f);
}

pravix::Routine TargetEffectAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<ActionResolver> affected = ActionSteps::LookUpTarget(this);
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, HexAnimation(), true);
    ActionSteps::Sound(VoicedSelfEffectAction::LeadSound(), 0.7f, 1.0f, 0.11f);
    ActionSteps::Sound(VoicedSelfEffectAction::ChantSound(), 0.7f, 1.0f, 0.43f);
    co_yield ActionSteps::WaitForNamedFrame(this, HexFrame());
    TessalyEngine::Transform* at = affected->GetTransform();
    const TessalyEngine::Vector3 position = at->GetPosition();
    EffectSpawner::Instance()->SpawnSpriteEffect(HexEffect(), affected->GetUnitDepth() + 1, at->GetParent(), false,
                                                 ActionSteps::kFramesPerSecond, KitePivot::kCenter, nullptr, position.x,
                                                 position.y + 0.03f, 0, 0, true);
    co_yield ActionSteps::WaitSeconds(0.1f);
    AttachTimedEffect<TimedEffectI>("TimedEffectI", false, affected, Acting(this)->GetGroup(), effectTurns);
    co_yield ActionSteps::WaitForEnd(this);
    co_yield ActionSteps::WaitSeconds(0.1f);
}

pravix::Routine MarkedCellsEffectAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, MarkAnimation(), true);
    co_yield ActionSteps::WaitForNamedFrame(this, FirstMarkFrame());
    ActionSteps::Sound(MarkSound(), 0.7f, 1.0f, 0);
    co_yield ActionSteps::WaitForNamedFrame(this, SecondMarkFrame());
    pravix::Ref<GridUnit> unit = owner;
    const TessalyEngine::Vector3 model = unit->body->GetPosition();
    // Over the acting unit's own widgets; a unit drawn without one gives its view's top depth.
    KiteWidget* widget = unit->GetComponentInChildren<KiteWidget>();
    const int32_t depth = (widget != nullptr ? widget->GetDepth() : unit->view->GetTopDepth()) + 1;
    EffectSpawner::Instance()->SpawnSpriteEffect(MarkAnimation(), depth, unit->body->GetParent(), false,
                                                 ActionSteps::kFramesPerSecond, KitePivot::kCenter, nullptr, model.x,
                                                 model.y + 0.03f, 0, 0, true);
    co_yield ActionSteps::WaitSeconds(0.8f);
    pravix::Ref<pravix::List<TessalyEngine::Vector2>> cells = unit->targetCells;
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<GridCell> cell;
        GridBoard::Instance()->cells->TryGetValue((*cells)[i], cell);
        ActionResolver* marked = cell != nullptr ? cell->GetOccupantInfo() : nullptr;
        if (marked == nullptr)
            continue;
        pravix::Ref<ActionResolver> held = marked;
        AttachTimedEffect<TimedEffectA>("TimedEffectA", true, held, unit->GetGroup(), effectTurns)->movePenalty =
            kHobbleValue;
        co_yield ActionSteps::WaitSeconds(0.2f);
        AttachTimedEffect<StrikeAfterEffect>("StrikeAfterEffect", true, held, unit->GetGroup(), effectTurns)->factor =
            kExposedFactor;
    }
    co_yield ActionSteps::WaitSeconds(1.0f);
}
} // namespace Game
