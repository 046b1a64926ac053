#pragma once
#include "managed/engine/Object.h"

namespace TessalyEngine::UI
{
class UiObjectUtility
{
public:
    UiObjectUtility() = delete;

    // At the end of the frame; nothing for a missing object. The player has no editor, where it would be
    // at once.
    static void DestroyObject(TessalyEngine::Object* object)
    {
        if (TessalyEngine::Object::IsAlive(object))
            TessalyEngine::Object::Destroy(object);
    }
};
} // namespace TessalyEngine::UI
