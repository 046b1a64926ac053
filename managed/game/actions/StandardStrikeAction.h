#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The plain evadable strike: two swings heard, the strike animation, the hit at its eighth frame.
class StandardStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StandardStrikeAction, ActionScriptBase)
public:
    StandardStrikeAction() = default;

    static pravix::String* StrikeName() { return pravix::Literal<"strike">(); }
    static pravix::String* SwingSoundA() { return pravix::Literal<"swing_a">(); }
    static pravix::String* SwingSoundB() { return pravix::Literal<"swing_b">(); }
    static constexpr int32_t kHitFrame = 8;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
