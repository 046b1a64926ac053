#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The owner's blink onto its target cell and its swap of places with the first computer-side unit.

// Vanishes, reappears on the target cell with the blink effect of the current slot's variant both times.
class BlinkAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BlinkAction, ActionScriptBase)
public:
    BlinkAction() = default;
    static constexpr pravix::TextConstant<"blink"> BlinkAnimation{};
    static constexpr pravix::TextConstant<"whoosh_"> WhooshPrefix{};
    static constexpr pravix::TextConstant<"blink_vanish"> VanishSound{};
    // Followed by the variant: 1 below slot kLaterSlot, 2 from it.
    static constexpr pravix::TextConstant<"blink_effect_"> BlinkEffectPrefix{};
    static constexpr int32_t kLaterSlot = 4;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
