#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Ends every effect on the target, one after another.
class DispelAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DispelAction, ActionScriptBase)
public:
    DispelAction() = default;

    static constexpr int32_t kReactionId = 148;
    static constexpr pravix::TextConstant<"dispel"> CastAnimation{};
    static constexpr pravix::TextConstant<"dispel_cast"> CastSound{};
    static constexpr pravix::TextConstant<"dispel"> DispelEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
