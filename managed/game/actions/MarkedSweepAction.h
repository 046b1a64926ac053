#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
class ActionResolver;

// Strikes every marked cell with one roll (never doubled) scaled by the owner's member's bonuses; with its
// companion among the owner's actions and the target more than a cell away, each cell's amount grows by the
// distance times the roll times the companion's power, the growth shown in the message feed.
class MarkedSweepAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MarkedSweepAction, ActionScriptBase)
public:
    MarkedSweepAction() = default;
    static constexpr pravix::TextConstant<"marked_sweep"> SweepAnimation{};
    static constexpr pravix::TextConstant<"07"> SweepFrame{};
    static constexpr pravix::TextConstant<"marked_sweep"> SweepSound{};
    // The companion is the first action whose object's name holds this text; it must be a basic strike.
    static constexpr pravix::TextConstant<"[sweep companion]"> CompanionText{};
    static constexpr pravix::TextConstant<"MarkedSweepBonus"> BonusTextKey{};
    static constexpr pravix::TextConstant<"{bonus}"> BonusPlaceholder{};
    static constexpr pravix::TextConstant<"Sweep bonus +{bonus}"> BonusFallback{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    // The hurt effect at the resolver four times, 0.2 s apart.
    pravix::Routine MakeFlashRoutine(ActionResolver* target);
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 0;
};
} // namespace Game
