#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Heals the owner, then gives it an effect.
class SelfMendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfMendAction, ActionScriptBase)
public:
    SelfMendAction() = default;

    static constexpr int32_t kReactionId = 28;
    static constexpr pravix::TextConstant<"self_mend"> OwnAnimation{};
    static constexpr pravix::TextConstant<"self_mend"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0.15f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
