#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"

namespace UI
{
class Canvas;
class CanvasRenderer;

// The enabled canvases in render order (by sorting layer value, then sorting order, then enabling order),
// the frame's canvas steps and where canvas renderers report their changes. Main thread.
class CanvasManager
{
public:
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // The index in the ordered list; the list's length when absent.
    int32_t GetRenderOrder(const Canvas* canvas) const;
    const dynamic_array<Canvas*>& GetCanvases() const { return m_Canvases; }
    // After a canvas's sorting changed.
    void SortCanvases();

    // The canvas that batches the renderer must rebuild; nothing for a renderer outside every canvas.
    void SetRendererDirty(CanvasRenderer& renderer);
    // The renderer is going: its canvas rebuilds without it.
    void RemoveRenderer(CanvasRenderer& renderer);

    // The managed will-render-canvases callback, then every batch owner brought up to date.
    void WillRenderCanvasesStep();
    void UpdateCanvases();
    // The overlay canvases of the display in render order, over the display's pixels.
    void DrawOverlayCanvases(int displayIndex);
    // Batch renderers for the canvases drawn in front of a camera or in the world, for the on-screen
    // cameras or the off-screen ones.
    void PrepareCameraCanvases(bool offscreen);

private:
    dynamic_array<Canvas*> m_Canvases;
};

// Made by the canvas module at start-up; null outside it.
CanvasManager* GetCanvasManager();
void CreateCanvasManager();
void DestroyCanvasManager();
} // namespace UI
