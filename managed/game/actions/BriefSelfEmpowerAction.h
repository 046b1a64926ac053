#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A one-turn attack boost of power for the acting unit.
class BriefSelfEmpowerAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BriefSelfEmpowerAction, ActionScriptBase)
public:
    BriefSelfEmpowerAction() = default;

    static constexpr int32_t kReactionId = 108;
    static constexpr pravix::TextConstant<"brief_empower"> EmpowerAnimation{};
    static constexpr pravix::TextConstant<"brief_empower"> EmpowerSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 2.0f;
};
} // namespace Game
