#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Calls six of kind 89 far around the acting unit, then guards it for the turn by its two settings.
class MinionCallAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MinionCallAction, ActionScriptBase)
public:
    MinionCallAction() = default;
    static constexpr pravix::TextConstant<"minion_shout"> CallSound{};
    static constexpr int32_t kReactionId = 107;
    static constexpr int32_t kCalls = 6;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectSettingA, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(effectSettingB, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
