#pragma once
#include "managed/engine/Bounds.h"
#include "managed/engine/Camera.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/dragging/KiteDraggableCamera.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"

namespace Game
{
// On an object under the camera that takes pointer events: forwards presses, drags and scrolls to the
// draggable camera above it.
class KiteDragCamera : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteDragCamera, TessalyEngine::PravixBehaviour)
public:
    KiteDragCamera() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);
    PRAVIX_MESSAGE(void, OnDrag, TessalyEngine::Vector2 delta);
    PRAVIX_MESSAGE(void, OnScroll, float amount);

    PRAVIX_FIELD(draggable, pravix::kFieldPublic, pravix::Ref<KiteDraggableCamera>);

private:
    bool Forwards();
};
} // namespace Game
