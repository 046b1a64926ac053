#pragma once
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
// Where carried items travel, so they draw above the rest of the interface. The root that woke last
// holds the place until it is destroyed.
class KiteDragAndDropRoot : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteDragAndDropRoot, TessalyEngine::PravixBehaviour)
public:
    KiteDragAndDropRoot() = default;

    PRAVIX_MESSAGE(void, Awake) { dragRoot = GetTransform(); }
    PRAVIX_MESSAGE(void, OnDestroy)
    {
        if (TessalyEngine::Object::AreSame(dragRoot.Get(), GetTransform()))
            dragRoot = nullptr;
    }

    static inline pravix::Ref<TessalyEngine::Transform> dragRoot;
};
} // namespace Game
