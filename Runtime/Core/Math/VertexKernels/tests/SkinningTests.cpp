#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/VertexKernels/SkinVertices.h"
#include "Runtime/Testing/LogCapture.h"

namespace skinningtests
{
constexpr uint8_t kCanary = 0xCD;
constexpr size_t kCanaryBytes = 32;
constexpr int kBonesPerRow[kSkinBoneRowCount] = {1, 2, 4};
constexpr size_t kRecordSize[kSkinBoneRowCount] = {sizeof(BoneInfluence1), sizeof(BoneInfluence2),
                                                   sizeof(BoneInfluence4)};
constexpr size_t kVertexFloats[kSkinLayoutCount] = {3, 6, 10};

// Influence records of any row, kept as raw bytes in the mesh's layout.
struct Influences
{
    int row;
    std::vector<uint8_t> bytes;

    size_t Count() const { return bytes.size() / kRecordSize[row]; }
    uint32_t Index(size_t vertex, int k) const
    {
        uint32_t index;
        const size_t indexOffset = row == kSkinOneBone ? 0 : 4 * static_cast<size_t>(kBonesPerRow[row]);
        std::memcpy(&index, &bytes[vertex * kRecordSize[row] + indexOffset + 4 * k], 4);
        return index;
    }
    float Weight(size_t vertex, int k) const
    {
        if (row == kSkinOneBone)
            return 1.0f;
        float weight;
        std::memcpy(&weight, &bytes[vertex * kRecordSize[row] + 4 * k], 4);
        return weight;
    }
    SkinInfluences Measured() const { return SkinInfluences::Measure(bytes.data(), Count(), row); }
    void SetIndex(size_t vertex, int k, uint32_t index)
    {
        const size_t indexOffset = row == kSkinOneBone ? 0 : 4 * static_cast<size_t>(kBonesPerRow[row]);
        std::memcpy(&bytes[vertex * kRecordSize[row] + indexOffset + 4 * k], &index, 4);
    }
};

Influences RandomInfluences(std::mt19937& rng, int row, size_t count, uint32_t boneCount)
{
    std::uniform_int_distribution<uint32_t> bone(0, boneCount - 1);
    std::uniform_real_distribution<float> weight(0.0f, 1.0f);
    Influences result{row, std::vector<uint8_t>(count * kRecordSize[row])};
    for (size_t i = 0; i < count; ++i)
    {
        for (int k = 0; k < kBonesPerRow[row]; ++k)
        {
            result.SetIndex(i, k, bone(rng));
            if (row != kSkinOneBone)
            {
                const float w = weight(rng);
                std::memcpy(&result.bytes[i * kRecordSize[row] + 4 * k], &w, 4);
            }
        }
    }
    return result;
}

std::vector<Matrix4x4f> RandomBones(std::mt19937& rng, size_t count)
{
    std::uniform_real_distribution<float> dist(-3.0f, 3.0f);
    std::vector<Matrix4x4f> bones(count);
    for (Matrix4x4f& m : bones)
        for (int i = 0; i < 16; ++i)
            m[i] = dist(rng);
    return bones;
}

std::vector<float> RandomVertices(std::mt19937& rng, size_t floats)
{
    std::uniform_real_distribution<float> dist(-5.0f, 5.0f);
    std::vector<float> v(floats);
    for (float& f : v)
        f = dist(rng);
    return v;
}

// The blended matrix and transforms written plainly, one component at a time.
std::vector<float> ReferenceSkin(const std::vector<Matrix4x4f>& bones, const Influences& influences, int layout,
                                 const std::vector<float>& source)
{
    const size_t floats = kVertexFloats[layout];
    std::vector<float> out(source.size());
    for (size_t i = 0; i < influences.Count(); ++i)
    {
        float b[16];
        for (int c = 0; c < 16; ++c)
        {
            b[c] = 0.0f;
            for (int k = 0; k < kBonesPerRow[influences.row]; ++k)
                b[c] += influences.Weight(i, k) * bones[influences.Index(i, k)][c];
        }
        const float* v = &source[i * floats];
        float* o = &out[i * floats];
        for (int r = 0; r < 3; ++r)
        {
            o[r] = b[r] * v[0] + b[4 + r] * v[1] + b[8 + r] * v[2] + b[12 + r];
            if (layout != kSkinPositions)
                o[3 + r] = b[r] * v[3] + b[4 + r] * v[4] + b[8 + r] * v[5];
            if (layout == kSkinTangents)
                o[6 + r] = b[r] * v[6] + b[4 + r] * v[7] + b[8 + r] * v[8];
        }
        if (layout == kSkinTangents)
            o[9] = v[9];
    }
    return out;
}

struct Output
{
    std::vector<uint8_t> bytes;

