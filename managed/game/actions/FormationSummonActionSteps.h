#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/engine/Random.h"
#include "managed/engine/Vector2.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
// The computer side's summons in a formation: a U around the target open toward the acting unit, a pack around
// the acting unit, and units set beside random units of the battle.
namespace FormationSummonActionSteps
{
// The kinds the formations call, one per drawn side.
pravix::Array<int32_t>* FormationKinds();

bool IsFreeCell(TessalyEngine::Vector2 point);

// The free cell nearest the farthest of the unit's target cells (its own when none is farther), the first of
// equals.
TessalyEngine::Vector2 FarthestTargetCell(GridUnit* unit);

// The computer side's blink onto targetCell: gone while the camera pans there, spent on arrival. A target cell
// another unit holds (a full board) keeps the unit where it stands.
pravix::Routine ComputerBlink(ActionScriptBase* action, float leadVolume, bool farthest);
} // namespace FormationSummonActionSteps
} // namespace Game
