#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/GUILayer/GUIElement.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

class ShaderPropertySheet;
class Texture;
struct GUIQuadGeometry;

// A texture drawn as a screen rectangle: the transform's position and scale in viewport units, a pixel
// inset, and borders in pixels that keep their size as the rectangle stretches. Its sheet (the GUI
// texture shader's defaults with its texture) is rebuilt whenever the texture, its size or the colour
// changes, and only while the texture resolves. Main thread only.
class GUITexture : public GUIElement
{
    TESSALY_DECLARE_OBJECT_CLASS(GUITexture)

public:
    static constexpr int32_t kClassID = 131;

    GUITexture(MemLabel label, ObjectCreationMode creationMode);
    ~GUITexture() override;

    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void ResetToDefaults() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void RenderGUIElement(const Rectf& cameraPixelRect, GlobalShaderState& passContext) override;
    Rectf GetScreenRect(const Rectf& cameraPixelRect) override;

    void SetTexture(Texture* texture);
    Texture* GetTexture() const;
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    void UpdateMaterialProperties();

    // The nine-slice mesh of the snapped rectangle, in the pixels of the camera's rectangle.
    void BuildGeometry(GUIQuadGeometry& out, const Rectf& cameraPixelRect);
    const ShaderPropertySheet* GetSheet() const { return m_Sheet; }

    int32_t m_LeftBorder = 0;
    int32_t m_RightBorder = 0;
    int32_t m_TopBorder = 0;
    int32_t m_BottomBorder = 0;
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    Rectf m_PixelInset = Rectf(0.0f, 0.0f, 0.0f, 0.0f);

private:
    void DropSheet();

    ShaderPropertySheet* m_Sheet = nullptr;
    int32_t m_CachedWidth = 0;
    int32_t m_CachedHeight = 0;
    int32_t m_CachedMipLimit = 0;
};
