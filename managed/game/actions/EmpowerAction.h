#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Gives the target an empowerment: its attack scale effectFactor, its move bonus effectValue.
class EmpowerAction : public ActionScriptBase
{
    PRAVIX_OBJECT(EmpowerAction, ActionScriptBase)
public:
    EmpowerAction() = default;

    static constexpr pravix::TextConstant<"empower_cast"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
