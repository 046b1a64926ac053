#include "managed/game/actions/TramplingChargeAction.h"

#include <optional>
#include <string>

#include "managed/engine/Debug.h"
#include "managed/engine/Time.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EvasionModifier.h"
#include "managed/game/actions/LineScan.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(TramplingChargeAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine TramplingChargeAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    Steps::Animation(this, WindUpAnimation(), false);
    Steps::NumberedVoice(StrikeNames::VoicePrefix(), 3, 0.4f, 1.0f, 0);
    co_yield Steps::WaitForEnd(this);
    Steps::LoopingAnimation(this, RunAnimation(), true);
    for (int32_t n = landingReach - 1; n >= 1; n--)
    {
        const Vector2 probe =
            LineScan::IntegerKey(Vector2::Add(targetCell, Vector2::MulScalar(landingOffset, static_cast<float>(n))));
        GridCell* cell = Steps::CellAt(probe);
        if (cell != nullptr && cell->kind == GridCell::kFree)
        {
            targetCell = probe;
            break;
        }
    }
    // The walk probes from the cell after the owner's up to the target cell, any group's units hit.
    const Vector2 start(unit->cellX, unit->cellY);
    const Vector2 direction = Vector2::Sub(targetCell, start).GetNormalised();
    Vector2 last = start;
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> trampled =
        pravix::NewObject<pravix::List<pravix::Ref<ActionResolver>>>();
    int32_t run = 0;
    // A step is one cell long, shorter than a cell's diagonal: two steps may round to the same cell, which is
    // passed once, or its unit would be hit twice.
    Vector2 previous = start;
    if (Vector2::NotEqual(start, targetCell))
        for (int32_t step = 1;; step++)
        {
            const Vector2 probe =
                LineScan::IntegerKey(Vector2::Add(start, Vector2::MulScalar(direction, static_cast<float>(step))));
            if (Vector2::Equal(probe, previous))
                continue;
            previous = probe;
            GridCell* cell = Steps::CellAt(probe);
            if (cell == nullptr || cell->kind == GridCell::kBlocked)
                break;
            if (cell->kind == GridCell::kOccupied)
            {
                trampled->Add(cell->GetOccupantInfo());
                run++;
            }
            else
            {
                last = probe;
                run = 0;
            }
            if (Vector2::Equal(probe, targetCell))
                break;
        }
    for (; run > 0; run--)
        trampled->RemoveAt(trampled->Count() - 1);
    Steps::Note([&] { return "walk to " + Steps::Number(last.x) + "," + Steps::Number(last.y); });
    const TessalyEngine::Vector3 stand = Steps::CellAt(last)->GetStandPoint();
    co_yield StartCoroutine(unit->MakeWalkRoutine(0, stand.x, stand.y, stand.z, kRunSpeed).Get());
    for (int32_t i = 0; i < trampled->Count(); i++)
    {
        pravix::Ref<ActionResolver> hit = (*trampled)[i];
        Steps::NumberedVoice(StrikeNames::HitVoicePrefix(), 4, 0.4f, 1.0f, 0);
        Steps::HurtEffectAt(hit);
        Steps::Strike(this, hit, Steps::DamageRoll(this, damageFactor), this);
        AttachTimedEffect<TimedEffectM>("TimedEffectM", true, hit, unit->GetGroup(), effectTurns);
        co_yield Steps::WaitSeconds(0.01f);
    }
    unit->SetCellOccupant(nullptr);
    unit->SetCellKind(GridCell::kFree);
    Steps::Animation(this, ClosingAnimation(), true);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.5f);
    // Out of the unit list and the turn order first, so that nothing the battle keeps names a unit gone.
    GameStateHub::Instance()->LeaveBattle(unit);
    Steps::Note([] { return std::string("leaves the battle"); });
    TessalyEngine::Object::Destroy(unit->GetGameObject());
}
} // namespace Game
