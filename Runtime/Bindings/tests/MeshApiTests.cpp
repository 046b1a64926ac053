#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Pravix/List.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/MeshFilter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Color.h"
#include "managed/engine/InternalCalls/MeshCalls.h"
#include "managed/engine/Mesh.h"
#include "managed/engine/MeshFilter.h"

namespace
{
using ManagedMesh = TessalyEngine::Mesh;
using TessalyEngine::Color32;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;

// Meshes made by scripts, each named "x"; the test destroys what is left of them.
class MeshApi : public EngineApiTest
{
protected:
    void TearDown() override
    {
        for (ManagedMesh* mesh : m_Meshes)
            TessalyEngine::Object::DestroyImmediate(mesh);
        EngineApiTest::TearDown();
    }

    ManagedMesh* NewMesh(int32_t vertexCount = 0)
    {
        ManagedMesh* mesh = pravix::NewObject<ManagedMesh>();
        mesh->SetName(pravix::Str("x"));
        m_Meshes.push_back(mesh);
        if (vertexCount > 0)
            mesh->SetVertices(Values<Vector3>(vertexCount, [](int i) { return Vector3(float(i), 1, 2); }));
        return mesh;
    }
    static ::Mesh& Native(ManagedMesh* mesh) { return *static_cast<::Mesh*>(mesh->GetCachedPtr()); }

    template <class T, class F> static pravix::Array<T>* Values(int32_t count, F make)
    {
        auto* values = pravix::Array<T>::New(count);
        for (int32_t i = 0; i < count; i++)
            values->Data()[i] = make(i);
        return values;
    }
    template <class T> static pravix::List<T>* ListOf(pravix::Array<T>* values)
    {
        auto* list = pravix::NewObject<pravix::List<T>>();
        for (const T& value : *values)
            list->Add(value);
        return list;
    }

    std::vector<ManagedMesh*> m_Meshes;
};

template <class T> std::vector<uint8_t> Bytes(pravix::Array<T>* values)
{
    if (values == nullptr)
        return {};
    std::vector<uint8_t> bytes(sizeof(T) * size_t(values->Length()));
    if (!bytes.empty())
        std::memcpy(bytes.data(), values->Data(), bytes.size());
    return bytes;
}
} // namespace

// Every channel written from an array and from a list reads back as written, colours as four bytes.
TEST_F(MeshApi, EveryChannelReadsBackAsWrittenFromArraysAndLists)
{
    constexpr int32_t kCount = 5;
    auto* positions = Values<Vector3>(kCount, [](int i) { return Vector3(float(i), -2.5f, 0.125f * float(i)); });
    auto* normals = Values<Vector3>(kCount, [](int i) { return Vector3(0, float(i % 2), 1); });
    auto* tangents = Values<Vector4>(kCount, [](int i) { return Vector4(1, 0, float(i), -1); });
    auto* uvs = Values<Vector2>(kCount, [](int i) { return Vector2(0.25f * float(i), 1 - 0.25f * float(i)); });
    auto* colors = Values<Color32>(kCount, [](int i) { return Color32(uint8_t(i), 128, 255, uint8_t(200 - i)); });

    for (bool fromList : {false, true})
    {
        SCOPED_TRACE(fromList ? "lists" : "arrays");
        ManagedMesh* mesh = NewMesh();
        if (fromList)
        {
            mesh->SetVertices(ListOf(positions));
            mesh->SetNormals(ListOf(normals));
            mesh->SetTangents(ListOf(tangents));
            mesh->SetUVs(0, ListOf(uvs));
            mesh->SetUVs(1, ListOf(uvs));
            mesh->SetColors(ListOf(colors));
        }
        else
        {
            mesh->SetVertices(positions);
            mesh->SetNormals(normals);
            mesh->SetTangents(tangents);
            mesh->SetUv(uvs);
            mesh->SetColors32(colors);
        }
        EXPECT_EQ(mesh->GetVertexCount(), kCount);
        EXPECT_EQ(Bytes(mesh->GetVertices()), Bytes(positions));
        EXPECT_EQ(Bytes(mesh->GetNormals()), Bytes(normals));
        EXPECT_EQ(Bytes(mesh->GetTangents()), Bytes(tangents));
        EXPECT_EQ(Bytes(mesh->GetUv()), Bytes(uvs));
        EXPECT_EQ(Bytes(mesh->GetColors32()), Bytes(colors));
        EXPECT_EQ(mesh->GetUv2()->Length(), fromList ? kCount : 0);

        // Format 0 reads the same colours as floats.
        auto* floats = pravix::Cast<pravix::Array<TessalyEngine::Color>>(
            TessalyEngine::InternalCalls::MeshGetAllocArrayFromChannelImpl(mesh, ManagedMesh::kChannelColor,
                                                                           ManagedMesh::kChannelTypeFloat, 4));
        ASSERT_EQ(floats->Length(), kCount);
        for (int32_t i = 0; i < kCount; i++)
        {
            const Color32 c = colors->Data()[i];
            const TessalyEngine::Color f = floats->Data()[i];
            EXPECT_EQ((std::vector<float>{f.r, f.g, f.b, f.a}),
                      (std::vector<float>{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}));
        }
    }
}

