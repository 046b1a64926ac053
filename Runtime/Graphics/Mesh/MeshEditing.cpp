#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstring>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Mesh/Mesh.h"

namespace
{
constexpr uint32_t kPositionBit = 1u << kVertexChannelPosition;

struct MinMax
{
    Vector3f min{FLT_MAX, FLT_MAX, FLT_MAX};
    Vector3f max{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    bool empty = true;

    void Add(const Vector3f& p)
    {
        min = Vector3f(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
        max = Vector3f(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
        empty = false;
    }
    AABB ToAABB() const
    {
        if (empty)
            return AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        return AABB((min + max) * 0.5f, (max - min) * 0.5f);
    }
};

Vector3f ReadVector3(const StridedPointer& start, uint32_t vertex)
{
    Vector3f value;
    std::memcpy(&value, start.pointer + size_t(vertex) * start.stride, sizeof(value));
    return value;
}

void WriteVector3(const StridedPointer& start, uint32_t vertex, const Vector3f& value)
{
    std::memcpy(start.pointer + size_t(vertex) * start.stride, &value, sizeof(value));
}

Vector3f Multiply(const Matrix3x3f& m, const Vector3f& v)
{
    return Vector3f(m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z,
                    m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z,
                    m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z);
}

Vector3f MultiplyPoint(const Matrix4x4f& m, const Vector3f& p)
{
    return Vector3f(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3),
                    m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3),
                    m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3));
}
} // namespace

bool Mesh::SetVertices(const Vector3f* vertices, size_t count)
{
    if (count > kMaxVertexCount)
    {
        ErrorStringObject("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.", GetInstanceID());
        return false;
    }
    const uint32_t newCount = static_cast<uint32_t>(count);
    const uint32_t oldCount = GetVertexCount();
    if (newCount < oldCount)
    {
        const dynamic_array<uint8_t>& buffer = m_SharedData->m_IndexBuffer;
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(buffer.data());
        const uint16_t* end = indices + buffer.size() / 2;
        if (std::any_of(indices, end, [newCount](uint16_t index) { return index >= newCount; }))
        {
            ErrorStringObject("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                              "referenced by the triangles array.",
                              GetInstanceID());
            return false;
        }
    }

    UnshareMeshData();
    if (newCount != oldCount)
    {
        uint32_t streamMasks[kVertexStreamCount];
        GetStreamLayout(streamMasks);
        ResizeVertices(newCount, GetChannelMask() | kPositionBit, 0, DefaultChannelFormats(), streamMasks);
        const uint32_t others = GetChannelMask() & ~kPositionBit;
        if (oldCount != 0 && newCount > oldCount && others != 0)
            m_SharedData->m_VertexData.FillNewVertices(oldCount, newCount - oldCount, others);
    }
    AddChannel(kVertexChannelPosition);
    const StridedPointer positions = m_SharedData->m_VertexData.GetChannelPointer(kVertexChannelPosition, 0);
    for (uint32_t v = 0; v < newCount && positions.pointer != nullptr; v++)
        WriteVector3(positions, v, vertices[v]);
    SetChannelsDirty(kPositionBit, false);
    if (newCount != oldCount)
        RecalculateBounds();
    return true;
}

bool Mesh::CheckChannelArray(int channel, const void* values, size_t count)
{
    if (values == nullptr || count == 0)
        return true;
    if (count == GetVertexCount())
        return true;
    char message[160];
    std::snprintf(message, sizeof(message),
                  "Mesh.%s is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.",
                  VertexChannelName(channel));
    ErrorString(message);
    return false;
}

// The channel was just made in the element size of the values.
void Mesh::WriteChannel(int channel, const void* values, size_t elementSize)
{
    const StridedPointer start = m_SharedData->m_VertexData.GetChannelPointer(channel, 0);
    const uint8_t* from = static_cast<const uint8_t*>(values);
    for (uint32_t v = 0; v < GetVertexCount() && start.pointer != nullptr; v++)
        std::memcpy(start.pointer + size_t(v) * start.stride, from + v * elementSize, elementSize);
}

