#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/game/effects/EmpowerEffect.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Readies its unit's actions in states 7 and 9 (as 0 and 2) while it lasts.
class ActionStateShiftEffect : public TextedEffect<ActionStateShiftEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(ActionStateShiftEffect, UnitEffectBase, TextedEffect)
public:
    ActionStateShiftEffect() = default;

    static constexpr pravix::TextConstant<"state_shift"> TextId{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetIconName() override { return EmpowerEffect::IconName(); }

    // The actions' states at the start, in list order.
    pravix::Ref<pravix::List<int32_t>> savedStates;

private:
    pravix::Routine ShowRoutine();
};
} // namespace Game
