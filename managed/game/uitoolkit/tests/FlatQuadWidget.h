#pragma once
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
// A widget that draws one quad over its rectangle in its colour, counting how often it was drawn.
class FlatQuadWidget : public KiteWidget
{
    PRAVIX_OBJECT(FlatQuadWidget, KiteWidget)
public:
    FlatQuadWidget() = default;

    TessalyEngine::Texture* GetMainTexture() override { return texture.Get(); }

    int32_t fills = 0;
    pravix::Ref<TessalyEngine::Texture> texture;

protected:
    void OnFill(GameGenericList<TessalyEngine::Vector3>* vertices,
                GameGenericList<TessalyEngine::Vector2>* textureCoordinates,
                GameGenericList<TessalyEngine::Color32>* colours) override;
};
} // namespace Game
