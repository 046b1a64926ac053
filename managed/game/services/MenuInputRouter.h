#pragma once

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"

namespace Game
{
// Where the menus' controller input goes: the object the screen that opened last registered. The back key
// is MenuKeyWatcher's, which already ignores it while the workshop is busy.
class MenuInputRouter
{
public:
    // None until a screen registers one; a destroyed target counts as none.
    static TessalyEngine::GameObject* GetActiveTarget()
    {
        return TessalyEngine::Object::IsAlive(s_ActiveTarget.Get()) ? s_ActiveTarget.Get() : nullptr;
    }
    static void SetActiveTarget(TessalyEngine::GameObject* target) { s_ActiveTarget = target; }

private:
    static inline pravix::Ref<TessalyEngine::GameObject> s_ActiveTarget;
};
} // namespace Game
