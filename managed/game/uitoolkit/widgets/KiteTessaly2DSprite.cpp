#include "managed/game/uitoolkit/widgets/KiteTessaly2DSprite.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"

GAME_CLASS(KiteTessaly2DSprite, Game::KiteSpriteBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/UI/Kite Tessaly2D Sprite");
    using Game::KiteTessaly2DSprite;
}

namespace Game
{
using TessalyEngine::Mathf;
using TessalyEngine::Rect;
using TessalyEngine::Vector4;

namespace
{
int32_t Round(float value)
{
    return Mathf::RoundToInteger(value);
}
} // namespace

void KiteTessaly2DSprite::SetSprite(TessalyEngine::Sprite* value)
{
    if (sprite.Get() == value)
        return;
    RemoveFromPanel();
    sprite = value;
    nextSprite = nullptr;
    CreatePanel();
}

void KiteTessaly2DSprite::SetMaterial(TessalyEngine::Material* value)
{
    if (material.Get() == value)
        return;
    RemoveFromPanel();
    material = value;
    premultipliedState = -1;
    MarkChanged();
}

TessalyEngine::Shader* KiteTessaly2DSprite::GetShader()
{
    if (TessalyEngine::Object::IsAlive(material.Get()))
        return material->GetShader();
    if (shader == nullptr)
        shader = TessalyEngine::Shader::Find(pravix::Str(kDefaultShaderName));
    return shader.Get();
}

void KiteTessaly2DSprite::SetShader(TessalyEngine::Shader* value)
{
    if (shader.Get() == value)
        return;
    RemoveFromPanel();
    shader = value;
    if (material == nullptr)
    {
        premultipliedState = -1;
        MarkChanged();
    }
}

TessalyEngine::Texture* KiteTessaly2DSprite::GetMainTexture()
{
    if (TessalyEngine::Object::IsAlive(sprite.Get()))
        return sprite->GetTexture();
    return TessalyEngine::Object::IsAlive(material.Get()) ? material->GetMainTexture() : nullptr;
}

bool KiteTessaly2DSprite::IsPremultipliedAlpha()
{
    if (premultipliedState == -1)
    {
        TessalyEngine::Shader* found = GetShader();
        premultipliedState = found != nullptr && found->GetName()->Contains(
                                                     pravix::String::FromUTF8(KiteAtlas::kPremultipliedShaderMarker))
                                 ? 1
                                 : 0;
    }
    return premultipliedState == 1;
}

void KiteTessaly2DSprite::SetBorder(Vector4 value)
{
    const float dx = value.x - border.x, dy = value.y - border.y, dz = value.z - border.z, dw = value.w - border.w;
    if (dx * dx + dy * dy + dz * dz + dw * dw < 9.9999994e-11f)
        return;
    border = value;
    MarkChanged();
}

KiteSpriteBase::ImageMargins KiteTessaly2DSprite::SpriteMargins()
{
    const Rect rect = sprite->GetRect();
    const Rect trimmed = sprite->GetTextureRect();
    const TessalyEngine::Vector2 offset = sprite->GetTextureRectOffset();
    return ImageMargins{Round(rect.width),
                        Round(rect.height),
                        Round(offset.x),
                        Round(offset.y),
                        Round(rect.width - trimmed.width - offset.x),
                        Round(rect.height - trimmed.height - offset.y)};
}

Vector4 KiteTessaly2DSprite::GetDrawingDimensions()
{
    float bw = 0.0f;
    float bh = 0.0f;
    if (!fixedAspect)
    {
        const float scale = GetPixelSize();
        bw = (border.x + border.z) * scale;
        bh = (border.y + border.w) * scale;
    }
    if (!TessalyEngine::Object::IsAlive(sprite.Get()))
        return DrawingDimensionsWithin(nullptr, bw, bh);
    ImageMargins margins = SpriteMargins();
    return DrawingDimensionsWithin(&margins, bw, bh);
}

void KiteTessaly2DSprite::Update()
{
    if (nextSprite != nullptr)
    {
        if (nextSprite.Get() != sprite.Get())
            SetSprite(nextSprite.Get());
        nextSprite = nullptr;
    }
    KiteSpriteBase::Update();
    if (fixedAspect && GetMainTexture() != nullptr && TessalyEngine::Object::IsAlive(sprite.Get()))
        KeepAspect();
}

void KiteTessaly2DSprite::KeepAspect()
{
    const ImageMargins m = SpriteMargins();
    const float aspect =
        static_cast<float>(m.width + m.left + m.right) / static_cast<float>(m.height + m.bottom + m.top);
    const float width = static_cast<float>(GetWidth());
    const float height = static_cast<float>(GetHeight());
    if (aspect < width / height)
    {
        const float x = (width - height * aspect) / width * 0.5f;
        SetDrawRegion(Vector4(x, 0.0f, 1.0f - x, 1.0f));
    }
    else
    {
        const float y = (height - width / aspect) / height * 0.5f;
        SetDrawRegion(Vector4(0.0f, y, 1.0f, 1.0f - y));
    }
}

void KiteTessaly2DSprite::MakePixelPerfect()
{
    KiteSpriteBase::MakePixelPerfect();
    const DrawType drawType = GetType();
    if (drawType == DrawType::Tiled || GetMainTexture() == nullptr)
        return;
    if ((drawType == DrawType::Sliced || drawType == DrawType::PerRegion) && HasBorder())
        return;
    if (!TessalyEngine::Object::IsAlive(sprite.Get()))
        return;
    const Rect rect = sprite->GetRect();
    const int32_t width = Round(rect.width);
    const int32_t height = Round(rect.height);
    SetWidth(width + (width & 1));
    SetHeight(height + (height & 1));
}

void KiteTessaly2DSprite::OnFill(VertexList* vertices, TexCoordList* textureCoordinates, ColorList* colours)
{
    TessalyEngine::Texture* texture = GetMainTexture();
    if (texture == nullptr)
        return;
    const float textureWidth = static_cast<float>(texture->GetWidth());
    const float textureHeight = static_cast<float>(texture->GetHeight());
    const Rect outer = TessalyEngine::Object::IsAlive(sprite.Get()) ? sprite->GetTextureRect()
                                                                    : Rect(0.0f, 0.0f, textureWidth, textureHeight);
    const Rect inner(outer.x + border.x, outer.y + border.y, outer.width - border.x - border.z,
                     outer.height - border.y - border.w);
    // Engine texture rectangles start at the bottom already: no flip.
    auto toTexCoords = [&](Rect r)
    { return Rect(r.x / textureWidth, r.y / textureHeight, r.width / textureWidth, r.height / textureHeight); };
    const int32_t first = vertices->count;
    Fill(vertices, textureCoordinates, colours, toTexCoords(outer), toTexCoords(inner));
    if (postFillCallback)
        postFillCallback->Invoke(this, first, vertices, textureCoordinates, colours);
}
} // namespace Game
