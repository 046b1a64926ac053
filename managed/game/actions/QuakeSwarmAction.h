#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Throws back the party units in the 9 x 9 square around the target, then calls nine of kind 89.
class QuakeSwarmAction : public ActionScriptBase
{
    PRAVIX_OBJECT(QuakeSwarmAction, ActionScriptBase)
public:
    QuakeSwarmAction() = default;
    static constexpr pravix::TextConstant<"quake_cast"> QuakeAnimation{};
    static constexpr pravix::TextConstant<"quake_windup"> QuakeSound{};
    static constexpr pravix::TextConstant<"rumble"> RumbleSound{};
    static constexpr pravix::TextConstant<"crack_"> CrackPrefix{};
    static constexpr int32_t kSwarmKind = 89;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
