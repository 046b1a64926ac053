#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The tend after a reaction line and the whole spell animation.
class BriskTendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BriskTendAction, ActionScriptBase)
public:
    BriskTendAction() = default;

    static constexpr int32_t kReactionId = 87;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonedHealFraction, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(otherHealFraction, pravix::kFieldPublic, float) = 0.5f;
};
} // namespace Game
