#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// effectFactor of evasion on the owner for effectTurns; no line and no sound.
class SelfFocusAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfFocusAction, ActionScriptBase)
public:
    SelfFocusAction() = default;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
