#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/ObjectDefines.h"
#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/UI/CanvasManager.h"
#include "bench/managed_ui/UiBenchWorld.h"
#include "managed/engine/Canvas.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Material.h"
#include "managed/engine/RectTransform.h"
#include "managed/ui/graphics/Image.h"
#include "managed/ui/raycasters/GraphicRaycaster.h"

namespace managedui
{
namespace
{
constexpr int kGraphics = 500;
constexpr int kColumns = 25;
constexpr float kCell = 8.0f;
constexpr float kPointerX = 101.0f, kPointerY = 41.0f;

// 500 drawn 6 x 6 images in a 25 x 20 grid of 8-pixel cells on an overlay canvas over the 200 x 100
// screen, with its graphic raycaster; the pointer lies over one of them. The canvas has batched them, so
// each has its depth; their material's shader has no passes, since nothing is drawn. Never torn down.
struct Grid
{
    TessalyEngine::UI::GraphicRaycaster* raycaster;
    pravix::Ref<TessalyEngine::UI::PointerEventRecord> record;
    pravix::Ref<TessalyEngine::UI::RaycasterBase::ResultList> results;
};

Grid& EnsureGrid()
{
    static Grid* grid = nullptr;
    if (grid != nullptr)
        return *grid;
    EnsureUiWorld().SetScreenSize(200, 100);
    auto* shader = static_cast<::Shader*>(
        ::Object::Produce(::Shader::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    auto* material = static_cast<TessalyEngine::Material*>(
        GetOrCreateManagedWrapper(::Material::CreateFromShader(*shader, ::Material::kBuiltinHideFlags)));

    auto* canvasObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("canvas"));
    // A root overlay canvas of no size: its children's anchored positions are screen pixels.
    canvasObject->AddComponent<TessalyEngine::RectTransform>()->SetSizeDelta(TessalyEngine::Vector2(0.0f, 0.0f));
    canvasObject->AddComponent<TessalyEngine::Canvas>();
    auto* raycaster = canvasObject->AddComponent<TessalyEngine::UI::GraphicRaycaster>();
    for (int i = 0; i < kGraphics; i++)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("image"));
        auto* rect = object->AddComponent<TessalyEngine::RectTransform>();
        object->GetTransform()->SetParent(canvasObject->GetTransform());
        rect->SetPivot(TessalyEngine::Vector2(0.0f, 0.0f));
        rect->SetAnchoredPosition(
            TessalyEngine::Vector2(static_cast<float>(i % kColumns) * kCell, static_cast<float>(i / kColumns) * kCell));
        rect->SetSizeDelta(TessalyEngine::Vector2(6.0f, 6.0f));
        object->AddComponent<TessalyEngine::CanvasRenderer>();
        object->AddComponent<TessalyEngine::UI::Image>()->SetMaterial(material);
    }
    TessalyEngine::Canvas::SendWillRenderCanvases();
    ::UI::GetCanvasManager()->UpdateCanvases();
    grid = new Grid{raycaster, pravix::NewObject<TessalyEngine::UI::PointerEventRecord>(nullptr),
                    pravix::NewObject<TessalyEngine::UI::RaycasterBase::ResultList>()};
    grid->record->SetScreenPosition(TessalyEngine::Vector2(kPointerX, kPointerY));
    return *grid;
}

// One pointer's raycast over the 500 graphics, as the event system makes it every frame.
void RaycastGraphics(benchmark::State& state)
{
    Grid& grid = EnsureGrid();
    for (auto _ : state)
    {
        grid.results->Clear();
        grid.raycaster->Raycast(grid.record, grid.results);
    }
    if (grid.results->Count() != 1)
        state.SkipWithError(
            ("the pointer should lie over exactly one graphic, not " + std::to_string(grid.results->Count())).c_str());
    state.SetItemsProcessed(state.iterations() * kGraphics);
}

// The least the same search can cost: the point tested against the same 500 rectangles in a loop.
void TestRectangles(benchmark::State& state)
{
    struct Box
    {
        float x, y, width, height;
    };
    std::vector<Box> boxes;
    for (int i = 0; i < kGraphics; i++)
        boxes.push_back(
            Box{static_cast<float>(i % kColumns) * kCell, static_cast<float>(i / kColumns) * kCell, 6.0f, 6.0f});
    for (auto _ : state)
    {
        int hits = 0;
        for (const Box& box : boxes)
            hits += kPointerX >= box.x && kPointerX <= box.x + box.width && kPointerY >= box.y &&
                    kPointerY <= box.y + box.height;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kGraphics);
}
} // namespace
} // namespace managedui

BENCHMARK(managedui::RaycastGraphics)->Name("UiRaycast/GraphicRaycaster/500");
BENCHMARK(managedui::TestRectangles)->Name("UiRaycast/RectangleLoop/500");
