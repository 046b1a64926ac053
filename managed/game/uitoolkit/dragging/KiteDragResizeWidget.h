#pragma once
#include <cstdint>

#include "managed/engine/PlaneEquation.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"

namespace Game
{
class KiteWidget;

// On a handle: dragging it resizes the widget as if the pointer pulled the widget's pivot point, within
// the size limits. Each step starts again from the size at the drag's start, so the size follows the
// pointer's whole travel and rounding never accumulates.
class KiteDragResizeWidget : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteDragResizeWidget, TessalyEngine::PravixBehaviour)
public:
    KiteDragResizeWidget() = default;

    PRAVIX_MESSAGE(void, OnDragStart);
    PRAVIX_MESSAGE(void, OnDrag, TessalyEngine::Vector2 delta);
    PRAVIX_MESSAGE(void, OnDragEnd) { m_Resizing = false; }

    bool IsResizing() const { return m_Resizing; }

    PRAVIX_FIELD(widget, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    // The widget pivot pulled, 0 (top left) to 8 (bottom right).
    PRAVIX_FIELD(pivot, pravix::kFieldPublic, int32_t) = 8;
    PRAVIX_FIELD(minimumWidth, pravix::kFieldPublic, int32_t) = 100;
    PRAVIX_FIELD(minimumHeight, pravix::kFieldPublic, int32_t) = 100;
    PRAVIX_FIELD(maximumWidth, pravix::kFieldPublic, int32_t) = 100000;
    PRAVIX_FIELD(maximumHeight, pravix::kFieldPublic, int32_t) = 100000;
    // Every step has the widget's tree re-evaluate its anchors.
    PRAVIX_FIELD(refreshAnchors, pravix::kFieldPublic, bool) = false;

private:
    TessalyEngine::PlaneEquation m_Plane;
    TessalyEngine::Vector3 m_StartHit;
    TessalyEngine::Vector3 m_StartLocalPosition;
    int32_t m_StartWidth = 0;
    int32_t m_StartHeight = 0;
    bool m_Resizing = false;
};
} // namespace Game
