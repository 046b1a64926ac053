#include "Runtime/Graphics/Mesh/CompressedMesh.h"

#include <cmath>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Graphics/Mesh/Mesh.h"

namespace
{
constexpr CompressedMeshBitSizes kBitSizes[CompressedMesh::kMaxCompressionLevel] = {
    {20, 8, 16, 8},
    {16, 8, 10, 6},
    {10, 6, 8, 4},
};

constexpr int kUVSetCount = 4;
constexpr uint32_t kWeightUnits = 31;

constexpr uint32_t Bit(int channel)
{
    return 1u << channel;
}

// The channel's values for every vertex as dimension floats each, converted from whatever it stores;
// zeros where the mesh lacks the channel.
void ReadChannelFloats(const VertexData& vertices, int channel, uint8_t dimension, float* destination)
{
    const uint32_t count = vertices.GetVertexCount();
    std::fill(destination, destination + static_cast<size_t>(count) * dimension, 0.0f);
    if (!vertices.HasChannel(channel))
        return;
    VertexData single;
    single.InitSingleChannel(destination, count, channel, kVertexFormatFloat, dimension);
    vertices.CopyChannelsTo(single, Bit(channel), count);
}

void PackSigns(PackedIntVector& vector, const float* values, size_t stride, uint32_t perVertex, const int* components,
               uint32_t vertexCount)
{
    dynamic_array<uint32_t> signs(kMemTempAlloc);
    signs.resize(static_cast<size_t>(vertexCount) * perVertex);
    for (uint32_t v = 0; v < vertexCount; v++)
        for (uint32_t k = 0; k < perVertex; k++)
            signs[v * perVertex + k] = values[v * stride + components[k]] > 0 ? 1 : 0;
    PackedBitVector::PackInts(vector, signs.data(), static_cast<uint32_t>(signs.size()));
}

void CompressSkin(CompressedMesh& compressed, const dynamic_array<BoneInfluence>& skin)
{
    dynamic_array<uint32_t> weights(kMemTempAlloc);
    dynamic_array<uint32_t> bones(kMemTempAlloc);
    weights.reserve(skin.size() * 3);
    bones.reserve(skin.size() * 4);
    for (const BoneInfluence& influence : skin)
    {
        int used = 4;
        while (used > 1 && influence.weight[used - 1] == 0)
            used--;
        uint32_t total = 0;
        for (int slot = 0; slot < 3 && slot < used && total <= kWeightUnits - 1; slot++)
        {
            const float scaled = influence.weight[slot] * static_cast<float>(kWeightUnits);
            const uint32_t units = scaled > 0 ? static_cast<uint32_t>(scaled) : 0;
            weights.push_back(units);
            bones.push_back(static_cast<uint32_t>(influence.boneIndex[slot]));
            total += units;
        }
        if (total > kWeightUnits - 1)
            continue;
        // Four weights imply the last one; fewer make the last stored one take up the rest.
        if (used == 4)
            bones.push_back(static_cast<uint32_t>(influence.boneIndex[3]));
        else
            weights.back() += kWeightUnits - total;
    }
    PackedBitVector::PackInts(compressed.m_Weights, weights.data(), static_cast<uint32_t>(weights.size()));
    PackedBitVector::PackInts(compressed.m_BoneIndices, bones.data(), static_cast<uint32_t>(bones.size()));
}

// The skin's records rebuilt from the weight walk; false when the bone indices run out before the
// weights or the records do.
bool DecodeSkin(const CompressedMesh& compressed, uint32_t vertexCount, dynamic_array<BoneInfluence>& skin)
{
    dynamic_array<uint32_t> weights(kMemTempAlloc);
    dynamic_array<uint32_t> bones(kMemTempAlloc);
    if (!weights.resize(compressed.m_Weights.m_NumItems) || !bones.resize(compressed.m_BoneIndices.m_NumItems) ||
        !skin.resize_fill(vertexCount, BoneInfluence{}, true))
        return false;
    PackedBitVector::UnpackInts(compressed.m_Weights, weights.data());
    PackedBitVector::UnpackInts(compressed.m_BoneIndices, bones.data());

    size_t bone = 0;
    uint32_t vertex = 0;
    int slot = 0;
    uint32_t sum = 0;
    for (size_t w = 0; w < weights.size() && vertex < vertexCount; w++)
    {
        if (bone == bones.size())
            return false;
        BoneInfluence& influence = skin[vertex];
        influence.weight[slot] = static_cast<float>(weights[w] / static_cast<double>(kWeightUnits));
        influence.boneIndex[slot] = static_cast<int32_t>(bones[bone++]);
        sum += weights[w];
        if (sum >= kWeightUnits)
        {
            vertex++;
            slot = 0;
            sum = 0;
        }
        else if (slot == 2)
        {
            if (bone == bones.size())
                return false;
            influence.weight[3] = static_cast<float>((kWeightUnits - sum) / static_cast<double>(kWeightUnits));
            influence.boneIndex[3] = static_cast<int32_t>(bones[bone++]);
            vertex++;
            slot = 0;
            sum = 0;
        }
        else
        {
            slot++;
        }
    }
    return true;
}

struct DecodedLayout
{
    uint32_t channels = 0;
    ChannelFormat formats[kVertexChannelCount];
    uint8_t uvDimensions[kUVSetCount] = {};
    uint64_t uvItems = 0;
};

DecodedLayout LayoutOf(const CompressedMesh& compressed, uint32_t vertexCount)
{
    DecodedLayout layout;
    std::copy(DefaultChannelFormats(), DefaultChannelFormats() + kVertexChannelCount, layout.formats);
    if (compressed.m_Vertices.m_NumItems != 0)
        layout.channels |= Bit(kVertexChannelPosition);
    if (compressed.m_Normals.m_NumItems != 0)
        layout.channels |= Bit(kVertexChannelNormal);
    if (compressed.m_Tangents.m_NumItems != 0)
        layout.channels |= Bit(kVertexChannelTangent);
    if (compressed.m_UVInfo != 0)
    {
        for (int s = 0; s < kUVSetCount; s++)
        {
            const uint32_t nibble = (compressed.m_UVInfo >> (4 * s)) & 0xF;
            if ((nibble & 4) != 0)
                layout.uvDimensions[s] = static_cast<uint8_t>((nibble & 3) + 1);
        }
    }
    else if (compressed.m_UV.m_NumItems != 0)
    {
        layout.uvDimensions[0] = 2;
        if (compressed.m_UV.m_NumItems == uint64_t{4} * vertexCount)
            layout.uvDimensions[1] = 2;
    }
    for (int s = 0; s < kUVSetCount; s++)
    {
        if (layout.uvDimensions[s] == 0)
            continue;
        layout.channels |= Bit(kVertexChannelTexCoord0 + s);
        layout.formats[kVertexChannelTexCoord0 + s] = ChannelFormat{kVertexFormatFloat, layout.uvDimensions[s]};
        layout.uvItems += uint64_t{layout.uvDimensions[s]} * vertexCount;
    }
    const PackedFloatVector& colors = compressed.m_FloatColors;
    if (colors.m_NumItems != 0)
    {
        layout.channels |= Bit(kVertexChannelColor);
        if (colors.m_Start < 0 || colors.m_Start + colors.m_Range > 1)
            layout.formats[kVertexChannelColor] = ChannelFormat{kVertexFormatFloat, 4};
    }
    return layout;
}

// Every vector holds the bytes its items need, the vertex count fits a mesh, and the UV sets the
// layout names lie within the stored UVs. A vector of bit size 0 has no bytes to bound its count, so
// the counts the decoder allocates for are bounded by the vertices: a vertex stores at most three
// weights and four bone indices, and zero-bit indices all name vertex 0, one triangle's worth per
// vertex at most.
bool IsReadable(const CompressedMesh& c, const DecodedLayout& layout)
{
    const auto holds = [](const auto& vector)
    { return PackedBitVector::HoldsItems(vector.m_Data, vector.m_NumItems, vector.m_BitSize); };
    const uint64_t vertexCount = c.m_Vertices.m_NumItems / 3;
    return holds(c.m_Vertices) && holds(c.m_UV) && holds(c.m_Normals) && holds(c.m_NormalSigns) &&
           holds(c.m_Tangents) && holds(c.m_TangentSigns) && holds(c.m_FloatColors) && holds(c.m_Weights) &&
           holds(c.m_BoneIndices) && holds(c.m_Triangles) && vertexCount <= Mesh::kMaxVertexCount &&
           layout.uvItems <= c.m_UV.m_NumItems && c.m_Weights.m_NumItems <= 3 * vertexCount &&
           c.m_BoneIndices.m_NumItems <= 4 * vertexCount &&
           (c.m_Triangles.m_BitSize != 0 || c.m_Triangles.m_NumItems <= 3 * vertexCount);
}

// z from a unit vector's x and y; a pair outside the unit circle is normalised flat instead.
void CompleteUnitVector(float& x, float& y, float& z, bool positive)
{
    const float square = 1.0f - x * x - y * y;
    if (square >= 0)
    {
        z = std::sqrt(square);
    }
    else
    {
        const float length = std::sqrt(x * x + y * y);
        x /= length;
        y /= length;
        z = 0;
    }
    if (!positive)
        z = -z;
}

void DecodeDirections(const PackedFloatVector& pairs, const PackedIntVector& signVector, uint32_t signsPerVertex,
                      StridedPointer channel, uint32_t vertexCount)
{
    dynamic_array<float> xy(kMemTempAlloc);
    dynamic_array<uint32_t> signs(kMemTempAlloc);
    xy.resize(static_cast<size_t>(vertexCount) * 2);
    signs.resize(signVector.m_NumItems);
    PackedBitVector::UnpackFloats(pairs, xy.data(), 2, 2 * sizeof(float), 0, static_cast<int32_t>(vertexCount));
    PackedBitVector::UnpackInts(signVector, signs.data());
    for (uint32_t v = 0; v < vertexCount; v++)
    {
        float* out = reinterpret_cast<float*>(channel.pointer + static_cast<size_t>(v) * channel.stride);
        out[0] = xy[2 * v];
        out[1] = xy[2 * v + 1];
        CompleteUnitVector(out[0], out[1], out[2], signs[signsPerVertex * v] != 0);
        if (signsPerVertex == 2)
            out[3] = signs[2 * v + 1] != 0 ? 1.0f : -1.0f;
    }
}
} // namespace

