#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Platform/Pravix/StringView.h"
#include "UiToolkitBenchWorld.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"
#include "managed/game/uitoolkit/text/KiteText.h"

namespace uitoolkitbench
{
namespace
{
// A glyph's quad: four positions, four texture coordinates and four colours.
constexpr size_t kGlyphBytes =
    4 * (sizeof(TessalyEngine::Vector3) + sizeof(TessalyEngine::Vector2) + sizeof(TessalyEngine::Color32));
static_assert(kGlyphBytes == 96);

Game::UIFont* MakeFont()
{
    auto* font = MakeObject("font")->AddComponent<Game::UIFont>();
    Game::KiteBitmapFont* data = font->GetBitmapFont();
    data->SetTextureWidth(512);
    data->SetTextureHeight(512);
    for (char16_t code = u'a'; code <= u'z'; code++)
    {
        Game::KiteBitmapGlyph* glyph = data->GetGlyph(code, true);
        glyph->x = (code - u'a') * 12;
        glyph->width = 10;
        glyph->height = 16;
        glyph->advance = 11;
    }
    return font;
}
} // namespace

// One line of letters printed into reused lists, with texture coordinates and colours.
void TextPrintGlyphs(benchmark::State& state)
{
    EnsureScene();
    using Game::KiteText;
    KiteText::bitmapFont = MakeFont();
    KiteText::RefreshSettings();
    std::u16string letters;
    for (int64_t i = 0; i < state.range(0); i++)
        letters.push_back(static_cast<char16_t>(u'a' + i % 26));
    pravix::Ref<pravix::String> text = pravix::String::FromUTF16(letters);
    auto verts = pravix::New<KiteText::VertexList>();
    auto uvs = pravix::New<KiteText::TexCoordList>();
    auto cols = pravix::New<KiteText::ColorList>();
    for (auto _ : state)
    {
        verts->Clear();
        uvs->Clear();
        cols->Clear();
        KiteText::EmitGeometry(text.Get(), verts.Get(), uvs.Get(), cols.Get());
        benchmark::DoNotOptimize(verts->count);
    }
    KiteText::bitmapFont = nullptr;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void MemcpyGlyphBytes(benchmark::State& state)
{
    const size_t bytes = kGlyphBytes * static_cast<size_t>(state.range(0));
    std::vector<unsigned char> source(bytes, 7);
    std::vector<unsigned char> target(bytes);
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace uitoolkitbench

BENCHMARK(uitoolkitbench::TextPrintGlyphs)->Name("KiteText/PrintGlyphs")->Arg(1000);
BENCHMARK(uitoolkitbench::MemcpyGlyphBytes)->Name("KiteText/MemcpyGlyphBytes")->Arg(1000);
