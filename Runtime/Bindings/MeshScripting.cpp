#include "Runtime/Bindings/MeshScripting.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Platform/Pravix/ClassTraits.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/VertexData.h"
#include "Runtime/Graphics/Mesh/VertexFormat.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace meshscriptingdetail
{
constexpr int32_t kLastChannel = kVertexChannelTangent;

void* Elements(ManagedObjectPtr array, int32_t elementSize)
{
    return array != nullptr ? ManagedArrayElementAddress(array, 0, elementSize) : nullptr;
}

// The channel's values for every vertex, converted to the destination's format and dimension.
void CopyChannel(const Mesh& mesh, int channel, uint8_t format, uint8_t dimension, void* destination)
{
    VertexData target;
    target.InitSingleChannel(destination, mesh.GetVertexCount(), channel, format, dimension);
    mesh.GetSharedMeshData().m_VertexData.CopyChannelsTo(target, 1u << channel, mesh.GetVertexCount());
}

// A count beyond the array would have the mesh read past its elements.
size_t ElementCount(ManagedObjectPtr array, int32_t count)
{
    if (count <= 0)
        return 0;
    return array != nullptr ? size_t(std::min(count, ManagedArrayLength(array))) : size_t(count);
}

// A negative sub-mesh is out of bounds like any other the mesh does not have, and the mesh says so.
size_t SubMeshIndex(int32_t subMesh)
{
    return subMesh < 0 ? SIZE_MAX : size_t(subMesh);
}

ManagedObjectPtr NewArray(ManagedClassHandle elementClass, int32_t elementSize, uint32_t length)
{
    return elementClass != nullptr ? NewManagedArray(elementClass, elementSize, length) : nullptr;
}
} // namespace meshscriptingdetail

ManagedObjectPtr MeshScripting::GetChannelArray(const Mesh& mesh, int32_t channel, bool colors32, int32_t dimension)
{
    using namespace meshscriptingdetail;
    const EngineManagedTypeTable& types = GetEngineManagedTypeTable();
    const uint32_t vertexCount = mesh.GetVertexCount();
    if (channel == kVertexChannelColor)
    {
        if (colors32)
        {
            ManagedObjectPtr array = NewArray(types.color32, sizeof(ColorRGBA32), vertexCount);
            if (array != nullptr && vertexCount != 0)
                mesh.GetColors32(static_cast<ColorRGBA32*>(Elements(array, sizeof(ColorRGBA32))));
            return array;
        }
        ManagedObjectPtr array = NewArray(types.color, sizeof(ColorRGBAf), vertexCount);
        if (array != nullptr && vertexCount != 0)
            CopyChannel(mesh, kVertexChannelColor, kVertexFormatFloat, 4, Elements(array, sizeof(ColorRGBAf)));
        return array;
    }
    if (channel < 0 || channel > kLastChannel || dimension < 2 || dimension > 4)
        return nullptr;
    const ManagedClassHandle classes[] = {types.vector2, types.vector3, types.vector4};
    const int32_t elementSize = dimension * int32_t(sizeof(float));
    ManagedObjectPtr array = NewArray(classes[dimension - 2], elementSize, vertexCount);
    if (array != nullptr && vertexCount != 0)
        CopyChannel(mesh, channel, kVertexFormatFloat, uint8_t(dimension), Elements(array, elementSize));
    return array;
}

void MeshScripting::SetChannelArray(Mesh& mesh, int32_t channel, bool colors32, int32_t dimension,
                                    ManagedObjectPtr array, int32_t count)
{
    using namespace meshscriptingdetail;
    const size_t elements = ElementCount(array, count);
    switch (channel)
    {
    case kVertexChannelPosition:
        mesh.SetVertices(static_cast<const Vector3f*>(Elements(array, sizeof(Vector3f))), elements);
        break;
    case kVertexChannelNormal:
        mesh.SetNormals(static_cast<const Vector3f*>(Elements(array, sizeof(Vector3f))), elements);
        break;
    case kVertexChannelTangent:
        mesh.SetTangents(static_cast<const Vector4f*>(Elements(array, sizeof(Vector4f))), elements);
        break;
    case kVertexChannelColor:
        if (colors32)
            mesh.SetColors32(static_cast<const ColorRGBA32*>(Elements(array, sizeof(ColorRGBA32))), elements);
        else
            mesh.SetColors(static_cast<const ColorRGBAf*>(Elements(array, sizeof(ColorRGBAf))), elements);
        break;
    case kVertexChannelTexCoord0:
    case kVertexChannelTexCoord1:
    case kVertexChannelTexCoord2:
    case kVertexChannelTexCoord3:
        if (dimension >= 2 && dimension <= 4)
            mesh.SetUVs(channel - kVertexChannelTexCoord0,
                        static_cast<const float*>(Elements(array, dimension * int32_t(sizeof(float)))), dimension,
                        elements);
        break;
    default:
        break;
    }
}

ManagedObjectPtr MeshScripting::GetIndexArray(const Mesh& mesh, int32_t subMesh)
{
    using namespace meshscriptingdetail;
    dynamic_array<int32_t> indices(kMemTempAlloc);
    mesh.GetIndices(indices, SubMeshIndex(subMesh));
    ManagedObjectPtr array = NewManagedArray(pravix::ClassOf<int32_t>(), sizeof(int32_t), int64_t(indices.size()));
    if (!indices.empty())
        std::memcpy(ManagedArrayElementAddress(array, 0, sizeof(int32_t)), indices.data(),
                    indices.size() * sizeof(int32_t));
    return array;
}

void MeshScripting::SetIndexArray(Mesh& mesh, int32_t subMesh, ManagedObjectPtr indices, int32_t count,
                                  GfxPrimitiveType topology, uint32_t flags)
{
    using namespace meshscriptingdetail;
    if (subMesh == -1)
    {
        mesh.SetSubMeshCount(1, false);
        subMesh = 0;
    }
    mesh.SetIndices(Elements(indices, sizeof(int32_t)), uint32_t(ElementCount(indices, count)), SubMeshIndex(subMesh),
                    topology, flags);
}
