#pragma once
#include <cstdint>

#include "managed/engine/Font.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/TextGenerationSettings.h"

namespace TessalyEngine::UI
{
// A text's font settings, serialized inside it. Plain storage: the text's accessors do the marking.
class UiFontData : public pravix::Object, public ISerializationCallbackReceiver
{
    PRAVIX_OBJECT(UiFontData, pravix::Object)
public:
    static constexpr int32_t kMaxFontSize = 300;

    UiFontData() = default;
    static UiFontData* MakeDefault() { return pravix::NewObject<UiFontData>(); }

    Font* GetFont() { return m_Font; }
    void SetFont(Font* font) { m_Font = font; }
    int32_t GetFontSize() const { return m_FontSize; }
    void SetFontSize(int32_t size) { m_FontSize = size; }
    FontStyle GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style) { m_FontStyle = style; }
    bool GetBestFit() const { return m_BestFit; }
    void SetBestFit(bool bestFit) { m_BestFit = bestFit; }
    int32_t GetMinSize() const { return m_MinSize; }
    void SetMinSize(int32_t size) { m_MinSize = size; }
    int32_t GetMaxSize() const { return m_MaxSize; }
    void SetMaxSize(int32_t size) { m_MaxSize = size; }
    TextAnchor GetAlignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment) { m_Alignment = alignment; }
    bool GetAlignByGeometry() const { return m_AlignByGeometry; }
    void SetAlignByGeometry(bool align) { m_AlignByGeometry = align; }
    bool GetRichText() const { return m_RichText; }
    void SetRichText(bool rich) { m_RichText = rich; }
    int32_t GetHorizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(int32_t overflow) { m_HorizontalOverflow = overflow; }
    int32_t GetVerticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(int32_t overflow) { m_VerticalOverflow = overflow; }
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }

    void OnBeforeSerialize() override {}
    // The size into [0, 300], then the best-fit bounds around it.
    void OnAfterDeserialize() override;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    SERIALIZED_FIELD_WAS(m_Font, "font", pravix::kFieldPrivate, pravix::Ref<Font>);
    SERIALIZED_FIELD_WAS(m_FontSize, "fontSize", pravix::kFieldPrivate, int32_t) = 14;
    SERIALIZED_FIELD_WAS(m_FontStyle, "fontStyle", pravix::kFieldPrivate, FontStyle) = kFontStyleNormal;
    SERIALIZED_FIELD(m_BestFit, pravix::kFieldPrivate, bool) = false;
    SERIALIZED_FIELD(m_MinSize, pravix::kFieldPrivate, int32_t) = 10;
    SERIALIZED_FIELD(m_MaxSize, pravix::kFieldPrivate, int32_t) = 40;
    SERIALIZED_FIELD_WAS(m_Alignment, "alignment", pravix::kFieldPrivate, TextAnchor) = kTextAnchorUpperLeft;
    SERIALIZED_FIELD(m_AlignByGeometry, pravix::kFieldPrivate, bool) = false;
    SERIALIZED_FIELD_WAS(m_RichText, "richText", pravix::kFieldPrivate, bool) = true;
    SERIALIZED_FIELD(m_HorizontalOverflow, pravix::kFieldPrivate, int32_t) = 0;
    SERIALIZED_FIELD(m_VerticalOverflow, pravix::kFieldPrivate, int32_t) = 0;
    SERIALIZED_FIELD(m_LineSpacing, pravix::kFieldPrivate, float) = 1.0f;
};
} // namespace TessalyEngine::UI
