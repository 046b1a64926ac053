#include "managed/game/uitoolkit/widgets/KiteTexture.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteTexture, Game::KiteSpriteBase) {}

namespace Game
{
using TessalyEngine::Rect;

TessalyEngine::Texture* KiteTexture::GetMainTexture()
{
    if (TessalyEngine::Object::IsAlive(texture.Get()))
        return texture.Get();
    return TessalyEngine::Object::IsAlive(material.Get()) ? material->GetMainTexture() : nullptr;
}

void KiteTexture::SetMainTexture(TessalyEngine::Texture* value)
{
    if (texture.Get() == value)
        return;
    texture = value;
    RejoinPanel();
    MarkChanged();
}

void KiteTexture::SetMaterial(TessalyEngine::Material* value)
{
    if (material.Get() == value)
        return;
    material = value;
    RejoinPanel();
    MarkChanged();
}

TessalyEngine::Shader* KiteTexture::GetShader()
{
    if (TessalyEngine::Object::IsAlive(material.Get()))
        return material->GetShader();
    return shader.Get();
}

void KiteTexture::SetUvRect(Rect value)
{
    if (value.x == uvRect.x && value.y == uvRect.y && value.width == uvRect.width && value.height == uvRect.height)
        return;
    uvRect = value;
    MarkChanged();
}

void KiteTexture::OnFill(VertexList* vertices, TexCoordList* textureCoordinates, ColorList* colours)
{
    TessalyEngine::Texture* main = GetMainTexture();
    if (main == nullptr)
        return;
    const float width = static_cast<float>(main->GetWidth());
    const float height = static_cast<float>(main->GetHeight());
    const Rect inner(uvRect.x + border.x / width, uvRect.y + border.y / height,
                     uvRect.width - (border.x + border.z) / width, uvRect.height - (border.y + border.w) / height);
    Fill(vertices, textureCoordinates, colours, uvRect, inner);
}
} // namespace Game
