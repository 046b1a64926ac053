#pragma once
#include "managed/game/actions/MeterReactionAction.h"
#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
class MeterTrickleAction : public MeterReactionAction
{
    PRAVIX_OBJECT(MeterTrickleAction, MeterReactionAction)
public:
    MeterTrickleAction() = default;
    pravix::String* TextKey() override { return pravix::Literal<"meter_trickle">(); }
};
} // namespace Game
