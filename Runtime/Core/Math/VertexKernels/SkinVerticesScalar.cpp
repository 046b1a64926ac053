#include "Runtime/Core/Math/VertexKernels/SkinVerticesScalar.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace skinverticesscalar
{
struct Blended
{
    float m[16];
};

Blended BlendBones(const Matrix4x4f* bones, int row, const uint8_t* record)
{
    Blended b;
    if (row == kSkinOneBone)
    {
        uint32_t index;
        std::memcpy(&index, record, 4);
        std::memcpy(b.m, bones[index].GetPtr(), sizeof(b.m));
        return b;
    }
    const int count = row == kSkinTwoBones ? 2 : 4;
    float weights[4];
    uint32_t indices[4];
    std::memcpy(weights, record, 4 * count);
    std::memcpy(indices, record + 4 * count, 4 * count);
    for (int c = 0; c < 16; ++c)
    {
        float sum = 0.0f;
        for (int k = 0; k < count; ++k)
            sum += weights[k] * bones[indices[k]][c];
        b.m[c] = sum;
    }
    return b;
}

void TransformVector(const Blended& b, const uint8_t* src, uint8_t* dst, bool point)
{
    float v[4];
    std::memcpy(v, src, sizeof(v));
    float out[4];
    for (int r = 0; r < 3; ++r)
        out[r] = b.m[r] * v[0] + b.m[4 + r] * v[1] + b.m[8 + r] * v[2] + (point ? b.m[12 + r] : 0.0f);
    out[3] = v[3];
    std::memcpy(dst, out, sizeof(out));
}

struct Plan
{
    int row;
    size_t recordSize;
    bool normals;
    bool tangents;
    int32_t normalOffset;
    int32_t tangentOffset;
};

// Copies the vertex first so that channels the bones do not move come along; the 16-byte writes may
// run into the next vertex, which overwrites them with its own copy.
void SkinOne(const StridedSkinBatch& batch, const Plan& plan, const uint8_t* record, const uint8_t* src, uint8_t* dst,
             uint32_t copyBytes)
{
    std::memmove(dst, src, copyBytes);
    const Blended b = BlendBones(batch.bones, plan.row, record);
    TransformVector(b, src, dst, true);
    if (plan.normals)
        TransformVector(b, src + plan.normalOffset, dst + plan.normalOffset, false);
    if (plan.tangents)
        TransformVector(b, src + plan.tangentOffset, dst + plan.tangentOffset, false);
}

std::string CheckBatch(const StridedSkinBatch& batch, const Plan& plan)
{
    const uint32_t smaller = std::min(batch.sourceStride, batch.destinationStride);
    if (smaller < 16 || std::max(batch.sourceStride, batch.destinationStride) > kMaxStridedSkinStride)
        return FormatToString("Skinning refused: vertex strides %u and %u are not between 16 and %u bytes",
                              batch.sourceStride, batch.destinationStride, kMaxStridedSkinStride);
    if ((plan.normals && (plan.normalOffset < 0 || uint32_t(plan.normalOffset) + 16 > smaller)) ||
        (plan.tangents && (plan.tangentOffset < 0 || uint32_t(plan.tangentOffset) + 16 > smaller)))
        return "Skinning refused: a normal or tangent does not fit inside the vertex";
    if (batch.influences.Count() < batch.vertexCount)
        return FormatToString("Skinning refused: %u vertices, but only %zu influence records were given",
                              batch.vertexCount, batch.influences.Count());
    if (batch.influences.LargestBoneIndex() >= batch.boneCount)
        return FormatToString("Skinning refused: bone %u is used, but only %u bone matrices were given",
                              batch.influences.LargestBoneIndex(), batch.boneCount);
    return {};
}
} // namespace skinverticesscalar

bool SkinVerticesStrided(const StridedSkinBatch& batch)
{
    using namespace skinverticesscalar;
    if (batch.vertexCount == 0)
        return true;
    constexpr size_t kRecordSizes[kSkinBoneRowCount] = {sizeof(BoneInfluence1), sizeof(BoneInfluence2),
                                                        sizeof(BoneInfluence4)};
    const int row = batch.influences.BoneRow();
    const Plan plan{row,
                    kRecordSizes[row],
                    batch.skinNormals,
                    batch.skinNormals && batch.skinTangents,
                    batch.normalOffset,
                    batch.tangentOffset};
    const std::string problem = CheckBatch(batch, plan);
    if (!problem.empty())
    {
        ReportMessage(problem.c_str(), 0, __FILE__, __LINE__, kLogError, 0);
        return false;
    }

    const uint8_t* src = static_cast<const uint8_t*>(batch.source);
    uint8_t* dst = static_cast<uint8_t*>(batch.destination);
    const uint8_t* records = static_cast<const uint8_t*>(batch.influences.Records());
    const uint32_t copyBytes = std::min(batch.sourceStride, batch.destinationStride);
    const uint32_t last = batch.vertexCount - 1;
    for (uint32_t i = 0; i < last; ++i)
        SkinOne(batch, plan, records + i * plan.recordSize, src + size_t(i) * batch.sourceStride,
                dst + size_t(i) * batch.destinationStride, copyBytes);

    alignas(16) uint8_t lastSource[kMaxStridedSkinStride + 16] = {};
    alignas(16) uint8_t lastResult[kMaxStridedSkinStride + 16] = {};
    std::memcpy(lastSource, src + size_t(last) * batch.sourceStride, batch.sourceStride);
    // Bytes past the source's stride keep what the destination held, as they do for the other vertices.
    std::memcpy(lastResult, dst + size_t(last) * batch.destinationStride, batch.destinationStride);
    SkinOne(batch, plan, records + last * plan.recordSize, lastSource, lastResult, copyBytes);
    std::memcpy(dst + size_t(last) * batch.destinationStride, lastResult, batch.destinationStride);
    return true;
}
