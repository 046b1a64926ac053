#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The owner's guard for effectTurns, at its class's strength.
class SelfEffectSecondaryAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfEffectSecondaryAction, ActionScriptBase)
public:
    SelfEffectSecondaryAction() = default;

    static constexpr int32_t kReactionId = 133;
    static constexpr pravix::TextConstant<"self_secondary"> CastAnimation{};
    static constexpr pravix::TextConstant<"self_secondary"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
