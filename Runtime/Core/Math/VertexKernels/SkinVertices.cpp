#include "Runtime/Core/Math/VertexKernels/SkinVertices.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <cstdint>
#include <emmintrin.h>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/VertexKernels/SkinVerticesBodies.h"
#include "Runtime/Core/Math/VertexKernels/VertexKernelSimd.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace skinvertices
{
constexpr size_t kVertexSize[kSkinLayoutCount] = {12, 24, 40};
// Palettes up to this many bones are turned into rows on the stack (6 KiB), or copied there whole
// for alignment (8 KiB); larger ones take the per-thread temporary allocator, or are read in place.
constexpr uint32_t kRowsOnStack = 128;

inline vertexkernelsimd::MatrixColumns Blend(const Matrix4x4f* bones, const BoneInfluence1& r)
{
    return vertexkernelsimd::LoadColumns(bones[r.boneIndex].GetPtr());
}

inline vertexkernelsimd::MatrixColumns Blend(const Matrix4x4f* bones, const BoneInfluence2& r)
{
    using namespace vertexkernelsimd;
    const MatrixColumns a = LoadColumns(bones[r.boneIndex[0]].GetPtr());
    const MatrixColumns b = LoadColumns(bones[r.boneIndex[1]].GetPtr());
    const __m128 w0 = _mm_set1_ps(r.weight[0]);
    const __m128 w1 = _mm_set1_ps(r.weight[1]);
    return {
        _mm_add_ps(_mm_mul_ps(a.c0, w0), _mm_mul_ps(b.c0, w1)), _mm_add_ps(_mm_mul_ps(a.c1, w0), _mm_mul_ps(b.c1, w1)),
        _mm_add_ps(_mm_mul_ps(a.c2, w0), _mm_mul_ps(b.c2, w1)), _mm_add_ps(_mm_mul_ps(a.c3, w0), _mm_mul_ps(b.c3, w1))};
}

inline vertexkernelsimd::MatrixColumns Blend(const Matrix4x4f* bones, const BoneInfluence4& r)
{
    using namespace vertexkernelsimd;
    MatrixColumns sum = LoadColumns(bones[r.boneIndex[0]].GetPtr());
    __m128 w = _mm_set1_ps(r.weight[0]);
    sum = {_mm_mul_ps(sum.c0, w), _mm_mul_ps(sum.c1, w), _mm_mul_ps(sum.c2, w), _mm_mul_ps(sum.c3, w)};
    for (int k = 1; k < 4; ++k)
    {
        const MatrixColumns m = LoadColumns(bones[r.boneIndex[k]].GetPtr());
        w = _mm_set1_ps(r.weight[k]);
        sum.c0 = _mm_add_ps(sum.c0, _mm_mul_ps(m.c0, w));
        sum.c1 = _mm_add_ps(sum.c1, _mm_mul_ps(m.c1, w));
        sum.c2 = _mm_add_ps(sum.c2, _mm_mul_ps(m.c2, w));
        sum.c3 = _mm_add_ps(sum.c3, _mm_mul_ps(m.c3, w));
    }
    return sum;
}

// A bone matrix as its first three rows: the twelve entries that reach the output, in the three
// lanes-of-four a blend works on. The fourth row is never read by the transforms.
struct BoneRows
{
    __m128 r0;
    __m128 r1;
    __m128 r2;
};

inline BoneRows ToRows(const Matrix4x4f& bone)
{
    using namespace vertexkernelsimd;
    const MatrixColumns c = LoadColumns(bone.GetPtr());
    const __m128 t0 = _mm_unpacklo_ps(c.c0, c.c1);
    const __m128 t1 = _mm_unpacklo_ps(c.c2, c.c3);
    const __m128 t2 = _mm_unpackhi_ps(c.c0, c.c1);
    const __m128 t3 = _mm_unpackhi_ps(c.c2, c.c3);
    return {_mm_movelh_ps(t0, t1), _mm_movehl_ps(t1, t0), _mm_movelh_ps(t2, t3)};
}

// The same products and sums, in the same order, as Blend above: every entry rounds alike.
inline BoneRows BlendRows(const BoneRows* bones, const BoneInfluence1& r)
{
    return bones[r.boneIndex];
}

inline BoneRows BlendRows(const BoneRows* bones, const BoneInfluence2& r)
{
    const BoneRows& a = bones[r.boneIndex[0]];
    const BoneRows& b = bones[r.boneIndex[1]];
    const __m128 w0 = _mm_set1_ps(r.weight[0]);
    const __m128 w1 = _mm_set1_ps(r.weight[1]);
    return {_mm_add_ps(_mm_mul_ps(a.r0, w0), _mm_mul_ps(b.r0, w1)),
            _mm_add_ps(_mm_mul_ps(a.r1, w0), _mm_mul_ps(b.r1, w1)),
            _mm_add_ps(_mm_mul_ps(a.r2, w0), _mm_mul_ps(b.r2, w1))};
}

inline BoneRows BlendRows(const BoneRows* bones, const BoneInfluence4& r)
{
    const BoneRows& first = bones[r.boneIndex[0]];
    __m128 w = _mm_set1_ps(r.weight[0]);
    BoneRows sum = {_mm_mul_ps(first.r0, w), _mm_mul_ps(first.r1, w), _mm_mul_ps(first.r2, w)};
    for (int k = 1; k < 4; ++k)
    {
        const BoneRows& m = bones[r.boneIndex[k]];
        w = _mm_set1_ps(r.weight[k]);
        sum.r0 = _mm_add_ps(sum.r0, _mm_mul_ps(m.r0, w));
        sum.r1 = _mm_add_ps(sum.r1, _mm_mul_ps(m.r1, w));
        sum.r2 = _mm_add_ps(sum.r2, _mm_mul_ps(m.r2, w));
    }
    return sum;
}

// One component of four vertices, one lane each.
struct Lanes3
{
    __m128 x;
    __m128 y;
    __m128 z;
};

// Row r of the blended matrices of four vertices, entry by entry across the lanes.
struct RowLanes
{
    __m128 c0;
    __m128 c1;
    __m128 c2;
    __m128 c3;
};

inline RowLanes Transposed(__m128 a, __m128 b, __m128 c, __m128 d)
{
    _MM_TRANSPOSE4_PS(a, b, c, d);
    return {a, b, c, d};
}

// Sums in the order of TransformDirection and TransformPosition, so each lane matches the
// one-vertex path bit for bit.
inline __m128 DirectionLane(const RowLanes& row, const Lanes3& v)
{
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(row.c0, v.x), _mm_mul_ps(row.c1, v.y)), _mm_mul_ps(row.c2, v.z));
}

