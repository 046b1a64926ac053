// tessaly-font-seeds: writes the seed of the font fuzz target.
//
//     tessaly-font-seeds FOLDER
//
// The seed is a TrueType font of eight glyphs written here table by table: a notdef box with a hole, an
// empty space, straight and curved outlines, an accented letter composed of two others, and a character
// beyond the basic plane, mapped by a format 4 and a format 12 character map. A whole system font made
// every fuzzed input a parse of hundreds of kilobytes; these few hundred bytes reach the same tables. The
// font is read back through FreeType before it is written, so a writer that stopped making a font fails.
// fuzz/corpus/font is this program's output, and the content tests check that it still is.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "tools/SeedFolder.h"

namespace fontseeds
{
using Bytes = SeedBytes;

constexpr int16_t kUnitsPerEm = 1000;
constexpr int16_t kAscender = 800;
constexpr int16_t kDescender = -200;
constexpr uint32_t kChecksumMagic = 0xB1B0AFBA;

// Glyph indices of the font.
enum Glyph : uint16_t
{
    kGlyphNotdef = 0,
    kGlyphSpace = 1,
    kGlyphT = 2,
    kGlyphRing = 3,
    kGlyphStem = 4,
    kGlyphAcute = 5,
    kGlyphRingAcute = 6,
    kGlyphDiamond = 7,
    kGlyphCount = 8,
};

// Every character of the fuzz target's text that the font draws, and the glyph that draws it; the rest
// fall to notdef.
const std::map<uint32_t, uint16_t> kCharacters = {
    {u' ', kGlyphSpace}, {u'0', kGlyphRing},      {u'1', kGlyphStem},       {u'T', kGlyphT},
    {u'a', kGlyphRing},  {u'e', kGlyphRing},      {u'l', kGlyphStem},       {u's', kGlyphRing},
    {u'y', kGlyphT},     {0xE9, kGlyphRingAcute}, {0x1F600, kGlyphDiamond},
};

void U8(Bytes& out, uint8_t value)
{
    out.push_back(value);
}
void U16(Bytes& out, uint16_t value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}
void I16(Bytes& out, int16_t value)
{
    U16(out, uint16_t(value));
}
void U32(Bytes& out, uint32_t value)
{
    U16(out, uint16_t(value >> 16));
    U16(out, uint16_t(value));
}
void PutU32(Bytes& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        out[at + size_t(i)] = uint8_t(value >> (24 - 8 * i));
}
void Pad4(Bytes& out)
{
    while (out.size() % 4 != 0)
        out.push_back(0);
}

uint32_t Checksum(const Bytes& bytes)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); i += 4)
    {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; k++)
            word = word << 8 | (i + k < bytes.size() ? bytes[i + k] : 0);
        sum += word;
    }
    return sum;
}

struct Point
{
    int16_t x, y;
    bool onCurve;
};
using Contour = std::vector<Point>;

