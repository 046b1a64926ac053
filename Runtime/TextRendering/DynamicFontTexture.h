#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "Runtime/TextRendering/CharacterInfo.h"
#include "Runtime/TextRendering/FontFace.h"

// The alpha texture of a dynamic font: the glyphs text has asked for, at their sizes and styles, packed
// in shelves. A request that does not fit repacks every held glyph with the new ones into a larger
// texture (copying their texels, not rendering them again), and tells the owner once, since every uv it
// handed out is then stale.
class DynamicFontTexture
{
public:
    static constexpr int32_t kDefaultSize = 256;
    static constexpr int32_t kMaxSize = 4096;

    DynamicFontTexture(const FontFace& face, int32_t width = kDefaultSize, int32_t height = kDefaultSize,
                       int32_t maxSize = kMaxSize);

    void SetRebuiltCallback(std::function<void()> callback) { m_Rebuilt = std::move(callback); }

    // Renders every character of the text that the face has and the texture lacks at that size and style.
    // False, after logging, when they do not fit even alone in the largest texture; the texture then
    // keeps what it held.
    bool RequestCharacters(std::u16string_view text, int32_t size, FontStyle style);
    // False, with `out` untouched, when the texture does not hold the character at that size and style.
    bool GetCharacterInfo(char16_t character, int32_t size, FontStyle style, CharacterInfo& out) const;

    int32_t Width() const { return m_Width; }
    int32_t Height() const { return m_Height; }
    // Width × Height coverage bytes, first row first.
    const std::vector<uint8_t>& Pixels() const { return m_Pixels; }
    // Counts the requests that changed the texels, so that an owner uploads only after a change.
    uint32_t GetChangeCount() const { return m_ChangeCount; }

private:
    using GlyphKey = std::tuple<char16_t, int32_t, int32_t>;
    struct Glyph
    {
        GlyphKey key;
        GlyphBitmap bitmap;
    };
    struct Placement
    {
        int32_t x = 0;
        int32_t y = 0;
        CharacterInfo info;
    };
    // A held glyph's texels: where they are, so that a repack copies them instead of rendering again.
    struct HeldGlyph
    {
        CharacterInfo info;
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t rows = 0;
    };
    struct Shelves
    {
        int32_t x = 0;
        int32_t y = 0;
        int32_t height = 0;
    };

    bool Place(const Glyph& glyph, Shelves& shelves, int32_t width, int32_t height, Placement& out) const;
    bool Rebuild(std::vector<Glyph> glyphs);
    void Blit(const Glyph& glyph, const Placement& placement);
    void Hold(const Glyph& glyph, const Placement& placement);

    const FontFace& m_Face;
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_MaxSize;
    std::vector<uint8_t> m_Pixels;
    Shelves m_Shelves;
    std::map<GlyphKey, HeldGlyph> m_Characters;
    std::function<void()> m_Rebuilt;
    uint32_t m_ChangeCount = 0;
};
