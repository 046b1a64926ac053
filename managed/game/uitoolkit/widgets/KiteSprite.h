#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/atlas/KiteSpriteData.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteBase.h"

namespace Game
{
// A sprite of an atlas drawn as a widget: the atlas gives its material, texture, pixel size and
// premultiplication, the sprite record its rectangle and nine-slice borders. The record is looked up by
// name once and kept until the name or the atlas changes.
class KiteSprite : public KiteSpriteBase
{
    PRAVIX_OBJECT(KiteSprite, KiteSpriteBase)
public:
    KiteSprite() = default;

    KiteAtlas* GetAtlas() { return atlas.Get(); }
    // A different atlas drops the sprite record and regroups the widget in its panel.
    void SetAtlas(KiteAtlas* value);
    pravix::String* GetSpriteName() { return spriteName.Get(); }
    // An empty name clears a set one; a different name drops the record and marks the widget changed.
    void SetSpriteName(pravix::String* value);
    // The atlas's record of the sprite name, or none.
    KiteSpriteData* GetAtlasSprite();

    TessalyEngine::Material* GetMaterial() override;
    TessalyEngine::Texture* GetMainTexture() override;
    TessalyEngine::Shader* GetShader() override;
    bool IsPremultipliedAlpha() override;
    float GetPixelSize() override;
    // The record's borders (left, bottom, right, top), zeros without a record.
    TessalyEngine::Vector4 GetBorder() override;
    // The widget's rectangle without the record's transparent paddings, then the draw region's part of it
    // between the borders in widget units.
    TessalyEngine::Vector4 GetDrawingDimensions() override;
    // Whole units, then the sprite's size in widget units (even, so a centred pivot stays on whole units),
    // unless the sprite is tiled or sliced with borders.
    void MakePixelPerfect() override;

    PRAVIX_FIELD(atlas, pravix::kFieldPublic, pravix::Ref<KiteAtlas>);
    PRAVIX_FIELD(spriteName, pravix::kFieldPublic, pravix::Ref<pravix::String>);

protected:
    void OnFill(VertexList* vertices, TexCoordList* textureCoordinates, ColorList* colours) override;

private:
    pravix::Ref<KiteSpriteData> m_Sprite;
};
} // namespace Game