bool Mesh::SetNormals(const Vector3f* normals, size_t count)
{
    if (!CheckChannelArray(kVertexChannelNormal, normals, count))
        return false;
    UnshareMeshData();
    if (normals == nullptr || count == 0)
    {
        RemoveChannel(kVertexChannelNormal);
    }
    else
    {
        AddChannel(kVertexChannelNormal);
        WriteChannel(kVertexChannelNormal, normals, sizeof(Vector3f));
    }
    SetChannelsDirty(1u << kVertexChannelNormal, false);
    return true;
}

bool Mesh::SetTangents(const Vector4f* tangents, size_t count)
{
    if (!CheckChannelArray(kVertexChannelTangent, tangents, count))
        return false;
    UnshareMeshData();
    if (tangents == nullptr || count == 0)
    {
        RemoveChannel(kVertexChannelTangent);
    }
    else
    {
        AddChannel(kVertexChannelTangent);
        WriteChannel(kVertexChannelTangent, tangents, sizeof(Vector4f));
    }
    SetChannelsDirty(1u << kVertexChannelTangent, false);
    return true;
}

bool Mesh::SetColors32(const ColorRGBA32* colors, size_t count)
{
    if (!CheckChannelArray(kVertexChannelColor, colors, count))
        return false;
    UnshareMeshData();
    if (colors == nullptr || count == 0)
    {
        RemoveChannel(kVertexChannelColor);
        m_StateBits &= ~kColorsInDeviceOrder;
    }
    else
    {
        AddChannel(kVertexChannelColor);
        WriteChannel(kVertexChannelColor, colors, sizeof(ColorRGBA32));
        if (GraphicsCapsInstance()->vertexColorsInDeviceOrder)
            m_StateBits |= kColorsInDeviceOrder;
        else
            m_StateBits &= ~kColorsInDeviceOrder;
    }
    SetChannelsDirty(1u << kVertexChannelColor, false);
    return true;
}

bool Mesh::SetColors(const ColorRGBAf* colors, size_t count)
{
    if (!CheckChannelArray(kVertexChannelColor, colors, count))
        return false;
    UnshareMeshData();
    if (colors == nullptr || count == 0)
    {
        RemoveChannel(kVertexChannelColor);
    }
    else
    {
        SetChannelFormat(kVertexChannelColor, kVertexFormatFloat, 4);
        WriteChannel(kVertexChannelColor, colors, sizeof(ColorRGBAf));
    }
    m_StateBits &= ~kColorsInDeviceOrder;
    SetChannelsDirty(1u << kVertexChannelColor, false);
    return true;
}

bool Mesh::SetUVs(int uvIndex, const float* uvs, int dimension, size_t count)
{
    if (uvIndex < 0 || uvIndex > 3 || dimension < 1 || dimension > 4)
        return false;
    const int channel = kVertexChannelTexCoord0 + uvIndex;
    if (!CheckChannelArray(channel, uvs, count))
        return false;
    UnshareMeshData();
    if (uvs == nullptr || count == 0)
    {
        RemoveChannel(channel);
    }
    else
    {
        SetChannelFormat(channel, kVertexFormatFloat, static_cast<uint8_t>(dimension));
        WriteChannel(channel, uvs, sizeof(float) * dimension);
    }
    SetChannelsDirty(1u << channel, false);
    return true;
}

bool Mesh::GetIndices(dynamic_array<int32_t>& destination, size_t subMesh) const
{
    destination.clear();
    if (subMesh >= SubMeshCount())
    {
        ErrorStringObject("Failed getting indices. Submesh index is out of bounds.", GetInstanceID());
        return false;
    }
    const SubMesh& range = GetSubMesh(subMesh);
    const uint16_t* indices = GetSubMeshIndexPointer(subMesh);
    if (indices == nullptr || !destination.resize(range.indexCount, true))
        return true;
    for (uint32_t i = 0; i < range.indexCount; i++)
        destination[i] = indices[i];
    return true;
}

bool Mesh::IndexSourcePresent(const void* indices, uint32_t count, uint32_t flags) const
{
    if (indices != nullptr || count == 0 || (flags & kOnlyResizeIndexRange) != 0)
        return true;
    ErrorStringObject("failed setting triangles. triangles is NULL", GetInstanceID());
    return false;
}