// A list's backing array is longer than the list; only its count is used.
TEST_F(MeshApi, AListGivesOnlyItsCount)
{
    ExpectLoggedLine("Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by "
                     "the triangles array.");
    ManagedMesh* mesh = NewMesh(4);
    auto* triangles = pravix::NewObject<pravix::List<int32_t>>();
    for (int32_t index : {0, 1, 2, 2, 1, 3})
        triangles->Add(index);
    ASSERT_EQ(TessalyEngine::InternalCalls::MeshExtractArrayFromList(triangles), triangles->Items());
    ASSERT_GT(triangles->Items()->Length(), triangles->Count());
    mesh->SetTriangles(triangles, 0);
    EXPECT_EQ(Bytes(mesh->GetIndices(0)), Bytes(pravix::Array<int32_t>::From({0, 1, 2, 2, 1, 3})));

    auto* positions = pravix::NewObject<pravix::List<Vector3>>();
    for (int i = 0; i < 3; i++)
        positions->Add(Vector3(float(i), 0, 0));
    mesh->SetVertices(positions);
    EXPECT_EQ(mesh->GetVertexCount(), 4) << "3 vertices are fewer than the triangles reference";
}

// Writing and reading are refused, reported and change nothing where the mesh or the data do not allow them.
TEST_F(MeshApi, RefusedAccessAndOversizedDataChangeNothing)
{
    ExpectLoggedLine("Mesh.triangles: the count -3 does not fit the supplied array; nothing was changed.");
    ExpectLoggedLine("Mesh.triangles: the count 3 does not fit the supplied array; nothing was changed.");
    ExpectLoggedLine("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.");
    ExpectLoggedLine("Mesh.vertices: the count 3 does not fit the supplied array; nothing was changed.");
    ExpectLoggedLine("Not allowed to access normals on mesh 'x'");
    ExpectLoggedLine("Not allowed to access vertices on mesh 'x'");
    ExpectLoggedLine("Not allowed to call RecalculateBounds() on mesh 'x'");
    ExpectLoggedLine("The uv set passed to Mesh.SetUVs must be 0 to 3.");
    ExpectLoggedLine("failed setting triangles. triangles is NULL");
    ManagedMesh* mesh = NewMesh(3);
    mesh->SetNormals(Values<Vector3>(3, [](int) { return Vector3(0, 1, 0); }));
    {
        LogCapture log;
        auto* tooMany = pravix::Array<Vector3>::New(65536);
        mesh->SetVertices(tooMany);
        EXPECT_EQ(log.Count("Mesh.vertices is too large. A mesh may not have more than 65000 vertices."), 1);
        EXPECT_EQ(mesh->GetVertexCount(), 3);

        // A count past the array's end would read beyond it.
        auto* two = Values<Vector3>(2, [](int) { return Vector3(9, 9, 9); });
        TessalyEngine::InternalCalls::MeshSetArrayForChannelImpl(mesh, ManagedMesh::kChannelVertex,
                                                                 ManagedMesh::kChannelTypeFloat, 3, two, 3);
        auto* indices = pravix::Array<int32_t>::From({0, 1});
        EXPECT_FALSE(TessalyEngine::InternalCalls::MeshSetTrianglesImpl(mesh, 0, indices, 3, true));
        EXPECT_FALSE(TessalyEngine::InternalCalls::MeshSetTrianglesImpl(mesh, 0, indices, -3, true));
        TessalyEngine::InternalCalls::MeshSetArrayForChannelImpl(mesh, ManagedMesh::kChannelVertex,
                                                                 ManagedMesh::kChannelTypeFloat, 3, nullptr, 3);
        EXPECT_FALSE(TessalyEngine::InternalCalls::MeshSetTrianglesImpl(mesh, 0, nullptr, 3, true));
        EXPECT_EQ(log.Count("does not fit the supplied array; nothing was changed."), 4);
        EXPECT_EQ(log.Count("failed setting triangles. triangles is NULL"), 1);
        EXPECT_EQ(Bytes(mesh->GetVertices()),
                  Bytes(pravix::Array<Vector3>::From({Vector3(0, 1, 2), Vector3(1, 1, 2), Vector3(2, 1, 2)})));
        EXPECT_EQ(mesh->GetIndices(0)->Length(), 0);

        log.Clear();
        mesh->SetUVs(4, pravix::NewObject<pravix::List<Vector2>>());
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_FALSE(TessalyEngine::InternalCalls::MeshHasChannel(mesh, -1));
        EXPECT_EQ(TessalyEngine::InternalCalls::MeshGetAllocArrayFromChannelImpl(mesh, ManagedMesh::kChannelTexCoord0,
                                                                                 ManagedMesh::kChannelTypeFloat, 1),
                  nullptr);
    }

    Native(mesh).SetIsReadable(false);
    LogCapture log;
    EXPECT_EQ(mesh->GetNormals()->Length(), 0);
    EXPECT_EQ(log.Count("Not allowed to access normals on mesh 'x'"), 1);
    mesh->SetVertices(static_cast<pravix::Array<Vector3>*>(nullptr));
    EXPECT_EQ(log.Count("Not allowed to access vertices on mesh 'x'"), 1);
    mesh->RecalculateBounds();
    EXPECT_EQ(log.Count("Not allowed to call RecalculateBounds() on mesh 'x'"), 1);
    const size_t reports = log.Entries().size();
    mesh->MarkDynamic();
    EXPECT_EQ(log.Entries().size(), reports);
    EXPECT_EQ(Native(mesh).GetVertexCount(), 3u);
    EXPECT_TRUE(Native(mesh).HasChannel(kVertexChannelNormal));
}

