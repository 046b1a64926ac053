#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes every unit on the acting unit's marked cells with a roll of its own and knocks each back.
class MarkedCellsBurstAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MarkedCellsBurstAction, ActionScriptBase)
public:
    MarkedCellsBurstAction() = default;

    static constexpr int32_t kReactionId = 62;
    static constexpr pravix::TextConstant<"skill_pose"> SkillPose{};
    static constexpr pravix::TextConstant<"cells_burst"> BurstSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
