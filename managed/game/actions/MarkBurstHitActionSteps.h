#pragma once
#include <cstdint>

#include "managed/game/state/ActionResolver.h"

namespace Game
{
// The attack pose the hits and the heal share.
inline constexpr pravix::TextConstant<"attack_pose"> AttackPoseAnimation{};

namespace MarkBurstHitActionSteps
{
// An animated effect just over the resolver's unit, under the unit's parent.
void EffectOver(pravix::String* name, ActionResolver* at, int32_t depth);
} // namespace MarkBurstHitActionSteps
} // namespace Game