TEST_F(MeshApi, TrianglesAndIndicesBySubMesh)
{
    ExpectLoggedLine("Failed getting indices. Submesh index is out of bounds.");
    ExpectLoggedLine("Failed getting triangles. Submesh index is out of bounds.");
    ManagedMesh* mesh = NewMesh(4);
    {
        LogCapture log;
        EXPECT_EQ(NewMesh()->GetVertices()->Length(), 0);
        EXPECT_TRUE(log.Entries().empty());
    }
    Native(mesh).SetSubMeshCount(3, false);
    ASSERT_EQ(mesh->GetSubMeshCount(), 3);
    mesh->SetTriangles(pravix::Array<int32_t>::From({0, 1, 2}));
    EXPECT_EQ(mesh->GetSubMeshCount(), 1);
    EXPECT_EQ(Bytes(mesh->GetIndices(0)), Bytes(pravix::Array<int32_t>::From({0, 1, 2})));

    LogCapture log;
    for (int32_t subMesh : {-1, 1})
    {
        EXPECT_EQ(mesh->GetIndices(subMesh)->Length(), 0);
        mesh->SetTriangles(pravix::NewObject<pravix::List<int32_t>>(), subMesh);
    }
    EXPECT_EQ(log.Count("Failed getting indices. Submesh index is out of bounds."), 2);
    EXPECT_EQ(log.Count("Failed getting triangles. Submesh index is out of bounds."), 2);
    EXPECT_EQ(Bytes(mesh->GetIndices(0)), Bytes(pravix::Array<int32_t>::From({0, 1, 2})));

    mesh->SetNormals(static_cast<pravix::Array<Vector3>*>(nullptr));
    EXPECT_FALSE(Native(mesh).HasChannel(kVertexChannelNormal));
    mesh->Clear();
    EXPECT_EQ(mesh->GetVertexCount(), 0);
}

