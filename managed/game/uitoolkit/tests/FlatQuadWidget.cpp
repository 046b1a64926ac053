#include "managed/game/uitoolkit/tests/FlatQuadWidget.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/math/KiteMath.h"

GAME_CLASS(FlatQuadWidget, Game::KiteWidget) {}

namespace Game
{
void FlatQuadWidget::OnFill(GameGenericList<TessalyEngine::Vector3>* vertices,
                            GameGenericList<TessalyEngine::Vector2>* textureCoordinates,
                            GameGenericList<TessalyEngine::Color32>* colours)
{
    ++fills;
    pravix::Array<TessalyEngine::Vector3>* corners = GetLocalCorners();
    const TessalyEngine::Vector2 uvs[] = {TessalyEngine::Vector2(0.0f, 0.0f), TessalyEngine::Vector2(0.0f, 1.0f),
                                          TessalyEngine::Vector2(1.0f, 1.0f), TessalyEngine::Vector2(1.0f, 0.0f)};
    const int32_t packed = KiteMath::ColorToInt(GetColor());
    TessalyEngine::Color32 colour;
    colour.r = static_cast<uint8_t>((packed >> 24) & 0xFF);
    colour.g = static_cast<uint8_t>((packed >> 16) & 0xFF);
    colour.b = static_cast<uint8_t>((packed >> 8) & 0xFF);
    colour.a = static_cast<uint8_t>(packed & 0xFF);
    for (int32_t i = 0; i < 4; ++i)
    {
        vertices->Add((*corners)[i]);
        textureCoordinates->Add(uvs[i]);
        colours->Add(colour);
    }
}
} // namespace Game
