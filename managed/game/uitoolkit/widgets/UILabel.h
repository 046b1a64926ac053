#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/Font.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/core/GameGenericList.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"
#include "managed/game/uitoolkit/text/KiteText.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
// A text widget: its text wrapped to its rectangle and printed by the text layer in its colour, from its
// bitmap font or else its engine font. The wrapped text and its printed size are kept until the text,
// the font, a setting or the rectangle's size changes. The text's top-left corner lies at the
// rectangle's left edge, placed vertically by the pivot: at the top, centred or at the bottom.
class UILabel : public KiteWidget
{
    PRAVIX_OBJECT(UILabel, KiteWidget)
public:
    // In this overflow mode a text cut by the line limit may end with an ellipsis.
    static constexpr int32_t kClampContent = 1;
    static constexpr int32_t kMinFontSize = 0;
    static constexpr int32_t kMaxFontSize = 256;
    // How many lines WrapText may make: the rectangle's height does not limit them.
    static constexpr int32_t kWrapLineLimit = 1000000;
    // What draws an engine font's glyphs: the vertex colour with the coverage texture's alpha.
    static constexpr const char* kDynamicFontShader = "Kite/Text";

    UILabel() = default;

    pravix::String* GetText() { return text.Get(); }
    // An equal text changes nothing.
    PRAVIX_MESSAGE(void, SetText, pravix::String* value);
    UIFont* GetBitmapFont() { return bitmapFont.Get(); }
    void SetBitmapFont(UIFont* value);
    TessalyEngine::Font* GetTrueTypeFont() { return trueTypeFont.Get(); }
    void SetTrueTypeFont(TessalyEngine::Font* value);
    int32_t GetFontSize() const { return fontSize; }
    // Kept within 0..256.
    void SetFontSize(int32_t value);
    bool SupportsEmbeddedCodes() const { return embeddedCodes; }
    void SetSupportsEmbeddedCodes(bool value);

    // The text wrapped to the rectangle, processed again first when anything it depends on changed.
    pravix::String* GetProcessedText();
    // The width and height of the processed text.
    TessalyEngine::Vector2 GetPrintedSize();
    // The text wrapped to the label's width, its height no limit; true when it all fits.
    bool WrapText(pravix::String* source, pravix::String*& result);
    // The index of the character whose box holds the world point (precise), or of the character boundary
    // nearest to it; 0 when the text prints nothing.
    int32_t GetCharacterAtPosition(TessalyEngine::Vector3 worldPoint, bool precise);
    // The address of the "[url=…]…[/url]" link whose text holds the world point; null off every link.
    pravix::String* GetUrlAtPosition(TessalyEngine::Vector3 worldPoint);
    // The address of the link whose text holds the processed text's character; null when none does.
    pravix::String* GetUrlAtCharacterIndex(int32_t index);

    TessalyEngine::Material* GetMaterial() override;
    TessalyEngine::Texture* GetMainTexture() override;
    TessalyEngine::Shader* GetShader() override;

    // Writes the label's settings into the text layer and refreshes its derived values.
    void UpdateTextSettings();

    // While enabled the label hears of rebuilt font textures: the glyphs it filled from its engine font
    // moved, so it fills again.
    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    // A label whose size on screen changed (its own scale, a parent's or the camera's) fills again, its
    // engine font's glyphs taken at the new size. The label owns its transform's changed flag: it clears it
    // when it reads the scale.
    PRAVIX_MESSAGE(void, Update);

    // Label units per screen pixel for the engine font's glyphs: 1 over the whole screen pixels one label
    // unit covers under the camera that draws its layer, 1 where a unit covers one or less, the camera is
    // not orthographic, none draws it, or the glyphs are a bitmap font's own pixels.
    float ScreenPixelDensity();

    PRAVIX_FIELD(text, pravix::kFieldPublic, pravix::Ref<pravix::String>) = pravix::String::Empty();
    PRAVIX_FIELD(bitmapFont, pravix::kFieldPublic, pravix::Ref<UIFont>);
    PRAVIX_FIELD(trueTypeFont, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Font>);
    PRAVIX_FIELD(fontSize, pravix::kFieldPublic, int32_t) = 16;
    PRAVIX_FIELD(fontStyle, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(alignment, pravix::kFieldPublic, int32_t) = KiteText::kAlignLeft;
    PRAVIX_FIELD(embeddedCodes, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(symbolMode, pravix::kFieldPublic, int32_t) = KiteText::kSymbolsWhite;
    PRAVIX_FIELD(overflowMode, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(useEllipsis, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(spacingX, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(spacingY, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(maxLineCount, pravix::kFieldPublic, int32_t) = 0;

protected:
    void OnFill(GameGenericList<TessalyEngine::Vector3>* vertices,
                GameGenericList<TessalyEngine::Vector2>* textureCoordinates,
                GameGenericList<TessalyEngine::Color32>* colours) override;

private:
    // A font that changes has the text processed again, in the panel its material now belongs to.
    template <class Font> void ChangeFont(pravix::Ref<Font>& font, Font* value);
    void ProcessIfNeeded();
    void Reprocess();
    // Where the text layer's origin lies in the label's own space.
    TessalyEngine::Vector2 TextOffset();
    static void Offset(GameGenericList<TessalyEngine::Vector3>* vertices, int32_t from, TessalyEngine::Vector2 by);
    // The engine font the label's glyphs come from: its own, or its bitmap font's; null when neither.
    TessalyEngine::Font* GetEngineFont();
    void HandleFontTextureRebuilt(TessalyEngine::Font* font);
    // The magnitude of the transform's lossy vertical scale.
    float ScreenScale();

    pravix::Ref<pravix::String> m_Processed;
    TessalyEngine::Vector2 m_PrintedSize;
    bool m_ShouldBeProcessed = true;
    int32_t m_ProcessedWidth = -1;
    int32_t m_ProcessedHeight = -1;
    // The pixel density the text was processed for.
    float m_PixelDensity = 1.0f;
    float m_ScreenScale = 1.0f;
    bool m_ScreenScaleKnown = false;
    pravix::Ref<GameGenericList<TessalyEngine::Vector3>> m_MarkerVertices;
    pravix::Ref<GameGenericList<int32_t>> m_MarkerIndices;
    pravix::Ref<TessalyEngine::Shader> m_DynamicFontShader;
    pravix::Ref<TessalyEngine::Font::TextureRebuiltAction> m_FontRebuiltHandler;
};
} // namespace Game
