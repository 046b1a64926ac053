#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Leaps near the living unit with the most party units around it (the last of equals) and lands there.
class CrowdLeapAction : public ActionScriptBase
{
    PRAVIX_OBJECT(CrowdLeapAction, ActionScriptBase)
public:
    CrowdLeapAction() = default;

    static constexpr int32_t kLandingSpread = 2;
    static constexpr pravix::TextConstant<"crowd_leap"> LeapAnimation{};
    static constexpr pravix::TextConstant<"crowd_land"> LandingAnimation{};
    // The quake's sound.
    static constexpr pravix::TextConstant<"quake"> LeapSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
