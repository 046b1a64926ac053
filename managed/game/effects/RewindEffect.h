#pragma once
#include <cstdint>

#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Vector2.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Records where every unit on the board stands at its start and puts them all back there when it ends; a unit
// whose cell another now holds goes to the free cell nearest it.
class RewindEffect : public TextedEffect<RewindEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(RewindEffect, UnitEffectBase, TextedEffect)
public:
    RewindEffect() = default;

    static constexpr pravix::TextConstant<"rewind"> TextId{};
    static constexpr pravix::TextConstant<"icon_rewind"> IconName{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;

    // The units in the order recorded, and where each stood.
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> recordedUnits;
    pravix::Ref<pravix::Dictionary<pravix::Ref<GridUnit>, TessalyEngine::Vector2>> recordedPositions;

private:
    // Still there to go back: present, active and standing.
    static bool IsStanding(GridUnit* recorded);
};
} // namespace Game
