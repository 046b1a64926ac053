#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/tests/UIShaderAssets.h"
#include "managed/engine/Canvas.h"
#include "managed/engine/CanvasRenderer.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/RectTransform.h"
#include "managed/engine/Texture2D.h"
#include "managed/ui/tests/AssetFixtures.h"

namespace TessalyEngine::UI::testing
{
struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr float kClearBlack[4] = {0, 0, 0, 1};

// Graphics of the package on an overlay canvas over the 80 × 120 main target, drawn with the content
// tool's "UI/Default" and read back; canvas units are target pixels from the lower left.
class UiCanvasDrawGLES : public UiAssetTest
{
protected:
    UiCanvasDrawGLES()
    {
        glestest::EnsureGLESDevice();
        m_Shaders = std::make_unique<uitest::ShaderAssets>();
        if (::GetBuiltinWhiteTexture() == nullptr)
            ::InitBuiltinTextures();
        m_Device = glestest::DrawIntoMainTarget();
        GfxDeviceInstance()->ClearTarget(kClearColor | kClearDepth | kClearStencil, kClearBlack, 1.0f, 0);
        world.SetScreenSize(80, 120);
        GameObject* object = Make("canvas");
        object->AddComponent<RectTransform>()->SetSizeDelta(Vector2(0.0f, 0.0f));
        object->AddComponent<Canvas>();
        m_Canvas = object;
        m_NativeMaterial = ::Material::CreateFromShader(m_Shaders->UIDefault(), ::Material::kBuiltinHideFlags);
        m_Material = pravix::Cast<Material>(Wrap(m_NativeMaterial));
    }
    ~UiCanvasDrawGLES() override
    {
        ::Object::DestroyAndFree(m_NativeMaterial);
        m_Shaders.reset();
    }

    // A graphic with its lower-left corner at (x, y) on the canvas.
    template <class T> T* Place(float x, float y, float width, float height, GameObject* parent = nullptr)
    {
        GameObject* object = Make("graphic", parent != nullptr ? parent : m_Canvas);
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->SetPivot(Vector2(0.0f, 0.0f));
        rect->SetAnchoredPosition(Vector2(x, y));
        rect->SetSizeDelta(Vector2(width, height));
        object->AddComponent<CanvasRenderer>();
        T* graphic = object->AddComponent<T>();
        // This world has no shader table to find "UI/Default" by name.
        graphic->SetMaterial(m_Material);
        return graphic;
    }
    // Colours in texel order from the bottom row, sampled without filtering.
    Texture2D* Texels(int32_t width, int32_t height, const std::vector<Rgb>& colors)
    {
        Texture2D* texture = MakeTexture(width, height);
        for (int32_t i = 0; i < width * height; i++)
            SetTexel(
                texture, i % width, i / width,
                Color(colors[size_t(i)].r / 255.0f, colors[size_t(i)].g / 255.0f, colors[size_t(i)].b / 255.0f, 1.0f));
        texture->SetFilterMode(kFilterModePoint);
        texture->Apply();
        return texture;
    }
    void Draw()
    {
        Canvas::SendWillRenderCanvases();
        ::UI::GetCanvasManager()->DrawOverlayCanvases(0);
        m_Pixels = glestest::ReadBackMainTarget(*m_Device);
    }
    Rgb At(int x, int y) const
    {
        const size_t i = (size_t(y) * 80 + size_t(x)) * 4;
        return Rgb{m_Pixels[i], m_Pixels[i + 1], m_Pixels[i + 2]};
    }
    // Every pixel whose centre lies in [x0, x1) × [y0, y1) is the colour.
    void ExpectRegion(int x0, int y0, int x1, int y1, Rgb color, const char* what)
    {
        int wrong = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                if (!(At(x, y) == color) && wrong++ < 3)
                    ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << At(x, y).r << ", "
                                  << At(x, y).g << ", " << At(x, y).b;
    }

    GameObject* m_Canvas = nullptr;
    std::unique_ptr<uitest::ShaderAssets> m_Shaders;
    ::Material* m_NativeMaterial = nullptr;
    Material* m_Material = nullptr;
    GfxDeviceGLES* m_Device = nullptr;
    std::vector<uint8_t> m_Pixels;
};

} // namespace TessalyEngine::UI::testing
