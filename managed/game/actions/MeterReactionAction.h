#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
// The four reactions that add a fixed amount to the meter: the notice, the gain, a pause.
class MeterReactionAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(MeterReactionAction, TriggeredActionBase)
public:
    MeterReactionAction() = default;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    virtual pravix::String* TextKey() = 0;

    PRAVIX_FIELD(meterAmount, pravix::kFieldPublic, int32_t) = 1;
};
} // namespace Game
