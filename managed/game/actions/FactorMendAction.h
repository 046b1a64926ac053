#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Heals a share of the target's maximum health, whichever side it is on.
class FactorMendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FactorMendAction, ActionScriptBase)
public:
    FactorMendAction() = default;
    static constexpr pravix::TextConstant<"mend"> MendSound{};
    static constexpr pravix::TextConstant<"mend_glow"> MendEffect{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
