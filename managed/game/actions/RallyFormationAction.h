#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Walks every unit of the battle onto the owner's marked cells and strengthens each for three turns.
class RallyFormationAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RallyFormationAction, ActionScriptBase)
public:
    RallyFormationAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"rally"> RallyAnimation{};
    static constexpr pravix::TextConstant<"rally"> RallyEffect{};
    static constexpr pravix::TextConstant<"06"> RallyFrame{};
    static constexpr pravix::TextConstant<"MakeIdleRoutine"> NamedRoutine{};
    static constexpr int32_t kEffectTurns = 3;
    static constexpr float kEffectFactor = 5.0f;
    // No rolls, no cooldown, no turn toward the cell and no goal report: the aim, the named routine stopped,
    // then the script.
    pravix::Routine MakePerformRoutine(StrikeRecord* strike) override;
    TessalyEngine::Coroutine* StartNamedRoutine();
    // What the routine's name starts: a routine that ends at once.
    PRAVIX_MESSAGE(pravix::Routine, MakeIdleRoutine);
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
