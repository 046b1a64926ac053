#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A heal whose owner, named with the tag, readies at once instead of casting.
class RecoverAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RecoverAction, ActionScriptBase)
public:
    RecoverAction() = default;

    static constexpr int32_t kReactionId = 144;
    static constexpr int32_t kHealFrame = 4;
    static constexpr pravix::TextConstant<"[ready]"> OwnerTag{};
    static constexpr pravix::TextConstant<"ready"> ReadyAnimation{};
    static constexpr pravix::TextConstant<"finish"> FinishAnimation{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0.4f;
};
} // namespace Game
