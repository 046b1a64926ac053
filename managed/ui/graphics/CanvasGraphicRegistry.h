#pragma once
#include "Platform/Pravix/Dictionary.h"
#include "managed/engine/Canvas.h"
#include "managed/ui/collections/UiIndexedSet.h"

namespace TessalyEngine::UI
{
class UiGraphicBase;

// Which graphics draw into each canvas, for the graphic raycaster. No canvas maps to an empty set.
// Main thread.
class CanvasGraphicRegistry : public pravix::Object
{
    PRAVIX_OBJECT(CanvasGraphicRegistry, pravix::Object)
public:
    using GraphicSet = UiIndexedSet<pravix::Ref<UiGraphicBase>>;

    CanvasGraphicRegistry();

    static CanvasGraphicRegistry* GetInstance();
    static void RegisterGraphicForCanvas(Canvas* canvas, UiGraphicBase* graphic);
    static void UnregisterGraphicForCanvas(Canvas* canvas, UiGraphicBase* graphic);
    // Read-only; a shared empty set for a canvas without graphics.
    static GraphicSet* GetGraphicsForCanvas(Canvas* canvas);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    PRAVIX_FIELD(m_Graphics, pravix::kFieldPrivate,
                 pravix::Ref<pravix::Dictionary<pravix::Ref<Canvas>, pravix::Ref<GraphicSet>>>);

    static inline pravix::Ref<CanvasGraphicRegistry> s_Instance;
    static inline pravix::Ref<GraphicSet> s_EmptyList;
};
} // namespace TessalyEngine::UI
