#pragma once
#include <cstdint>

#include "managed/engine/Material.h"
#include "managed/engine/Shader.h"
#include "managed/engine/Sprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteBase.h"

namespace Game
{
// An engine sprite drawn as a widget: its texture, its rectangle without the transparent margins the
// sprite was trimmed of, an optional nine-slice border and a fixed aspect ratio that narrows the draw
// region so the image is not stretched.
class KiteTessaly2DSprite : public KiteSpriteBase
{
    PRAVIX_OBJECT(KiteTessaly2DSprite, KiteSpriteBase)
public:
    static constexpr const char* kDefaultShaderName = "Kite/Plain";

    KiteTessaly2DSprite() = default;

    TessalyEngine::Sprite* GetSprite() { return sprite.Get(); }
    // A different sprite takes the widget out of its panel and back in, so its draw call is rebuilt.
    void SetSprite(TessalyEngine::Sprite* value);
    TessalyEngine::Material* GetMaterial() override { return material.Get(); }
    void SetMaterial(TessalyEngine::Material* value);
    // The material's, else the one set, else the toolkit's plain shader.
    TessalyEngine::Shader* GetShader() override;
    void SetShader(TessalyEngine::Shader* value);
    // The sprite's texture, else the material's.
    TessalyEngine::Texture* GetMainTexture() override;
    bool IsPremultipliedAlpha() override;
    float GetPixelSize() override { return pixelSize; }
    // Left, bottom, right, top in sprite pixels.
    TessalyEngine::Vector4 GetBorder() override { return border; }
    void SetBorder(TessalyEngine::Vector4 value);
    TessalyEngine::Vector4 GetDrawingDimensions() override;
    // Whole units, then the sprite's size rounded up to even, unless tiled or sliced with a border.
    void MakePixelPerfect() override;

    // Takes the sprite the frame animation chose, then keeps the draw region to the sprite's aspect.
    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(sprite, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Sprite>);
    PRAVIX_FIELD(material, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Material>);
    PRAVIX_FIELD(shader, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Shader>);
    PRAVIX_FIELD(border, pravix::kFieldPublic, TessalyEngine::Vector4){0.0f, 0.0f, 0.0f, 0.0f};
    PRAVIX_FIELD(fixedAspect, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(pixelSize, pravix::kFieldPublic, float) = 1.0f;
    // Shown from the next update on.
    pravix::Ref<TessalyEngine::Sprite> nextSprite;
    // -1 until asked, then 0 or 1.
    int32_t premultipliedState = -1;

protected:
    void OnFill(VertexList* vertices, TexCoordList* textureCoordinates, ColorList* colours) override;

private:
    // The sprite's rectangle and transparent margins, rounded.
    ImageMargins SpriteMargins();
    void KeepAspect();
};
} // namespace Game