// Triangles for the whole mesh that the mesh refuses leave every sub-mesh and its indices as they were.
TEST_F(MeshApi, RefusedWholeMeshTrianglesKeepEverySubMesh)
{
    ExpectLoggedLine(
        "Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: 3, VertexCount: 4");
    ExpectLoggedLine("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
    ExpectLoggedLine("failed setting triangles. triangles is NULL");
    struct Case
    {
        const char* name;
        pravix::Array<int32_t>* indices;
        int32_t count;
        const char* report;
    };
    const Case cases[] = {
        {"not whole triangles", pravix::Array<int32_t>::From({0, 1}), 2, "must be a multiple of 3."},
        {"past the last vertex", pravix::Array<int32_t>::From({0, 1, 4}), 3, "out of bounds vertices."},
        {"negative", pravix::Array<int32_t>::From({0, -1, 2}), 3, "out of bounds vertices."},
        {"null", nullptr, 3, "failed setting triangles. triangles is NULL"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ManagedMesh* mesh = NewMesh(4);
        Native(mesh).SetSubMeshCount(3, false);
        const int32_t kept[] = {0, 1, 2, 3, 2, 1};
        for (size_t subMesh : {0, 2})
            ASSERT_TRUE(Native(mesh).SetIndices(kept, 6, subMesh, kPrimitiveTriangles, 0));

        LogCapture log;
        EXPECT_FALSE(TessalyEngine::InternalCalls::MeshSetTrianglesImpl(mesh, -1, c.indices, c.count, true));
        EXPECT_EQ(log.Count(c.report), 1);
        ASSERT_EQ(mesh->GetSubMeshCount(), 3);
        EXPECT_EQ(mesh->GetIndices(0)->Length(), 6);
        EXPECT_EQ(mesh->GetIndices(1)->Length(), 0);
        EXPECT_EQ(Bytes(mesh->GetIndices(2)), Bytes(pravix::Array<int32_t>::From({0, 1, 2, 3, 2, 1})));
    }
}

TEST_F(MeshApi, AFiltersOwnMeshIsMadeOnce)
{
    ManagedMesh* shared = NewMesh(3);
    GameObject* gameObject = CreateGameObjectWithComponents("Drawn", "Transform", "MeshFilter", nullptr);
    auto* filter = pravix::Cast<TessalyEngine::MeshFilter>(static_cast<pravix::Object*>(
        GetOrCreateManagedWrapper(gameObject->GetComponentOfType(*::MeshFilter::GetStaticTypeRecord()))));
    ASSERT_NE(filter, nullptr);
    filter->SetMesh(shared);
    ManagedMesh* own = filter->GetMesh();
    ASSERT_NE(own, nullptr);
    m_Meshes.push_back(own);
    EXPECT_NE(own, shared);
    EXPECT_EQ(filter->GetMesh(), own);
    EXPECT_EQ(own->GetName()->ToUTF8(), "x Instance");
    EXPECT_EQ(Bytes(own->GetVertices()), Bytes(shared->GetVertices()));

    filter->SetMesh(nullptr);
    EXPECT_EQ(static_cast<::MeshFilter*>(filter->GetCachedPtr())->GetSharedMeshID(), 0);
    DestroyObjectChecked(gameObject, false);
}
