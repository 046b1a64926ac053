#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A harmful effect on the target for extraTurns + 2 turns.
class LingeringAfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LingeringAfflictAction, ActionScriptBase)
public:
    LingeringAfflictAction() = default;

    static constexpr int32_t kReactionId = 56;
    static constexpr int32_t kEffectFrame = 10;
    static constexpr pravix::TextConstant<"linger"> CastAnimation{};
    static constexpr pravix::TextConstant<"linger_cast"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(extraTurns, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
