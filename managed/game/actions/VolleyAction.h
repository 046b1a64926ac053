#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Rains its effect on every marked cell and strikes whoever stands there; then the action's other
// coroutines stop and the hub notes that the flagged action was used.
class VolleyAction : public ActionScriptBase
{
    PRAVIX_OBJECT(VolleyAction, ActionScriptBase)
public:
    VolleyAction() = default;
    // The animation and the effect on the cells share the name.
    static constexpr pravix::TextConstant<"volley"> VolleyAnimation{};
    static constexpr pravix::TextConstant<"volley"> VolleySound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.2f;
};
} // namespace Game
