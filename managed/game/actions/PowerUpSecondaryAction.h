#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
class PowerUpSecondaryAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PowerUpSecondaryAction, ActionScriptBase)
public:
    PowerUpSecondaryAction() = default;

    static constexpr int32_t kReactionId = 111;
    static constexpr pravix::TextConstant<"power_up_b"> OwnAnimation{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 2.0f;
};
} // namespace Game
