#include "managed/game/actions/AreaStrikeActionSteps.h"

#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
namespace AreaStrikeActionSteps
{
using TessalyEngine::Vector2;

GridCell* AreaBoardCell(Vector2 key)
{
    return GridBoard::Instance()->cells->Get(key);
}
} // namespace AreaStrikeActionSteps
} // namespace Game
