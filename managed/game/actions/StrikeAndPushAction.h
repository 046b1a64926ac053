#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The waited hit and a one-cell push.
class StrikeAndPushAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StrikeAndPushAction, ActionScriptBase)
public:
    StrikeAndPushAction() = default;
    static constexpr pravix::TextConstant<"push_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"push_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
