#include "managed/engine/Canvas.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/CanvasCalls.h"

ENGINE_CLASS(Canvas, TessalyEngine::Behaviour)
{
    using TessalyEngine::Canvas;
    c.StaticField("willRenderCanvases", &Canvas::willRenderCanvases, pravix::kFieldPrivate);
}
ENGINE_CLASS_NAMED(TessalyEngine::Canvas::WillRenderCanvases, TessalyEngine::CanvasWillRenderDelegate, "TessalyEngine",
                   "WillRenderCanvases")
{
    c.DeclaringClass<TessalyEngine::Canvas>();
}
ENGINE_ENUM(RenderMode)
{
    c.Literal("ScreenSpaceOverlay", TessalyEngine::kRenderModeScreenSpaceOverlay);
    c.Literal("ScreenSpaceCamera", TessalyEngine::kRenderModeScreenSpaceCamera);
    c.Literal("WorldSpace", TessalyEngine::kRenderModeWorldSpace);
}

namespace TessalyEngine
{
RenderMode Canvas::GetRenderMode()
{
    return static_cast<RenderMode>(InternalCalls::CanvasGetRenderMode(this));
}

bool Canvas::GetIsRootCanvas()
{
    return InternalCalls::CanvasGetIsRootCanvas(this);
}

Object* Canvas::GetWorldCamera()
{
    return static_cast<Object*>(InternalCalls::CanvasGetWorldCamera(this));
}

float Canvas::GetScaleFactor()
{
    return InternalCalls::CanvasGetScaleFactor(this);
}

void Canvas::SetScaleFactor(float scale)
{
    InternalCalls::CanvasSetScaleFactor(this, scale);
}

float Canvas::GetReferencePixelsPerUnit()
{
    return InternalCalls::CanvasGetReferencePixelsPerUnit(this);
}

void Canvas::SetReferencePixelsPerUnit(float value)
{
    InternalCalls::CanvasSetReferencePixelsPerUnit(this, value);
}

bool Canvas::GetPixelPerfect()
{
    return InternalCalls::CanvasGetPixelPerfect(this);
}

int32_t Canvas::GetRenderOrder()
{
    return InternalCalls::CanvasGetRenderOrder(this);
}

bool Canvas::GetOverrideSorting()
{
    return InternalCalls::CanvasGetOverrideSorting(this);
}

void Canvas::SetOverrideSorting(bool value)
{
    InternalCalls::CanvasSetOverrideSorting(this, value);
}

int32_t Canvas::GetSortingOrder()
{
    return InternalCalls::CanvasGetSortingOrder(this);
}

void Canvas::SetSortingOrder(int32_t order)
{
    InternalCalls::CanvasSetSortingOrder(this, order);
}

int32_t Canvas::GetTargetDisplay()
{
    return InternalCalls::CanvasGetTargetDisplay(this);
}

int32_t Canvas::GetSortingLayerID()
{
    return InternalCalls::CanvasGetSortingLayerID(this);
}

void Canvas::SetSortingLayerID(int32_t id)
{
    InternalCalls::CanvasSetSortingLayerID(this, id);
}

Canvas* Canvas::GetRootCanvas()
{
    return static_cast<Canvas*>(InternalCalls::CanvasGetRootCanvas(this));
}

Object* Canvas::GetDefaultCanvasMaterial()
{
    return static_cast<Object*>(InternalCalls::CanvasGetDefaultCanvasMaterial());
}

Object* Canvas::GetETC1SupportedCanvasMaterial()
{
    return static_cast<Object*>(InternalCalls::CanvasGetETC1SupportedCanvasMaterial());
}

void Canvas::AddWillRenderCanvases(WillRenderCanvases* handler)
{
    CombineEventHandler(willRenderCanvases, handler, false);
}

void Canvas::RemoveWillRenderCanvases(WillRenderCanvases* handler)
{
    CombineEventHandler(willRenderCanvases, handler, true);
}

void Canvas::SendWillRenderCanvases()
{
    if (WillRenderCanvases* handler = pravix::AtomicRead(willRenderCanvases))
        handler->Invoke();
}
} // namespace TessalyEngine
