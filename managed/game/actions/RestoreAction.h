#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
class RestoreAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RestoreAction, ActionScriptBase)
public:
    RestoreAction() = default;

    static constexpr int32_t kReactionId = 147;
    static constexpr int32_t kHealFrame = 4;
    static constexpr pravix::TextConstant<"restore_cast"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.4f;
};
} // namespace Game
