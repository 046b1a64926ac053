#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Vector2.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Drops two scatterlings at random points within 15 cells of the boss: the first drawn again for as long as
// the board's layout holds it among both its cell points and its special points (never past the draw bound),
// the second as it comes.
class BossScatterSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BossScatterSummonAction, ActionScriptBase)
public:
    BossScatterSummonAction() = default;
    static constexpr pravix::TextConstant<"scatter"> ScatterPose{};
    static constexpr pravix::TextConstant<"scatter_b"> ScatterSoundB{};
    static constexpr pravix::TextConstant<"A scatter summon gave up drawing its first point at the bound: ">
        DrawBoundText{};
    static constexpr int32_t kReactionId = 115;
    static constexpr int32_t kScatterling = 67;
    static constexpr int32_t kReach = 15;
    static constexpr int32_t kMaxDraws = 200;
    // Whether the current layout lists the point among its cells' points and among its special points.
    static bool InBothLists(TessalyEngine::Vector2 point);
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