    explicit Output(size_t vertexBytes) : bytes(vertexBytes + kCanaryBytes, kCanary) {}
    float At(size_t index) const
    {
        float f;
        std::memcpy(&f, &bytes[4 * index], 4);
        return f;
    }
    bool Untouched(size_t from) const
    {
        for (size_t i = from; i < bytes.size(); ++i)
            if (bytes[i] != kCanary)
                return false;
        return true;
    }
};

bool RunKernel(const SkinVerticesTable& kernels, int row, int layout, const std::vector<Matrix4x4f>& bones,
               const std::vector<float>& source, const Influences& influences, Output& out)
{
    return kernels[row][layout](bones.data(), static_cast<uint32_t>(bones.size()), source.data(),
                                source.data() + source.size(), influences.Measured(), out.bytes.data());
}

// Every instruction set this processor can run, by name.
struct KernelSet
{
    const char* name;
    const SkinVerticesTable* kernels;
};

std::vector<KernelSet> KernelSets()
{
    std::vector<KernelSet> sets = {{"SSE2", &SkinVerticesSse2}};
    if (SkinVerticesHaveAvx2Fma())
        sets.push_back({"AVX2/FMA", &SkinVerticesAvx2Fma});
    return sets;
}
} // namespace skinningtests

TEST(SkinningKernels, EveryKernelMatchesScalarReferenceAndStopsAtLastVertex)
{
    using namespace skinningtests;
    std::mt19937 rng(145);
    const std::vector<Matrix4x4f> bones = RandomBones(rng, 9);
    for (const KernelSet& set : KernelSets())
        for (size_t count : {size_t(1), size_t(2), size_t(13)})
        {
            for (int row = 0; row < kSkinBoneRowCount; ++row)
            {
                for (int layout = 0; layout < kSkinLayoutCount; ++layout)
                {
                    SCOPED_TRACE(testing::Message() << set.name << ", " << kBonesPerRow[row] << " bones, layout "
                                                    << layout << ", " << count << " vertices");
                    const Influences influences = RandomInfluences(rng, row, count, 9);
                    const std::vector<float> source = RandomVertices(rng, count * kVertexFloats[layout]);
                    Output out(source.size() * 4);

                    ASSERT_TRUE(RunKernel(*set.kernels, row, layout, bones, source, influences, out));

                    // Outputs reach a few hundred; fused multiply-adds and the reference's plain sums may
                    // part in the last bits of each.
                    const std::vector<float> expected = ReferenceSkin(bones, influences, layout, source);
                    for (size_t i = 0; i < expected.size(); ++i)
                        EXPECT_NEAR(out.At(i), expected[i], 1e-3f) << "float " << i;
                    EXPECT_TRUE(out.Untouched(source.size() * 4));
                }
            }
        }
}

