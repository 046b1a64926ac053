#pragma once
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace StandingOpponents
{
bool IsPresent(GridUnit* unit);

// An opposing unit still standing; the strict test also wants it present and enabled.
bool IsStandingOpponent(GridUnit* unit, bool strict);

// Whether a standing opponent of the hub is (or is not) a marked unit.
bool AnyStandingOpponent(bool marked, bool strict);
} // namespace StandingOpponents
} // namespace Game
