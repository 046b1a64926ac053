#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A one-turn power-up on the owner; the factor goes to the power-up the owner carried first.
class PowerUpPrimaryAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PowerUpPrimaryAction, ActionScriptBase)
public:
    PowerUpPrimaryAction() = default;

    static constexpr int32_t kReactionId = 77;
    static constexpr int32_t kEffectFrame = 21;
    static constexpr pravix::TextConstant<"power_up"> OwnAnimation{};
    static constexpr pravix::TextConstant<"power_up"> PowerUpSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 2.0f;
};
} // namespace Game
