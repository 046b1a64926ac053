#pragma once
#include "managed/engine/Rect.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Texture.h"
#include "managed/ui/graphics/MaskableUiGraphic.h"

namespace TessalyEngine::UI
{
// Draws any texture, or the part of it the uv rectangle picks, as one quad; no sprite needed.
class RawImage : public MaskableUiGraphic
{
    PRAVIX_OBJECT(RawImage, MaskableUiGraphic)
public:
    RawImage();

    Texture* GetTexture() { return m_Texture; }
    void SetTexture(Texture* texture);
    Rect GetUvRect() const { return m_UvRect; }
    void SetUvRect(Rect uvRect);

    // The texture, else the material's, else the white texture.
    Texture* GetMainTexture() override;
    // The texture's pixels the uv rectangle covers; marks nothing itself.
    void SetNativeSize() override;
    void OnPopulateMesh(VertexHelper* helper) override;
    using UiGraphicBase::OnPopulateMesh;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    SERIALIZED_FIELD_WAS(m_Texture, "m_Tex", pravix::kFieldPrivate, pravix::Ref<Texture>);
    SERIALIZED_FIELD(m_UvRect, pravix::kFieldPrivate, Rect) = Rect(0.0f, 0.0f, 1.0f, 1.0f);
};
} // namespace TessalyEngine::UI
