#pragma once
#include "Platform/Pravix/Array.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Moves the boss to the reachable cell nearest its other anchor point and releases its minions; where no
// cell can be reached it stays at the anchor it has.
class RelocateAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RelocateAction, ActionScriptBase)
public:
    RelocateAction() = default;
    static constexpr pravix::TextConstant<"boss_vanish"> VanishAnimation{};
    static constexpr pravix::TextConstant<"boss_appear"> AppearAnimation{};
    static constexpr pravix::TextConstant<"boss_vanish_a"> VanishSoundA{};
    static constexpr pravix::TextConstant<"boss_vanish_b"> VanishSoundB{};
    static constexpr pravix::TextConstant<"boss_appear"> AppearSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