bool Mesh::IndexValuesFit(const void* indices, uint32_t count, GfxPrimitiveType topology, uint32_t flags) const
{
    if (topology == kPrimitiveTriangles && count % 3 != 0)
    {
        ErrorStringObject("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
                          GetInstanceID());
        return false;
    }
    if ((flags & kOnlyResizeIndexRange) != 0)
        return true;
    const uint32_t vertexCount = GetVertexCount();
    bool outOfBounds;
    if ((flags & kIndicesAre16Bit) != 0)
    {
        const uint16_t* source = static_cast<const uint16_t*>(indices);
        outOfBounds = std::any_of(source, source + count, [vertexCount](uint16_t i) { return i >= vertexCount; });
    }
    else
    {
        // Unsigned, so that a negative index counts as the huge one it would be.
        const uint32_t* source = static_cast<const uint32_t*>(indices);
        outOfBounds = std::any_of(source, source + count, [vertexCount](uint32_t i) { return i >= vertexCount; });
    }
    if (!outOfBounds)
        return true;
    char message[192];
    std::snprintf(message, sizeof(message),
                  "Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: "
                  "%d, VertexCount: %d",
                  static_cast<int>(count), static_cast<int>(vertexCount));
    ErrorStringObject(message, GetInstanceID());
    return false;
}

bool Mesh::CanSetIndices(const void* indices, uint32_t count, GfxPrimitiveType topology, uint32_t flags) const
{
    return IndexSourcePresent(indices, count, flags) && IndexValuesFit(indices, count, topology, flags);
}

bool Mesh::SetIndices(const void* indices, uint32_t count, size_t subMesh, GfxPrimitiveType topology, uint32_t flags)
{
    if (!IndexSourcePresent(indices, count, flags))
        return false;
    if (subMesh >= SubMeshCount())
    {
        ErrorStringObject("Failed setting triangles. Submesh index is out of bounds.", GetInstanceID());
        return false;
    }
    if (!IndexValuesFit(indices, count, topology, flags))
        return false;

    UnshareMeshData();
    ResizeSubMeshIndexRange(subMesh, count);
    SubMesh& range = m_SharedData->m_SubMeshes[subMesh];
    range.topology = topology;
    if ((flags & kOnlyResizeIndexRange) == 0 && count != 0)
    {
        uint16_t* target = reinterpret_cast<uint16_t*>(m_SharedData->m_IndexBuffer.data() + range.firstByte);
        if ((flags & kIndicesAre16Bit) != 0)
            std::memcpy(target, indices, sizeof(uint16_t) * count);
        else
            std::transform(static_cast<const uint32_t*>(indices), static_cast<const uint32_t*>(indices) + count, target,
                           [](uint32_t i) { return static_cast<uint16_t>(i); });
    }
    UpdateSubMeshVertexRange(subMesh);
    if ((flags & kKeepSubMeshBounds) == 0)
        RecalculateSubMeshBounds(subMesh);
    if ((flags & kMarkCollisionDataDirty) != 0)
        m_CollisionData.MarkDirty();
    SetChannelsDirty(0, true);
    return true;
}

void Mesh::ResizeSubMeshIndexRange(size_t subMesh, uint32_t count)
{
    dynamic_array<uint8_t>& buffer = m_SharedData->m_IndexBuffer;
    dynamic_array<SubMesh>& subMeshes = m_SharedData->m_SubMeshes;
    SubMesh& range = subMeshes[subMesh];
    const size_t start = std::min<size_t>(range.firstByte, buffer.size());
    const size_t oldBytes = std::min<size_t>(size_t(range.indexCount) * 2, buffer.size() - start);
    const size_t newBytes = size_t(count) * 2;
    const size_t tail = buffer.size() - start - oldBytes;
    if (newBytes > oldBytes)
    {
        buffer.resize(buffer.size() + newBytes - oldBytes);
        std::memmove(buffer.data() + start + newBytes, buffer.data() + start + oldBytes, tail);
        std::memset(buffer.data() + start + oldBytes, 0, newBytes - oldBytes);
    }
    else if (newBytes < oldBytes)
    {
        std::memmove(buffer.data() + start + newBytes, buffer.data() + start + oldBytes, tail);
        buffer.resize(buffer.size() - (oldBytes - newBytes));
    }
    range.firstByte = static_cast<uint32_t>(start);
    range.indexCount = count;
    for (size_t i = subMesh + 1; i < subMeshes.size(); i++)
        subMeshes[i].firstByte = subMeshes[i - 1].firstByte + 2 * subMeshes[i - 1].indexCount;
}

