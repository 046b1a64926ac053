#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A heal, then the power-up effect on the healed unit with the amount.
class InvigorateAction : public ActionScriptBase
{
    PRAVIX_OBJECT(InvigorateAction, ActionScriptBase)
public:
    InvigorateAction() = default;

    static constexpr int32_t kReactionId = 44;
    static constexpr pravix::TextConstant<"glow"> GlowName{};
    static constexpr pravix::TextConstant<"invigorate_cast"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0.2f;
    PRAVIX_FIELD(effectAmount, pravix::kFieldPublic, int32_t) = 50;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