struct Box
{
    int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

Box BoundsOf(const std::vector<Contour>& contours)
{
    Box box{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
    for (const Contour& contour : contours)
    {
        for (const Point& p : contour)
        {
            box.xMin = std::min(box.xMin, p.x);
            box.yMin = std::min(box.yMin, p.y);
            box.xMax = std::max(box.xMax, p.x);
            box.yMax = std::max(box.yMax, p.y);
        }
    }
    return box;
}

// A simple glyph: coordinates as deltas, short where they fit (with the sign in the flag) and long
// otherwise, so that both encodings are in the seed.
Bytes SimpleGlyph(const std::vector<Contour>& contours)
{
    Bytes out;
    const Box box = BoundsOf(contours);
    I16(out, int16_t(contours.size()));
    I16(out, box.xMin);
    I16(out, box.yMin);
    I16(out, box.xMax);
    I16(out, box.yMax);
    uint16_t last = 0;
    for (const Contour& contour : contours)
    {
        last = uint16_t(last + contour.size());
        U16(out, uint16_t(last - 1));
    }
    U16(out, 0);
    Bytes flags, xs, ys;
    int16_t x = 0, y = 0;
    for (const Contour& contour : contours)
    {
        for (const Point& p : contour)
        {
            uint8_t flag = p.onCurve ? 0x01 : 0x00;
            const int dx = p.x - x, dy = p.y - y;
            if (dx == 0)
                flag |= 0x10;
            else if (dx > -256 && dx < 256)
            {
                flag |= dx > 0 ? 0x12 : 0x02;
                U8(xs, uint8_t(dx > 0 ? dx : -dx));
            }
            else
                I16(xs, int16_t(dx));
            if (dy == 0)
                flag |= 0x20;
            else if (dy > -256 && dy < 256)
            {
                flag |= dy > 0 ? 0x24 : 0x04;
                U8(ys, uint8_t(dy > 0 ? dy : -dy));
            }
            else
                I16(ys, int16_t(dy));
            flags.push_back(flag);
            x = p.x;
            y = p.y;
        }
    }
    out.insert(out.end(), flags.begin(), flags.end());
    out.insert(out.end(), xs.begin(), xs.end());
    out.insert(out.end(), ys.begin(), ys.end());
    return out;
}

struct Component
{
    uint16_t glyph;
    int16_t dx, dy;
};

// A composite glyph of components placed by offsets in font units.
Bytes CompositeGlyph(const std::vector<Component>& components, const Box& box)
{
    constexpr uint16_t kArgsAreWords = 0x0001, kArgsAreOffsets = 0x0002, kMoreComponents = 0x0020;
    Bytes out;
    I16(out, -1);
    I16(out, box.xMin);
    I16(out, box.yMin);
    I16(out, box.xMax);
    I16(out, box.yMax);
    for (size_t i = 0; i < components.size(); i++)
    {
        U16(out, uint16_t(kArgsAreWords | kArgsAreOffsets | (i + 1 < components.size() ? kMoreComponents : 0)));
        U16(out, components[i].glyph);
        I16(out, components[i].dx);
        I16(out, components[i].dy);
    }
    return out;
}

Contour Rectangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1, bool clockwise)
{
    if (clockwise)
        return {{x0, y0, true}, {x0, y1, true}, {x1, y1, true}, {x1, y0, true}};
    return {{x0, y0, true}, {x1, y0, true}, {x1, y1, true}, {x0, y1, true}};
}

// Eight points around a centre, corners off the curve: a quadratic ring.
Contour Round(int16_t cx, int16_t cy, int16_t r, bool clockwise)
{
    Contour c = {{int16_t(cx - r), cy, true}, {int16_t(cx - r), int16_t(cy + r), false},
                 {cx, int16_t(cy + r), true}, {int16_t(cx + r), int16_t(cy + r), false},
                 {int16_t(cx + r), cy, true}, {int16_t(cx + r), int16_t(cy - r), false},
                 {cx, int16_t(cy - r), true}, {int16_t(cx - r), int16_t(cy - r), false}};
    if (!clockwise)
        return Contour(c.rbegin(), c.rend());
    return c;
}

struct GlyphData
{
    Bytes outline;
    uint16_t advance;
    Box box;
    uint16_t points, contours;
};

std::vector<GlyphData> Glyphs()
{
    std::vector<GlyphData> glyphs(kGlyphCount);
    auto simple = [&](Glyph glyph, uint16_t advance, const std::vector<Contour>& contours)
    {
        uint16_t points = 0;
        for (const Contour& contour : contours)
            points = uint16_t(points + contour.size());
        glyphs[glyph] = {SimpleGlyph(contours), advance, BoundsOf(contours), points, uint16_t(contours.size())};
    };
    simple(kGlyphNotdef, 600, {Rectangle(50, 0, 550, 700, true), Rectangle(100, 50, 500, 650, false)});
    glyphs[kGlyphSpace] = {{}, 300, {}, 0, 0};
    simple(kGlyphT, 600,
           {{{250, 0, true},
             {250, 600, true},
             {40, 600, true},
             {40, 700, true},
             {560, 700, true},
             {560, 600, true},
             {350, 600, true},
             {350, 0, true}}});
    simple(kGlyphRing, 560, {Round(280, 250, 250, true), Round(280, 250, 150, false)});
    simple(kGlyphStem, 260, {Rectangle(80, 0, 180, 720, true)});
    simple(kGlyphAcute, 300, {{{100, 560, true}, {180, 720, true}, {260, 720, true}, {140, 560, true}}});
    const Box composed{30, 0, 530, 720};
    glyphs[kGlyphRingAcute] = {CompositeGlyph({{kGlyphRing, 0, 0}, {kGlyphAcute, 130, 0}}, composed), 560, composed, 0,
                               0};
    simple(kGlyphDiamond, 800,
           {{{400, -150, true},
             {750, 0, false},
             {750, 300, true},
             {750, 750, false},
             {400, 750, true},
             {50, 750, false},
             {50, 300, true},
             {50, 0, false}}});
    return glyphs;
}

Bytes Head(const Box& box)
{
    Bytes out;
    U32(out, 0x00010000);
    U32(out, 0x00010000);
    U32(out, 0); // the whole font's checksum adjustment, filled in last
    U32(out, 0x5F0F3CF5);
    U16(out, 0x000B);
    U16(out, uint16_t(kUnitsPerEm));
    for (int i = 0; i < 4; i++)
        U32(out, 0); // created and modified: none, so that every run writes the same bytes
    I16(out, box.xMin);
    I16(out, box.yMin);
    I16(out, box.xMax);
    I16(out, box.yMax);
    U16(out, 0);
    U16(out, 8);
    I16(out, 2);
    I16(out, 1); // long offsets in loca
    I16(out, 0);
    return out;
}

Bytes Hhea(const std::vector<GlyphData>& glyphs, const Box& box)
{
    uint16_t advanceMax = 0;
    for (const GlyphData& g : glyphs)
        advanceMax = std::max(advanceMax, g.advance);
    Bytes out;
    U32(out, 0x00010000);
    I16(out, kAscender);
    I16(out, kDescender);
    I16(out, 90);
    U16(out, advanceMax);
    I16(out, box.xMin);
    I16(out, box.xMin);
    I16(out, box.xMax);
    I16(out, 1);
    I16(out, 0);
    I16(out, 0);
    for (int i = 0; i < 5; i++)
        I16(out, 0);
    U16(out, uint16_t(glyphs.size()));
    return out;
}

Bytes Maxp(const std::vector<GlyphData>& glyphs)
{
    uint16_t points = 0, contours = 0;
    for (const GlyphData& g : glyphs)
    {
        points = std::max(points, g.points);
        contours = std::max(contours, g.contours);
    }
    const GlyphData& ring = glyphs[kGlyphRing];
    const GlyphData& acute = glyphs[kGlyphAcute];
    Bytes out;
    U32(out, 0x00010000);
    U16(out, uint16_t(glyphs.size()));
    U16(out, points);
    U16(out, contours);
    U16(out, uint16_t(ring.points + acute.points));
    U16(out, uint16_t(ring.contours + acute.contours));
    U16(out, 2);
    for (int i = 0; i < 6; i++)
        U16(out, 0); // twilight points, storage, functions, instruction definitions, stack, instructions
    U16(out, 2);
    U16(out, 1);
    return out;
}

// Format 4 (the basic plane, one segment per run of consecutive characters and glyphs) and format 12
// (every character, the one beyond the basic plane included).
Bytes Cmap()
{
    struct Run
    {
        uint32_t first, last;
        uint16_t glyph;
    };
    std::vector<Run> runs;
    for (const auto& [character, glyph] : kCharacters)
    {
        if (!runs.empty() && runs.back().last + 1 == character &&
            runs.back().glyph + (character - runs.back().first) == glyph)
            runs.back().last = character;
        else
            runs.push_back({character, character, glyph});
    }
    Bytes basic;
    std::vector<Run> segments;
    for (const Run& run : runs)
        if (run.last <= 0xFFFF)
            segments.push_back(run);
    segments.push_back({0xFFFF, 0xFFFF, 0});
    const uint16_t segCountX2 = uint16_t(segments.size() * 2);
    uint16_t searchRange = 2, entrySelector = 0;
    while (searchRange * 2 <= segCountX2)
    {
        searchRange = uint16_t(searchRange * 2);
        entrySelector++;
    }
    U16(basic, 4);
    U16(basic, uint16_t(16 + segments.size() * 8));
    U16(basic, 0);
    U16(basic, segCountX2);
    U16(basic, searchRange);
    U16(basic, entrySelector);
    U16(basic, uint16_t(segCountX2 - searchRange));
    for (const Run& s : segments)
        U16(basic, uint16_t(s.last));
    U16(basic, 0);
    for (const Run& s : segments)
        U16(basic, uint16_t(s.first));
    for (const Run& s : segments)
        U16(basic, s.first == 0xFFFF ? 1 : uint16_t(s.glyph - s.first));
    for (size_t i = 0; i < segments.size(); i++)
        U16(basic, 0);

    Bytes full;
    U16(full, 12);
    U16(full, 0);
    U32(full, uint32_t(16 + runs.size() * 12));
    U32(full, 0);
    U32(full, uint32_t(runs.size()));
    for (const Run& run : runs)
    {
        U32(full, run.first);
        U32(full, run.last);
        U32(full, run.glyph);
    }

    Bytes out;
    U16(out, 0);
    U16(out, 2);
    U16(out, 3);
    U16(out, 1);
    U32(out, 4 + 2 * 8);
    U16(out, 3);
    U16(out, 10);
    U32(out, uint32_t(4 + 2 * 8 + basic.size()));
    out.insert(out.end(), basic.begin(), basic.end());
    out.insert(out.end(), full.begin(), full.end());
    return out;
}

Bytes Name()
{
    const std::vector<std::pair<uint16_t, std::string_view>> names = {
        {1, "Tessaly Seed"}, {2, "Regular"}, {4, "Tessaly Seed Regular"}, {6, "TessalySeed-Regular"}};
    Bytes strings;
    Bytes out;
    U16(out, 0);
    U16(out, uint16_t(names.size()));
    U16(out, uint16_t(6 + names.size() * 12));
    for (const auto& [id, text] : names)
    {
        U16(out, 3);
        U16(out, 1);
        U16(out, 0x0409);
        U16(out, id);
        U16(out, uint16_t(text.size() * 2));
        U16(out, uint16_t(strings.size()));
        for (char c : text)
            U16(strings, uint16_t(c));
    }
    out.insert(out.end(), strings.begin(), strings.end());
    return out;
}

Bytes Os2()
{
    Bytes out;
    U16(out, 1);
    I16(out, 550);
    U16(out, 400);
    U16(out, 5);
    U16(out, 0);
    for (int16_t v : {650, 600, 0, 75, 650, 600, 0, 350, 50, 250})
        I16(out, v); // sub- and superscript sizes and offsets, strikeout size and position
    I16(out, 0);
    for (int i = 0; i < 10; i++)
        U8(out, 0);
    U32(out, 0x00000003); // Basic Latin and Latin-1 Supplement
    U32(out, 0);
    U32(out, 0);
    U32(out, 0);
    for (char c : std::string_view("TSLY"))
        U8(out, uint8_t(c));
    U16(out, 0x0040);
    U16(out, uint16_t(kCharacters.begin()->first));
    U16(out, 0xFFFF);
    I16(out, kAscender);
    I16(out, kDescender);
    I16(out, 90);
    U16(out, uint16_t(kAscender));
    U16(out, uint16_t(-kDescender));
    U32(out, 1);
    U32(out, 0);
    return out;
}

Bytes Post()
{
    Bytes out;
    U32(out, 0x00030000);
    U32(out, 0);
    I16(out, -100);
    I16(out, 50);
    for (int i = 0; i < 5; i++)
        U32(out, 0);
    return out;
}

Bytes Font()
{
    const std::vector<GlyphData> glyphs = Glyphs();
    Box box{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
    for (const GlyphData& g : glyphs)
    {
        if (g.outline.empty())
            continue;
        box.xMin = std::min(box.xMin, g.box.xMin);
        box.yMin = std::min(box.yMin, g.box.yMin);
        box.xMax = std::max(box.xMax, g.box.xMax);
        box.yMax = std::max(box.yMax, g.box.yMax);
    }
    Bytes glyf, loca, hmtx;
    for (const GlyphData& g : glyphs)
    {
        U32(loca, uint32_t(glyf.size()));
        glyf.insert(glyf.end(), g.outline.begin(), g.outline.end());
        Pad4(glyf);
        U16(hmtx, g.advance);
        I16(hmtx, g.box.xMin);
    }
    U32(loca, uint32_t(glyf.size()));

    // Sorted by tag, as the directory must be.
    const std::map<std::string, Bytes> tables = {
        {"OS/2", Os2()}, {"cmap", Cmap()}, {"glyf", glyf},         {"head", Head(box)}, {"hhea", Hhea(glyphs, box)},
        {"hmtx", hmtx},  {"loca", loca},   {"maxp", Maxp(glyphs)}, {"name", Name()},    {"post", Post()},
    };
    uint16_t searchRange = 1, entrySelector = 0;
    while (searchRange * 2 <= tables.size())
    {
        searchRange = uint16_t(searchRange * 2);
        entrySelector++;
    }
    searchRange = uint16_t(searchRange * 16);
    Bytes font;
    U32(font, 0x00010000);
    U16(font, uint16_t(tables.size()));
    U16(font, searchRange);
    U16(font, entrySelector);
    U16(font, uint16_t(tables.size() * 16 - searchRange));
    size_t offset = 12 + tables.size() * 16;
    size_t headAt = 0;
    for (const auto& [tag, bytes] : tables)
    {
        for (char c : tag)
            U8(font, uint8_t(c));
        U32(font, Checksum(bytes));
        U32(font, uint32_t(offset));
        U32(font, uint32_t(bytes.size()));
        if (tag == "head")
            headAt = offset;
        offset += (bytes.size() + 3) / 4 * 4;
    }
    for (const auto& [tag, bytes] : tables)
    {
        font.insert(font.end(), bytes.begin(), bytes.end());
        Pad4(font);
    }
    PutU32(font, headAt + 8, kChecksumMagic - Checksum(font));
    return font;
}

// FreeType opens the font and finds an outline for every character the font maps.
bool Readable(const Bytes& font)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    bool readable = FT_New_Memory_Face(library, font.data(), FT_Long(font.size()), 0, &face) == 0 &&
                    face->num_glyphs == kGlyphCount && FT_Set_Pixel_Sizes(face, 0, 24) == 0;
    for (const auto& [character, glyph] : kCharacters)
    {
        readable = readable && FT_Get_Char_Index(face, character) == glyph &&
                   FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0 &&
                   (glyph == kGlyphSpace || face->glyph->outline.n_points > 0);
    }
    if (face != nullptr)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return readable;
}
} // namespace fontseeds

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "Usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const SeedBytes font = fontseeds::Font();
    if (!fontseeds::Readable(font))
    {
        std::fprintf(stderr, "FreeType does not read the font as written.\n");
        return 1;
    }
    return WriteSeedFolder(argv[1], {{"few-glyphs.ttf", font}});
}
