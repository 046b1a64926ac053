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

    PRAVIX_FIELD(position, pravix::kFieldPublic, Rect);
    PRAVIX_FIELD(visibleRect, pravix::kFieldPublic, Rect);
    PRAVIX_FIELD(viewRect, pravix::kFieldPublic, Rect);
    PRAVIX_FIELD(scrollPosition, pravix::kFieldPublic, Vector2);
    PRAVIX_FIELD(apply, pravix::kFieldPublic, bool) = false;
};
} // namespace TessalyEngine
