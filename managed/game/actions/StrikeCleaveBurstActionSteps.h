#pragma once
#include <cstdint>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BasicStrikeAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
class ActionResolver;

// Strikes on the target cell's unit or on every marked cell: the growing sweep, the cleave, the slam, the
// double beat, the afflicting strike, the fixed burst, the frame-timed strike, the engulf and the light
// strike. Their resolutions run on beside the script unless a step waits for them.
namespace StrikeCleaveBurstActionSteps
{
int32_t StrikerGroup(ActionScriptBase* action);

// An animated effect at the target's position, dy higher, one depth over it, removed when it ends.
void PlacedAt(pravix::String* name, ActionResolver* targetArgument, float dy, KitePivot pivot);

void AddStrikeAffliction(ActionScriptBase* action, ActionResolver* target, int32_t turns, int32_t value);

// The wind-up held to its end, with its two sounds.
pravix::Routine WindUp(ActionScriptBase* action, float secondVolume);

// The occupant's resolver of a marked cell, none for an empty cell, one without a resolver or an inactive
// one.
ActionResolver* MarkedOccupant(TessalyEngine::Vector2 key);
} // namespace StrikeCleaveBurstActionSteps
} // namespace Game
