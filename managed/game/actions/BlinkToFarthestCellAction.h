#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Fades out and back in on the target cell farthest from the owner.
class BlinkToFarthestCellAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BlinkToFarthestCellAction, ActionScriptBase)
public:
    BlinkToFarthestCellAction() = default;

    static constexpr pravix::TextConstant<"blink_out"> FirstBlink{};
    static constexpr pravix::TextConstant<"blink_in"> SecondBlink{};
    static constexpr pravix::TextConstant<"blink_out"> FirstBlinkSound{};
    static constexpr pravix::TextConstant<"blink_in"> SecondBlinkSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
