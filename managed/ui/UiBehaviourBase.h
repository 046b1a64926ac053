#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace TessalyEngine::UI
{
// The base of every UI component: the engine's life-cycle and transform messages as empty virtual hooks,
// so that each class overrides exactly those it cares about.
class UiBehaviourBase : public PravixBehaviour
{
    PRAVIX_OBJECT(UiBehaviourBase, PravixBehaviour)
public:
    UiBehaviourBase() = default;

    PRAVIX_MESSAGE(virtual void, Awake) {}
    PRAVIX_MESSAGE(virtual void, OnEnable) {}
    PRAVIX_MESSAGE(virtual void, Start) {}
    PRAVIX_MESSAGE(virtual void, OnDisable) {}
    PRAVIX_MESSAGE(virtual void, OnDestroy) {}
    // Enabled inside an active game object.
    PRAVIX_MESSAGE(virtual bool, IsActive) { return GetIsActiveAndEnabled(); }
    PRAVIX_MESSAGE(virtual void, OnRectTransformDimensionsChange) {}
    PRAVIX_MESSAGE(virtual void, OnBeforeTransformParentChanged) {}
    PRAVIX_MESSAGE(virtual void, OnTransformParentChanged) {}
    PRAVIX_MESSAGE(virtual void, OnDidApplyAnimationProperties) {}
    PRAVIX_MESSAGE(virtual void, OnCanvasGroupChanged) {}
    PRAVIX_MESSAGE(virtual void, OnCanvasHierarchyChanged) {}
    // True once the engine object is gone, while managed references to it remain.
    PRAVIX_MESSAGE(bool, IsDestroyed) { return TessalyEngine::Object::AreSame(this, nullptr); }
};
} // namespace TessalyEngine::UI
