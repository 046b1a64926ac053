#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/Color32.h"
#include "managed/engine/Font.h"
#include "managed/engine/Vector2.h"
#include "managed/game/core/GameGenericList.h"

namespace pravix
{
class StringBuilder;
}

namespace Game
{
class KiteFontSymbol;
class UIFont;

// The toolkit's text layer, all static. A caller writes the settings, calls RefreshSettings, then runs a
// layout operation; every operation reads the same settings and shares the scratch state, so one label's
// layout ends before the next begins. Glyphs come from the bitmap font when one is set, else from the
// dynamic engine font. The codes a label's text may carry in square brackets (colours, the colour pop,
// alpha, five style switches, sub- and superscript, links) are read, written and removed here too; an
// unrecognised bracket is ordinary text. Main thread only.
class KiteText
{
public:
    KiteText() = delete;

    // The one glyph FetchGlyph fills: corners about the pen with the line's top at y = 0 and y up; texture
    // coordinates in texture pixels (y down) for a bitmap font, in texture space for a dynamic one.
    class GlyphRecord : public pravix::Object
    {
        PRAVIX_OBJECT(GlyphRecord, pravix::Object)
    public:
        GlyphRecord() = default;

        TessalyEngine::Vector2 bottomLeft;
        TessalyEngine::Vector2 topRight;
        TessalyEngine::Vector2 uv0;
        TessalyEngine::Vector2 uv1;
        TessalyEngine::Vector2 uv2;
        TessalyEngine::Vector2 uv3;
        float advance = 0.0f;
        int32_t channel = 0;
    };

    enum TextAlignment : int32_t
    {
        kAlignLeft = 1,
        kAlignCenter = 2,
        kAlignRight = 3,
        kAlignJustified = 4,
    };

    enum SymbolMode : int32_t
    {
        kSymbolsOff = 0,
        kSymbolsWhite = 1,
        kSymbolsColored = 2,
    };

    static void RefreshSettings(bool requestBaseline);
    static void RefreshSettings() { RefreshSettings(true); }
    static void RequestCharacters(pravix::String* text);
    static KiteFontSymbol* FindSymbolAt(pravix::String* text, int32_t index, int32_t textLength);
    static float MeasureGlyph(char16_t ch, char16_t prev);
    static GlyphRecord* FetchGlyph(char16_t ch, char16_t prev);

    static bool IsBreakSpace(char16_t ch);
    static void AppendLineBreak(pravix::StringBuilder* sb);
    static void TurnTrailingSpaceIntoBreak(pravix::StringBuilder* sb);
    // Printed width and height; a line feed starts a line, and so does a character past the wrap width.
    static TessalyEngine::Vector2 MeasureText(pravix::String* text);
    // The first character of the longest tail that fits in one line of the wrap width.
    static int32_t FitTailOffset(pravix::String* text);
    static pravix::String* TailThatFits(pravix::String* text);
    // Breaks lines at spaces (between characters in a wide script or within a word longer than a line)
    // and cuts at the line limit, optionally ending the cut text with an ellipsis. True when it all fits.
    static bool WrapText(pravix::String* text, pravix::String*& result, bool keepCharCount, bool wrapLineColors,
                         bool useEllipsis);
    static bool WrapText(pravix::String* text, pravix::String*& result, bool wrapLineColors)
    {
        return WrapText(text, result, false, wrapLineColors, false);
    }

    using VertexList = GameGenericList<TessalyEngine::Vector3>;
    using TexCoordList = GameGenericList<TessalyEngine::Vector2>;
    using ColorList = GameGenericList<TessalyEngine::Color32>;
    // Glyph quads (lower-left, upper-left, upper-right, lower-right) with their codes, styles, symbols and
    // gradient, broken at the wrap width and aligned; the texture-coordinate and colour lists may be absent.
    static void EmitGeometry(pravix::String* text, VertexList* verts, TexCoordList* uvs, ColorList* cols);
    // Moves the line's vertices from lineStart by the alignment; perCharacter vertices per character.
    static void AlignLine(VertexList* verts, int32_t lineStart, float printedWidth, int32_t perCharacter);

    using IndexList = GameGenericList<int32_t>;
    // Laid out as EmitGeometry lays the text out: a marker at each character's start and each measured
    // character's end, or a box (lower-left, upper-right) per printed character, with its index.
    static void EmitBoundaryPoints(pravix::String* text, VertexList* verts, IndexList* indices);
    static void EmitCharacterBoxes(pravix::String* text, VertexList* verts, IndexList* indices);
    // The index of the box holding the point, 0 for none.
    static int32_t CharacterAtExactPosition(VertexList* verts, IndexList* indices, float x, float y);
    // The nearest marker: the nearest line first, then the nearest on it, the earlier on a tie.
    static int32_t CharacterNearestPosition(VertexList* verts, IndexList* indices, float x, float y);
    // The caret before character end, and one highlight quad per line over the characters between start
    // and end; either list may be absent.
    static void EmitCaretAndHighlight(pravix::String* text, int32_t start, int32_t end, VertexList* caret,
                                      VertexList* highlight);

    using ColorStack = GameGenericList<TessalyEngine::Color>;

