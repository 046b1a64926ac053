#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/ClassTraits.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Bindings/MeshScripting.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace meshscriptingtests
{
class MeshArrays : public EngineApiTest
{
protected:
    void TearDown() override
    {
        if (m_Mesh != nullptr)
            Object::DestroyAndFree(m_Mesh);
        EngineApiTest::TearDown();
    }

    // Three vertices with positions, two-component UVs and colours; one triangle.
    Mesh& Triangle()
    {
        m_Mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}};
        const float uvs[6] = {0, 0, 1, 0, 0, 1};
        const ColorRGBA32 colors[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 51}};
        m_Mesh->SetVertices(positions, 3);
        m_Mesh->SetUVs(0, uvs, 2, 3);
        m_Mesh->SetColors32(colors, 3);
        const int32_t triangle[3] = {0, 1, 2};
        m_Mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0);
        return *m_Mesh;
    }

    template <class T> static std::vector<T> Elements(ManagedObjectPtr array)
    {
        std::vector<T> values(size_t(ManagedArrayLength(array)));
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = *static_cast<const T*>(ManagedArrayElementAddress(array, int32_t(i), sizeof(T)));
        return values;
    }

    template <class T> static ManagedObjectPtr Array(ManagedClassHandle klass, const std::vector<T>& values)
    {
        ManagedObjectPtr array = NewManagedArray(klass, sizeof(T), int64_t(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            *static_cast<T*>(ManagedArrayElementAddress(array, int32_t(i), sizeof(T))) = values[i];
        return array;
    }

    Mesh* m_Mesh = nullptr;
};
} // namespace meshscriptingtests

using namespace meshscriptingtests;

TEST_F(MeshArrays, ChannelsReadAsArraysOfTheirManagedTypes)
{
    Mesh& mesh = Triangle();
    const EngineManagedTypeTable& types = GetEngineManagedTypeTable();

    ManagedObjectPtr positions = MeshScripting::GetChannelArray(mesh, 0, false, 3);
    ASSERT_NE(positions, nullptr);
    EXPECT_EQ(ManagedObjectGetClass(positions), ManagedArrayClassOf(types.vector3, 1));
    EXPECT_EQ(Elements<Vector3f>(positions), (std::vector<Vector3f>{{0, 0, 0}, {1, 0, 0}, {0, 2, 0}}));

    // Two stored components read as four: the others are zero.
    ManagedObjectPtr uvs = MeshScripting::GetChannelArray(mesh, 3, false, 4);
    EXPECT_EQ(ManagedObjectGetClass(uvs), ManagedArrayClassOf(types.vector4, 1));
    EXPECT_EQ(Elements<Vector4f>(uvs)[2], Vector4f(0, 1, 0, 0));
    EXPECT_EQ(MeshScripting::GetChannelArray(mesh, 3, false, 5), nullptr);
    EXPECT_EQ(MeshScripting::GetChannelArray(mesh, 3, false, 1), nullptr);

    ManagedObjectPtr colors32 = MeshScripting::GetChannelArray(mesh, 2, true, 0);
    EXPECT_EQ(ManagedObjectGetClass(colors32), ManagedArrayClassOf(types.color32, 1));
    EXPECT_EQ(Elements<ColorRGBA32>(colors32)[2], ColorRGBA32(0, 0, 255, 51));
    ManagedObjectPtr colors = MeshScripting::GetChannelArray(mesh, 2, false, 0);
    EXPECT_EQ(ManagedObjectGetClass(colors), ManagedArrayClassOf(types.color, 1));
    const ColorRGBAf blue = Elements<ColorRGBAf>(colors)[2];
    EXPECT_FLOAT_EQ(blue.b, 1.0f);
    EXPECT_FLOAT_EQ(blue.a, 0.2f);
}

TEST_F(MeshArrays, ChannelsAreSetFromArraysAndUnknownChannelsChangeNothing)
{
    Mesh& mesh = Triangle();
    const EngineManagedTypeTable& types = GetEngineManagedTypeTable();
    const std::vector<Vector3f> normals = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    MeshScripting::SetChannelArray(mesh, 1, false, 0, Array(types.vector3, normals), 3);
    EXPECT_EQ(Elements<Vector3f>(MeshScripting::GetChannelArray(mesh, 1, false, 3)), normals);

    const std::vector<Vector3f> uv3 = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    MeshScripting::SetChannelArray(mesh, 4, false, 3, Array(types.vector3, uv3), 3);
    EXPECT_EQ(Elements<Vector3f>(MeshScripting::GetChannelArray(mesh, 4, false, 3)), uv3);

    const uint32_t channels = mesh.GetChannelMask();
    MeshScripting::SetChannelArray(mesh, 8, false, 3, Array(types.vector3, uv3), 3);
    MeshScripting::SetChannelArray(mesh, 5, false, 5, Array(types.vector3, uv3), 3);
    EXPECT_EQ(mesh.GetChannelMask(), channels);
    EXPECT_EQ(mesh.GetVertexCount(), 3u);

    // A count beyond the array takes only the elements there are.
    const std::vector<Vector3f> moved = {{5, 5, 5}, {6, 6, 6}, {7, 7, 7}};
    MeshScripting::SetChannelArray(mesh, 0, false, 0, Array(types.vector3, moved), 1000);
    EXPECT_EQ(Elements<Vector3f>(MeshScripting::GetChannelArray(mesh, 0, false, 3)), moved);
}

TEST_F(MeshArrays, IndexArraysReadAndWriteSubMeshes)
{
    ExpectLoggedLine("Failed getting indices. Submesh index is out of bounds.");
    Mesh& mesh = Triangle();
    EXPECT_EQ(Elements<int32_t>(MeshScripting::GetIndexArray(mesh, 0)), (std::vector<int32_t>{0, 1, 2}));
    {
        LogCapture log;
        EXPECT_EQ(ManagedArrayLength(MeshScripting::GetIndexArray(mesh, 4)), 0);
        EXPECT_EQ(ManagedArrayLength(MeshScripting::GetIndexArray(mesh, -3)), 0);
        EXPECT_EQ(log.Count("Submesh index is out of bounds"), 2);
    }

    mesh.SetSubMeshCount(3, false);
    const std::vector<int32_t> reversed = {2, 1, 0, 0, 2, 1};
    ManagedObjectPtr indices = NewManagedArray(pravix::ClassOf<int32_t>(), sizeof(int32_t), 6);
    for (int32_t i = 0; i < 6; ++i)
        *static_cast<int32_t*>(ManagedArrayElementAddress(indices, i, sizeof(int32_t))) = reversed[size_t(i)];
    MeshScripting::SetIndexArray(mesh, -1, indices, 6, kPrimitiveTriangles, 0);
    EXPECT_EQ(mesh.SubMeshCount(), 1u);
    EXPECT_EQ(Elements<int32_t>(MeshScripting::GetIndexArray(mesh, 0)), reversed);
}
