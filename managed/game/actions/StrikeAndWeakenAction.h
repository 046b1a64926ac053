#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A waited hit and push that leave the target open to harder hits.
class StrikeAndWeakenAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StrikeAndWeakenAction, ActionScriptBase)
public:
    StrikeAndWeakenAction() = default;
    static constexpr pravix::TextConstant<"weaken_a"> FirstSound{};
    static constexpr pravix::TextConstant<"weaken_b"> SecondSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.2f;
};
} // namespace Game
