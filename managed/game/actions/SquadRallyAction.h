#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The acting unit draws one boost from the target and from every computer unit around the target cell.
class SquadRallyAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SquadRallyAction, ActionScriptBase)
public:
    SquadRallyAction() = default;

    static constexpr int32_t kReactionId = 71;
    static constexpr pravix::TextConstant<"squad_rally"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
