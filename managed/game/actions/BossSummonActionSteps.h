#pragma once
#include <cstdint>
#include <optional>

#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Vector2.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
// A boss's summons: its minions called at its spawn points while fewer than the cap are active, a shockwave
// chained with a wave, a relocation and a summoning, and its change into its second form.
namespace BossSummonActionSteps
{
// The boss's other anchor (or the one given), reached from where it stands; none when no cell is reachable.
std::optional<TessalyEngine::Vector2> AnchorCell(GridUnit* unit, int32_t anchor);
} // namespace BossSummonActionSteps
} // namespace Game
