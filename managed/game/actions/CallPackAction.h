#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Calls a pack one by one within a cell of the acting unit, each after its call.
class CallPackAction : public ActionScriptBase
{
    PRAVIX_OBJECT(CallPackAction, ActionScriptBase)
public:
    CallPackAction() = default;
    static constexpr pravix::TextConstant<"pack_call"> CallSound{};
    static constexpr pravix::TextConstant<"pack_voice_"> CallVoicePrefix{};
    static constexpr int32_t kReactionId = 72;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(packSize, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(packContentIndex, pravix::kFieldPublic, int32_t) = 39;
};
} // namespace Game