// Batches go four vertices at a time with the tail one by one; a batch of one vertex always goes one
// by one. Both must give the same bits, with palettes on the stack and on the heap, and with palettes
// that start off a 32-byte boundary (a batch copies those to an aligned place first, a single vertex
// reads them where they are).
TEST(SkinningKernels, FourAtATimeMatchesOneByOneBitForBit)
{
    using namespace skinningtests;
    std::mt19937 rng(1450);
    struct Case
    {
        size_t count;
        size_t boneCount;
        size_t paletteOffset;
    };
    const Case cases[] = {{4, 4, 0}, {7, 3, 0}, {13, 9, 0}, {64, 32, 0}, {301, 300, 0}, {64, 32, 16}, {130, 129, 16}};
    for (const KernelSet& set : KernelSets())
        for (const Case& c : cases)
        {
            const std::vector<Matrix4x4f> palette = RandomBones(rng, c.boneCount);
            std::vector<uint8_t> placed((c.boneCount + 1) * sizeof(Matrix4x4f));
            const uintptr_t start = reinterpret_cast<uintptr_t>(placed.data());
            Matrix4x4f* bones =
                reinterpret_cast<Matrix4x4f*>(placed.data() + ((32 - start % 32) % 32) + c.paletteOffset);
            std::memcpy(static_cast<void*>(bones), palette.data(), c.boneCount * sizeof(Matrix4x4f));
            for (int row = 0; row < kSkinBoneRowCount; ++row)
            {
                for (int layout = 0; layout < kSkinLayoutCount; ++layout)
                {
                    SCOPED_TRACE(testing::Message()
                                 << set.name << ", " << kBonesPerRow[row] << " bones, layout " << layout << ", "
                                 << c.count << " vertices of " << c.boneCount << " bones");
                    const Influences influences = RandomInfluences(rng, row, c.count, uint32_t(c.boneCount));
                    std::vector<float> source = RandomVertices(rng, c.count * kVertexFloats[layout]);
                    // Zero normals and tangents on every third vertex: their products with negative bone
                    // entries are negative zeros, which a batch must keep as well.
                    for (size_t i = 1; i < c.count; i += 3)
                        for (size_t f = 3; f < 9 && f < kVertexFloats[layout]; ++f)
                            source[i * kVertexFloats[layout] + f] = 0.0f;
                    Output batch(source.size() * 4);
                    ASSERT_TRUE((*set.kernels)[row][layout](bones, uint32_t(c.boneCount), source.data(),
                                                            source.data() + source.size(), influences.Measured(),
                                                            batch.bytes.data()));
                    EXPECT_TRUE(batch.Untouched(source.size() * 4));

                    const size_t vertexBytes = kVertexFloats[layout] * 4;
                    for (size_t i = 0; i < c.count; ++i)
                    {
                        uint8_t single[40];
                        ASSERT_TRUE((*set.kernels)[row][layout](
                            bones, uint32_t(c.boneCount), &source[i * kVertexFloats[layout]],
                            &source[(i + 1) * kVertexFloats[layout]],
                            SkinInfluences::Measure(&influences.bytes[i * kRecordSize[row]], 1, row), single));
                        ASSERT_EQ(std::memcmp(single, &batch.bytes[i * vertexBytes], vertexBytes), 0) << "vertex " << i;
                    }
                }
            }
        }
}

TEST(SkinningKernels, InPlaceSkinningMatchesSeparateBuffers)
{
    using namespace skinningtests;
    std::mt19937 rng(3);
    const std::vector<Matrix4x4f> bones = RandomBones(rng, 4);
    const Influences influences = RandomInfluences(rng, kSkinFourBones, 9, 4);
    const std::vector<float> source = RandomVertices(rng, 9 * kVertexFloats[kSkinTangents]);
    for (const KernelSet& set : KernelSets())
    {
        for (int layout = 0; layout < kSkinLayoutCount; ++layout)
        {
            SCOPED_TRACE(testing::Message() << set.name << ", layout " << layout);
            const std::vector<float> vertices(source.begin(), source.begin() + 9 * kVertexFloats[layout]);
            Output separate(vertices.size() * 4);
            ASSERT_TRUE(RunKernel(*set.kernels, kSkinFourBones, layout, bones, vertices, influences, separate));

            std::vector<float> inPlace = vertices;
            ASSERT_TRUE((*set.kernels)[kSkinFourBones][layout](bones.data(), 4, inPlace.data(),
                                                               inPlace.data() + inPlace.size(), influences.Measured(),
                                                               inPlace.data()));
            EXPECT_EQ(std::memcmp(inPlace.data(), separate.bytes.data(), inPlace.size() * 4), 0);
        }
    }
}

TEST(SkinningKernels, HalfWeightsOfOneBoneEqualOneBoneSkinning)
{
    using namespace skinningtests;
    std::mt19937 rng(8);
    const std::vector<Matrix4x4f> bones = RandomBones(rng, 3);
    const std::vector<float> source = RandomVertices(rng, 4 * kVertexFloats[kSkinTangents]);
    const std::vector<BoneInfluence1> one(4, BoneInfluence1{2});
    const std::vector<BoneInfluence2> two(4, BoneInfluence2{{0.5f, 0.5f}, {2, 2}});
    Output outOne(source.size() * 4);
    Output outTwo(source.size() * 4);

    ASSERT_TRUE(SkinVerticesNeon[kSkinOneBone][kSkinTangents](
        bones.data(), 3, source.data(), source.data() + source.size(),
        SkinInfluences::Measure(one.data(), one.size(), kSkinOneBone), outOne.bytes.data()));
    ASSERT_TRUE(SkinVerticesNeon[kSkinTwoBones][kSkinTangents](
        bones.data(), 3, source.data(), source.data() + source.size(),
        SkinInfluences::Measure(two.data(), two.size(), kSkinTwoBones), outTwo.bytes.data()));
    for (size_t i = 0; i < source.size(); ++i)
        EXPECT_NEAR(outOne.At(i), outTwo.At(i), 1e-4f) << i;
}

