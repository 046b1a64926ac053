#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Unless dodged, a hit at frame 8.
class LightStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LightStrikeAction, ActionScriptBase)
public:
    LightStrikeAction() = default;
    static constexpr pravix::TextConstant<"light_swing"> SwingSound{};
    static constexpr pravix::TextConstant<"light_swing_b"> SwingSecondSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
