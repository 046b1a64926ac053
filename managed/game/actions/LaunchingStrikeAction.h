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

    static pravix::String* ActionAnimation() { return pravix::Literal<"action">(); }
    static pravix::String* CastSoundA() { return pravix::Literal<"launch_cast_a">(); }
    static pravix::String* CastSoundB() { return pravix::Literal<"launch_cast_b">(); }
    static constexpr int32_t kHitFrame = 9;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
