#include <gtest/gtest.h>

#include <vector>

#include "managed/engine/Canvas.h"
#include "managed/engine/GameObject.h"
#include "managed/ui/effects/Shadow.h"
#include "managed/ui/tests/GraphicProbes.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace TessalyEngine::UI::testing
{
namespace
{
using UiMeshEffectTest = UiTest;

// One quad of four vertices and six indices, of the vertex alpha, in a helper on the test's stack.
struct Quad
{
    explicit Quad(uint8_t alpha)
    {
        for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 10), Vector2(10, 10), Vector2(10, 0)})
            helper->AddVert(Vector3(corner.x, corner.y, 5.0f), Color32(255, 255, 255, alpha), corner);
        helper->AddTriangle(0, 1, 2);
        helper->AddTriangle(2, 3, 0);
    }
    ~Quad() { helper->Dispose(); }
    UIVertex At(int32_t index)
    {
        UIVertex vertex{};
        helper->ReadVertex(vertex, index);
        return vertex;
    }
    VertexHelper* helper = pravix::NewObject<VertexHelper>();
};

// The triangle stream of the quad: corners 0, 1, 2, 2, 3, 0.
const Vector2 kStream[6] = {{0, 0}, {0, 10}, {10, 10}, {10, 10}, {10, 0}, {0, 0}};

void ExpectBlock(Quad& quad, int32_t first, Vector2 shift, int alpha)
{
    for (int32_t i = 0; i < 6; i++)
    {
        SCOPED_TRACE(first + i);
        const UIVertex vertex = quad.At(first + i);
        EXPECT_FLOAT_EQ(vertex.position.x, kStream[i].x + shift.x);
        EXPECT_FLOAT_EQ(vertex.position.y, kStream[i].y + shift.y);
        EXPECT_EQ(vertex.color.a, alpha);
    }
}

TEST_F(UiMeshEffectTest, AShadowDrawsAShiftedCopyUnderTheQuad)
{
    struct Case
    {
        bool scaleByAlpha;
        int copyAlpha;
    };
    for (const Case c : {Case{true, 127 * 200 / 255}, Case{false, 127}})
    {
        SCOPED_TRACE(c.scaleByAlpha);
        auto* shadow = MakeWith<Shadow>("shadow");
        shadow->SetUseGraphicAlpha(c.scaleByAlpha);
        Quad quad(200);
        shadow->ModifyMesh(quad.helper);
        ASSERT_EQ(quad.helper->GetVertexCount(), 12);
        ExpectBlock(quad, 0, Vector2(1, -1), c.copyAlpha);
        EXPECT_EQ(quad.At(0).color.r, 0) << "the shadow colour";
        ExpectBlock(quad, 6, Vector2(0, 0), 200);
    }
}

TEST_F(UiMeshEffectTest, AnOutlineDrawsFourCopiesThenTheSource)
{
    auto* outline = MakeWith<Outline>("outline");
    Quad quad(255);
    outline->ModifyMesh(quad.helper);
    ASSERT_EQ(quad.helper->GetVertexCount(), 30);
    ExpectBlock(quad, 0, Vector2(1, -1), 127);
    ExpectBlock(quad, 6, Vector2(1, 1), 127);
    ExpectBlock(quad, 12, Vector2(-1, -1), 127);
    ExpectBlock(quad, 18, Vector2(-1, 1), 127);
    ExpectBlock(quad, 24, Vector2(0, 0), 255);
}

TEST_F(UiMeshEffectTest, AnInactiveShadowLeavesTheGeometry)
{
    auto* shadow = MakeWith<Shadow>("shadow");
    shadow->SetEnabled(false);
    Quad quad(255);
    shadow->ModifyMesh(quad.helper);
    EXPECT_EQ(quad.helper->GetVertexCount(), 4);
}

TEST_F(UiMeshEffectTest, TheShadowOffsetIsKeptWithinSixHundred)
{
    auto* shadow = MakeWith<Shadow>("shadow");
    shadow->SetEffectDistance(Vector2(700.0f, -1000.0f));
    EXPECT_FLOAT_EQ(shadow->GetEffectDistance().x, 600.0f);
    EXPECT_FLOAT_EQ(shadow->GetEffectDistance().y, -600.0f);
}

TEST_F(UiMeshEffectTest, PositionAsUV1CopiesThePositionIntoTheSecondCoordinate)
{
    auto* effect = MakeWith<PositionAsUV1>("effect");
    Quad quad(255);
    quad.helper->AddVert(Vector3(3.0f, 4.0f, 5.0f), Color32(1, 2, 3, 4), Vector2(0.5f, 0.5f));
    effect->ModifyMesh(quad.helper);
    const UIVertex vertex = quad.At(4);
    EXPECT_EQ((std::vector<float>{vertex.uv1.x, vertex.uv1.y, vertex.uv0.x, vertex.position.z}),
              (std::vector<float>{3.0f, 4.0f, 0.5f, 5.0f}));
    EXPECT_EQ(vertex.color.g, 2);
}

TEST_F(UiMeshEffectTest, ChangingAnEffectRebuildsItsGraphic)
{
    GameObject* canvas = Make("canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* object = Make("g", canvas);
    object->AddComponent<RectTransform>()->SetSizeDelta(Vector2(10.0f, 10.0f));
    object->AddComponent<CanvasRenderer>();
    object->AddComponent<GraphicProbe>();
    Canvas::SendWillRenderCanvases();
    Received().clear();
    auto* shadow = object->AddComponent<Shadow>();
    Canvas::SendWillRenderCanvases();
    EXPECT_EQ(Received(), std::vector<std::string>{"g.geometry"}) << "enabling";
    Received().clear();
    shadow->SetEffectDistance(Vector2(1.0f, -1.0f));
    Canvas::SendWillRenderCanvases();
    EXPECT_TRUE(Received().empty()) << "the same offset";
    shadow->SetEffectColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    Canvas::SendWillRenderCanvases();
    EXPECT_EQ(Received(), std::vector<std::string>{"g.geometry"});
}
} // namespace
} // namespace TessalyEngine::UI::testing
