#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Lands on the open cell farthest behind the target within chargeRange, striking the line's foes on the way.
class ChargeThroughAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ChargeThroughAction, ActionScriptBase)
public:
    ChargeThroughAction() = default;
    static constexpr pravix::TextConstant<"charge_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"charge_cast"> CastSound{};
    static constexpr pravix::TextConstant<"charge_run"> RunAnimation{};
    static constexpr pravix::TextConstant<"charge_loop"> RunSound{};
    static constexpr pravix::TextConstant<"charge_land"> LandingAnimation{};
    static constexpr pravix::TextConstant<"charge_land"> LandingSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(chargeRange, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
