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

    static constexpr pravix::TextConstant<"action"> ActionAnimation{};
    static constexpr pravix::TextConstant<"push_cast"> CastSound{};
    static constexpr int32_t kHitFrame = 13;
    static constexpr int32_t kReactionId = 50;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
