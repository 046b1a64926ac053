#pragma once
#include <cstdint>

#include "Runtime/Core/Math/PackedBitVector.h"

class Mesh;

// Bits per value of each quantized attribute at one compression level.
struct CompressedMeshBitSizes
{
    int vertices;
    int normalsAndTangents;
    int uvs;
    int colors;
};

// The compressed stored form of a mesh's indices, vertices and skin: every attribute quantized and
// packed into bit vectors. Built in a temporary by the mesh's writing transfer and decoded into the mesh
// by its reading transfers.
struct CompressedMesh
{
    static constexpr int kMaxCompressionLevel = 3;

    PackedFloatVector m_Vertices{kMemTempAlloc};
    PackedFloatVector m_UV{kMemTempAlloc};
    PackedFloatVector m_Normals{kMemTempAlloc};
    PackedIntVector m_NormalSigns{kMemTempAlloc};
    PackedFloatVector m_Tangents{kMemTempAlloc};
    PackedIntVector m_TangentSigns{kMemTempAlloc};
    PackedFloatVector m_FloatColors{kMemTempAlloc};
    PackedIntVector m_Weights{kMemTempAlloc};
    PackedIntVector m_BoneIndices{kMemTempAlloc};
    PackedIntVector m_Triangles{kMemTempAlloc};
    uint32_t m_UVInfo = 0;

    // The sizes of levels 1 to kMaxCompressionLevel; null for any other level.
    static const CompressedMeshBitSizes* BitSizesForLevel(int level);

    // Fills this empty form from the mesh.
    static void Compress(CompressedMesh& compressed, const Mesh& mesh, const CompressedMeshBitSizes& bitSizes);
    // Replaces the mesh's indices, vertices and skin; corrupt data reports "Corrupt compressed mesh",
    // leaves the mesh as it was and answers false.
    static bool Decompress(const CompressedMesh& compressed, Mesh& mesh);
    // The attribute vectors agree on the vertex count.
    static bool IsConsistent(const CompressedMesh& compressed);

    static const char* GetTypeString() { return "CompressedMesh"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Vertices, "m_Vertices");
        transfer.Transfer(m_UV, "m_UV");
        transfer.Transfer(m_Normals, "m_Normals");
        transfer.Transfer(m_Tangents, "m_Tangents");
        transfer.Transfer(m_Weights, "m_Weights");
        transfer.Transfer(m_NormalSigns, "m_NormalSigns");
        transfer.Transfer(m_TangentSigns, "m_TangentSigns");
        transfer.Transfer(m_FloatColors, "m_FloatColors");
        transfer.Transfer(m_BoneIndices, "m_BoneIndices");
        transfer.Transfer(m_Triangles, "m_Triangles");
        transfer.Transfer(m_UVInfo, "m_UVInfo");
    }
};
