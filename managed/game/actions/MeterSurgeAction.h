#pragma once
#include "managed/game/actions/MeterReactionAction.h"
#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
class MeterSurgeAction : public MeterReactionAction
{
    PRAVIX_OBJECT(MeterSurgeAction, MeterReactionAction)
public:
    MeterSurgeAction() { meterAmount = 6; }
    pravix::String* TextKey() override { return pravix::Literal<"meter_surge">(); }
};
} // namespace Game