TEST(SkinningKernels, WeightsAreNotNormalised)
{
    using namespace skinningtests;
    const std::vector<Matrix4x4f> bones(4, Matrix4x4f::identity);
    const std::vector<BoneInfluence4> influences = {
        BoneInfluence4{{0.5f, 0.5f, 0.5f, 0.5f}, {0, 1, 2, 3}},
        BoneInfluence4{{2.0f, 0.0f, 0.0f, 0.0f}, {3, 0, 0, 0}},
    };
    const std::vector<float> source = {1, 2, 3, -4, 0.5f, 8};
    Output out(source.size() * 4);

    ASSERT_TRUE(SkinVerticesNeon[kSkinFourBones][kSkinPositions](
        bones.data(), 4, source.data(), source.data() + source.size(),
        SkinInfluences::Measure(influences.data(), influences.size(), kSkinFourBones), out.bytes.data()));
    for (size_t i = 0; i < source.size(); ++i)
        EXPECT_EQ(out.At(i), 2.0f * source[i]) << i;
}

TEST(SkinningKernels, OutOfRangeBoneIndexRefusesWholeBatchBeforeWriting)
{
    using namespace skinningtests;
    struct Case
    {
        int row;
        size_t vertex;
        int slot;
        uint32_t index;
    };
    const Case cases[] = {
        {kSkinOneBone, 0, 0, 5},   {kSkinOneBone, 4, 0, 0xFFFFFFFFu},   {kSkinTwoBones, 3, 1, 5},
        {kSkinFourBones, 4, 3, 5}, {kSkinFourBones, 2, 0, 0x80000000u},
    };
    std::mt19937 rng(99);
    const std::vector<Matrix4x4f> bones = RandomBones(rng, 5);
    for (const Case& c : cases)
    {
        for (int layout = 0; layout < kSkinLayoutCount; ++layout)
        {
            SCOPED_TRACE(testing::Message() << kBonesPerRow[c.row] << " bones, layout " << layout << ", vertex "
                                            << c.vertex << ", index " << c.index);
            Influences influences = RandomInfluences(rng, c.row, 5, 5);
            influences.SetIndex(c.vertex, c.slot, c.index);
            const std::vector<float> source = RandomVertices(rng, 5 * kVertexFloats[layout]);
            Output out(source.size() * 4);
            LogCapture log;

            for (const KernelSet& set : KernelSets())
            {
                EXPECT_FALSE(RunKernel(*set.kernels, c.row, layout, bones, source, influences, out)) << set.name;
                EXPECT_TRUE(out.Untouched(0)) << set.name;
            }
            EXPECT_EQ(log.Count("Skinning refused: vertex " + std::to_string(c.vertex) + " uses bone " +
                                std::to_string(c.index) + ", but only 5 bone matrices were given"),
                      int(KernelSets().size()));
        }
    }
}

TEST(SkinningKernels, LastBoneIsAcceptedAndEmptyBatchSucceeds)
{
    using namespace skinningtests;
    std::mt19937 rng(5);
    const std::vector<Matrix4x4f> bones = RandomBones(rng, 2);
    const std::vector<BoneInfluence1> influences = {BoneInfluence1{1}};
    const SkinInfluences measured = SkinInfluences::Measure(influences.data(), 1, kSkinOneBone);
    const std::vector<float> source = {1, 2, 3};
    Output out(12);
    LogCapture log;

    EXPECT_TRUE(SkinVerticesNeon[kSkinOneBone][kSkinPositions](bones.data(), 2, source.data(), source.data() + 3,
                                                               measured, out.bytes.data()));
    EXPECT_TRUE(SkinVerticesNeon[kSkinOneBone][kSkinPositions](nullptr, 0, source.data(), source.data() + 2, measured,
                                                               out.bytes.data() + 12));
    EXPECT_TRUE(out.Untouched(12));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(SkinVerticesNeon[kSkinOneBone][kSkinPositions](nullptr, 0, source.data(), source.data() + 3, measured,
                                                                out.bytes.data() + 12));
    EXPECT_TRUE(out.Untouched(12));
}

