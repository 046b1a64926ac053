#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A harmful effect on the target: hits on it deal effectFactor more.
class HexAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HexAction, ActionScriptBase)
public:
    HexAction() = default;

    static constexpr int32_t kReactionId = 55;
    static constexpr pravix::TextConstant<"hex"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.5f;
};
} // namespace Game
