#include "managed/game/actions/BossLineAreaActions.h"

#include <string>
#include <vector>

#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(LineStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(LineAfflictAction, Game::ActionScriptBase) {}
GAME_CLASS(LongLineAfflictAction, Game::ActionScriptBase) {}
GAME_CLASS(AreaKnockbackAction, Game::ActionScriptBase) {}
GAME_CLASS(AreaAfflictAction, Game::ActionScriptBase) {}
GAME_CLASS(AreaFactorAfflictAction, Game::ActionScriptBase) {}
GAME_CLASS(SurroundedSlamAction, Game::ActionScriptBase) {}
GAME_CLASS(ChargeReleaseAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;
using TessalyEngine::Vector2;

// The lines' follow-up on each foe struck: none, or the line affliction for its turns.
constexpr int32_t kLineWithoutAffliction = -2;

int32_t ActorGroup(ActionScriptBase* action)
{
    return pravix::Ref<GridUnit>(action->owner)->GetGroup();
}

std::vector<Vector2> BossLineCells(ActionScriptBase* action)
{
    pravix::Ref<GridUnit> unit = action->owner;
    GridBoard* board = GridBoard::Instance();
    std::vector<Vector2> line = {action->targetCell};
    const Vector2 step = Vector2::Sub(action->targetCell, Vector2(unit->cellX, unit->cellY));
    for (int32_t i = 1; static_cast<float>(i) <= action->range; i++)
    {
        const Vector2 p = Vector2::Add(action->targetCell, Vector2::MulScalar(step, static_cast<float>(i)));
        pravix::Ref<GridCell> cell;
        if (!board->cells->TryGetValue(p, cell) || cell == nullptr || cell->kind == GridCell::kBlocked)
            break;
        line.push_back(p);
    }
    return line;
}

pravix::Routine BossLineRoutine(ActionScriptBase* action, float power, int32_t afflictTurns)
{
    GridBoard* board = GridBoard::Instance();
    TessalyEngine::Transform* parent = pravix::Ref<GridUnit>(action->owner)->GetTransform()->GetParent();
    for (const Vector2& p : BossLineCells(action))
    {
        pravix::Ref<GridCell> cell;
        board->cells->TryGetValue(p, cell);
        pravix::Ref<ActionResolver> foe;
        if (cell != nullptr)
        {
            const TessalyEngine::Vector3 at = cell->GetTransform()->GetPosition();
            Steps::Note([&] { return "line cell " + Steps::Number(p.x) + "," + Steps::Number(p.y); });
            EffectSpawner::Instance()->SpawnSpriteEffect(ActionResolver::HurtName(), 2, parent, false,
                                                         Steps::kFramesPerSecond, KitePivot::kCenter, nullptr, at.x,
                                                         at.y + 0.035f, 0, 0, true);
            ActionResolver* occupant = cell->kind == GridCell::kOccupied ? cell->GetOccupantInfo() : nullptr;
            if (occupant != nullptr && occupant->group != ActorGroup(action))
                foe = occupant;
        }
        if (foe == nullptr)
        {
            co_yield Steps::WaitSeconds(0.01f);
            continue;
        }
        co_yield Steps::Strike(action, foe, Steps::DamageRoll(action, power), action->owner);
        if (afflictTurns == kLineWithoutAffliction)
            continue;
        AttachTimedEffect<LineAffliction>("LineAffliction", true, foe, ActorGroup(action), afflictTurns);
        co_yield Steps::WaitSeconds(0.01f);
    }
}

// The area afflictions' opening: their pause, pose, voice and heavy sound, to the striking frame.
pravix::Routine BossAreaOpening(ActionScriptBase* action, int32_t reactionId, pravix::String* animation)
{
    co_yield Steps::SpokenReaction(action, reactionId);
    Steps::Animation(action, animation, true);
    Steps::NumberedVoice(BossStepNames::VoicePrefix(), BossStepNames::kVoiceCount, 0.4f, 1.0f, 0.31f);
    Steps::Sound(BossStepNames::HeavySound(), 0.7f, 1.0f, 1.4f);
    co_yield Steps::WaitForFrame(action, 14);
}

// A hit left resolving and the push waited for, on the unit of the cell.
pravix::Routine BossHitAndPush(ActionScriptBase* action, ActionResolver* unitArgument, float power, int32_t cells)
{
    pravix::Ref<ActionResolver> unit = unitArgument;
    Steps::HurtEffectAt(unit);
    Steps::Strike(action, unit, Steps::DamageRoll(action, power), action->owner);
    co_yield Steps::Knockback(action, unit, cells);
}
} // namespace

