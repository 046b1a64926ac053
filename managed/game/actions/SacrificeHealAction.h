#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Heals the target at the price of a harmful effect on the owner.
class SacrificeHealAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SacrificeHealAction, ActionScriptBase)
public:
    SacrificeHealAction() = default;

    static constexpr int32_t kReactionId = 134;
    static constexpr int32_t kHealFrame = 9;
    static constexpr pravix::TextConstant<"sacrifice"> CastAnimation{};
    static constexpr pravix::TextConstant<"sacrifice_cast"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0.4f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