void Mesh::UpdateSubMeshVertexRange(size_t subMesh)
{
    SubMesh& range = m_SharedData->m_SubMeshes[subMesh];
    const uint16_t* indices = GetSubMeshIndexPointer(subMesh);
    if (range.indexCount == 0 || indices == nullptr)
    {
        range.firstVertex = 0;
        range.vertexCount = 0;
        return;
    }
    const auto [smallest, largest] = std::minmax_element(indices, indices + range.indexCount);
    range.firstVertex = *smallest;
    range.vertexCount = uint32_t(*largest) - *smallest + 1;
}

void Mesh::SetSubMeshCount(size_t count, bool recalculateBounds)
{
    dynamic_array<SubMesh>& subMeshes = m_SharedData->m_SubMeshes;
    if (count == subMeshes.size())
        return;
    UnshareMeshData();
    dynamic_array<uint8_t>& buffer = m_SharedData->m_IndexBuffer;
    dynamic_array<SubMesh>& ranges = m_SharedData->m_SubMeshes;
    if (count == 0)
    {
        buffer.clear();
        ranges.clear();
    }
    else if (count < ranges.size())
    {
        buffer.resize(std::min<size_t>(ranges[count].firstByte, buffer.size()));
        ranges.resize(count);
    }
    else
    {
        SubMesh appended;
        appended.firstByte = static_cast<uint32_t>(buffer.size());
        ranges.resize_fill(count, appended);
        if (recalculateBounds)
            RecalculateBounds();
    }
}

void Mesh::ComputeSubMeshBounds(size_t subMesh)
{
    SubMesh& range = m_SharedData->m_SubMeshes[subMesh];
    MinMax bounds;
    const uint16_t* indices = GetSubMeshIndexPointer(subMesh);
    const StridedPointer positions = GetChannelBegin(kVertexChannelPosition, kVertexFormatFloat, 3);
    if (indices != nullptr && positions.pointer != nullptr)
    {
        for (uint32_t i = 0; i < range.indexCount; i++)
            bounds.Add(ReadVector3(positions, indices[i]));
    }
    range.localAABB = bounds.ToAABB();
}

void Mesh::RecalculateSubMeshBounds(size_t subMesh)
{
    UnshareMeshData();
    ComputeSubMeshBounds(subMesh);
    NotifyUsers(kOnDidModifyMeshBounds);
}

void Mesh::RecalculateBounds()
{
    UnshareMeshData();
    MinMax bounds;
    const StridedPointer positions = GetChannelBegin(kVertexChannelPosition, kVertexFormatFloat, 3);
    if (positions.pointer != nullptr)
    {
        const uint32_t vertexCount = GetVertexCount();
        for (uint32_t v = 0; v < vertexCount; v++)
            bounds.Add(ReadVector3(positions, v));
        // The bounds cover every fully applied blend-shape frame.
        for (const BlendShapeVertex& moved : m_Shapes.vertices)
        {
            if (moved.index < vertexCount)
                bounds.Add(ReadVector3(positions, moved.index) + moved.vertex);
        }
    }
    m_LocalAABB = bounds.ToAABB();
    for (size_t i = 0; i < SubMeshCount(); i++)
        ComputeSubMeshBounds(i);
    NotifyUsers(kOnDidModifyMeshBounds);
}

void Mesh::Clear(bool keepVertexLayout)
{
    UnshareMeshData();
    const uint32_t oldChannels = GetChannelMask();
    m_SharedData->m_SubMeshes.clear();
    m_SharedData->m_SubMeshes.push_back(SubMesh());
    m_Shapes.Clear();
    m_SharedData->m_IndexBuffer.clear();
    if (GetVertexCount() != 0)
    {
        if (keepVertexLayout)
        {
            ChannelFormat formats[kVertexChannelCount];
            uint32_t streamMasks[kVertexStreamCount];
            m_SharedData->m_VertexData.GetChannelFormats(formats);
            m_SharedData->m_VertexData.GetStreamMasks(streamMasks);
            ResizeVertices(0, oldChannels, 0, formats, streamMasks);
        }
        else
        {
            m_SharedData->m_VertexData.Reset();
            m_StateBits |= kVerticesDirty;
        }
    }
    m_SharedData->m_Skin.clear();
    m_StateBits &= ~kColorsInDeviceOrder;
    ResetCaches();
    SetChannelsDirty(oldChannels, true);
}

