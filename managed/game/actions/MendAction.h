#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Heals of the unit on the target cell by a share of its maximum health, the summoned share for a unit the
// content lists marked as summoned.
class MendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MendAction, ActionScriptBase)
public:
    MendAction() = default;

    static constexpr int32_t kReactionId = 54;
    static constexpr int32_t kHealFrame = 7;
    static constexpr pravix::TextConstant<"action"> ActionAnimation{};
    static constexpr pravix::TextConstant<"mend_cast"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonedHealFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.5f;
};
} // namespace Game
