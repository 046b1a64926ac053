#pragma once
#include <cstdint>

#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
// The cells a charge from `from` toward `to` passes: it stops on the last open cell before a cell off the
// board or blocked, and strikes the units of other groups it passed before that cell; its own group's
// units neither stop nor are struck. Keys are rounded, halves to even.
struct LineScan
{
    TessalyEngine::Vector2 stop;
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> struck;
    static LineScan Run(int32_t group, TessalyEngine::Vector2 from, TessalyEngine::Vector2 to);
    // Each coordinate to the nearest integer, halves to even.
    static TessalyEngine::Vector2 IntegerKey(TessalyEngine::Vector2 point);
    // Where a charge from `from` through `to` lands: the farthest free cell on the line up to reach - 1 cells
    // past `to`, or `to` itself when none of them is free.
    static TessalyEngine::Vector2 Landing(TessalyEngine::Vector2 from, TessalyEngine::Vector2 to, int32_t reach);
};
} // namespace Game
