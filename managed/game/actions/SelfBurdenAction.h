#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Breaks the owner's own armour for one turn.
class SelfBurdenAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfBurdenAction, ActionScriptBase)
public:
    SelfBurdenAction() = default;

    static constexpr int32_t kReactionId = 89;
    static constexpr pravix::TextConstant<"self_burden"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
