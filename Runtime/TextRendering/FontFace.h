#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/TextRendering/FontStyle.h"

// One glyph rendered to 8-bit coverage: rows top to bottom, `width` bytes each, no padding.
struct GlyphBitmap
{
    int32_t width = 0;
    int32_t rows = 0;
    // Pen-relative placement of the bitmap's top-left corner, y up.
    int32_t left = 0;
    int32_t top = 0;
    // Horizontal advance in whole pixels.
    float advance = 0.0f;
    std::vector<uint8_t> coverage;
};

// A font file opened by FreeType, answering which characters it has and rendering them at a pixel size
// and style. Not thread-safe: one face is used from one thread at a time.
class FontFace
{
public:
    // Opens the font data (copied, since FreeType reads it for the face's whole life); null when
    // FreeType cannot read it, after logging why.
    static std::unique_ptr<FontFace> FromMemory(const uint8_t* data, size_t size);
    static std::unique_ptr<FontFace> FromFile(const char* path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The face's family name as the font file gives it; empty when it gives none.
    const char* GetFamilyName() const;
    bool HasCharacter(uint32_t code) const;
    // False when the face lacks the character or FreeType fails to render it at that size.
    bool RenderGlyph(uint32_t code, int32_t pixelSize, FontStyle style, GlyphBitmap& out) const;
    // The pen's advance in pixels, without rendering; 0 for a character the face lacks.
    float GetAdvance(uint32_t code, int32_t pixelSize, FontStyle style) const;
    // The face's distance between baselines at that size, in pixels.
    float GetLineHeight(int32_t pixelSize) const;
    // How far the face's glyphs reach above the baseline at that size, in pixels.
    float GetAscent(int32_t pixelSize) const;

private:
    struct State;
    explicit FontFace(std::unique_ptr<State> state);
    std::unique_ptr<State> m_State;
};
