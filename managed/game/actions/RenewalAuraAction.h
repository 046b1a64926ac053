#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Heals the acting unit by healFraction of its maximum, then draws the units of its marked cells to it.
class RenewalAuraAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RenewalAuraAction, ActionScriptBase)
public:
    RenewalAuraAction() = default;

    static constexpr int32_t kReactionId = 23;
    static constexpr pravix::TextConstant<"renewal_aura"> RenewalAnimation{};
    static constexpr pravix::TextConstant<"renewal_aura"> RenewalSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
