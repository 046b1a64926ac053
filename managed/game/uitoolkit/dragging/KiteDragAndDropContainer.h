#pragma once
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
// A drop target: items dropped on it or on anything below it go under dropParent, or under the container
// itself when that is empty.
class KiteDragAndDropContainer : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteDragAndDropContainer, TessalyEngine::PravixBehaviour)
public:
    KiteDragAndDropContainer() = default;

    PRAVIX_MESSAGE(void, Start)
    {
        if (dropParent == nullptr)
            dropParent = GetTransform();
    }

    PRAVIX_FIELD(dropParent, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
};
} // namespace Game
