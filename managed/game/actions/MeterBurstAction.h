#pragma once
#include "managed/game/actions/MeterReactionAction.h"
#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
class MeterBurstAction : public MeterReactionAction
{
    PRAVIX_OBJECT(MeterBurstAction, MeterReactionAction)
public:
    MeterBurstAction() { meterAmount = 10; }
    pravix::String* TextKey() override { return pravix::Literal<"meter_burst">(); }
};
} // namespace Game
