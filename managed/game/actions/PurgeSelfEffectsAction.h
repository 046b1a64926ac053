#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Ends every effect on the owner, harmful or not.
class PurgeSelfEffectsAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PurgeSelfEffectsAction, ActionScriptBase)
public:
    PurgeSelfEffectsAction() = default;

    static constexpr int32_t kReactionId = 139;
    static constexpr pravix::TextConstant<"purge"> CastAnimation{};
    static constexpr pravix::TextConstant<"purge_cast"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
