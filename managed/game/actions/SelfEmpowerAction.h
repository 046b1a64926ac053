#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Gives the owner an effect valued 1, whatever its group.
class SelfEmpowerAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfEmpowerAction, ActionScriptBase)
public:
    SelfEmpowerAction() = default;

    static constexpr int32_t kReactionId = 68;
    static constexpr int32_t kEffectValue = 1;
    static constexpr pravix::TextConstant<"focus"> FocusAnimation{};
    static constexpr pravix::TextConstant<"self_empower"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
