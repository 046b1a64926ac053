#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"

namespace Game
{
class GridUnit;

// The visuals and sounds the effects show at their unit, at 10 frames a second with the centre pivot.
struct EffectShow
{
    // An animated visual beside the unit, high and to the left.
    static TessalyEngine::GameObject* AtUnit(pravix::String* visual, GridUnit* unit);
    // An animated visual at the point, one above the unit's top depth (or depthOffset from it).
    static TessalyEngine::GameObject* AtPoint(pravix::String* visual, GridUnit* unit, TessalyEngine::Vector3 point,
                                              TessalyEngine::Transform* parent, bool loop = false,
                                              int32_t framesPerSecond = 10, int32_t depthOffset = 1);
    // The same at the unit's model moved by (dx, dy), under the model's parent.
    static TessalyEngine::GameObject* AtModel(pravix::String* visual, GridUnit* unit, float dx, float dy);
    // A visual on the unit's cell raised by 0.05, under the model.
    static TessalyEngine::GameObject* OnCell(pravix::String* visual, GridUnit* unit, bool loop);
    // The unit's model: its body, else its own transform.
    static TessalyEngine::Transform* Model(GridUnit* unit);
    // The world position of the board cell the unit stands on, else of its model.
    static TessalyEngine::Vector3 CellPosition(GridUnit* unit);
    static void Sound(pravix::String* name, float volume);
    static pravix::Object* Wait(float seconds);
    // Destroys the object at the end of the frame; nothing for none.
    static void Remove(TessalyEngine::GameObject* object);
};
} // namespace Game
