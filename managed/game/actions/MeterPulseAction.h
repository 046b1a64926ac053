#pragma once
#include "managed/game/actions/MeterReactionAction.h"
#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
class MeterPulseAction : public MeterReactionAction
{
    PRAVIX_OBJECT(MeterPulseAction, MeterReactionAction)
public:
    MeterPulseAction() = default;
    pravix::String* TextKey() override { return pravix::Literal<"meter_pulse">(); }
};
} // namespace Game
