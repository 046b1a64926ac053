#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Rect.h"
#include "managed/engine/RectTransform.h"

namespace TessalyEngine::UI
{
// An element that rectangle masks clip. Rectangles are in the outermost canvas's space.
class IRectClippable : public pravix::Interface
{
    PRAVIX_INTERFACE(IRectClippable)
public:
    PRAVIX_VIRTUAL_GETTER(GameObject*, gameObject, GetClippableGameObject) = 0;
    // The rectangle masks above have changed.
    PRAVIX_VIRTUAL_MESSAGE(void, RecalculateClipping) = 0;
    PRAVIX_VIRTUAL_GETTER(RectTransform*, rectTransform, GetClippableRectTransform) = 0;
    PRAVIX_VIRTUAL_MESSAGE(void, Cull, Rect clipRect, bool validRect) = 0;
    PRAVIX_VIRTUAL_MESSAGE(void, SetClipRect, Rect clipRect, bool validRect) = 0;
};

// A rectangle mask, run once per canvas update between layout and rendering.
class IRectClipper : public pravix::Interface
{
    PRAVIX_INTERFACE(IRectClipper)
public:
    PRAVIX_VIRTUAL_MESSAGE(void, PerformClipping) = 0;
};
} // namespace TessalyEngine::UI
