#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A harmful effect on the target for three turns, valued with the owner's group.
class AfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AfflictAction, ActionScriptBase)
public:
    AfflictAction() = default;

    static constexpr int32_t kEffectTurns = 3;
    static constexpr pravix::TextConstant<"afflict"> CastAnimation{};
    static constexpr pravix::TextConstant<"afflict_cast"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.2f;
};
} // namespace Game
