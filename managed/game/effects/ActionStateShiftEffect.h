#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/game/effects/EmpowerEffect.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// Readies its unit's actions in states 7 and 9 (as 0 and 2) while it lasts.
class ActionStateShiftEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(ActionStateShiftEffect, UnitEffectBase)
public:
    ActionStateShiftEffect() = default;

    static constexpr pravix::TextConstant<"state_shift"> TextId{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return EmpowerEffect::IconName(); }

    // The actions' states at the start, in list order.
    pravix::Ref<pravix::List<int32_t>> savedStates;

private:
    pravix::Routine ShowRoutine();
};
} // namespace Game