    // True when a code starts at index (which then points past it); false leaves index as it was. The
    // bottom colour of the stack is never popped; without a stack, colour codes are consumed unused.
    static bool ParseEmbeddedCode(pravix::String* text, int32_t& index, ColorStack* colors, bool premultiply,
                                  int32_t& script, bool& bold, bool& italic, bool& underline, bool& strike,
                                  bool& untinted);
    static bool ParseEmbeddedCode(pravix::String* text, int32_t& index);

    static bool IsHexDigit(char16_t c);
    static float ParseHexAlpha(pravix::String* text, int32_t index);
    static TessalyEngine::Color ParseColor(pravix::String* text, int32_t offset)
    {
        return ParseHexColor24(text, offset);
    }
    static TessalyEngine::Color ParseHexColor24(pravix::String* text, int32_t offset);
    static TessalyEngine::Color ParseHexColor32(pravix::String* text, int32_t offset);
    static pravix::String* EncodeColor(TessalyEngine::Color color) { return EncodeColor24(color); }
    static pravix::String* EncodeColor24(TessalyEngine::Color color);
    static pravix::String* EncodeColor32(TessalyEngine::Color color);
    static pravix::String* EncodeAlpha(float alpha);
    static pravix::String* WrapInColorCode(pravix::String* text, TessalyEngine::Color color);

    // Every embedded code removed; bitmap-font symbol sequences stay. Null stays null.
    static pravix::String* StripSymbols(pravix::String* text);

    // Bare web addresses (either scheme) become link codes whose visible text is the host.
    static void LinkifyUrls(pravix::String*& text);
    static bool LinkifyNextUrl(pravix::String*& text, int32_t& index, pravix::String* scheme);
    // The next occurrence of keyword from index, any letter case, becomes a link to target.
    static bool LinkKeyword(pravix::String*& text, int32_t& index, pravix::String* keyword, pravix::String* target);

    static constexpr int32_t kScriptNormal = 0;
    static constexpr int32_t kScriptSubscript = 1;
    static constexpr int32_t kScriptSuperscript = 2;

    // The colour pop code; a colour-open literal, six digits and the colour-close literal form a colour code.
    static constexpr const char16_t* kColorOpen = u"[";
    static constexpr const char16_t* kColorClose = u"]";
    static constexpr const char16_t* kColorPop = u"[-]";
    // The text of one of these codes, as a new string.
    static pravix::String* CodeText(const char16_t* code);
    static constexpr const char16_t* kLinkOpen = u"[url=";
    static constexpr const char16_t* kLinkMiddle = u"]";
    static constexpr const char16_t* kLinkClose = u"[/url]";
    static constexpr const char16_t* kPlainScheme = u"http://";
    static constexpr const char16_t* kSecureScheme = u"https://";
    // What a null or empty text is laid out as, and what ends a text cut by the line limit.
    static constexpr const char16_t* kEmptyTextPlaceholder = u"";
    static constexpr const char16_t* kEllipsis = u"...";

    // The alpha the last alpha code set; the printing pass puts it back to 1 when it starts.
    static inline float codeAlpha = 1.0f;
    static constexpr TessalyEngine::Color transparentBlack{0.0f, 0.0f, 0.0f, 0.0f};

    static constexpr char16_t kThinSpace = u'\u2009';
    // Far beyond any font size; a tiny density would otherwise overflow the request size.
    static constexpr int32_t kLargestRequestSize = 4096;

    static inline pravix::Ref<UIFont> bitmapFont;
    static inline pravix::Ref<TessalyEngine::Font> dynamicFont;
    static inline pravix::Ref<GlyphRecord> glyph;
    static inline int32_t fontSize = 16;
    static inline float fontScale = 1.0f;
    static inline float pixelDensity = 1.0f;
    static inline int32_t fontStyle = 0;
    static inline TextAlignment alignment = kAlignLeft;
    static inline TessalyEngine::Color tintColor = TessalyEngine::Color::White();
    static inline int32_t alignWidth = 1000000;
    static inline int32_t alignHeight = 1000000;
    static inline int32_t wrapWidth = 1000000;
    static inline int32_t wrapHeight = 1000000;
    static inline int32_t maxLines = 0;
    static inline bool gradient = false;
    static inline TessalyEngine::Color gradientBottom = TessalyEngine::Color::White();
    static inline TessalyEngine::Color gradientTop = TessalyEngine::Color::White();
    static inline bool embeddedCodes = false;
    static inline float spacingX = 0.0f;
    static inline float spacingY = 0.0f;
    static inline bool premultipliedAlpha = false;
    static inline SymbolMode symbolMode = kSymbolsOff;

    static inline int32_t requestSize = 16;
    static inline float scaledSpacingX = 0.0f;
    static inline float lineHeight = 16.0f;
    static inline float baselineOffset = 0.0f;
    static inline bool symbolsActive = false;

    static inline pravix::Ref<ColorStack> colorStack;
    static inline TessalyEngine::CharacterInfo scratchCharacter;
    static inline pravix::Ref<GameGenericList<float>> widthScratch;
    static inline TessalyEngine::Color32 gradientColor0;
    static inline TessalyEngine::Color32 gradientColor1;
    static inline pravix::Ref<pravix::Array<float>> boldOffsets;

    // The shared objects above, made once.
    static void EnsureScratch();

private:
    struct PrintPass;
    struct WrapPass;
};
} // namespace Game
