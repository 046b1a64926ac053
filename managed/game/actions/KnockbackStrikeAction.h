#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Dodged, it only nudges the target; otherwise a waited hit and a push.
class KnockbackStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(KnockbackStrikeAction, ActionScriptBase)
public:
    KnockbackStrikeAction() = default;
    static constexpr pravix::TextConstant<"knockback_strike"> StrikeSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
