#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The computer side's fade out and back in on the reachable cell nearest the unit it fears most; invisible
// from the fade-out until the camera has panned there.
class ThreatBlinkAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ThreatBlinkAction, ActionScriptBase)
public:
    ThreatBlinkAction() = default;

    static constexpr pravix::TextConstant<"vanish"> VanishAnimation{};
    static constexpr pravix::TextConstant<"vanish"> VanishSound{};
    static constexpr pravix::TextConstant<"arrive"> ArrivalAnimation{};
    static constexpr pravix::TextConstant<"arrive"> ArrivalSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
