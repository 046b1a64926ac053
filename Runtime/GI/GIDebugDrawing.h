#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/RenderStateDescs.h"

struct AABB;
class BaseRenderer;
class MeshRenderer;
class Texture;

// The GI visualiser's drawing through the device's immediate mode, inside a camera's rendering: the
// inspected renderer's bounds as a wire box, a GI texture in a bordered rectangle at the lower left of
// the screen, and over it the renderer's lightmap UV layout in wireframe. Every operation leaves the
// device's matrices, viewport and wireframe mode as they were. Main thread.

// Lightmap kinds of the UV overlay.
enum GIDebugLightmapKind : int32_t
{
    kGIDebugBakedLightmap = 0,
    kGIDebugRealtimeLightmap = 1,
};

// The rectangle, in pixels, the texture fills on a screen of that size: scaled to fit the screen less a
// 5-pixel margin at a positive scale, the texture's own size otherwise; its border is one pixel wider.
RectInt GIDebugTextureRect(int32_t textureWidth, int32_t textureHeight, int32_t screenWidth, int32_t screenHeight,
                           float scale);

void DrawGIDebugBounds(const AABB& bounds);
// The screen's size is the screen manager's, or without one the active target's.
void DrawGIDebugTexture(Texture* texture, GIDebugLightmapKind kind, BaseRenderer* renderer, int32_t type, float scale);
void DrawRendererUVOverlay(GIDebugLightmapKind kind, MeshRenderer& renderer);
