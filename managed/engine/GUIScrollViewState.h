#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
// TessalyEngine.GUIScrollViewState: a scroll view between events: what its last begin call showed, and a
// scroll position the wheel moved to, which the next begin call takes in place of the caller's.
class GUIScrollViewState : public pravix::Object
{
    PRAVIX_OBJECT(GUIScrollViewState, pravix::Object)
public:
    GUIScrollViewState() = default;

    Rect position;
    Rect visibleRect;
    Rect viewRect;
    Vector2 scrollPosition;
    bool apply = false;
};
} // namespace TessalyEngine
