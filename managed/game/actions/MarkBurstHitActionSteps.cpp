#include "managed/game/actions/MarkBurstHitActionSteps.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace MarkBurstHitActionSteps
{
void EffectOver(pravix::String* name, ActionResolver* at, int32_t depth)
{
    TessalyEngine::Transform* transform = at->GetTransform();
    const TessalyEngine::Vector3 position = transform->GetPosition();
    EffectSpawner::Instance()->SpawnSpriteEffect(name, depth, transform->GetParent(), false,
                                                 ActionSteps::kFramesPerSecond, KitePivot::kCenter, nullptr, position.x,
                                                 position.y + 0.03f, 0, 0, true);
}
} // namespace MarkBurstHitActionSteps
} // namespace Game
