#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ActionResolver.h"

namespace Game
{
class ActionResolver;

namespace UnitHealthChecks
{
// Below the percentage, in floats: 10 of 20 is not below 50.
bool IsHealthBelow(ActionResolver* info, int32_t percent);

// Whether the subject's resolver was already found: until then each call looks for the first hub unit whose
// object or member name is the subject, keeps its resolver (or none) and answers false, so a rule checks the
// unit from the call after the one that found it.
bool TrackNamedUnitInfo(pravix::Ref<ActionResolver>& info, pravix::String* subject);
} // namespace UnitHealthChecks
} // namespace Game
