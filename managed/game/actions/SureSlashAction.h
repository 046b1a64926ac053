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

    static constexpr pravix::TextConstant<"sure_slash"> AnimationName{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
