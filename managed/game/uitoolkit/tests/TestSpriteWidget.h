#pragma once
#include "managed/game/uitoolkit/widgets/KiteSpriteBase.h"

namespace Game
{
// A sprite widget whose border, pixel size, texture and premultiplication the test sets.
class TestSpriteWidget : public KiteSpriteBase
{
    PRAVIX_OBJECT(TestSpriteWidget, KiteSpriteBase)
public:
    TestSpriteWidget() = default;

    TessalyEngine::Vector4 GetBorder() override { return border; }
    float GetPixelSize() override { return pixelSize; }
    TessalyEngine::Texture* GetMainTexture() override { return texture.Get(); }
    bool IsPremultipliedAlpha() override { return premultiplied; }

    TessalyEngine::Vector4 border;
    float pixelSize = 1.0f;
    bool premultiplied = false;
    pravix::Ref<TessalyEngine::Texture> texture;
};
} // namespace Game
