#pragma once
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
// TessalyEngine.GUIClip: the native clip stack: what is drawn between a push and its pop is clipped to
// the rectangle and shifted by the scroll offset. The native side reports unbalanced use.
class GUIClip
{
public:
    GUIClip() = delete;
    static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset);
    static void Pop();
    // A matrix without an inverse is refused with an error.
    static void SetMatrix(Matrix4x4 matrix);
};
} // namespace TessalyEngine
