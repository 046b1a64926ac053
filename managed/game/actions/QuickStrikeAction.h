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

    static pravix::String* ActionAnimation() { return pravix::Literal<"action">(); }
    static pravix::String* CastSound() { return pravix::Literal<"quick_cast">(); }
    static constexpr int32_t kHitFrame = 8;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
