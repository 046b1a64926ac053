#pragma once

#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The menus' shared controller: the one panel every menu scene can toggle from a controller button. The
// instance is the last one that woke. Main thread only.
class SharedMenuController : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SharedMenuController, TessalyEngine::PravixBehaviour)
public:
    SharedMenuController() = default;

    PRAVIX_MESSAGE(void, Awake);
    // Null until a controller wakes; none is created.
    static SharedMenuController* Instance() { return instance; }
    // Shows the panel when it is hidden and hides it when shown.
    void TogglePanel();

    PRAVIX_FIELD(panel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);

    static inline pravix::Ref<SharedMenuController> instance;
};
} // namespace Game