pravix::Routine LineStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, BossStepNames::SkillAnimation(), true);
    Steps::Sound(LineCastSound(), 0.6f, 1.0f, 0.11f);
    co_yield Steps::WaitForNamedFrame(this, BossStepNames::CastFrame());
    Steps::LookUpTarget(this);
    co_yield StartCoroutine(BossLineRoutine(this, power, kLineWithoutAffliction).Get());
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.2f);
}

pravix::Routine LineAfflictAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, BossStepNames::SkillAnimation(), true);
    Steps::Sound(LineStrikeAction::LineCastSound(), 0.6f, 1.0f, 0.11f);
    co_yield Steps::WaitForNamedFrame(this, BossStepNames::CastFrame());
    Steps::LookUpTarget(this);
    co_yield StartCoroutine(BossLineRoutine(this, power, effectTurns).Get());
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.2f);
}

pravix::Routine LongLineAfflictAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 114);
    Steps::Animation(this, LongLineAnimation(), true);
    Steps::Turn(this);
    Steps::Sound(BossStepNames::ScatterSoundA(), 0.45f, 1.0f, 0.23f);
    Steps::Sound(LongLineSoundB(), 0.6f, 1.0f, 1.43f);
    Steps::Sound(LongLineSoundC(), 0.6f, 1.0f, 2.22f);
    co_yield Steps::WaitForFrame(this, 24);
    Steps::LookUpTarget(this);
    co_yield StartCoroutine(BossLineRoutine(this, power, effectTurns).Get());
    co_yield Steps::WaitForEnd(this);
    Steps::ClearAiWeights(this);
}

pravix::Routine AreaKnockbackAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 127);
    Steps::Animation(this, BossStepNames::SkillAnimation(), true);
    Steps::Sound(AreaSound(), 0.6f, 1.0f, 0.79f);
    co_yield Steps::WaitForFrame(this, 8);
    pravix::Ref<pravix::List<Vector2>> cells = pravix::Ref<GridUnit>(owner)->targetCells;
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> unit = Steps::OccupantAt((*cells)[i]);
        Steps::EffectAt(AreaEffect(), unit, EffectAnchor::kCentre, KitePivot::kBottom);
        Steps::Strike(this, unit, Steps::DamageRoll(this, power), owner);
        Steps::Knockback(this, unit, knockbackCells);
        co_yield Steps::WaitSeconds(0.1f);
    }
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine AreaAfflictAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield StartCoroutine(BossAreaOpening(this, 118, AreaAnimation()).Get());
    pravix::Ref<pravix::List<Vector2>> cells = pravix::Ref<GridUnit>(owner)->targetCells;
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> unit = Steps::OccupantAt((*cells)[i]);
        co_yield StartCoroutine(BossHitAndPush(this, unit, power, knockbackCells).Get());
        auto* effect = AttachTimedEffect<SlamHobble>("SlamHobble", true, unit, ActorGroup(this), effectTurns);
        pravix::Ref<SlamHobble>(effect)->movePenalty = effectValue;
    }
    co_yield Steps::WaitForEnd(this);
    Steps::ClearAiWeights(this);
}

pravix::Routine AreaFactorAfflictAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield StartCoroutine(BossAreaOpening(this, 119, AreaAnimation()).Get());
    pravix::Ref<pravix::List<Vector2>> cells = pravix::Ref<GridUnit>(owner)->targetCells;
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> unit = Steps::OccupantAt((*cells)[i]);
        co_yield StartCoroutine(BossHitAndPush(this, unit, power, knockbackCells).Get());
        auto* effect =
            AttachTimedEffect<FactorAffliction>("FactorAffliction", true, unit, ActorGroup(this), effectTurns);
        pravix::Ref<FactorAffliction>(effect)->powerScale = effectFactor;
    }
    co_yield Steps::WaitForEnd(this);
    Steps::ClearAiWeights(this);
}

