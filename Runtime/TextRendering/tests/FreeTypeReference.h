#pragma once
#include <cstdint>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include "Runtime/TextRendering/FontStyle.h"

// What FreeType itself renders for a character of the test font, as the expected value of the tests.
struct FreeTypeReference
{
    std::vector<uint8_t> coverage;
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    float advance = 0.0f;
};

inline FreeTypeReference RenderWithFreeType(const char* path, FT_ULong code, int pixelSize, FontStyle style)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FreeTypeReference result;
    if (FT_Init_FreeType(&library) != 0)
        return result;
    if (FT_New_Face(library, path, 0, &face) == 0 &&
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0 &&
        FT_Load_Char(face, code, FT_LOAD_DEFAULT) == 0)
    {
        if ((style & kStyleBold) != 0)
            FT_GlyphSlot_Embolden(face->glyph);
        if ((style & kStyleItalic) != 0)
            FT_GlyphSlot_Oblique(face->glyph);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0)
        {
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            result.width = static_cast<int>(bitmap.width);
            result.rows = static_cast<int>(bitmap.rows);
            result.left = face->glyph->bitmap_left;
            result.top = face->glyph->bitmap_top;
            result.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
            for (int row = 0; row < result.rows; ++row)
                result.coverage.insert(result.coverage.end(), bitmap.buffer + row * bitmap.pitch,
                                       bitmap.buffer + row * bitmap.pitch + result.width);
        }
    }
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return result;
}

// FreeType's own metrics of the test font at a pixel size: a character's advance and the line height.
struct FreeTypeMetrics
{
    explicit FreeTypeMetrics(int pixelSize)
    {
        FT_Init_FreeType(&m_Library);
        if (FT_New_Face(m_Library, TESSALY_TEST_FONT, 0, &m_Face) != 0)
            m_Face = nullptr;
        else
            FT_Set_Pixel_Sizes(m_Face, 0, static_cast<FT_UInt>(pixelSize));
    }
    ~FreeTypeMetrics()
    {
        if (m_Face)
            FT_Done_Face(m_Face);
        FT_Done_FreeType(m_Library);
    }
    FreeTypeMetrics(const FreeTypeMetrics&) = delete;
    FreeTypeMetrics& operator=(const FreeTypeMetrics&) = delete;

    float Advance(FT_ULong code) const
    {
        return m_Face && FT_Load_Char(m_Face, code, FT_LOAD_DEFAULT) == 0
                   ? static_cast<float>(m_Face->glyph->advance.x) / 64.0f
                   : 0.0f;
    }
    float Width(const char16_t* text) const
    {
        float width = 0.0f;
        for (; *text != 0; ++text)
            width += Advance(*text);
        return width;
    }
    float LineHeight() const { return m_Face ? static_cast<float>(m_Face->size->metrics.height) / 64.0f : 0.0f; }
    float Ascender() const { return m_Face ? static_cast<float>(m_Face->size->metrics.ascender) / 64.0f : 0.0f; }

private:
    FT_Library m_Library = nullptr;
    FT_Face m_Face = nullptr;
};
