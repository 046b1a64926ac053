#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The target, then the side-0 units around it, 0.1 s apart.
class SplashStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SplashStrikeAction, ActionScriptBase)
public:
    SplashStrikeAction() = default;
    static constexpr pravix::TextConstant<"splash_cast_a"> FirstCastSound{};
    static constexpr pravix::TextConstant<"splash_cast_b"> SecondCastSound{};
    static constexpr int32_t kSplashedGroup = 0;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
