#include "managed/game/actions/BossLineAreaActionSteps.h"

#include <string>
#include <vector>

#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
namespace BossLineAreaActionSteps
{
using TessalyEngine::Vector2;

int32_t ActorGroup(ActionScriptBase* action)
{
    return pravix::Ref<GridUnit>(action->owner)->GetGroup();
}

std::vector<Vector2> BossLineCells(ActionScriptBase* action)
{
    pravix::Ref<GridUnit> unit = action->owner;
    GridBoard* board = GridBoard::Instance();
    std::vector<Vector2> line = {action->targetCell};
    const Vector2 step = Vector2::Sub(action->targetCell, Vector2(unit->cellX, unit->cellY));
    for (int32_t i = 1; static_cast<float>(i) <= action->range; i++)
    {
        const Vector2 p = Vector2::Add(action->targetCell, Vector2::MulScalar(step, static_cast<float>(i)));
        pravix::Ref<GridCell> cell;
        if (!board->cells->TryGetValue(p, cell) || cell == nullptr || cell->kind == GridCell::kBlocked)
            break;
        line.push_back(p);
    }
    return line;
}

pravix::Routine BossLineRoutine(ActionScriptBase* action, float power, int32_t afflictTurns)
{
    GridBoard* board = GridBoard::Instance();
    TessalyEngine::Transform* parent = pravix::Ref<GridUnit>(action->owner)->GetTransform()->GetParent();
    for (const Vector2& p : BossLineCells(action))
    {
        pravix::Ref<GridCell> cell;
        board->cells->TryGetValue(p, cell);
        pravix::Ref<ActionResolver> foe;
        if (cell != nullptr)
        {
            const TessalyEngine::Vector3 at = cell->GetTransform()->GetPosition();
            Steps::Note([&] { return "line cell " + Steps::Number(p.x) + "," + Steps::Number(p.y); });
            EffectSpawner::Instance()->SpawnSpriteEffect(ActionResolver::HurtName(), 2, parent, false,
                                                         Steps::kFramesPerSecond, KitePivot::kCenter, nullptr, at.x,
                                                         at.y + 0.035f, 0, 0, true);
            ActionResolver* occupant = cell->kind == GridCell::kOccupied ? cell->GetOccupantInfo() : nullptr;
            if (occupant != nullptr && occupant->group != ActorGroup(action))
                foe = occupant;
        }
        if (foe == nullptr)
        {
            co_yield Steps::WaitSeconds(0.01f);
            continue;
        }
        co_yield Steps::Strike(action, foe, Steps::DamageRoll(action, power), action->owner);
        if (afflictTurns == kLineWithoutAffliction)
            continue;
        AttachTimedEffect<LineAffliction>("LineAffliction", true, foe, ActorGroup(action), afflictTurns);
        co_yield Steps::WaitSeconds(0.01f);
    }
}

pravix::Routine BossAreaOpening(ActionScriptBase* action, int32_t reactionId, pravix::String* animation)
{
    co_yield Steps::SpokenReaction(action, reactionId);
    Steps::Animation(action, animation, true);
    Steps::NumberedVoice(BossStepNames::VoicePrefix(), BossStepNames::kVoiceCount, 0.4f, 1.0f, 0.31f);
    Steps::Sound(BossStepNames::HeavySound(), 0.7f, 1.0f, 1.4f);
    co_yield Steps::WaitForFrame(action, 14);
}

pravix::Routine BossHitAndPush(ActionScriptBase* action, ActionResolver* unitArgument, float power, int32_t cells)
{
    pravix::Ref<ActionResolver> unit = unitArgument;
    Steps::HurtEffectAt(unit);
    Steps::Strike(action, unit, Steps::DamageRoll(action, power), action->owner);
    co_yield Steps::Knockback(action, unit, cells);
}
} // namespace BossLineAreaActionSteps
} // namespace Game
