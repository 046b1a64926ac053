#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// One blow and a one-cell push for each marked cell; the last blow is the strong one and is waited for.
class FlurryStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FlurryStrikeAction, ActionScriptBase)
public:
    FlurryStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
