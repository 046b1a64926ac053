#include "managed/game/actions/StrikeCleaveBurstActionSteps.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BasicStrikeAction.h"
#include "managed/game/actions/MarkedCleaveAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
namespace StrikeCleaveBurstActionSteps
{
using TessalyEngine::Vector2;

int32_t StrikerGroup(ActionScriptBase* action)
{
    return pravix::Ref<GridUnit>(action->owner)->GetGroup();
}

void PlacedAt(pravix::String* name, ActionResolver* targetArgument, float dy, KitePivot pivot)
{
    pravix::Ref<ActionResolver> target = targetArgument;
    TessalyEngine::Transform* at = target->GetTransform();
    const TessalyEngine::Vector3 position = at->GetPosition();
    EffectSpawner::Instance()->SpawnSpriteEffect(name, target->GetUnitDepth() + 1, at->GetParent(), false,
                                                 Steps::kFramesPerSecond, pivot, nullptr, position.x, position.y + dy,
                                                 0, 0, true);
}

void AddStrikeAffliction(ActionScriptBase* action, ActionResolver* target, int32_t turns, int32_t value)
{
    auto* effect = AttachTimedEffect<StrikeAffliction>("StrikeAffliction", true, target, StrikerGroup(action), turns);
    pravix::Ref<StrikeAffliction>(effect)->damagePerTurn = value;
}

pravix::Routine WindUp(ActionScriptBase* action, float secondVolume)
{
    Steps::Animation(action, MarkedCleaveAction::WindUpAnimation(), false);
    Steps::Sound(MarkedCleaveAction::WindUpSound(), 0.6f, 1.0f, 0.44f);
    Steps::Sound(MarkedCleaveAction::WindUpSecondSound(), secondVolume, 1.0f, 0.54f);
    co_yield Steps::WaitForEnd(action);
}

ActionResolver* MarkedOccupant(Vector2 key)
{
    pravix::Ref<GridCell> cell;
    if (!GridBoard::Instance()->cells->TryGetValue(key, cell) || cell == nullptr)
        return nullptr;
    ActionResolver* occupant = cell->GetOccupantInfo();
    if (occupant == nullptr || !occupant->GetGameObject()->GetActiveSelf())
        return nullptr;
    return occupant;
}
} // namespace StrikeCleaveBurstActionSteps
} // namespace Game
