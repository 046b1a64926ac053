#include "managed/ui/tests/AssetFixtures.h"

#include "Platform/Pravix/Cast.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/TextRendering/tests/FontTestSupport.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasRenderer.h"

namespace TessalyEngine::UI::testing
{
namespace
{
::Texture2D* NativeOf(TessalyEngine::Texture2D* texture)
{
    return static_cast<::Texture2D*>(texture->GetCachedPtr());
}
} // namespace

UiAssetTest::~UiAssetTest()
{
    for (auto it = m_Native.rbegin(); it != m_Native.rend(); ++it)
    {
        (*it)->CleanupBeforeDestroy();
        ::Object::DestroyAndFree(*it);
    }
}

Texture2D* UiAssetTest::MakeTexture(int32_t width, int32_t height, Color fill)
{
    auto* texture = static_cast<::Texture2D*>(
        ::Object::Produce(::Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    m_Native.push_back(texture);
    texture->ResetToDefaults();
    EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, -1, nullptr));
    texture->SetWrapMode(kTextureWrapModeRepeat);
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++)
            texture->SetPixel(0, x, y, ColorRGBAf(fill.r, fill.g, fill.b, fill.a));
    return pravix::Cast<Texture2D>(GetOrCreateManagedWrapper(texture));
}

void UiAssetTest::SetTexel(Texture2D* texture, int32_t x, int32_t y, Color color)
{
    NativeOf(texture)->SetPixel(0, x, y, ColorRGBAf(color.r, color.g, color.b, color.a));
}

void UiAssetTest::SetReadable(Texture2D* texture, bool readable)
{
    NativeOf(texture)->SetIsReadable(readable);
}

Sprite* UiAssetTest::MakeSprite(Texture2D* texture, Rect rect, Vector4 border, float pixelsPerUnit)
{
    auto* sprite = static_cast<::Sprite*>(
        ::Object::Produce(::Sprite::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    m_Native.push_back(sprite);
    sprite->m_Rect = Rectf(rect.x, rect.y, rect.width, rect.height);
    sprite->m_Border = Vector4f(border.x, border.y, border.z, border.w);
    sprite->m_PixelsToUnits = pixelsPerUnit;
    if (texture != nullptr)
        sprite->GetRenderData().texture = PPtr<::Texture2D>(NativeOf(texture));
    sprite->GetRenderData().textureRect = Rectf(rect.x, rect.y, rect.width, rect.height);
    return pravix::Cast<Sprite>(GetOrCreateManagedWrapper(sprite));
}
void UiAssetTest::SetAlphaTexture(Sprite* sprite, Texture2D* alpha)
{
    static_cast<::Sprite*>(sprite->GetCachedPtr())->GetRenderData().alphaTexture = PPtr<::Texture2D>(NativeOf(alpha));
}

int32_t UiAssetTest::RendererAlphaTextureID(CanvasRenderer* renderer)
{
    return static_cast<::UI::CanvasRenderer*>(renderer->GetCachedPtr())->GetAlphaTextureID();
}

Font* UiAssetTest::MakeDynamicFont()
{
    TextRendering::Font* font = fonttests::NewFont().release();
    m_Native.push_back(font);
    return pravix::Cast<Font>(GetOrCreateManagedWrapper(font));
}

Font* UiAssetTest::MakeFixedFont(int32_t size)
{
    TextRendering::Font* font = fonttests::NewFont(false).release();
    m_Native.push_back(font);
    font->SetFontSize(size);
    return pravix::Cast<Font>(GetOrCreateManagedWrapper(font));
}
void UiAssetTest::ResetGlyphTexture(Font* font)
{
    static_cast<TextRendering::Font*>(font->GetCachedPtr())->ResetDynamicTexture();
}

TessalyEngine::Object* UiAssetTest::Wrap(::Object* native)
{
    return pravix::Cast<TessalyEngine::Object>(GetOrCreateManagedWrapper(native));
}

void UiAssetTest::SetRenderMode(Canvas* canvas, RenderMode mode)
{
    static_cast<::UI::Canvas*>(canvas->GetCachedPtr())->SetRenderMode(static_cast<::UI::CanvasRenderMode>(mode));
}

void UiAssetTest::SetTargetDisplay(Canvas* canvas, int32_t display)
{
    static_cast<::UI::Canvas*>(canvas->GetCachedPtr())->SetTargetDisplay(display);
}

void UiAssetTest::SetWorldCamera(Canvas* canvas, Camera* camera)
{
    static_cast<::UI::Canvas*>(canvas->GetCachedPtr())->SetCamera(static_cast<::Camera*>(camera->GetCachedPtr()));
}

void UiAssetTest::SetGroupInteractable(CanvasGroup* group, bool interactable)
{
    static_cast<::UI::CanvasGroup*>(group->GetCachedPtr())->SetInteractable(interactable);
}

void UiAssetTest::SetGroupIgnoresParents(CanvasGroup* group, bool ignores)
{
    static_cast<::UI::CanvasGroup*>(group->GetCachedPtr())->SetIgnoreParentGroups(ignores);
}
} // namespace TessalyEngine::UI::testing
