#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
class GrantTargetEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(GrantTargetEffectAction, ActionScriptBase)
public:
    GrantTargetEffectAction() = default;

    static constexpr int32_t kReactionId = 76;
    static constexpr int32_t kGrantFrame = 17;
    static constexpr pravix::TextConstant<"grant"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
