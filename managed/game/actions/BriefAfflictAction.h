#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A harmful effect on the target for one turn.
class BriefAfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BriefAfflictAction, ActionScriptBase)
public:
    BriefAfflictAction() = default;

    static constexpr int32_t kReactionId = 149;
    static constexpr pravix::TextConstant<"brief_afflict"> OwnAnimation{};
    static constexpr pravix::TextConstant<"brief_afflict"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.5f;
};
} // namespace Game
