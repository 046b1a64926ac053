#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A slow heavy blow that leaves the striker burdened.
class HeavyStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HeavyStrikeAction, ActionScriptBase)
public:
    HeavyStrikeAction() = default;
    static constexpr pravix::TextConstant<"heavy_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"heavy_cast_a"> FirstSound{};
    static constexpr pravix::TextConstant<"heavy_cast_c"> ThirdSound{};
    static constexpr int32_t kVoiceCount = 3;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.5f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
