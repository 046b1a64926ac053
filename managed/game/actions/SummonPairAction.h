#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Two summons of one kind up to four columns and a row from the acting unit, each after its pose.
class SummonPairAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SummonPairAction, ActionScriptBase)
public:
    SummonPairAction() = default;
    static constexpr pravix::TextConstant<"summon_pose"> SummonPose{};
    static constexpr pravix::TextConstant<"pair_call"> SummonSound{};
    static constexpr int32_t kReactionId = 61;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonIndex, pravix::kFieldPublic, int32_t) = 45;
    PRAVIX_FIELD(summonRepeats, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
