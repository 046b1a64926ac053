#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The mend with its own animation and the heal sound.
class SoothingMendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SoothingMendAction, ActionScriptBase)
public:
    SoothingMendAction() = default;

    static constexpr int32_t kReactionId = 59;
    static constexpr pravix::TextConstant<"soothe"> OwnAnimation{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonedHealFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.5f;
};
} // namespace Game
