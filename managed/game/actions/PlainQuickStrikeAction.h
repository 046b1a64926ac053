#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A quick blow at the target cell's occupant: the plain roll lands at the animation's strike frame, and the
// script ends there, the animation still playing. Unlike the dodging QuickStrikeAction, nothing is rolled
// against it.
class PlainQuickStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PlainQuickStrikeAction, ActionScriptBase)
public:
    PlainQuickStrikeAction() = default;

    static constexpr pravix::TextConstant<"quick"> AnimationName{};
    static constexpr pravix::TextConstant<"quick_hit"> SoundName{};
    static constexpr pravix::TextConstant<"04"> StrikeFrame{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
