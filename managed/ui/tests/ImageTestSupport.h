#pragma once
#include <vector>

#include "managed/engine/Canvas.h"
#include "managed/engine/CanvasRenderer.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/RectTransform.h"
#include "managed/ui/geometry/VertexHelper.h"
#include "managed/ui/graphics/UiGraphicBase.h"
#include "managed/ui/tests/AssetFixtures.h"

namespace TessalyEngine::UI::testing
{
// One vertex as (x, y, u, v).
using VertexRow = std::vector<float>;

class UiDrawingTest : public UiAssetTest
{
protected:
    // A graphic of the size and pivot, under a root canvas unless told otherwise, marked clean.
    template <class T> T* MakeGraphic(const char* name, Vector2 size, Vector2 pivot, bool underCanvas = true)
    {
        GameObject* parent = Make(underCanvas ? "canvas" : "holder");
        parent->AddComponent<RectTransform>();
        if (underCanvas)
            parent->AddComponent<Canvas>();
        GameObject* object = Make(name, parent);
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetPivot(pivot);
        object->AddComponent<CanvasRenderer>();
        T* graphic = object->AddComponent<T>();
        Canvas::SendWillRenderCanvases();
        return graphic;
    }
    // The helper's vertices from the first, as (x, y, u, v).
    static std::vector<VertexRow> Vertices(VertexHelper* helper, int first = 0, int count = -1)
    {
        std::vector<VertexRow> rows;
        const int end = count < 0 ? helper->GetVertexCount() : first + count;
        for (int i = first; i < end; i++)
        {
            UIVertex vertex{};
            helper->ReadVertex(vertex, i);
            rows.push_back({vertex.position.x, vertex.position.y, vertex.uv0.x, vertex.uv0.y});
        }
        return rows;
    }
    static VertexHelper* Populate(UiGraphicBase* graphic)
    {
        VertexHelper* helper = UiGraphicBase::GetSharedVertexHelper();
        graphic->OnPopulateMesh(helper);
        return helper;
    }
};

// Element-wise within a small tolerance, for cuts made with sines and cosines.
inline void ExpectNear(const std::vector<VertexRow>& actual, const std::vector<VertexRow>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); i++)
        for (size_t k = 0; k < 4; k++)
            EXPECT_NEAR(actual[i][k], expected[i][k], 1e-3f) << "vertex " << i << " component " << k;
}
} // namespace TessalyEngine::UI::testing
