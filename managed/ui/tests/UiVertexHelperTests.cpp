#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/Mesh.h"
#include "managed/ui/geometry/VertexHelper.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace TessalyEngine::UI::testing
{
namespace
{
using UiVertexHelperTest = UiTest;

// On the test's stack, where the collector sees them (a fixture lives on the native heap).
struct Geometry
{
    ~Geometry()
    {
        helper->Dispose();
        Object::DestroyImmediate(mesh);
    }
    VertexHelper* helper = pravix::NewObject<VertexHelper>();
    Mesh* mesh = pravix::NewObject<Mesh>();
};

using Floats = std::vector<float>;
Floats F(Vector2 v)
{
    return {v.x, v.y};
}
Floats F(Vector3 v)
{
    return {v.x, v.y, v.z};
}
Floats F(Vector4 v)
{
    return {v.x, v.y, v.z, v.w};
}

UIVertex Vertex(float x, float y)
{
    UIVertex vertex = UIVertex::simpleVert;
    vertex.position = Vector3(x, y, 0.0f);
    return vertex;
}

TEST_F(UiVertexHelperTest, TheShortAddVertFillsTheOtherStreamsWithFallbacks)
{
    Geometry g;
    VertexHelper* helper = g.helper;
    helper->AddVert(Vector3(1.0f, 2.0f, 3.0f), Color32(10, 20, 30, 40), Vector2(0.5f, 0.25f));
    UIVertex read{};
    helper->ReadVertex(read, 0);
    EXPECT_EQ(F(read.position), F(Vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ(read.color.a, 40);
    EXPECT_EQ(F(read.uv0), F(Vector2(0.5f, 0.25f)));
    EXPECT_EQ(F(read.uv1), F(Vector2(0.0f, 0.0f)));
    EXPECT_EQ(F(read.normal), F(Vector3(0.0f, 0.0f, -1.0f)));
    EXPECT_EQ(F(read.tangent), F(Vector4(1.0f, 0.0f, 0.0f, -1.0f)));
}

TEST_F(UiVertexHelperTest, AQuadAfterEightVerticesIndexesItsOwnFour)
{
    Geometry g;
    VertexHelper* helper = g.helper;
    Mesh* mesh = g.mesh;
    for (int i = 0; i < 8; i++)
        helper->AddVert(Vertex(static_cast<float>(i), 0.0f));
    const UIVertex quad[4] = {Vertex(0, 0), Vertex(0, 1), Vertex(1, 1), Vertex(1, 0)};
    helper->AddUIVertexQuad(quad);
    helper->WriteToMesh(mesh);
    pravix::Array<int32_t>* indices = mesh->GetIndices(0);
    ASSERT_EQ(indices->Length(), 6);
    EXPECT_EQ(std::vector<int32_t>(indices->Data(), indices->Data() + 6), (std::vector<int32_t>{8, 9, 10, 10, 11, 8}));
    EXPECT_EQ(mesh->GetVertexCount(), 12);
}

TEST_F(UiVertexHelperTest, AMeshRoundTripsThroughTheHelper)
{
    Geometry g;
    VertexHelper* helper = g.helper;
    Mesh* mesh = g.mesh;
    UIVertex vertex = Vertex(3.0f, 4.0f);
    vertex.uv1 = Vector2(7.0f, 8.0f);
    vertex.color = Color32(1, 2, 3, 4);
    const UIVertex quad[4] = {vertex, Vertex(0, 1), Vertex(1, 1), Vertex(1, 0)};
    helper->AddUIVertexQuad(quad);
    helper->WriteToMesh(mesh);

    auto* copy = pravix::NewObject<VertexHelper>(mesh);
    ASSERT_EQ(copy->GetVertexCount(), 4);
    UIVertex read{};
    copy->ReadVertex(read, 0);
    EXPECT_EQ(F(read.position), F(vertex.position));
    EXPECT_EQ(F(read.uv1), F(vertex.uv1));
    EXPECT_EQ(read.color.b, 3);
    auto* stream = pravix::NewObject<pravix::List<UIVertex>>();
    copy->GetTriangleStream(stream);
    EXPECT_EQ(stream->Count(), 6) << "one vertex per index";
    EXPECT_EQ(F((*stream)[5].position), F(vertex.position));
    copy->ReplaceWithTriangleStream(stream);
    EXPECT_EQ(copy->GetVertexCount(), 6);
    copy->GetTriangleStream(nullptr);
    copy->ReplaceWithTriangleStream(nullptr);
    copy->Dispose();
}

TEST_F(UiVertexHelperTest, WritingRefusesSixtyFiveThousandVerticesAndLeavesTheMeshEmpty)
{
    Geometry g;
    VertexHelper* helper = g.helper;
    Mesh* mesh = g.mesh;
    struct Case
    {
        int vertices;
        bool writes;
    };
    for (const Case c : {Case{64999, true}, Case{65000, false}})
    {
        SCOPED_TRACE(c.vertices);
        helper->Clear();
        helper->AddVert(Vertex(0, 0));
        helper->WriteToMesh(mesh);
        helper->Clear();
        for (int i = 0; i < c.vertices; i++)
            helper->AddVert(Vertex(static_cast<float>(i), 0.0f));
        if (c.writes)
        {
            helper->WriteToMesh(mesh);
            EXPECT_EQ(mesh->GetVertexCount(), c.vertices);
        }
        else
        {
            EXPECT_THROW(helper->WriteToMesh(mesh), pravix::ArgumentException*);
            EXPECT_EQ(mesh->GetVertexCount(), 0);
        }
    }
}
} // namespace
} // namespace TessalyEngine::UI::testing
