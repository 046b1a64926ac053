#include "managed/game/actions/CrowdLeapAction.h"

#include <string>

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(CrowdLeapAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine CrowdLeapAction::MakeActionRoutine(StrikeRecord*)
{
    GameStateHub* hub = GameStateHub::Instance();
    // A copy of the whole unit list: the hub's own copy holds only the party.
    pravix::Ref<UnitList> units = pravix::NewObject<UnitList>();
    for (int32_t i = 0; i < hub->units->Count(); i++)
        units->Add((*hub->units)[i]);
    int32_t best = 0;
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* other = (*units)[i];
        if (!TessalyEngine::Object::IsAlive(other) || other->GetInfo()->health <= 0)
            continue;
        const int32_t crowd = hub->FindUnitsInSquare(0, 1, other->cellX, other->cellY)->Count();
        // Equals replace the best so far: the last of them wins.
        if (crowd >= best)
        {
            best = crowd;
            targetCell = TessalyEngine::Vector2(other->cellX, other->cellY);
        }
    }
    const std::optional<TessalyEngine::Vector2> landing = GridBoard::Instance()->NearestFreeCell(TessalyEngine::Vector2(
        targetCell.x + static_cast<float>(TessalyEngine::Random::Range(-kLandingSpread, kLandingSpread + 1)),
        targetCell.y + static_cast<float>(TessalyEngine::Random::Range(-kLandingSpread, kLandingSpread + 1))));
    if (!landing)
    {
        SupportSteps::NoCellFor(this);
        co_return;
    }
    targetCell = *landing;
    ActionSteps::Turn(this);
    ActionSteps::Sound(LeapSound(), 0.4f, 1.0f, 0.25f);
    ActionSteps::Animation(this, LeapAnimation(), false);
    pravix::Ref<GridUnit> unit = owner;
    const TessalyEngine::Vector3 stand = SupportSteps::StandPoint(targetCell);
    ActionSteps::Note(
        [&] { return "leap to " + ActionSteps::Number(targetCell.x) + " " + ActionSteps::Number(targetCell.y); });
    co_yield unit->StartCoroutine(unit->MakeDashRoutine(0, stand.x, stand.y, stand.z, 1.0f).Get());
    ActionSteps::Animation(this, LandingAnimation(), true);
    SupportSteps::MoveOwner(this, targetCell);
    co_yield ActionSteps::WaitForEnd(this);
    unit->acted = true;
}
} // namespace Game
