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
    virtual void Rebuild(CanvasUpdateStage stage) = 0;
    // Orders the layout queue and is the context of a logged failure.
    virtual Transform* GetTransform() = 0;
    virtual void LayoutComplete() = 0;
    virtual void GraphicUpdateComplete() = 0;
    virtual bool IsDestroyed() = 0;
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::CanvasUpdateStage)
