#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Channels with the camera shaking, then pans over the marked cells and strikes each standing unit.
class BarrageAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BarrageAction, ActionScriptBase)
public:
    BarrageAction() = default;
    static constexpr pravix::TextConstant<"barrage_channel"> ChannelSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
