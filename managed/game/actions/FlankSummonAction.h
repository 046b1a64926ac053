#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "managed/engine/Vector2.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Calls units beside random units of the battle: one drawn direction picks both the side and the kind.
class FlankSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FlankSummonAction, ActionScriptBase)
public:
    FlankSummonAction();
    static constexpr pravix::TextConstant<"wind_up"> WindUpAnimation{};
    static constexpr pravix::TextConstant<"flank_a"> FlankSoundA{};
    static constexpr pravix::TextConstant<"flank_b"> FlankSoundB{};
    static constexpr int32_t kReach = 5;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(packSize, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(scatterDirections, pravix::kFieldPublic, pravix::Ref<pravix::Array<TessalyEngine::Vector2>>);
    PRAVIX_FIELD(summonKinds, pravix::kFieldPublic, pravix::Ref<pravix::Array<int32_t>>);
};
} // namespace Game
