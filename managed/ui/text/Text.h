#pragma once
#include <cstdint>

#include "managed/engine/Serialization.h"
#include "managed/engine/TextGenerator.h"
#include "managed/engine/UIVertex.h"
#include "managed/ui/graphics/MaskableUiGraphic.h"
#include "managed/ui/layout/LayoutRoles.h"
#include "managed/ui/text/UiFontData.h"

namespace TessalyEngine::UI
{
// The graphic that draws a string with a font. The engine's generator lays the glyphs out; drawing and
// layout queries keep a generator each, so a measurement leaves the drawn result cached. Main thread.
class Text : public MaskableUiGraphic, public LayoutSizeProvider
{
    PRAVIX_OBJECT(Text, MaskableUiGraphic)
public:
    Text();

    Font* GetFont() { return m_FontData->GetFont(); }
    // Moves the text's tracking to the new font, enabled or not.
    void SetFont(Font* font);
    virtual pravix::String* GetText() { return m_Text; }
    // Emptying marks the layout too, so fitters let go of the old size.
    virtual void SetText(pravix::String* value);

    int32_t GetFontSize() { return m_FontData->GetFontSize(); }
    void SetFontSize(int32_t size);
    FontStyle GetFontStyle() { return m_FontData->GetFontStyle(); }
    void SetFontStyle(FontStyle style);
    bool GetBestFit() { return m_FontData->GetBestFit(); }
    void SetBestFit(bool bestFit);
    int32_t GetMinSize() { return m_FontData->GetMinSize(); }
    void SetMinSize(int32_t size);
    int32_t GetMaxSize() { return m_FontData->GetMaxSize(); }
    void SetMaxSize(int32_t size);
    TextAnchor GetAlignment() { return m_FontData->GetAlignment(); }
    void SetAlignment(TextAnchor alignment);
    bool GetAlignByGeometry() { return m_FontData->GetAlignByGeometry(); }
    // Marks the vertices only: the block's size does not change.
    void SetAlignByGeometry(bool align);
    bool GetRichText() { return m_FontData->GetRichText(); }
    void SetRichText(bool rich);
    int32_t GetHorizontalOverflow() { return m_FontData->GetHorizontalOverflow(); }
    void SetHorizontalOverflow(int32_t overflow);
    int32_t GetVerticalOverflow() { return m_FontData->GetVerticalOverflow(); }
    void SetVerticalOverflow(int32_t overflow);
    float GetLineSpacing() { return m_FontData->GetLineSpacing(); }
    void SetLineSpacing(float spacing);

    TextGenerator* GetCachedTextGenerator();
    TextGenerator* GetCachedTextGeneratorForLayout();
    Texture* GetMainTexture() override;
    // Generator pixels per canvas unit.
    float GetPixelsPerUnit();
    TextGenerationSettings GetGenerationSettings(Vector2 extents);
    static Vector2 AnchorToPivot(TextAnchor anchor);
    void OnFontTextureRebuilt();

    // Without a font the previous geometry stays.
    void UpdateGeometry() override;
    void OnPopulateMesh(VertexHelper* helper) override;
    using UiGraphicBase::OnPopulateMesh;

    void CalculateHorizontal() override {}
    void CalculateVertical() override {}
    float GetMinWidth() override { return 0.0f; }
    float GetPreferredWidth() override;
    float GetFlexibleWidth() override { return -1.0f; }
    float GetMinHeight() override { return 0.0f; }
    float GetPreferredHeight() override;
    float GetFlexibleHeight() override { return -1.0f; }
    int32_t GetLayoutPriority() override { return 0; }

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    void MarkShape();

    SERIALIZED_FIELD(m_FontData, pravix::kFieldPrivate, pravix::Ref<UiFontData>);
    SERIALIZED_FIELD(m_Text, pravix::kFieldFamily, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_TextCache, pravix::kFieldPrivate, pravix::Ref<TextGenerator>);
    PRAVIX_FIELD(m_TextCacheForLayout, pravix::kFieldPrivate, pravix::Ref<TextGenerator>);
    PRAVIX_FIELD(m_DisableFontTextureRebuiltCallback, pravix::kFieldFamily, bool) = false;
    UIVertex m_TempVerts[4] = {};
};
} // namespace TessalyEngine::UI
