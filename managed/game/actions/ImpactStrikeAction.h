#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The hit at a named frame, a four-cell push, and a stun left on the target for a turn.
class ImpactStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ImpactStrikeAction, ActionScriptBase)
public:
    ImpactStrikeAction() = default;
    static constexpr pravix::TextConstant<"07"> HitFrame{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
