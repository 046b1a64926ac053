// The splash screen's drawing: immediate-mode quads in screen pixels through the GUI texture material.
#include <algorithm>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GfxMatrixState.h"
#include "Runtime/GfxDevice/PixelMatrix.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Renderer/SplashScreen.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"

namespace Splash
{

namespace
{
constexpr const char* kGUITextureShaderName = "Hidden/Internal-GUITexture";
constexpr float kLogoFadeSeconds = 0.8f;
constexpr float kLogoScale = 0.8f;

// Made once per process, by instance id so that a destroyed material is made again.
int32_t s_GUITextureMaterial = 0;

Material* GUITextureMaterial()
{
    if (Material* material = PPtr<Material>(s_GUITextureMaterial).Dereference())
        return material;
    const ScriptMapper* mapper = ScriptMapperInstance();
    Shader* shader = mapper != nullptr ? mapper->FindShaderByName(kGUITextureShaderName) : nullptr;
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateFromShader(*shader, Material::kBuiltinHideFlags);
    s_GUITextureMaterial = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}
void DrawGUITextureQuad(GfxDevice& device, const Rectf& rect, Texture* texture, const ColorRGBAf& color,
                        const Rectf& textureRect)
{
    Material* material = GUITextureMaterial();
    // Without the shader only the clear shows.
    if (material == nullptr)
        return;
    static const int32_t mainTex = FastPropertyName::IdFromName("_MainTex");
    material->SetTextureProperty(mainTex, texture);
    const Glintwork::SubProgram* vertex = material->ApplyPass(0, *GlobalShaderStateInstance());
    if (vertex == nullptr)
        return;

    // The channels the program reads: devices bind them to its inputs in channel order.
    const uint32_t channels = vertex->GetChannelMask();
    device.ImmediateBegin(kPrimitiveQuads, &channels);
    // Halved: the GUI texture shader doubles the vertex colour.
    device.ImmediateColor(color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a * 0.5f);
    const float x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    const float u = textureRect.x, v = textureRect.y, uw = textureRect.width, vh = textureRect.height;
    device.ImmediateTexCoordAll(u, v, 0.0f);
    device.ImmediateVertex(x, y, 0.0f);
    device.ImmediateTexCoordAll(u, v + vh, 0.0f);
    device.ImmediateVertex(x, y + h, 0.0f);
    device.ImmediateTexCoordAll(u + uw, v + vh, 0.0f);
    device.ImmediateVertex(x + w, y + h, 0.0f);
    device.ImmediateTexCoordAll(u + uw, v, 0.0f);
    device.ImmediateVertex(x + w, y, 0.0f);
    device.ImmediateEnd();
}
} // namespace

void SplashScreen::DrawStep(GfxDevice& device, const Rectf& screen)
{
    if (!IsFinished())
        Draw(device, screen, m_State < kFadingOut);
}

void SplashScreen::Draw(GfxDevice& device, const Rectf& screen, bool clear)
{
    Update();
    // Outside a frame nothing can be drawn; the next frame draws again.
    if (!device.IsInsideFrame())
        return;
    const double now = Now();

    if (clear)
    {
        const ColorRGBAf background =
            GetBackgroundColor(GetBackgroundTexture(Vector2f(screen.width, screen.height)) != nullptr);
        const float color[4] = {background.r, background.g, background.b, background.a};
        device.ClearTarget(kClearColor | kClearDepth | kClearStencil, color, 1.0f, 0);
    }

    GfxDeviceBase& base = static_cast<GfxDeviceBase&>(device);
    const GfxMatrixState saved = GfxMatrixState::Capture(base);
    LoadPixelMatrix(screen, device, true);

    if (m_State == kShowingLogos || m_State == kFadingOut)
    {
        const Vector2f size(screen.width, screen.height);
        Texture2D* picture = GetBackgroundTexture(size);
        const ColorRGBAf color = GetDrawnBackgroundColor(picture != nullptr);
        if (picture != nullptr)
        {
            const bool portrait =
                picture != PPtr<Texture2D>(m_Settings.m_SplashScreenBackgroundLandscape.instanceID).Dereference();
            Rectf uv = GetBackgroundUVRect(screen, portrait);
            const float c = 0.05f * m_BackgroundZoom;
            const float z = (c * (m_TotalLogoTime - float(now - m_SplashStart)) + 1.0f) / (c * m_TotalLogoTime + 1.0f);
            const float cx = uv.x + uv.width * 0.5f;
            const float cy = uv.y + uv.height * 0.5f;
            uv = Rectf(cx - uv.width * z * 0.5f, cy - uv.height * z * 0.5f, uv.width * z, uv.height * z);
            DrawGUITextureQuad(device, screen, picture, color, uv);
        }
        else
        {
            DrawGUITextureQuad(device, screen, GetBuiltinWhiteTexture(), color, Rectf(0.0f, 0.0f, 1.0f, 1.0f));
        }
    }

    if (m_State == kShowingLogos)
    {
        const float w = screen.width;
        const float h = screen.height;
        const float m = std::min(w, h);
        const Rectf area((w - m) / 4.0f, (h - m) / 4.0f, (w + m) / 2.0f, (h + m) / 2.0f);
        LogoDraw logo{area,       m_LogoTexture, m_LogoTextureRect,
                      true,       m_LogoColor,   m_LogoAspect,
                      kLogoScale, m_StateStart,  m_StateStart + m_StateDuration};
        if (m_Banner)
        {
            logo.area = Rectf(area.x, area.y + area.height * 0.25f, area.width, area.height * 0.75f);
            DrawLogo(device, logo, now);
            if (m_EngineLogo != nullptr)
            {
                const LogoDraw banner{Rectf(area.x, area.y + area.height * 0.15f, area.width, area.height * 0.1f),
                                      m_EngineLogo->GetRenderData().texture,
                                      GetSpriteTextureRect(*m_EngineLogo),
                                      false,
                                      m_Settings.m_SplashScreenLogoStyle != 0 ? kLightLogoColor : kDarkLogoColor,
                                      m_EngineLogoAspect,
                                      1.0f,
                                      m_SplashStart,
                                      m_SplashStart + m_TotalLogoTime};
                DrawLogo(device, banner, now);
            }
        }
        else
        {
            DrawLogo(device, logo, now);
        }
    }
    saved.Restore(base);
}

ColorRGBAf SplashScreen::GetDrawnBackgroundColor(bool usesPicture) const
{
    ColorRGBAf color = GetBackgroundColor(usesPicture);
    if (m_State == kFadingOut && !m_Paused)
    {
        const float t = std::min(float(Now() - m_StateStart), kFadeOutSeconds);
        const float u = Clamp01(2.0f * t);
        color.a = 1.0f - u * u * (3.0f - 2.0f * u);
    }
    return color;
}

void SplashScreen::DrawLogo(GfxDevice& device, const LogoDraw& logo, double now)
{
    if (logo.texture == nullptr)
        return;
    const float alpha = Clamp01(float(std::min(now - logo.start, logo.end - now)) / kLogoFadeSeconds);
    if (alpha == 0.0f)
        return;
    ColorRGBAf color = logo.color;
    color.a = alpha;
    const float scale = logo.zooming ? logo.scale / (float(logo.end - now) * 0.05f * m_LogoZoom + 1.0f) : logo.scale;
    const float boxWidth = scale * logo.area.width;
    const float boxHeight = scale * logo.area.height;
    const float aspect = logo.aspect > 0.0f ? logo.aspect : 1.0f;
    const float width = std::min(boxWidth, boxHeight * aspect);
    const float height = std::min(boxHeight, boxWidth / aspect);
    const Rectf rect(logo.area.x + (logo.area.width - width) * 0.5f, logo.area.y + (logo.area.height - height) * 0.5f,
                     width, height);
    DrawGUITextureQuad(device, rect, logo.texture, color, logo.textureRect);
}
} // namespace Splash
