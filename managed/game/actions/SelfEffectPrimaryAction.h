#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The owner's heavy attack boost for effectTurns, at its class's strength.
class SelfEffectPrimaryAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfEffectPrimaryAction, ActionScriptBase)
public:
    SelfEffectPrimaryAction() = default;

    static constexpr int32_t kReactionId = 132;
    static constexpr pravix::TextConstant<"self_primary"> CastAnimation{};
    static constexpr pravix::TextConstant<"self_primary"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
