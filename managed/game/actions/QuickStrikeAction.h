#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The strike without a push: its cast sound at once, the hit at the eighth frame.
class QuickStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(QuickStrikeAction, ActionScriptBase)
public:
    QuickStrikeAction() = default;

    static constexpr pravix::TextConstant<"action"> ActionAnimation{};
    static constexpr pravix::TextConstant<"quick_cast"> CastSound{};
    static constexpr int32_t kHitFrame = 8;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