void Mesh::MarkDynamic()
{
    if ((m_StateBits & kDynamic) != 0)
        return;
    m_StateBits |= kDynamic;
    SetChannelsDirty(GetChannelMask(), true);
}

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix)
{
    UnshareMeshData();
    const VertexData& from = source.m_SharedData->m_VertexData;
    const uint32_t channels = from.GetChannelMask();
    const uint32_t vertexCount = from.GetVertexCount();
    ChannelFormat formats[kVertexChannelCount];
    uint32_t streamMasks[kVertexStreamCount];
    from.GetChannelFormats(formats);
    from.GetStreamMasks(streamMasks);
    if (&source != this)
        m_SharedData->m_VertexData.Resize(vertexCount, channels, ~channels, streamMasks, formats);

    const StridedPointer sourcePositions = source.GetChannelBegin(kVertexChannelPosition, kVertexFormatFloat, 3);
    const StridedPointer positions = GetChannelBegin(kVertexChannelPosition, kVertexFormatFloat, 3);
    if (sourcePositions.pointer != nullptr && positions.pointer != nullptr)
    {
        for (uint32_t v = 0; v < vertexCount; v++)
            WriteVector3(positions, v, MultiplyPoint(matrix, ReadVector3(sourcePositions, v)));
    }
    const StridedPointer sourceNormals = source.GetChannelBegin(kVertexChannelNormal, kVertexFormatFloat, 3);
    const StridedPointer normals = GetChannelBegin(kVertexChannelNormal, kVertexFormatFloat, 3);
    if (sourceNormals.pointer != nullptr && normals.pointer != nullptr)
    {
        Matrix3x3f normalMatrix(matrix);
        normalMatrix.InvertTranspose();
        for (uint32_t v = 0; v < vertexCount; v++)
            WriteVector3(normals, v, Normalize(Multiply(normalMatrix, ReadVector3(sourceNormals, v))));
    }
    const StridedPointer sourceTangents = source.GetChannelBegin(kVertexChannelTangent, kVertexFormatFloat, 4);
    const StridedPointer tangents = GetChannelBegin(kVertexChannelTangent, kVertexFormatFloat, 4);
    if (sourceTangents.pointer != nullptr && tangents.pointer != nullptr)
    {
        const Matrix3x3f tangentMatrix(matrix);
        for (uint32_t v = 0; v < vertexCount; v++)
        {
            WriteVector3(tangents, v, Normalize(Multiply(tangentMatrix, ReadVector3(sourceTangents, v))));
            std::memcpy(tangents.pointer + size_t(v) * tangents.stride + 12,
                        sourceTangents.pointer + size_t(v) * sourceTangents.stride + 12, sizeof(float));
        }
    }
    if (source.m_SharedData != m_SharedData)
    {
        m_SharedData->m_IndexBuffer = source.m_SharedData->m_IndexBuffer;
        m_SharedData->m_SubMeshes = source.m_SharedData->m_SubMeshes;
        m_SharedData->m_Skin = source.m_SharedData->m_Skin;
        uint32_t unchanged = 1u << kVertexChannelColor;
        for (int n = kVertexChannelTexCoord0; n <= kVertexChannelTexCoord3; n++)
            unchanged |= 1u << n;
        from.CopyChannelsTo(m_SharedData->m_VertexData, unchanged & channels, vertexCount);
    }
    m_StateBits = (m_StateBits & ~kColorsInDeviceOrder) | (source.m_StateBits & kColorsInDeviceOrder);
    m_LocalAABB = source.m_LocalAABB;
    m_CollisionData.MarkDirty();
    SetChannelsDirty(channels, true);
    ResetCaches();
}

void Mesh::SwapIndexBufferBytes()
{
    dynamic_array<uint8_t>& buffer = m_SharedData->m_IndexBuffer;
    for (size_t i = 0; i + 1 < buffer.size(); i += 2)
        std::swap(buffer[i], buffer[i + 1]);
}
