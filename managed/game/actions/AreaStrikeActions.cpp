#include "managed/game/actions/AreaStrikeActions.h"

#include <string>

#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(ShockwaveAction, Game::ActionScriptBase) {}
GAME_CLASS(FlurryStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(VolleyAction, Game::ActionScriptBase) {}
GAME_CLASS(SweepStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(MarkTargetsAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;
using AreaNames = AreaStrikeNames;
using TessalyEngine::Vector2;
using AreaCellList = pravix::List<Vector2>;

// The acting unit's marked cells, held for the whole script.
pravix::Ref<AreaCellList> AreaMarkedCells(ActionScriptBase* action)
{
    return pravix::Ref<GridUnit>(action->owner)->targetCells;
}

GridCell* AreaBoardCell(Vector2 key)
{
    return GridBoard::Instance()->cells->Get(key);
}

// The resolver of the cell's occupant; none for an empty cell or an occupant without one.
ActionResolver* AreaResolverAt(Vector2 key)
{
    GridCell* cell = AreaBoardCell(key);
    if (cell == nullptr || cell->occupant == nullptr)
        return nullptr;
    return cell->occupant->GetComponent<ActionResolver>();
}

// A strike whose defeat counts for the goals that count defeats, on the acting unit, not waited for.
void AreaTalliedStrike(ActionScriptBase* action, ActionResolver* target, int32_t amount)
{
    Steps::Note([&] { return "hit " + Steps::NameOf(target) + " " + std::to_string(amount) + " tallied"; });
    pravix::Ref<GridUnit> unit = action->owner;
    ActionPayload* payload = pravix::New<ActionPayload>(amount, unit.Get(), true, nullptr);
    unit->StartCoroutine(target->Run(payload, true, true, true).Get());
}
} // namespace

pravix::Routine ShockwaveAction::MakeActionRoutine(StrikeRecord* strike)
{
    pravix::Ref<GridUnit> unit = owner;
    Steps::Animation(this, AreaNames::WindUpAnimation(), true);
    co_yield Steps::WaitForFrame(this, 15);
    Steps::Sound(BlastSound(), 0.6f, 1.0f, 0);
    // The player's side around the target cell, the target cell aside, then the target.
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> struck =
        GameStateHub::Instance()->FindUnitsInSquare(0, 1, targetCell.x, targetCell.y);
    struck->Add(strike->target);
    for (int32_t i = 0; i < struck->Count(); i++)
    {
        Steps::HurtEffectAt((*struck)[i]);
        Steps::Strike(this, (*struck)[i], Steps::DamageRoll(this, power), unit);
    }
    for (int32_t i = 0; i < struck->Count(); i++)
        Steps::Knockback(this, (*struck)[i], knockbackCells);
    co_yield Steps::WaitSeconds(0.2f);
    for (int32_t i = 0; i < struck->Count(); i++)
        AttachTimedEffect<ShockwaveEffect>("ShockwaveEffect", true, (*struck)[i], unit->GetGroup(), effectTurns)
            ->damagePerTurn = effectValue;
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine FlurryStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 154);
    Steps::Animation(this, AreaNames::WindUpAnimation(), true);
    Steps::NumberedVoice(StrikeNames::VoicePrefix(), 3, 0.4f, 1.0f, 0.2f);
    co_yield Steps::WaitForFrame(this, 15);
    Steps::Sound(AreaNames::FlurrySound(), 0.7f, 1.0f, 0);
    pravix::Ref<AreaCellList> cells = AreaMarkedCells(this);
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        const Vector2 point = (*cells)[i];
        pravix::Ref<ActionResolver> target = Steps::OccupantAt(point);
        Steps::PlacedHurtEffect(target, 0.035f, target->GetUnitDepth() + 1);
        // A cell marked twice counts where it first stands.
        if (cells->Count() == cells->IndexOf(point) + 1)
            co_yield Steps::Strike(this, target, Steps::ScaledRoll(this, power), owner);
        else
            Steps::Strike(this, target, Steps::PlainRoll(this), owner);
        co_yield Steps::Knockback(this, target, 1);
        co_yield Steps::WaitSeconds(0.01f);
    }
    co_yield Steps::WaitForEnd(this);
    Steps::Animation(this, SpriteView::IdleName(), true);
    co_yield Steps::WaitSeconds(0.3f);
}

