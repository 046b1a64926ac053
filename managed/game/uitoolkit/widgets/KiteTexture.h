#pragma once
#include "managed/engine/Rect.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteBase.h"

namespace Game
{
// An engine texture drawn as a widget: its UV rectangle of the texture (or of its material's main
// texture), inset by its border for the sliced layouts.
class KiteTexture : public KiteSpriteBase
{
    PRAVIX_OBJECT(KiteTexture, KiteSpriteBase)
public:
    KiteTexture() = default;

    // The texture set, else the material's main texture.
    TessalyEngine::Texture* GetMainTexture() override;
    // A different texture regroups the widget in its panel.
    void SetMainTexture(TessalyEngine::Texture* value);
    TessalyEngine::Material* GetMaterial() override { return material.Get(); }
    void SetMaterial(TessalyEngine::Material* value);
    // The material's shader; without a material the one set, and without that the draw call's default.
    TessalyEngine::Shader* GetShader() override;
    // (x, y, width, height) in texture coordinates; a different one marks the widget changed.
    TessalyEngine::Rect GetUvRect() const { return uvRect; }
    void SetUvRect(TessalyEngine::Rect value);
    TessalyEngine::Vector4 GetBorder() override { return border; }

    PRAVIX_FIELD(texture, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Texture>);
    PRAVIX_FIELD(material, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Material>);
    PRAVIX_FIELD(shader, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Shader>);
    PRAVIX_FIELD(uvRect, pravix::kFieldPublic, TessalyEngine::Rect){0.0f, 0.0f, 1.0f, 1.0f};
    // Left, bottom, right, top in texture pixels.
    PRAVIX_FIELD(border, pravix::kFieldPublic, TessalyEngine::Vector4){0.0f, 0.0f, 0.0f, 0.0f};

protected:
    void OnFill(VertexList* vertices, TexCoordList* textureCoordinates, ColorList* colours) override;
};
} // namespace Game
