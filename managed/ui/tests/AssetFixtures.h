#pragma once
#include <cstdint>
#include <vector>

#include "managed/engine/Camera.h"
#include "managed/engine/Canvas.h"
#include "managed/engine/CanvasRenderer.h"
#include "managed/engine/Color.h"
#include "managed/engine/Font.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Sprite.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/Vector4.h"
#include "managed/ui/tests/UiTestWorld.h"

class Object;

namespace TessalyEngine::UI::testing
{
// Native textures, sprites and fonts made for a test and freed with it, seen through their managed
// wrappers.
class UiAssetTest : public UiTest
{
protected:
    ~UiAssetTest() override;

    // RGBA, readable, repeating, every texel the colour.
    Texture2D* MakeTexture(int32_t width, int32_t height, Color fill = Color(1.0f, 1.0f, 1.0f, 1.0f));
    void SetTexel(Texture2D* texture, int32_t x, int32_t y, Color color);
    void SetReadable(Texture2D* texture, bool readable);
    // A sprite of the rectangle inside the texture (or with none), its border left, bottom, right, top.
    Sprite* MakeSprite(Texture2D* texture, Rect rect, Vector4 border = Vector4(), float pixelsPerUnit = 100.0f);
    // The texture that carries the sprite's alpha apart from its colour.
    static void SetAlphaTexture(Sprite* sprite, Texture2D* alpha);
    // The instance id of the alpha texture the canvas renderer holds, 0 for none.
    static int32_t RendererAlphaTextureID(CanvasRenderer* renderer);
    // Dynamic, from the engine's built-in font file.
    Font* MakeDynamicFont();
    // Without glyph data: not dynamic, of its own size.
    Font* MakeFixedFont(int32_t size);
    // The font's glyph texture starts over, as when the glyphs asked for no longer fit.
    static void ResetGlyphTexture(Font* font);
    // The managed wrapper of a native object the test made; the test frees the object.
    static TessalyEngine::Object* Wrap(::Object* native);
    // The settings only the canvas's native side writes.
    static void SetRenderMode(Canvas* canvas, RenderMode mode);
    static void SetTargetDisplay(Canvas* canvas, int32_t display);
    static void SetWorldCamera(Canvas* canvas, Camera* camera);
    // A canvas group's flags, which only its native side writes.
    static void SetGroupInteractable(CanvasGroup* group, bool interactable);
    static void SetGroupIgnoresParents(CanvasGroup* group, bool ignores);

private:
    std::vector<::Object*> m_Native;
};
} // namespace TessalyEngine::UI::testing
