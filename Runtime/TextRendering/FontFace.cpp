#include "Runtime/TextRendering/FontFace.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include "Runtime/Core/Logging/LogAssert.h"

// Each face owns its library, so faces used on different threads share no FreeType state.
struct FontFace::State
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::vector<uint8_t> data;
    // Setting a size runs the font's hinting set-up, so it is set only when it changes.
    int32_t pixelSize = 0;

    bool SetPixelSize(int32_t size)
    {
        if (size <= 0)
            return false;
        if (size == pixelSize)
            return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0)
        {
            pixelSize = 0;
            return false;
        }
        pixelSize = size;
        return true;
    }

    // Loads the character's outline at the size, in the style; null when the face cannot.
    FT_GlyphSlot LoadStyledGlyph(uint32_t code, int32_t size, FontStyle style)
    {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || !SetPixelSize(size))
            return nullptr;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
            return nullptr;
        FT_GlyphSlot slot = face->glyph;
        if ((style & kStyleBold) != 0)
            FT_GlyphSlot_Embolden(slot);
        if ((style & kStyleItalic) != 0)
            FT_GlyphSlot_Oblique(slot);
        return slot;
    }

    ~State()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

FontFace::FontFace(std::unique_ptr<State> state) : m_State(std::move(state)) {}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::FromMemory(const uint8_t* data, size_t size)
{
    auto state = std::make_unique<State>();
    if (FT_Init_FreeType(&state->library) != 0)
    {
        ErrorString("FreeType could not be initialised");
        return nullptr;
    }
    state->data.assign(data, data + size);
    if (FT_New_Memory_Face(state->library, state->data.data(), static_cast<FT_Long>(state->data.size()), 0,
                           &state->face) != 0)
    {
        state->face = nullptr;
        ErrorString("Failed to load font: FreeType cannot read the font data");
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(std::move(state)));
}

std::unique_ptr<FontFace> FontFace::FromFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        char message[512];
        std::snprintf(message, sizeof(message), "Failed to load font: cannot open '%s'", path);
        ErrorString(message);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return FromMemory(bytes.data(), bytes.size());
}

const char* FontFace::GetFamilyName() const
{
    return m_State->face->family_name != nullptr ? m_State->face->family_name : "";
}

bool FontFace::HasCharacter(uint32_t code) const
{
    return FT_Get_Char_Index(m_State->face, code) != 0;
}

float FontFace::GetAdvance(uint32_t code, int32_t pixelSize, FontStyle style) const
{
    const FT_GlyphSlot slot = m_State->LoadStyledGlyph(code, pixelSize, style);
    return slot != nullptr ? static_cast<float>(slot->advance.x) / 64.0f : 0.0f;
}

float FontFace::GetLineHeight(int32_t pixelSize) const
{
    if (!m_State->SetPixelSize(pixelSize))
        return 0.0f;
    return static_cast<float>(m_State->face->size->metrics.height) / 64.0f;
}

float FontFace::GetAscent(int32_t pixelSize) const
{
    if (!m_State->SetPixelSize(pixelSize))
        return 0.0f;
    return static_cast<float>(m_State->face->size->metrics.ascender) / 64.0f;
}

bool FontFace::RenderGlyph(uint32_t code, int32_t pixelSize, FontStyle style, GlyphBitmap& out) const
{
    const FT_GlyphSlot slot = m_State->LoadStyledGlyph(code, pixelSize, style);
    if (slot == nullptr || FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;

    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int32_t>(bitmap.width);
    out.rows = static_cast<int32_t>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;
    out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.rows));
    // A negative pitch stores the rows bottom-up from the buffer's start.
    const int pitch = bitmap.pitch;
    for (int32_t row = 0; row < out.rows; ++row)
    {
        const int32_t sourceRow = pitch >= 0 ? row : out.rows - 1 - row;
        const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(sourceRow) * (pitch >= 0 ? pitch : -pitch);
        std::memcpy(out.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(out.width), source,
                    static_cast<size_t>(out.width));
    }
    return true;
}
