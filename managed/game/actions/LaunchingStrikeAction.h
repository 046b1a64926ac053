#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The strike that throws its target knockbackCells cells: two cast sounds, the hit at the ninth frame.
class LaunchingStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LaunchingStrikeAction, ActionScriptBase)
public:
    LaunchingStrikeAction() = default;

    static constexpr pravix::TextConstant<"action"> ActionAnimation{};
    static constexpr pravix::TextConstant<"launch_cast_a"> CastSoundA{};
    static constexpr pravix::TextConstant<"launch_cast_b"> CastSoundB{};
    static constexpr int32_t kHitFrame = 9;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
