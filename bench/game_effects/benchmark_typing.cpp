#include <benchmark/benchmark.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "bench/game_services/BenchGameWorld.h"
#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/fonts/KiteBitmapFont.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace typingbench
{
namespace
{
// A speech label 80 units wide over a bitmap font of letters and spaces, 4 units each.
Game::UILabel* MakeLabel()
{
    servicesbench::StartWorld();
    auto* font = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("font"))->AddComponent<Game::UIFont>();
    Game::KiteBitmapFont* data = font->GetBitmapFont();
    data->SetPixelSize(8);
    data->SetTextureWidth(256);
    data->SetTextureHeight(64);
    int32_t x = 0;
    for (char16_t code = u'a'; code <= u'z' + 1; code++, x += 4)
    {
        Game::KiteBitmapGlyph* glyph = data->GetGlyph(code > u'z' ? u' ' : code, true);
        glyph->x = x;
        glyph->width = glyph->advance = 4;
        glyph->height = 8;
    }
    auto* label = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("label"))->AddComponent<Game::UILabel>();
    label->SetBitmapFont(font);
    label->SetWidth(80);
    return label;
}

// Words of three to seven letters, one space apart.
pravix::String* Line(int64_t characters)
{
    std::string text;
    for (int64_t i = 0; static_cast<int64_t>(text.size()) < characters; i++)
    {
        if (!text.empty())
            text.push_back(' ');
        text.append(static_cast<size_t>(3 + i % 5), static_cast<char>('a' + i % 26));
    }
    text.resize(static_cast<size_t>(characters));
    return pravix::Str(text.c_str());
}
} // namespace

// What the typing does for a line: every step appends one character to the label's text and sets it
// through the label's wrap.
void TypeLine(benchmark::State& state)
{
    Game::UILabel* label = MakeLabel();
    pravix::String* line = Line(state.range(0));
    for (auto _ : state)
    {
        label->SetText(pravix::String::Empty());
        for (int32_t i = 0; i < line->Length(); i++)
        {
            pravix::String* wrapped = nullptr;
            label->WrapText(pravix::String::Concat(label->GetText(), line->Substring(i, 1)), wrapped);
            label->SetText(wrapped);
        }
        benchmark::DoNotOptimize(label->GetText());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The whole line wrapped and set once.
void WrapLineOnce(benchmark::State& state)
{
    Game::UILabel* label = MakeLabel();
    pravix::String* line = Line(state.range(0));
    for (auto _ : state)
    {
        pravix::String* wrapped = nullptr;
        label->WrapText(line, wrapped);
        label->SetText(wrapped);
        benchmark::DoNotOptimize(label->GetText());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace typingbench

BENCHMARK(typingbench::TypeLine)->Name("SpeechTyping/TypeLine")->Arg(1000);
BENCHMARK(typingbench::WrapLineOnce)->Name("SpeechTyping/WrapLineOnce")->Arg(1000);
