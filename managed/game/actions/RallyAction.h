#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Ends the owner's affliction and vulnerability, then gives it a gain and its harmful price for three turns.
class RallyAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RallyAction, ActionScriptBase)
public:
    RallyAction() = default;

    static constexpr int32_t kReactionId = 142;
    static constexpr int32_t kEffectTurns = 3;
    static constexpr pravix::TextConstant<"rally"> CastAnimation{};
    static constexpr pravix::TextConstant<"rally_cast"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectFactorC, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(effectFactorB, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
