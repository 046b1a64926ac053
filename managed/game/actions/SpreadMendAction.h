#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Heals every unit on the owner's target cells, or strikes them when the owner carries a ReversalComponent;
// only the last cell's hit is waited for.
class SpreadMendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SpreadMendAction, ActionScriptBase)
public:
    SpreadMendAction() = default;

    static constexpr int32_t kReactionId = 34;
    static constexpr pravix::TextConstant<"spread_mend"> CastAnimation{};
    static constexpr pravix::TextConstant<"spread_mend_cast"> CastSound{};
    static constexpr pravix::TextConstant<"spread_mend_05"> AuraFrame{};
    static constexpr pravix::TextConstant<"mend_aura"> AuraEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
