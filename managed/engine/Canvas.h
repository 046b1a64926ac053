#pragma once
#include <cstdint>

#include "managed/engine/Behaviour.h"
#include "managed/engine/NamedDelegate.h"

namespace TessalyEngine
{
// TessalyEngine.RenderMode: how a root canvas is drawn.
enum RenderMode : int32_t
{
    kRenderModeScreenSpaceOverlay = 0,
    kRenderModeScreenSpaceCamera = 1,
    kRenderModeWorldSpace = 2,
};

// TessalyEngine.Canvas: the surface user-interface elements are drawn on. Its properties are internal
// calls; the will-render event runs once a frame before the canvases are batched.
class Canvas : public Behaviour
{
    PRAVIX_OBJECT(Canvas, Behaviour)
public:
    class WillRenderCanvases;

    Canvas() = default;

    // A root in screen space with a camera that no longer resolves reads as overlay.
    RenderMode GetRenderMode();
    bool GetIsRootCanvas();
    // The root's camera; null when none.
    Object* GetWorldCamera();
    float GetScaleFactor();
    void SetScaleFactor(float scale);
    float GetReferencePixelsPerUnit();
    void SetReferencePixelsPerUnit(float value);
    bool GetPixelPerfect();
    int32_t GetRenderOrder();
    // A nested canvas sorts apart from its parent canvases while on; nothing on a root.
    bool GetOverrideSorting();
    void SetOverrideSorting(bool value);
    // The sorting owner's: the canvas itself or its nearest ancestor that is a root or overrides sorting.
    int32_t GetSortingOrder();
    void SetSortingOrder(int32_t order);
    int32_t GetTargetDisplay();
    int32_t GetSortingLayerID();
    void SetSortingLayerID(int32_t id);
    Canvas* GetRootCanvas();
    // The shared UI materials, made on first use.
    static Object* GetDefaultCanvasMaterial();
    static Object* GetETC1SupportedCanvasMaterial();

    // Process-wide and lock-free; the same handler added twice runs twice.
    static void AddWillRenderCanvases(WillRenderCanvases* handler);
    static void RemoveWillRenderCanvases(WillRenderCanvases* handler);
    // The native canvas system calls it by name once a frame; an exception ends the invocation.
    PRAVIX_STATIC_MESSAGE(void, SendWillRenderCanvases);
    static void ForceUpdateCanvases() { SendWillRenderCanvases(); }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    static inline pravix::Ref<WillRenderCanvases> willRenderCanvases;
};

using CanvasWillRenderDelegate = NamedDelegate<Canvas::WillRenderCanvases, void>;

// TessalyEngine.Canvas/WillRenderCanvases.
class Canvas::WillRenderCanvases : public CanvasWillRenderDelegate
{
    PRAVIX_OBJECT(WillRenderCanvases, CanvasWillRenderDelegate)
public:
    WillRenderCanvases() = default;
};
} // namespace TessalyEngine

PRAVIX_ENUM(TessalyEngine::RenderMode)
