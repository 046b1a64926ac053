#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The impact with its own animation, the hit at frame 11.
class CrushingImpactAction : public ActionScriptBase
{
    PRAVIX_OBJECT(CrushingImpactAction, ActionScriptBase)
public:
    CrushingImpactAction() = default;
    static constexpr pravix::TextConstant<"crush_impact"> CastAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
