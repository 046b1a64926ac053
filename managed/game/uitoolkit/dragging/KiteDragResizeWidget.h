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

    pravix::Ref<KiteWidget> widget;
    // The widget pivot pulled, 0 (top left) to 8 (bottom right).
    int32_t pivot = 8;
    int32_t minimumWidth = 100;
    int32_t minimumHeight = 100;
    int32_t maximumWidth = 100000;
    int32_t maximumHeight = 100000;
    // Every step has the widget's tree re-evaluate its anchors.
    bool refreshAnchors = false;

private:
    TessalyEngine::PlaneEquation m_Plane;
    TessalyEngine::Vector3 m_StartHit;
    TessalyEngine::Vector3 m_StartLocalPosition;
    int32_t m_StartWidth = 0;
    int32_t m_StartHeight = 0;
    bool m_Resizing = false;
};
} // namespace Game
