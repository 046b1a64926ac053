#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Tags every unit on the marked cells with a mark for one turn.
class MarkTargetsAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MarkTargetsAction, ActionScriptBase)
public:
    MarkTargetsAction() = default;
    static constexpr pravix::TextConstant<"mark"> MarkAnimation{};
    static constexpr pravix::TextConstant<"mark"> MarkSound{};
    static constexpr pravix::TextConstant<"mark_06"> MarkFrame{};
    static constexpr pravix::TextConstant<"mark_glow"> MarkEffect{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