inline Lanes3 TransformDirections(const RowLanes rows[3], const Lanes3& v)
{
    return {DirectionLane(rows[0], v), DirectionLane(rows[1], v), DirectionLane(rows[2], v)};
}

inline Lanes3 TransformPositions(const RowLanes rows[3], const Lanes3& v)
{
    return {_mm_add_ps(DirectionLane(rows[0], v), rows[0].c3), _mm_add_ps(DirectionLane(rows[1], v), rows[1].c3),
            _mm_add_ps(DirectionLane(rows[2], v), rows[2].c3)};
}

// Lanes 0-2 of four vectors, one vector per vertex, as three vectors of one component each.
inline Lanes3 Gather012(__m128 a, __m128 b, __m128 c, __m128 d)
{
    const __m128 t0 = _mm_unpacklo_ps(a, b);
    const __m128 t1 = _mm_unpacklo_ps(c, d);
    const __m128 t2 = _mm_unpackhi_ps(a, b);
    const __m128 t3 = _mm_unpackhi_ps(c, d);
    return {_mm_movelh_ps(t0, t1), _mm_movehl_ps(t1, t0), _mm_movelh_ps(t2, t3)};
}

// Lanes 1-3 likewise.
inline Lanes3 Gather123(__m128 a, __m128 b, __m128 c, __m128 d)
{
    const __m128 t0 = _mm_unpacklo_ps(a, b);
    const __m128 t1 = _mm_unpacklo_ps(c, d);
    const __m128 t2 = _mm_unpackhi_ps(a, b);
    const __m128 t3 = _mm_unpackhi_ps(c, d);
    return {_mm_movehl_ps(t1, t0), _mm_movelh_ps(t2, t3), _mm_movehl_ps(t3, t2)};
}

