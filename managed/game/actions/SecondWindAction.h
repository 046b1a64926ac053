#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Heals the acting unit by healFactor of its maximum, then boosts it.
class SecondWindAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SecondWindAction, ActionScriptBase)
public:
    SecondWindAction() = default;

    static constexpr int32_t kReactionId = 31;
    static constexpr pravix::TextConstant<"second_wind"> OwnAnimation{};
    static constexpr pravix::TextConstant<"second_wind"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.15f;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