const CompressedMeshBitSizes* CompressedMesh::BitSizesForLevel(int level)
{
    if (level < 1 || level > kMaxCompressionLevel)
        return nullptr;
    return &kBitSizes[level - 1];
}

void CompressedMesh::Compress(CompressedMesh& compressed, const Mesh& mesh, const CompressedMeshBitSizes& bitSizes)
{
    const SharedMeshData& shared = mesh.GetSharedMeshData();
    const VertexData& vertices = shared.m_VertexData;
    const uint32_t count = vertices.GetVertexCount();
    dynamic_array<float> floats(kMemTempAlloc);
    floats.resize(static_cast<size_t>(count) * 4);

    ReadChannelFloats(vertices, kVertexChannelPosition, 3, floats.data());
    PackedBitVector::PackFloats(compressed.m_Vertices, floats.data(), 3, 3 * sizeof(float), count, bitSizes.vertices,
                                false);

    PackedBitVector::PackInts16(compressed.m_Triangles, reinterpret_cast<const uint16_t*>(shared.m_IndexBuffer.data()),
                                static_cast<uint32_t>(shared.m_IndexBuffer.size() / 2));

    compressed.m_UVInfo = 0;
    uint32_t uvTotal = 0;
    for (int s = 0; s < kUVSetCount; s++)
    {
        const uint32_t dimension = vertices.GetChannel(kVertexChannelTexCoord0 + s).dimension;
        if (dimension == 0)
            continue;
        compressed.m_UVInfo |= ((dimension - 1) | 4) << (4 * s);
        uvTotal += dimension;
    }
    if (uvTotal * count > 0)
    {
        dynamic_array<float> uvs(kMemTempAlloc);
        uvs.resize(static_cast<size_t>(uvTotal) * count);
        size_t offset = 0;
        for (int s = 0; s < kUVSetCount; s++)
        {
            const uint8_t dimension = vertices.GetChannel(kVertexChannelTexCoord0 + s).dimension;
            if (dimension == 0)
                continue;
            ReadChannelFloats(vertices, kVertexChannelTexCoord0 + s, dimension, uvs.data() + offset);
            offset += static_cast<size_t>(dimension) * count;
        }
        PackedBitVector::PackFloats(compressed.m_UV, uvs.data(), uvTotal * count, 0, 1, bitSizes.uvs, true);
    }

    if (vertices.HasChannel(kVertexChannelNormal))
    {
        ReadChannelFloats(vertices, kVertexChannelNormal, 3, floats.data());
        PackedBitVector::PackFloats(compressed.m_Normals, floats.data(), 2, 3 * sizeof(float), count,
                                    bitSizes.normalsAndTangents, false);
        const int z[] = {2};
        PackSigns(compressed.m_NormalSigns, floats.data(), 3, 1, z, count);
    }
    if (vertices.HasChannel(kVertexChannelTangent))
    {
        ReadChannelFloats(vertices, kVertexChannelTangent, 4, floats.data());
        PackedBitVector::PackFloats(compressed.m_Tangents, floats.data(), 2, 4 * sizeof(float), count,
                                    bitSizes.normalsAndTangents, false);
        const int zw[] = {2, 3};
        PackSigns(compressed.m_TangentSigns, floats.data(), 4, 2, zw, count);
    }
    if (vertices.HasChannel(kVertexChannelColor))
    {
        ReadChannelFloats(vertices, kVertexChannelColor, 4, floats.data());
        PackedBitVector::PackFloats(compressed.m_FloatColors, floats.data(), 4, 4 * sizeof(float), count,
                                    bitSizes.colors, false);
    }
    if (!shared.m_Skin.empty())
        CompressSkin(compressed, shared.m_Skin);
}

