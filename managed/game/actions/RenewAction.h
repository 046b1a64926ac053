#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
class RenewAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RenewAction, ActionScriptBase)
public:
    RenewAction() = default;

    static constexpr int32_t kReactionId = 57;
    static constexpr pravix::TextConstant<"renew"> CastAnimation{};
    static constexpr pravix::TextConstant<"renew_06"> HealFrame{};
    static constexpr pravix::TextConstant<"heal"> HealSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
