#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Calls two of kind 23 close by, then fades out and back in on the free cell nearest its target.
class SummonBlinkAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SummonBlinkAction, ActionScriptBase)
public:
    SummonBlinkAction() = default;
    static constexpr pravix::TextConstant<"blink_lead"> LeadSound{};
    static constexpr pravix::TextConstant<"blink"> BlinkSound{};
    static constexpr pravix::TextConstant<"blink_arrival"> ArrivalSound{};
    static constexpr pravix::TextConstant<"blink_arrive"> ArrivalAnimation{};
    static constexpr int32_t kReactionId = 51;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