pravix::Routine SurroundedSlamAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> around =
        GameStateHub::Instance()->FindUnitsInSquare(0, 1, unit->cellX, unit->cellY);
    Steps::Turn(this);
    if (around->Count() <= kMostForStrike)
    {
        co_yield Steps::SpokenReaction(this, 121);
        pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
        Steps::Animation(this, StrikeAnimation(), true);
        Steps::Sound(SlamSound(), 0.6f, 1.0f, 0.41f);
        co_yield Steps::WaitForFrame(this, 12);
        co_yield StartCoroutine(BossHitAndPush(this, target, power, knockbackCells).Get());
        auto* mark = AttachTimedEffect<SlamMark>("SlamMark", true, target, ActorGroup(this), markTurns);
        pravix::Ref<SlamMark>(mark)->value = static_cast<float>(markValue);
        co_yield Steps::WaitForEnd(this);
        co_return;
    }
    co_yield Steps::SpokenReaction(this, 122);
    Steps::Animation(this, SlamAnimation(), true);
    Steps::Sound(SlamSound(), 0.6f, 1.0f, 0.92f);
    co_yield Steps::WaitForFrame(this, 18);
    for (int32_t i = 0; i < around->Count(); i++)
    {
        pravix::Ref<ActionResolver> slammed = (*around)[i];
        co_yield StartCoroutine(BossHitAndPush(this, slammed, areaPower, areaKnockbackCells).Get());
        auto* effect = AttachTimedEffect<SlamHobble>("SlamHobble", true, slammed, ActorGroup(this), slamEffectTurns);
        pravix::Ref<SlamHobble>(effect)->movePenalty = slamEffectValue;
    }
    auto* self =
        AttachTimedEffect<SlamSelfEffect>("SlamSelfEffect", false, unit->GetInfo(), ActorGroup(this), selfEffectTurns);
    pravix::Ref<SlamSelfEffect>(self)->factor = selfEffectFactor;
    co_yield Steps::WaitForEnd(this);
}

void ChargeReleaseAction::SetReleaseWeights(float value)
{
    UnitAI* ai = pravix::Ref<GridUnit>(owner)->GetComponent<UnitAI>();
    if (ai == nullptr)
        return;
    if (ai->actionWeights != nullptr && ai->actionWeights->Length() > 1)
        (*ai->actionWeights)[1]->weight = value;
    if (ai->extraWeights != nullptr && ai->extraWeights->Count() > 0)
        (*ai->extraWeights)[0]->weight = value;
}

pravix::Routine ChargeReleaseAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<ReleaseCharge> charge = unit->GetInfo()->GetComponent<ReleaseCharge>();
    if (charge == nullptr)
    {
        co_yield Steps::SpokenReaction(this, 84);
        Steps::Animation(this, ChargeAnimation(), true);
        Steps::Sound(LineStrikeAction::LineCastSound(), 0.7f, 1.0f, 0.79f);
        Steps::Sound(ChargeSoundB(), 0.26f, 1.0f, 1.53f);
        co_yield Steps::WaitForEnd(this);
        auto* added = AttachTimedEffect<ReleaseCharge>("ReleaseCharge", false, unit->GetInfo(), ActorGroup(this), -1);
        pravix::Ref<ReleaseCharge>(added)->amount = chargeValue;
        SetReleaseWeights(1.0f);
        co_return;
    }
    co_yield SupportSteps::EndEffect(this, charge);
    if (CameraController* camera = CameraController::Instance())
        camera->SetMode(0);
    co_yield Steps::SpokenReaction(this, 116);
    Steps::Animation(this, ReleaseAnimation(), true);
    Steps::Sound(ReleaseSound(), 0.5f, 1.0f, 0.81f);
    co_yield Steps::WaitForFrame(this, 18);
    // Every unit of the board in turn order, both sides and the owner too (the hub's copy is the party's).
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> everyone =
        pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> listed = GameStateHub::Instance()->units;
    for (int32_t i = 0; i < listed->Count(); i++)
        everyone->Add((*listed)[i]);
    for (int32_t i = 0; i < everyone->Count(); i++)
    {
        pravix::Ref<GridUnit> struck = (*everyone)[i];
        // A unit that an earlier blast took off the board is passed over.
        if (!TessalyEngine::Object::IsAlive(struck))
            continue;
        Steps::Note([&] { return "pan to " + Steps::NameOf(struck); });
        co_yield SupportSteps::PanTo(this, Vector2(struck->cellX, struck->cellY));
        Steps::Sound(BlastSound(), 0.62f, 1.0f, 0.14f);
        pravix::Ref<ActionResolver> info = struck->GetInfo();
        Steps::EffectAt(BlastEffect(), info, EffectAnchor::kCentre, KitePivot::kBottom);
        co_yield Steps::WaitSeconds(0.2f);
        Steps::Strike(this, info, Steps::DamageRoll(this, power), owner);
        co_yield Steps::Knockback(this, info, knockbackCells);
        co_yield Steps::WaitSeconds(0.01f);
    }
    SetReleaseWeights(0);
}
} // namespace Game
