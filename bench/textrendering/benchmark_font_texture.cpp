// The 95 printable ASCII characters at 32 pixels requested into a fresh dynamic font texture (rendered,
// packed and copied into the texture, growing it once from 128x128), against FT_Load_Char and
// FT_Render_Glyph of the same characters on the same face. The difference is the texture's cost:
// packing, the copy into the texture and the repack when it grows.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "Runtime/TextRendering/DynamicFontTexture.h"
#include "Runtime/TextRendering/FontFace.h"

namespace fonttexturebench
{
constexpr int kPixelSize = 32;

std::u16string PrintableAscii()
{
    std::u16string text;
    for (char16_t c = 32; c < 127; ++c)
        text.push_back(c);
    return text;
}

void BM_RequestCharactersInTexture(benchmark::State& state)
{
    const auto face = FontFace::FromFile(TESSALY_BENCH_FONT);
    if (!face)
    {
        state.SkipWithError("the font does not load");
        return;
    }
    const std::u16string text = PrintableAscii();
    for (auto _ : state)
    {
        DynamicFontTexture texture(*face, 128, 128);
        if (!texture.RequestCharacters(text, kPixelSize, kStyleNormal))
        {
            state.SkipWithError("the characters do not fit");
            return;
        }
        benchmark::DoNotOptimize(texture.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RequestCharactersInTexture);

void BM_FreeTypeRenderGlyph(benchmark::State& state)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, TESSALY_BENCH_FONT, 0, &face) != 0)
    {
        state.SkipWithError("the font does not load");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    const std::u16string text = PrintableAscii();
    for (auto _ : state)
    {
        for (char16_t c : text)
        {
            if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0 && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0)
                benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_FreeTypeRenderGlyph);
} // namespace fonttexturebench