bool CompressedMesh::IsConsistent(const CompressedMesh& c)
{
    const uint32_t items = c.m_Vertices.m_NumItems;
    if (items % 3 != 0)
        return false;
    const uint64_t count = items / 3;
    if (c.m_Normals.m_NumItems != 0 && (c.m_Normals.m_NumItems != 2 * count || c.m_NormalSigns.m_NumItems != count))
        return false;
    if (c.m_Tangents.m_NumItems != 0 &&
        (c.m_Tangents.m_NumItems != 2 * count || c.m_TangentSigns.m_NumItems != 2 * count))
        return false;
    return c.m_FloatColors.m_NumItems == 0 || c.m_FloatColors.m_NumItems == 4 * count;
}

bool CompressedMesh::Decompress(const CompressedMesh& c, Mesh& mesh)
{
    const uint32_t count = c.m_Vertices.m_NumItems / 3;
    const DecodedLayout layout = LayoutOf(c, count);
    dynamic_array<BoneInfluence> skin(kMemTempAlloc);
    dynamic_array<uint8_t> indices(kMemTempAlloc);
    // Everything that can fail is decided before the mesh changes.
    const bool readable = IsConsistent(c) && IsReadable(c, layout) &&
                          indices.resize(static_cast<size_t>(c.m_Triangles.m_NumItems) * 2) &&
                          (c.m_Weights.m_NumItems == 0 || DecodeSkin(c, count, skin));
    if (!readable)
    {
        ErrorStringObject("Corrupt compressed mesh", mesh.GetInstanceID());
        return false;
    }
    PackedBitVector::UnpackInts16(c.m_Triangles, reinterpret_cast<uint16_t*>(indices.data()));

    mesh.UnshareMeshData();
    SharedMeshData& shared = mesh.GetWritableSharedMeshData();
    shared.m_IndexBuffer.assign(indices.begin(), indices.end());
    uint32_t streamMasks[kVertexStreamCount];
    mesh.GetStreamLayout(streamMasks);
    mesh.ResizeVertices(count, layout.channels, layout.channels, layout.formats, streamMasks);
    mesh.ConvertColorsToSerializedOrder();

    if (c.m_Vertices.m_NumItems != 0)
    {
        const StridedPointer positions = mesh.GetChannelBegin(kVertexChannelPosition, kVertexFormatFloat, 3);
        PackedBitVector::UnpackFloats(c.m_Vertices, reinterpret_cast<float*>(positions.pointer), 3, positions.stride, 0,
                                      static_cast<int32_t>(count));
    }
    uint32_t uvOffset = 0;
    for (int s = 0; s < kUVSetCount; s++)
    {
        const uint8_t dimension = layout.uvDimensions[s];
        if (dimension == 0)
            continue;
        const StridedPointer uvs = mesh.GetChannelBegin(kVertexChannelTexCoord0 + s, kVertexFormatFloat, dimension);
        PackedBitVector::UnpackFloats(c.m_UV, reinterpret_cast<float*>(uvs.pointer), dimension, uvs.stride, uvOffset,
                                      static_cast<int32_t>(count));
        uvOffset += dimension * count;
    }
    if (c.m_Normals.m_NumItems != 0)
        DecodeDirections(c.m_Normals, c.m_NormalSigns, 1,
                         mesh.GetChannelBegin(kVertexChannelNormal, kVertexFormatFloat, 3), count);
    if (c.m_Tangents.m_NumItems != 0)
        DecodeDirections(c.m_Tangents, c.m_TangentSigns, 2,
                         mesh.GetChannelBegin(kVertexChannelTangent, kVertexFormatFloat, 4), count);
    if (c.m_FloatColors.m_NumItems != 0)
    {
        dynamic_array<ColorRGBAf> colors(kMemTempAlloc);
        colors.resize(count);
        PackedBitVector::UnpackFloats(c.m_FloatColors, &colors.data()->r, 4, sizeof(ColorRGBAf), 0,
                                      static_cast<int32_t>(count));
        if (layout.formats[kVertexChannelColor].format == kVertexFormatUNorm8)
        {
            const StridedPointer bytes = mesh.GetChannelBegin(kVertexChannelColor, kVertexFormatUNorm8, 4);
            for (uint32_t v = 0; v < count; v++)
                *reinterpret_cast<ColorRGBA32*>(bytes.pointer + static_cast<size_t>(v) * bytes.stride) =
                    ColorRGBA32FromColorRGBAf(colors[v]);
            mesh.SyncColorOrderWithDevice();
        }
        else
        {
            const StridedPointer floats = mesh.GetChannelBegin(kVertexChannelColor, kVertexFormatFloat, 4);
            for (uint32_t v = 0; v < count; v++)
                *reinterpret_cast<ColorRGBAf*>(floats.pointer + static_cast<size_t>(v) * floats.stride) = colors[v];
        }
    }
    if (c.m_Weights.m_NumItems != 0)
        shared.m_Skin.assign(skin.begin(), skin.end());
    mesh.SetChannelsDirty(mesh.GetChannelMask(), true);
    return true;
}
