#include "managed/engine/GUIClip.h"

#include "managed/engine/InternalCalls/GUIClipCalls.h"

namespace TessalyEngine
{
void GUIClip::Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
{
    InternalCalls::GUIClipPush(&screenRect, &scrollOffset, &renderOffset, resetOffset);
}

void GUIClip::Pop()
{
    InternalCalls::GUIClipPop();
}

void GUIClip::SetMatrix(Matrix4x4 matrix)
{
    InternalCalls::GUIClipSetMatrix(&matrix);
}
} // namespace TessalyEngine
