#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Heals the target cell's unit by a share of its own maximum: the smaller share for a marked unit.
class HealTargetAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HealTargetAction, ActionScriptBase)
public:
    HealTargetAction() = default;

    static constexpr int32_t kHealFrames = 9;
    static constexpr pravix::TextConstant<"mend"> MendSound{};
    static constexpr pravix::TextConstant<"target_heal"> HealEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(trackedHealFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.5f;
};
} // namespace Game
