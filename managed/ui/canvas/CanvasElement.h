#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Transform.h"

namespace TessalyEngine::UI
{
// The stages of a rebuild pass: three on the layout queue, then two on the graphic queue.
enum class CanvasUpdateStage : int32_t
{
    BeforeLayout = 0,
    Layout = 1,
    AfterLayout = 2,
    BeforeRender = 3,
    LateBeforeRender = 4,
};

// Anything the canvas update registry can queue for a rebuild.
class CanvasElement : public pravix::Interface
{
    PRAVIX_INTERFACE(CanvasElement)
public:
    // Stages the element has nothing to do in are ignored.
    PRAVIX_VIRTUAL_MESSAGE(void, Rebuild, CanvasUpdateStage stage) = 0;
    // Orders the layout queue and is the context of a logged failure.
    PRAVIX_VIRTUAL_MESSAGE(Transform*, GetTransform) = 0;
    PRAVIX_VIRTUAL_MESSAGE(void, LayoutComplete) = 0;
    PRAVIX_VIRTUAL_MESSAGE(void, GraphicUpdateComplete) = 0;
    PRAVIX_VIRTUAL_MESSAGE(bool, IsDestroyed) = 0;
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::CanvasUpdateStage)