pravix::Routine VolleyAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 29);
    Steps::Animation(this, VolleyAnimation(), true);
    Steps::Sound(VolleySound(), 1.0f, 1.0f, 0);
    co_yield Steps::WaitForFrame(this, 10);
    pravix::Ref<AreaCellList> cells = AreaMarkedCells(this);
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        const Vector2 point = (*cells)[i];
        GridCell* cell = AreaBoardCell(point);
        if (cell == nullptr || cell->occupant == nullptr)
            pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
        const TessalyEngine::Vector3 at = cell->GetTransform()->GetPosition();
        Steps::Note([&] { return "volley at " + Steps::Number(point.x) + "," + Steps::Number(point.y); });
        EffectSpawner::Instance()->SpawnSpriteEffect(
            VolleyAnimation(), 2, pravix::Ref<GridUnit>(owner)->body->GetParent(), false, Steps::kFramesPerSecond,
            KitePivot::kCenter, nullptr, at.x, at.y + 0.02f, 0, 0, true);
        if (ActionResolver* target = cell->occupant->GetComponent<ActionResolver>())
            AreaTalliedStrike(this, target, Steps::ScaledRoll(this, power));
        co_yield Steps::WaitSeconds(0.1f);
    }
    // Stops the animation routine should it still run; the strikes run on the unit and go on.
    StopAllCoroutines();
    GameStateHub::Instance()->flaggedActionUsed = true;
}

pravix::Routine SweepStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 32);
    Steps::Animation(this, SweepAnimation(), true);
    Steps::NumberedVoice(StrikeNames::VoicePrefix(), 3, 0.4f, 1.0f, 0.2f);
    Steps::Sound(AreaNames::FlurrySound(), 0.6f, 1.0f, 0.82f);
    co_yield Steps::WaitForNamedFrame(this, SweepFrame());
    pravix::Ref<AreaCellList> cells = AreaMarkedCells(this);
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = AreaResolverAt((*cells)[i]);
        if (target == nullptr)
            continue;
        Steps::HurtEffectAt(target);
        if (!target->GetGameObject()->GetActiveSelf())
            continue;
        Steps::Strike(this, target, Steps::ScaledRoll(this, power), owner);
        co_yield Steps::Knockback(this, target, 1);
    }
    co_yield Steps::WaitForEnd(this);
    Steps::Animation(this, SpriteView::IdleName(), true);
    co_yield Steps::WaitSeconds(0.3f);
}

pravix::Routine MarkTargetsAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 30);
    Steps::Animation(this, MarkAnimation(), true);
    Steps::Sound(MarkSound(), 0.6f, 1.0f, 0);
    co_yield Steps::WaitForNamedFrame(this, MarkFrame());
    Steps::EffectAt(MarkEffect(), pravix::Ref<GridUnit>(owner)->GetInfo(), EffectAnchor::kJustAbove,
                    KitePivot::kCenter);
    pravix::Ref<AreaCellList> cells = AreaMarkedCells(this);
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        ActionResolver* target = Steps::OccupantAt((*cells)[i]);
        Steps::PlacedHurtEffect(target, 0.03f, target->GetUnitDepth() + 1);
    }
    co_yield Steps::WaitForEnd(this);
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        ActionResolver* target = Steps::OccupantAt((*cells)[i]);
        Steps::Note([&] { return "mark " + Steps::NameOf(target); });
        target->GetGameObject()->AddComponent<TargetMarkEffect>()->turnsLeft = 1;
    }
    co_yield Steps::WaitSeconds(1.0f);
}
} // namespace Game
