#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Dashes toward the target cell itself, striking the line's foes by half a roll, never doubled.
class DashThroughAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DashThroughAction, ActionScriptBase)
public:
    DashThroughAction() = default;
    static constexpr pravix::TextConstant<"dash_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"dash_cast"> CastSound{};
    static constexpr pravix::TextConstant<"dash_run"> RunAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 0.5f;
};
} // namespace Game
