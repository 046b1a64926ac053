#include "managed/game/actions/VolleyAction.h"

#include <cstdint>
#include <string>

#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/AreaStrikeActionSteps.h"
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

GAME_CLASS(VolleyAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

// A strike whose defeat counts for the goals that count defeats, on the acting unit, not waited for.
void AreaTalliedStrike(ActionScriptBase* action, ActionResolver* target, int32_t amount)
{
    Steps::Note([&] { return "hit " + Steps::NameOf(target) + " " + std::to_string(amount) + " tallied"; });
    pravix::Ref<GridUnit> unit = action->owner;
    ActionPayload* payload = pravix::New<ActionPayload>(amount, unit.Get(), true, nullptr);
    unit->StartCoroutine(target->Run(payload, true, true, true).Get());
}
} // namespace

pravix::Routine VolleyAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::FacingReaction(this, 29);
    co_yield Steps::WindUp(this, VolleyAnimation(), VolleySound(), 1.0f, 0, 10);
    pravix::Ref<CellList> cells = MarkedCells();
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        const Vector2 point = (*cells)[i];
        GridCell* cell = AreaStrikeActionSteps::AreaBoardCell(point);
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
} // namespace Game
