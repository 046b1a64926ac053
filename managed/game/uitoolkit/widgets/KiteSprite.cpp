#include "managed/game/uitoolkit/widgets/KiteSprite.h"

#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/math/KiteMath.h"

GAME_CLASS(KiteSprite, Game::KiteSpriteBase) {}

namespace Game
{
using TessalyEngine::Mathf;
using TessalyEngine::Rect;
using TessalyEngine::Vector4;

void KiteSprite::SetAtlas(KiteAtlas* value)
{
    if (atlas.Get() == value)
        return;
    atlas = value;
    m_Sprite = nullptr;
    RejoinPanel();
    MarkChanged();
}

void KiteSprite::SetSpriteName(pravix::String* value)
{
    if (pravix::String::IsNullOrEmpty(value))
    {
        if (pravix::String::IsNullOrEmpty(spriteName.Get()))
            return;
        spriteName = pravix::String::Empty();
    }
    else
    {
        if (spriteName.Get() != nullptr && *spriteName == *value)
            return;
        spriteName = value;
    }
    m_Sprite = nullptr;
    MarkChanged();
}

KiteSpriteData* KiteSprite::GetAtlasSprite()
{
    if (m_Sprite.Get() == nullptr && TessalyEngine::Object::IsAlive(atlas.Get()))
        m_Sprite = atlas->FindSprite(spriteName.Get());
    return m_Sprite.Get();
}

TessalyEngine::Material* KiteSprite::GetMaterial()
{
    return TessalyEngine::Object::IsAlive(atlas.Get()) ? atlas->GetMaterial() : nullptr;
}

TessalyEngine::Texture* KiteSprite::GetMainTexture()
{
    TessalyEngine::Material* material = GetMaterial();
    return material != nullptr ? material->GetMainTexture() : nullptr;
}

TessalyEngine::Shader* KiteSprite::GetShader()
{
    TessalyEngine::Material* material = GetMaterial();
    return material != nullptr ? material->GetShader() : nullptr;
}

bool KiteSprite::IsPremultipliedAlpha()
{
    return TessalyEngine::Object::IsAlive(atlas.Get()) && atlas->IsPremultipliedAlpha();
}

float KiteSprite::GetPixelSize()
{
    return TessalyEngine::Object::IsAlive(atlas.Get()) ? atlas->GetPixelSize() : 1.0f;
}

Vector4 KiteSprite::GetBorder()
{
    KiteSpriteData* sprite = GetAtlasSprite();
    if (sprite == nullptr)
        return Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    return Vector4(static_cast<float>(sprite->borderLeft), static_cast<float>(sprite->borderBottom),
                   static_cast<float>(sprite->borderRight), static_cast<float>(sprite->borderTop));
}

Vector4 KiteSprite::GetDrawingDimensions()
{
    const Vector4 border = GetBorder();
    const float scale = GetPixelSize();
    const float bw = (border.x + border.z) * scale;
    const float bh = (border.y + border.w) * scale;
    KiteSpriteData* sprite = GetAtlasSprite();
    if (sprite == nullptr)
        return DrawingDimensionsWithin(nullptr, bw, bh);
    ImageMargins margins{sprite->width + sprite->paddingLeft + sprite->paddingRight,
                         sprite->height + sprite->paddingBottom + sprite->paddingTop,
                         sprite->paddingLeft,
                         sprite->paddingBottom,
                         sprite->paddingRight,
                         sprite->paddingTop};
    return DrawingDimensionsWithin(&margins, bw, bh);
}

void KiteSprite::MakePixelPerfect()
{
    KiteSpriteBase::MakePixelPerfect();
    const DrawType drawType = GetType();
    if (drawType == DrawType::Tiled)
        return;
    if ((drawType == DrawType::Sliced || drawType == DrawType::PerRegion) && HasBorder())
        return;
    KiteSpriteData* sprite = GetAtlasSprite();
    if (sprite == nullptr || GetMainTexture() == nullptr)
        return;
    const float pixelSize = GetPixelSize();
    int32_t width = Mathf::RoundToInteger(
        pixelSize * static_cast<float>(sprite->width + sprite->paddingLeft + sprite->paddingRight));
    int32_t height = Mathf::RoundToInteger(
        pixelSize * static_cast<float>(sprite->height + sprite->paddingTop + sprite->paddingBottom));
    width += width & 1;
    height += height & 1;
    SetWidth(width);
    SetHeight(height);
}

void KiteSprite::OnFill(VertexList* vertices, TexCoordList* textureCoordinates, ColorList* colours)
{
    TessalyEngine::Texture* texture = GetMainTexture();
    KiteSpriteData* sprite = GetAtlasSprite();
    if (texture == nullptr || sprite == nullptr)
        return;
    const int32_t textureWidth = texture->GetWidth();
    const int32_t textureHeight = texture->GetHeight();
    const Rect outer(static_cast<float>(sprite->x), static_cast<float>(sprite->y), static_cast<float>(sprite->width),
                     static_cast<float>(sprite->height));
    const Rect inner(static_cast<float>(sprite->x + sprite->borderLeft),
                     static_cast<float>(sprite->y + sprite->borderTop),
                     static_cast<float>(sprite->width - sprite->borderLeft - sprite->borderRight),
                     static_cast<float>(sprite->height - sprite->borderTop - sprite->borderBottom));
    Fill(vertices, textureCoordinates, colours, KiteMath::ToTexCoords(outer, textureWidth, textureHeight),
         KiteMath::ToTexCoords(inner, textureWidth, textureHeight));
}
} // namespace Game
