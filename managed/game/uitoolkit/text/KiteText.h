#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/game/core/GameGenericList.h"

namespace Game
{
// The toolkit's text layer, all static. This part reads, writes and removes the codes a label's text may
// carry in square brackets: colours, the colour pop, alpha, five style switches, sub- and superscript and
// links. An unrecognised bracket is ordinary text. Main thread only (the alpha code writes shared state).
class KiteText
{
public:
    KiteText() = delete;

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
    static constexpr const char16_t* kLinkOpen = u"[url=";
    static constexpr const char16_t* kLinkMiddle = u"]";
    static constexpr const char16_t* kLinkClose = u"[/url]";
    static constexpr const char16_t* kPlainScheme = u"http://";
    static constexpr const char16_t* kSecureScheme = u"https://";

    // The alpha the last alpha code set; the printing pass puts it back to 1 when it starts.
    static inline float codeAlpha = 1.0f;
    static constexpr TessalyEngine::Color transparentBlack{0.0f, 0.0f, 0.0f, 0.0f};
};
} // namespace Game
