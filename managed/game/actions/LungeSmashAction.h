#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A lunge in, a blow of one and a half rolls, whatever the critical, and a push of knockbackCells.
class LungeSmashAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LungeSmashAction, ActionScriptBase)
public:
    LungeSmashAction() = default;
    static constexpr pravix::TextConstant<"smash"> SmashAnimation{};
    static constexpr pravix::TextConstant<"05"> SmashFrame{};
    static constexpr pravix::TextConstant<"smash_impact"> ImpactSound{};
    static constexpr float kRollFactor = 1.5f;
    static constexpr int32_t kSmashFramesPerSecond = 12;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
