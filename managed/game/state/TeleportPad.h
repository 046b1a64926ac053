#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class GridUnit;

// A pad on the board: a unit standing on its entry cell is sent to the free cell nearest its exit.
class TeleportPad : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TeleportPad, TessalyEngine::PravixBehaviour)
public:
    TeleportPad() = default;

    static constexpr pravix::TextConstant<"teleport_out"> DepartAnimation{};
    static constexpr pravix::TextConstant<"teleport_out_alt"> DepartAnimationAlt{};
    static constexpr pravix::TextConstant<"teleport_in"> ArriveAnimation{};
    static constexpr pravix::TextConstant<"TeleportPad: no free cell near the exit"> NoFreeCellText{};

    // The unit leaves its cell, jumps to the stand point of the free cell nearest the exit and holds that
    // cell. With no free cell on the board it stays where it stands.
    pravix::Routine Relocate(GridUnit* unit);

    PRAVIX_FIELD(entryCell, pravix::kFieldPublic, TessalyEngine::Vector2){3, 3};
    PRAVIX_FIELD(exitPoint, pravix::kFieldPublic, TessalyEngine::Vector2){3, 3};
};
} // namespace Game
