#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The strike that pushes its target one cell: a reaction line first, the hit at the thirteenth frame.
class PushingStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PushingStrikeAction, ActionScriptBase)
public:
    PushingStrikeAction() = default;

    static pravix::String* ActionAnimation() { return pravix::Literal<"action">(); }
    static pravix::String* CastSound() { return pravix::Literal<"push_cast">(); }
    static constexpr int32_t kHitFrame = 13;
    static constexpr int32_t kReactionId = 50;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
