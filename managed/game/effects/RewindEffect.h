#pragma once
#include <cstdint>

#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Vector2.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// Records where every unit on the board stands at its start and puts them all back there when it ends; a unit
// whose cell another now holds goes to the free cell nearest it.
class RewindEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(RewindEffect, UnitEffectBase)
public:
    RewindEffect() = default;

    static constexpr pravix::TextConstant<"rewind"> TextId{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_rewind">(); }

    // The units in the order recorded, and where each stood.
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> recordedUnits;
    pravix::Ref<pravix::Dictionary<pravix::Ref<GridUnit>, TessalyEngine::Vector2>> recordedPositions;

private:
    // Still there to go back: present, active and standing.
    static bool IsStanding(GridUnit* recorded);
};
} // namespace Game
