#include <benchmark/benchmark.h>

#include <string>

#include "Platform/Pravix/StringView.h"
#include "UiToolkitBenchWorld.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"
#include "managed/game/uitoolkit/text/KiteText.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace uitoolkitbench
{
namespace
{
// A panel holding one label of a 26-letter bitmap font, its text that many letters on one line.
struct LabelScene
{
    Game::KitePanel* panel;
    Game::UILabel* label;
};

LabelScene MakeLabel(int64_t characters)
{
    EnsureScene();
    auto* font = MakeObject("label font")->AddComponent<Game::UIFont>();
    Game::KiteBitmapFont* data = font->GetBitmapFont();
    data->SetPixelSize(16);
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
    TessalyEngine::GameObject* holder = MakeObject("label panel");
    auto* panel = holder->AddComponent<Game::KitePanel>();
    TessalyEngine::GameObject* child = MakeObject("label");
    child->GetTransform()->SetParent(holder->GetTransform());
    auto* label = child->AddComponent<Game::UILabel>();
    label->SetDimensions(static_cast<int32_t>(characters) * 11 + 11, 16);
    label->SetBitmapFont(font);
    std::u16string letters;
    for (int64_t i = 0; i < characters; i++)
        letters.push_back(static_cast<char16_t>(u'a' + i % 26));
    label->SetText(pravix::String::FromUTF16(letters));
    return {panel, label};
}
} // namespace

// The label's refill after a change: its settings, the text layer's print and the move to its pivot.
void LabelRefill(benchmark::State& state)
{
    const LabelScene scene = MakeLabel(state.range(0));
    for (auto _ : state)
    {
        scene.label->MarkChanged();
        benchmark::DoNotOptimize(scene.label->UpdateGeometry(scene.panel));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The text layer printing the label's processed text into reused lists, with its settings written once.
void LabelTextPrintAlone(benchmark::State& state)
{
    using Game::KiteText;
    const LabelScene scene = MakeLabel(state.range(0));
    pravix::Ref<pravix::String> text = scene.label->GetProcessedText();
    scene.label->UpdateTextSettings();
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
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace uitoolkitbench

BENCHMARK(uitoolkitbench::LabelRefill)->Name("UILabel/Refill")->Arg(1000);
BENCHMARK(uitoolkitbench::LabelTextPrintAlone)->Name("UILabel/EmitGeometryAlone")->Arg(1000);