// The largest index over every tail length the wide scan leaves, with indices of the top bit set, and
// none for no records.
TEST(SkinningKernels, MeasuringFindsTheLargestBoneIndex)
{
    using namespace skinningtests;
    std::mt19937 rng(31);
    for (int row = 0; row < kSkinBoneRowCount; ++row)
        for (size_t count : {size_t(1), size_t(3), size_t(8), size_t(17), size_t(40)})
            for (uint32_t largest : {7u, 0x80000000u, 0xFFFFFFFFu})
            {
                SCOPED_TRACE(testing::Message()
                             << kBonesPerRow[row] << " bones, " << count << " records, largest " << largest);
                Influences influences = RandomInfluences(rng, row, count, 7);
                influences.SetIndex(count - 1, kBonesPerRow[row] - 1, largest);
                const SkinInfluences measured = influences.Measured();
                EXPECT_EQ(measured.LargestBoneIndex(), largest);
                EXPECT_EQ(measured.Count(), count);
                EXPECT_EQ(measured.BoneRow(), row);
            }
    EXPECT_EQ(SkinInfluences::Measure(nullptr, 0, kSkinFourBones).LargestBoneIndex(), 0u);
    EXPECT_EQ(SkinInfluences::Measure(nullptr, 4, kSkinFourBones).Count(), 0u);
    EXPECT_EQ(SkinInfluences::Measure(nullptr, 0, 3).Count(), 0u);
}

// Records of another kind, or fewer records than vertices, are refused before anything is written;
// a bad index in records past the batch does not concern the batch.
TEST(SkinningKernels, InfluencesThatDoNotFitTheBatchAreRefused)
{
    using namespace skinningtests;
    std::mt19937 rng(12);
    const std::vector<Matrix4x4f> bones = RandomBones(rng, 4);
    const std::vector<float> source = RandomVertices(rng, 6 * kVertexFloats[kSkinTangents]);
    Influences influences = RandomInfluences(rng, kSkinFourBones, 6, 4);
    for (const KernelSet& set : KernelSets())
    {
        SCOPED_TRACE(set.name);
        const SkinVerticesKernel kernel = (*set.kernels)[kSkinFourBones][kSkinTangents];
        Output out(source.size() * 4);
        LogCapture log;
        EXPECT_FALSE(kernel(bones.data(), 4, source.data(), source.data() + source.size(),
                            SkinInfluences::Measure(influences.bytes.data(), 5, kSkinFourBones), out.bytes.data()));
        EXPECT_FALSE(kernel(bones.data(), 4, source.data(), source.data() + source.size(),
                            SkinInfluences::Measure(influences.bytes.data(), 12, kSkinTwoBones), out.bytes.data()));
        EXPECT_FALSE(
            kernel(bones.data(), 4, source.data(), source.data() + source.size(), SkinInfluences(), out.bytes.data()));
        EXPECT_TRUE(out.Untouched(0));
        EXPECT_EQ(log.Count("Skinning refused: 6 vertices, but only 5 influence records were given"), 1);
        EXPECT_EQ(log.Count("Skinning refused: the influence records are not of 4 bones per vertex"), 2);

        Influences badTail = influences;
        badTail.SetIndex(5, 2, 9);
        const size_t fiveVertices = 5 * kVertexFloats[kSkinTangents];
        EXPECT_TRUE(
            kernel(bones.data(), 4, source.data(), source.data() + fiveVertices, badTail.Measured(), out.bytes.data()));
        EXPECT_FALSE(out.Untouched(0));
        EXPECT_TRUE(out.Untouched(fiveVertices * 4));
    }
}

// The kernels in use are the widest set the processor runs, bit for bit.
TEST(SkinningKernels, KernelsInUseAreTheWidestSetAvailable)
{
    using namespace skinningtests;
    std::mt19937 rng(77);
    const std::vector<Matrix4x4f> bones = RandomBones(rng, 6);
    const SkinVerticesTable& widest = SkinVerticesHaveAvx2Fma() ? SkinVerticesAvx2Fma : SkinVerticesSse2;
    for (int row = 0; row < kSkinBoneRowCount; ++row)
    {
        const Influences influences = RandomInfluences(rng, row, 21, 6);
        const std::vector<float> source = RandomVertices(rng, 21 * kVertexFloats[kSkinTangents]);
        Output used(source.size() * 4);
        Output expected(source.size() * 4);
        ASSERT_TRUE(RunKernel(SkinVerticesNeon, row, kSkinTangents, bones, source, influences, used));
        ASSERT_TRUE(RunKernel(widest, row, kSkinTangents, bones, source, influences, expected));
        EXPECT_EQ(used.bytes, expected.bytes) << kBonesPerRow[row] << " bones";
    }
}
