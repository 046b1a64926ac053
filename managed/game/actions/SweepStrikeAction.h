#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes and pushes every active unit on the marked cells; an empty cell or an inactive unit is passed.
class SweepStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SweepStrikeAction, ActionScriptBase)
public:
    SweepStrikeAction() = default;
    static constexpr pravix::TextConstant<"sweep"> SweepAnimation{};
    static constexpr pravix::TextConstant<"sweep_09"> SweepFrame{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
