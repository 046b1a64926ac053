#include "managed/game/effects/EffectShow.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

GameObject* EffectShow::AtUnit(pravix::String* visual, GridUnit* unit)
{
    return EffectSpawner::Instance()->SpawnAtTarget(visual, EffectAnchor::kHighLeft, unit, false, 10,
                                                    KitePivot::kCenter, nullptr, 0);
}

GameObject* EffectShow::AtPoint(pravix::String* visual, GridUnit* unit, Vector3 point, Transform* parent, bool loop,
                                int32_t framesPerSecond, int32_t depthOffset)
{
    return EffectSpawner::Instance()->SpawnSpriteEffect(visual, ActionResolver::GetUnitDepth(unit) + depthOffset,
                                                        parent, loop, framesPerSecond, KitePivot::kCenter, nullptr,
                                                        point.x, point.y, 0, 0, true);
}

GameObject* EffectShow::AtModel(pravix::String* visual, GridUnit* unit, float dx, float dy)
{
    Transform* model = Model(unit);
    const Vector3 at = model->GetPosition();
    return AtPoint(visual, unit, Vector3(at.x + dx, at.y + dy, 0), model->GetParent());
}

GameObject* EffectShow::OnCell(pravix::String* visual, GridUnit* unit, bool loop)
{
    Vector3 at = CellPosition(unit);
    at.y += 0.05f;
    return AtPoint(visual, unit, at, Model(unit), loop);
}

Transform* EffectShow::Model(GridUnit* unit)
{
    return Object::IsAlive(unit->body) ? unit->body.Get() : unit->GetTransform();
}

Vector3 EffectShow::CellPosition(GridUnit* unit)
{
    GridBoard* board = GridBoard::Instance();
    pravix::Ref<GridCell> cell;
    if (board != nullptr && board->cells->TryGetValue(TessalyEngine::Vector2(unit->cellX, unit->cellY), cell) &&
        Object::IsAlive(cell))
        return cell->GetTransform()->GetPosition();
    return Model(unit)->GetPosition();
}

void EffectShow::Sound(pravix::String* name, float volume)
{
    GameAudio::Instance()->Play(name, false, false, false, volume, 1.0f, 0.0f);
}

pravix::Object* EffectShow::Wait(float seconds)
{
    return pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
}

void EffectShow::Remove(GameObject* object)
{
    if (Object::IsAlive(object))
        Object::Destroy(object);
}
} // namespace Game
