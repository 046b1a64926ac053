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
    virtual GameObject* GetClippableGameObject() = 0;
    // The rectangle masks above have changed.
    virtual void RecalculateClipping() = 0;
    virtual RectTransform* GetClippableRectTransform() = 0;
    virtual void Cull(Rect clipRect, bool validRect) = 0;
    virtual void SetClipRect(Rect clipRect, bool validRect) = 0;
};

// A rectangle mask, run once per canvas update between layout and rendering.
class IRectClipper : public pravix::Interface
{
    PRAVIX_INTERFACE(IRectClipper)
public:
    virtual void PerformClipping() = 0;
};
} // namespace TessalyEngine::UI
