#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The afflicting line with a longer wind-up; the computer stops favouring it after.
class LongLineAfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LongLineAfflictAction, ActionScriptBase)
public:
    LongLineAfflictAction() = default;
    static constexpr pravix::TextConstant<"long_line"> LongLineAnimation{};
    static constexpr pravix::TextConstant<"long_line_b"> LongLineSoundB{};
    static constexpr pravix::TextConstant<"long_line_c"> LongLineSoundC{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
