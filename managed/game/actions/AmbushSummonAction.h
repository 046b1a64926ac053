#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "managed/engine/Vector2.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Calls a unit on every free cell of the U around a target in line with the acting unit.
class AmbushSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AmbushSummonAction, ActionScriptBase)
public:
    AmbushSummonAction();
    static constexpr pravix::TextConstant<"ambush"> AmbushSound{};
    // The U's cells in summoning order; none when the target is not in line with the acting unit.
    static std::vector<TessalyEngine::Vector2> AmbushCells(TessalyEngine::Vector2 actor, TessalyEngine::Vector2 target);
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonKinds, pravix::kFieldPublic, pravix::Ref<pravix::Array<int32_t>>);
};
} // namespace Game
