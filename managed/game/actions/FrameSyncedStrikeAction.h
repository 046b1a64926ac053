#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Its hit and its push each at a named frame of the double beat.
class FrameSyncedStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FrameSyncedStrikeAction, ActionScriptBase)
public:
    FrameSyncedStrikeAction() = default;
    static constexpr pravix::TextConstant<"04"> FirstFrame{};
    static constexpr pravix::TextConstant<"09"> SecondFrame{};
    static constexpr pravix::TextConstant<"heavy_hit"> HeavyHitSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
