#pragma once
#include <cstdint>

#include "managed/game/services/GameEventRecord.h"

namespace Game
{
// The unit and the action payload are the battle's own classes; the records only carry them.
class GridUnit;
class ActionPayload;
class ActionResolver;

GAME_EVENT_RECORD(UnitStateOn, (Carried, GridUnit, Unit));
GAME_EVENT_RECORD(ActionValues, (Carried, GridUnit, Unit), (Value, float, ValueA), (Value, float, ValueB));
GAME_EVENT_RECORD(ResolveExcess, (Carried, GridUnit, Unit), (Value, int32_t, Amount));
GAME_EVENT_RECORD(UnitFlagSet, (Carried, GridUnit, Unit));
GAME_EVENT_RECORD(ActionBegin, (Carried, GridUnit, Unit));
GAME_EVENT_RECORD(UnitEngaged, (Carried, GridUnit, Unit));
GAME_EVENT_RECORD(ActionItem, (Object, pravix::Object, Item));
GAME_EVENT_RECORD(UnitMoved, (Carried, GridUnit, Unit), (Value, int32_t, Count));
GAME_EVENT_RECORD(CellCommand, (Carried, GridUnit, Unit));
GAME_EVENT_RECORD(ResolveTarget, (Carried, GridUnit, Unit), (Value, int32_t, Amount),
                  (Carried, ActionPayload, Payload));
// Struck: the resolver that took the damage.
GAME_EVENT_RECORD(ResolveSource, (Carried, GridUnit, Unit), (Value, int32_t, Amount),
                  (Optional, ActionResolver, Struck));
GAME_EVENT_RECORD(ResolvePair, (Carried, GridUnit, Unit), (Carried, GridUnit, Other));
// A heal that a unit gave: the healer and the health restored.
GAME_EVENT_RECORD(Healed, (Carried, GridUnit, Unit), (Value, int32_t, Amount));
} // namespace Game
