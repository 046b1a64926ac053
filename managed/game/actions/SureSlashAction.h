#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The sure strike with a slash of its own.
class SureSlashAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SureSlashAction, ActionScriptBase)
public:
    SureSlashAction() = default;

    static pravix::String* AnimationName() { return pravix::Literal<"sure_slash">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
