#pragma once
#include <cstdint>

#include "Platform/Pravix/Delegate.h"
#include "managed/engine/Animation.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Component.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"

namespace Game
{
// Keeps its object at a corner, a side's centre or the centre of a reference area, plus a relative and a
// pixel offset. The area is the container's widget bounds, else its panel's clip region (or the screen),
// else the bounds of the widgets under the container, else the camera's pixel rectangle. With runOnce it
// anchors at start and again once per screen-size change, disabling itself after each pass in play mode.
class KiteAnchor : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteAnchor, TessalyEngine::PravixBehaviour)
public:
    enum Side : int32_t
    {
        kBottomLeft = 0,
        kLeft = 1,
        kTopLeft = 2,
        kTop = 3,
        kTopRight = 4,
        kRight = 5,
        kBottomRight = 6,
        kBottom = 7,
        kCenter = 8,
    };

    KiteAnchor() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update) { Reanchor(); }
    PRAVIX_MESSAGE(void, OnDestroy);

    void Reanchor();
    // Registered with the event system's screen-size callback.
    void OnScreenResize();

    PRAVIX_FIELD(uiCamera, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Camera>);
    PRAVIX_FIELD(container, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(side, pravix::kFieldPublic, int32_t) = kCenter;
    PRAVIX_FIELD(runOnce, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(relativeOffset, pravix::kFieldPublic, TessalyEngine::Vector2);
    PRAVIX_FIELD(pixelOffset, pravix::kFieldPublic, TessalyEngine::Vector2);
    // A container given in the older layout, turned into container at start.
    PRAVIX_FIELD(legacyContainer, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);

private:
    // The area and whether it is the camera's; false when there is none.
    bool FindArea(bool& cameraMode);

    pravix::Ref<TessalyEngine::Transform> m_Transform;
    pravix::Ref<TessalyEngine::Animation> m_Animation;
    // The handler as registered, so that the same one is removed.
    pravix::Ref<pravix::Delegate<void()>> m_ResizeHandler;
    pravix::Ref<KiteRoot> m_Root;
    TessalyEngine::Rect m_Rect;
    bool m_Started = false;
};
} // namespace Game
