#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Heals the target by 0.15 of its maximum health and ends its harmful effects, all but the uncleansable one; an
// owner with a ReversalComponent strikes instead and cleanses nothing.
class CleansingHealAction : public ActionScriptBase
{
    PRAVIX_OBJECT(CleansingHealAction, ActionScriptBase)
public:
    CleansingHealAction() = default;

    static constexpr int32_t kReactionId = 36;
    static constexpr double kHealShare = 0.15;
    static constexpr pravix::TextConstant<"cleanse"> CastAnimation{};
    static constexpr pravix::TextConstant<"cleanse_cast"> CastSound{};
    static constexpr pravix::TextConstant<"cleanse_heal"> HealEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
