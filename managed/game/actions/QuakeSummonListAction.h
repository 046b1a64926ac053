#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Shakes the ground under every party unit around the target (the target cell aside), then calls one unit for
// each entry of its list.
class QuakeSummonListAction : public ActionScriptBase
{
    PRAVIX_OBJECT(QuakeSummonListAction, ActionScriptBase)
public:
    QuakeSummonListAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"stomp"> StompAnimation{};
    static constexpr pravix::TextConstant<"stomp_dash"> DashSound{};
    static constexpr pravix::TextConstant<"quake"> QuakeSound{};
    static constexpr pravix::TextConstant<"summon_arrival"> SummonSound{};
    static constexpr pravix::TextConstant<"quake_effect_"> QuakeEffectPrefix{};
    static constexpr int32_t kReactionId = 113;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 6;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    // The prefab supplies it; none fails after the quake.
    PRAVIX_FIELD(summonIndices, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
};
} // namespace Game
