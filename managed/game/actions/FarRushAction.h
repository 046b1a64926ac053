#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Runs toward the diagonally farthest of its marked cells; without any it stays on its own.
class FarRushAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FarRushAction, ActionScriptBase)
public:
    FarRushAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
