#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Lands on the open cell farthest behind the target within dashReach and strikes the foes on the way.
class LineDashThroughAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LineDashThroughAction, ActionScriptBase)
public:
    LineDashThroughAction() = default;
    static constexpr pravix::TextConstant<"dash_cast"> WindUpAnimation{};
    static constexpr pravix::TextConstant<"dash_windup"> WindUpSound{};
    static constexpr pravix::TextConstant<"dash_run"> DashAnimation{};
    // The run loop of the charges.
    static constexpr pravix::TextConstant<"charge_loop"> DashSound{};
    static constexpr pravix::TextConstant<"dash_land"> LandingAnimation{};
    static constexpr pravix::TextConstant<"dash_land"> LandingSound{};
    static constexpr pravix::TextConstant<"dash_hit_"> HitSoundPrefix{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(dashReach, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
