#include "Runtime/TextRendering/DynamicFontTexture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// Empty texels between glyphs, so that filtering at a glyph's edge never reads its neighbour.
constexpr int32_t kPadding = 1;
} // namespace

DynamicFontTexture::DynamicFontTexture(const FontFace& face, int32_t width, int32_t height, int32_t maxSize)
    // An empty texture could never grow by doubling.
    : m_Face(face), m_Width(std::max(width, 1)), m_Height(std::max(height, 1)), m_MaxSize(maxSize),
      m_Pixels(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height), 0)
{
}

bool DynamicFontTexture::RequestCharacters(std::u16string_view text, int32_t size, FontStyle style)
{
    std::vector<Glyph> pending;
    std::set<char16_t> asked;
    for (char16_t character : text)
    {
        const GlyphKey key(character, size, style);
        if (m_Characters.contains(key) || !asked.insert(character).second)
            continue;
        Glyph glyph{key, {}};
        if (m_Face.RenderGlyph(character, size, style, glyph.bitmap))
            pending.push_back(std::move(glyph));
    }
    if (pending.empty())
        return true;

    Shelves shelves = m_Shelves;
    std::vector<Placement> placements(pending.size());
    bool fits = true;
    for (size_t i = 0; i < pending.size() && fits; ++i)
        fits = Place(pending[i], shelves, m_Width, m_Height, placements[i]);
    if (fits)
    {
        for (size_t i = 0; i < pending.size(); ++i)
            Hold(pending[i], placements[i]);
        m_Shelves = shelves;
        ++m_ChangeCount;
        return true;
    }

    std::vector<Glyph> everything;
    for (const auto& [key, held] : m_Characters)
    {
        Glyph glyph{key, {}};
        GlyphBitmap& bitmap = glyph.bitmap;
        bitmap.width = held.width;
        bitmap.rows = held.rows;
        bitmap.left = static_cast<int32_t>(held.info.vert.x);
        bitmap.top = static_cast<int32_t>(held.info.vert.y);
        bitmap.advance = held.info.width;
        for (int32_t row = 0; row < held.rows; ++row)
        {
            const auto start = m_Pixels.begin() + static_cast<ptrdiff_t>(held.y + row) * m_Width + held.x;
            bitmap.coverage.insert(bitmap.coverage.end(), start, start + held.width);
        }
        everything.push_back(std::move(glyph));
    }
    everything.insert(everything.end(), pending.begin(), pending.end());
    // When the held glyphs and the new ones exceed the largest texture, the new ones alone win.
    if (Rebuild(std::move(everything)) || Rebuild(std::move(pending)))
        return true;
    char message[160];
    std::snprintf(message, sizeof(message),
                  "Failed to fit the requested characters at size %d into a %dx%d font texture", size, m_MaxSize,
                  m_MaxSize);
    ErrorString(message);
    return false;
}

bool DynamicFontTexture::GetCharacterInfo(char16_t character, int32_t size, FontStyle style, CharacterInfo& out) const
{
    const auto found = m_Characters.find(GlyphKey(character, size, style));
    if (found == m_Characters.end())
        return false;
    out = found->second.info;
    return true;
}

bool DynamicFontTexture::Place(const Glyph& glyph, Shelves& shelves, int32_t width, int32_t height,
                               Placement& out) const
{
    const GlyphBitmap& bitmap = glyph.bitmap;
    out.info.index = std::get<0>(glyph.key);
    out.info.size = std::get<1>(glyph.key);
    out.info.style = std::get<2>(glyph.key);
    out.info.width = bitmap.advance;
    out.info.vert = Rectf(static_cast<float>(bitmap.left), static_cast<float>(bitmap.top),
                          static_cast<float>(bitmap.width), -static_cast<float>(bitmap.rows));
    out.info.flipped = false;
    // A blank glyph (a space) takes no texels.
    if (bitmap.width == 0 || bitmap.rows == 0)
    {
        out.x = out.y = 0;
        out.info.uv = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
        return true;
    }
    if (bitmap.width > width)
        return false;
    if (shelves.x + bitmap.width > width)
    {
        shelves.y += shelves.height + kPadding;
        shelves.x = 0;
        shelves.height = 0;
    }
    if (shelves.y + bitmap.rows > height)
        return false;
    out.x = shelves.x;
    out.y = shelves.y;
    shelves.x += bitmap.width + kPadding;
    shelves.height = std::max(shelves.height, bitmap.rows);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    out.info.uv = Rectf(static_cast<float>(out.x) / w, static_cast<float>(out.y) / h,
                        static_cast<float>(bitmap.width) / w, static_cast<float>(bitmap.rows) / h);
    return true;
}

bool DynamicFontTexture::Rebuild(std::vector<Glyph> glyphs)
{
    // Tallest first packs the shelves tightest.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const Glyph& a, const Glyph& b) { return a.bitmap.rows > b.bitmap.rows; });
    int32_t width = m_Width;
    int32_t height = m_Height;
    std::vector<Placement> placements(glyphs.size());
    for (;;)
    {
        Shelves shelves;
        bool fits = true;
        for (size_t i = 0; i < glyphs.size() && fits; ++i)
            fits = Place(glyphs[i], shelves, width, height, placements[i]);
        if (fits)
        {
            m_Width = width;
            m_Height = height;
            m_Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
            m_Characters.clear();
            for (size_t i = 0; i < glyphs.size(); ++i)
                Hold(glyphs[i], placements[i]);
            m_Shelves = shelves;
            ++m_ChangeCount;
            if (m_Rebuilt)
                m_Rebuilt();
            return true;
        }
        if (width <= height)
            width *= 2;
        else
            height *= 2;
        if (width > m_MaxSize || height > m_MaxSize)
            return false;
    }
}

void DynamicFontTexture::Blit(const Glyph& glyph, const Placement& placement)
{
    const GlyphBitmap& bitmap = glyph.bitmap;
    for (int32_t row = 0; row < bitmap.rows; ++row)
        std::memcpy(m_Pixels.data() + static_cast<size_t>(placement.y + row) * static_cast<size_t>(m_Width) +
                        static_cast<size_t>(placement.x),
                    bitmap.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(bitmap.width),
                    static_cast<size_t>(bitmap.width));
}

void DynamicFontTexture::Hold(const Glyph& glyph, const Placement& placement)
{
    Blit(glyph, placement);
    m_Characters[glyph.key] = {placement.info, placement.x, placement.y, glyph.bitmap.width, glyph.bitmap.rows};
}