// Four packed positions (48 bytes) as component lanes, and back.
inline Lanes3 LoadPositions4(const uint8_t* src)
{
    const __m128 v0 = _mm_loadu_ps(reinterpret_cast<const float*>(src));
    const __m128 v1 = _mm_loadu_ps(reinterpret_cast<const float*>(src + 16));
    const __m128 v2 = _mm_loadu_ps(reinterpret_cast<const float*>(src + 32));
    const __m128 x = _mm_shuffle_ps(v0, _mm_shuffle_ps(v1, v2, _MM_SHUFFLE(1, 1, 2, 2)), _MM_SHUFFLE(2, 0, 3, 0));
    const __m128 y = _mm_shuffle_ps(_mm_shuffle_ps(v0, v1, _MM_SHUFFLE(0, 0, 1, 1)),
                                    _mm_shuffle_ps(v1, v2, _MM_SHUFFLE(2, 2, 3, 3)), _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 z = _mm_shuffle_ps(_mm_shuffle_ps(v0, v1, _MM_SHUFFLE(1, 1, 2, 2)), v2, _MM_SHUFFLE(3, 0, 2, 0));
    return {x, y, z};
}

inline void StorePositions4(uint8_t* dst, const Lanes3& p)
{
    const __m128 o0 = _mm_shuffle_ps(_mm_unpacklo_ps(p.x, p.y), _mm_shuffle_ps(p.z, p.x, _MM_SHUFFLE(1, 1, 0, 0)),
                                     _MM_SHUFFLE(2, 0, 1, 0));
    const __m128 o1 = _mm_shuffle_ps(_mm_shuffle_ps(p.y, p.z, _MM_SHUFFLE(1, 1, 1, 1)), _mm_unpackhi_ps(p.x, p.y),
                                     _MM_SHUFFLE(1, 0, 2, 0));
    const __m128 o2 = _mm_shuffle_ps(_mm_shuffle_ps(p.z, p.x, _MM_SHUFFLE(3, 3, 2, 2)),
                                     _mm_shuffle_ps(p.y, p.z, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(2, 0, 2, 0));
    _mm_storeu_ps(reinterpret_cast<float*>(dst), o0);
    _mm_storeu_ps(reinterpret_cast<float*>(dst + 16), o1);
    _mm_storeu_ps(reinterpret_cast<float*>(dst + 32), o2);
}

// Two components of four vertices as a pair per vertex, at vertex stride.
inline void StorePairs4(uint8_t* dst, size_t stride, __m128 a, __m128 b)
{
    const __m128 low = _mm_unpacklo_ps(a, b);
    const __m128 high = _mm_unpackhi_ps(a, b);
    _mm_storel_pi(reinterpret_cast<__m64*>(dst), low);
    _mm_storeh_pi(reinterpret_cast<__m64*>(dst + stride), low);
    _mm_storel_pi(reinterpret_cast<__m64*>(dst + 2 * stride), high);
    _mm_storeh_pi(reinterpret_cast<__m64*>(dst + 3 * stride), high);
}

// Four components of four vertices as one 16-byte store per vertex, at vertex stride.
inline void StoreQuads4(uint8_t* dst, size_t stride, __m128 a, __m128 b, __m128 c, __m128 d)
{
    _MM_TRANSPOSE4_PS(a, b, c, d);
    _mm_storeu_ps(reinterpret_cast<float*>(dst), a);
    _mm_storeu_ps(reinterpret_cast<float*>(dst + stride), b);
    _mm_storeu_ps(reinterpret_cast<float*>(dst + 2 * stride), c);
    _mm_storeu_ps(reinterpret_cast<float*>(dst + 3 * stride), d);
}

// Four consecutive vertices: blended per vertex, then transformed with one vertex per lane. Every
// source byte of the group is loaded before the first store, so skinning in place is safe, and the
// stores cover exactly the group's bytes.
template <typename Influence, int layout>
inline void SkinFour(const BoneRows* bones, const Influence* records, const uint8_t* src, uint8_t* dst)
{
    constexpr size_t stride = kVertexSize[layout];
    const BoneRows m0 = BlendRows(bones, records[0]);
    const BoneRows m1 = BlendRows(bones, records[1]);
    const BoneRows m2 = BlendRows(bones, records[2]);
    const BoneRows m3 = BlendRows(bones, records[3]);
    const RowLanes rows[3] = {Transposed(m0.r0, m1.r0, m2.r0, m3.r0), Transposed(m0.r1, m1.r1, m2.r1, m3.r1),
                              Transposed(m0.r2, m1.r2, m2.r2, m3.r2)};
    const auto load = [src](size_t offset)
    {
        return [src, offset](size_t vertex)
        { return _mm_loadu_ps(reinterpret_cast<const float*>(src + vertex * stride + offset)); };
    };
    if constexpr (layout == kSkinPositions)
    {
        StorePositions4(dst, TransformPositions(rows, LoadPositions4(src)));
    }
    else if constexpr (layout == kSkinNormals)
    {
        const auto at0 = load(0);
        const auto at8 = load(8);
        const Lanes3 position = Gather012(at0(0), at0(1), at0(2), at0(3));
        const Lanes3 normal = Gather123(at8(0), at8(1), at8(2), at8(3));
        const Lanes3 p = TransformPositions(rows, position);
        const Lanes3 n = TransformDirections(rows, normal);
        StoreQuads4(dst, stride, p.x, p.y, p.z, n.x);
        StorePairs4(dst + 16, stride, n.y, n.z);
    }
    else
    {
        const auto at0 = load(0);
        const auto at12 = load(12);
        const auto at24 = load(24);
        const Lanes3 position = Gather012(at0(0), at0(1), at0(2), at0(3));
        const Lanes3 normal = Gather012(at12(0), at12(1), at12(2), at12(3));
        __m128 tx = at24(0), ty = at24(1), tz = at24(2), tw = at24(3);
        _MM_TRANSPOSE4_PS(tx, ty, tz, tw);
        const Lanes3 p = TransformPositions(rows, position);
        const Lanes3 n = TransformDirections(rows, normal);
        const Lanes3 t = TransformDirections(rows, Lanes3{tx, ty, tz});
        StoreQuads4(dst, stride, p.x, p.y, p.z, n.x);
        StoreQuads4(dst + 16, stride, n.y, n.z, t.x, t.y);
        StorePairs4(dst + 32, stride, t.z, tw);
    }
}

// Where the processor has no AVX2.
const MaxIndexScan kMaxIndexScalar[kSkinBoneRowCount] = {
    &MaxIndexScalar<BoneInfluence1>, &MaxIndexScalar<BoneInfluence2>, &MaxIndexScalar<BoneInfluence4>};

// The first of count records that names a bone past the palette, or count.
template <typename Influence> size_t FirstVertexBeyond(const Influence* records, size_t count, uint32_t boneCount)
{
    size_t vertex = 0;
    while (vertex < count && MaxBoneIndex(records[vertex]) < boneCount)
        ++vertex;
    return vertex;
}

template <typename Influence>
constexpr int kRow = std::is_same_v<Influence, BoneInfluence1>   ? kSkinOneBone
                     : std::is_same_v<Influence, BoneInfluence2> ? kSkinTwoBones
                                                                 : kSkinFourBones;

// Whether the influences may skin count vertices with boneCount bones; reports why not.
template <typename Influence> bool CheckInfluences(const SkinInfluences& influences, size_t count, uint32_t boneCount)
{
    constexpr int kBonesPerRow[kSkinBoneRowCount] = {1, 2, 4};
    constexpr int row = kRow<Influence>;
    std::string message;
    if (influences.BoneRow() != row)
        message =
            FormatToString("Skinning refused: the influence records are not of %d bones per vertex", kBonesPerRow[row]);
    else if (influences.Count() < count)
        message = FormatToString("Skinning refused: %zu vertices, but only %zu influence records were given", count,
                                 influences.Count());
    else if (influences.LargestBoneIndex() >= boneCount)
    {
        const Influence* records = static_cast<const Influence*>(influences.Records());
        // The largest index may lie in records past the batch's own vertices.
        const size_t vertex = FirstVertexBeyond(records, count, boneCount);
        if (vertex == count)
            return true;
        message = FormatToString("Skinning refused: vertex %zu uses bone %u, but only %u bone matrices were given",
                                 vertex, MaxBoneIndex(records[vertex]), boneCount);
    }
    else
        return true;
    ReportMessage(message.c_str(), 0, __FILE__, __LINE__, kLogError, 0);
    return false;
}

// The SSE2 body: groups of four with the palette as rows, the rest one by one.
template <typename Influence, int layout>
void SkinSse2(const Matrix4x4f* bones, uint32_t boneCount, const void* influences, const uint8_t* src, uint8_t* dst,
              size_t count)
{
    using namespace vertexkernelsimd;
    const Influence* records = static_cast<const Influence*>(influences);
    size_t i = 0;
    // Groups of four need the palette as rows: worth it when the batch has at least as many vertices
    // as there are bones. The rest, and every vertex when the palette cannot be held, goes one by one.
    if (count >= 4 && boneCount <= count)
    {
        BoneRows onStack[kRowsOnStack];
        BoneRows* rows = onStack;
        if (boneCount > kRowsOnStack)
            rows = static_cast<BoneRows*>(AllocateWithLabel(boneCount * sizeof(BoneRows), alignof(BoneRows),
                                                            kMemTempAlloc, 0, __FILE__, __LINE__));
        if (rows != nullptr)
        {
            for (uint32_t b = 0; b < boneCount; ++b)
                rows[b] = ToRows(bones[b]);
            for (; i + 4 <= count; i += 4)
            {
                SkinFour<Influence, layout>(rows, records + i, src, dst);
                src += 4 * kVertexSize[layout];
                dst += 4 * kVertexSize[layout];
            }
            if (rows != onStack)
                FreeWithLabel(rows, kMemTempAlloc);
        }
    }
    for (; i < count; ++i)
    {
        const MatrixColumns m = Blend(bones, records[i]);
        Store3(dst, TransformPosition(m, Load3(src)));
        if constexpr (layout != kSkinPositions)
            Store3(dst + 12, TransformDirection(m, Load3(src + 12)));
        if constexpr (layout == kSkinTangents)
            TransformTangent(m, src + 24, dst + 24);
        src += kVertexSize[layout];
        dst += kVertexSize[layout];
    }
}

enum class InstructionSet
{
    kSse2,
    kAvx2Fma,
    kBest,
};

template <typename Influence, int layout, InstructionSet set>
bool Skin(const Matrix4x4f* bones, uint32_t boneCount, const void* source, const void* sourceEnd,
          const SkinInfluences& influences, void* destination)
{
    const uint8_t* src = static_cast<const uint8_t*>(source);
    uint8_t* dst = static_cast<uint8_t*>(destination);
    const size_t count = static_cast<size_t>(static_cast<const uint8_t*>(sourceEnd) - src) / kVertexSize[layout];
    if (count == 0)
        return true;
    constexpr int row = kRow<Influence>;
    if (!CheckInfluences<Influence>(influences, count, boneCount))
        return false;
    const void* records = influences.Records();
    if (set == InstructionSet::kAvx2Fma || (set == InstructionSet::kBest && ProcessorHasAvx2Fma()))
    {
        // The body reads each bone as two 32-byte halves; a palette off that alignment splits half of
        // them across cache lines, which costs more than a copy when the batch is as large as the palette.
        alignas(32) Matrix4x4f aligned[kRowsOnStack];
        if (reinterpret_cast<uintptr_t>(bones) % 32 != 0 && boneCount <= kRowsOnStack && boneCount <= count)
        {
            std::memcpy(aligned, bones, boneCount * sizeof(Matrix4x4f));
            bones = aligned;
        }
        SkinBodiesAvx2Fma[row][layout](bones, records, src, dst, count);
        return true;
    }
    SkinSse2<Influence, layout>(bones, boneCount, records, src, dst, count);
    return true;
}

template <InstructionSet set>
constexpr SkinVerticesTable kKernels = {
    {&Skin<BoneInfluence1, kSkinPositions, set>, &Skin<BoneInfluence1, kSkinNormals, set>,
     &Skin<BoneInfluence1, kSkinTangents, set>},
    {&Skin<BoneInfluence2, kSkinPositions, set>, &Skin<BoneInfluence2, kSkinNormals, set>,
     &Skin<BoneInfluence2, kSkinTangents, set>},
    {&Skin<BoneInfluence4, kSkinPositions, set>, &Skin<BoneInfluence4, kSkinNormals, set>,
     &Skin<BoneInfluence4, kSkinTangents, set>},
};
} // namespace skinvertices

SkinInfluences SkinInfluences::Measure(const void* records, size_t count, int boneRow)
{
    using namespace skinvertices;
    if (boneRow < 0 || boneRow >= kSkinBoneRowCount || (records == nullptr && count != 0))
        return SkinInfluences();
    const uint32_t largest = count == 0              ? 0
                             : ProcessorHasAvx2Fma() ? MaxIndexAvx2Fma[boneRow](records, count)
                                                     : kMaxIndexScalar[boneRow](records, count);
    return SkinInfluences(records, count, boneRow, largest);
}

bool SkinVerticesHaveAvx2Fma()
{
    return skinvertices::ProcessorHasAvx2Fma();
}

const SkinVerticesTable& SkinVerticesNeon = skinvertices::kKernels<skinvertices::InstructionSet::kBest>;
const SkinVerticesTable& SkinVerticesSse2 = skinvertices::kKernels<skinvertices::InstructionSet::kSse2>;
const SkinVerticesTable& SkinVerticesAvx2Fma = skinvertices::kKernels<skinvertices::InstructionSet::kAvx2Fma>;
