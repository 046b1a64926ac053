#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClipTransfer.h"
#include "Runtime/Animation/tests/AnimationClipTestSupport.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"

using namespace animationcliptests;

namespace animationcliptests
{
constexpr size_t kNewClipSize = 1868;
// Where the rotation curve vectors' counts lie in a clip with an empty name.
constexpr size_t kRotationCurvesAt = 8;
constexpr size_t kCompressedCurvesAt = 12;

int32_t Word(const std::vector<uint8_t>& bytes, size_t at)
{
    int32_t word;
    std::memcpy(&word, bytes.data() + at, 4);
    return word;
}

RotationCurve Turning(const char* path, float firstTime)
{
    using Key = KeyframeTpl<Quaternionf>;
    const Key keys[] = {Key(firstTime, Quaternionf::Identity(), Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0)),
                        Key(1, Quaternionf(0, 0.6f, 0, 0.8f), Quaternionf(0, 1, 0, 0), Quaternionf(0, 1, 0, 0))};
    RotationCurve curve;
    curve.curve.Assign(std::begin(keys), std::end(keys));
    curve.path = path;
    return curve;
}

FloatCurve AnimatorCurve(const char* attribute, int32_t classID = 95)
{
    FloatCurve curve;
    curve.attribute = attribute;
    curve.classID = classID;
    return curve;
}

// Clips as older versions stored them: the fields a test needs, under the clip's root.
struct OldClip
{
    int version = 4;
    bool withAnimationType = false;
    int32_t m_AnimationType = 0;
    bool m_UseCompression = false;
    std::vector<CompressedAnimationCurve> m_CompressedRotationCurves;
    std::vector<FloatCurve> m_FloatCurves;

    static const char* GetTypeString() { return "AnimationClip"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(version);
        EngineString name = "old";
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(m_UseCompression, "m_UseCompression");
        transfer.Align();
        transfer.Transfer(m_CompressedRotationCurves, "m_CompressedRotationCurves");
        transfer.Transfer(m_FloatCurves, "m_FloatCurves");
        if (withAnimationType)
            transfer.Transfer(m_AnimationType, "m_AnimationType");
    }
};

void ReadOld(AnimationClip& clip, OldClip& old)
{
    TypeTree tree;
    TypeTreeTransfer treeTransfer(tree, 0);
    treeTransfer.Transfer(old, "Base");
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter cache(bytes);
    WriteTransfer writer;
    writer.InitWrite(cache);
    writer.Transfer(old, "Base");
    writer.CompleteWriting();
    SafeRead(clip, tree, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}
} // namespace animationcliptests

TEST(AnimationClipTransfer, NewClipWritesItsDefaultsAndADefaultConstant)
{
    ProducedClip clip;
    const std::vector<uint8_t> bytes = Write(*clip);
    EXPECT_EQ(bytes.size(), kNewClipSize);
    ASSERT_NE(clip->m_MuscleClip, nullptr);
    EXPECT_EQ(clip->m_MuscleClip->m_StopTime, 1.0f);

    ProducedClip read;
    Read(*read, bytes);
    EXPECT_TRUE(read->m_UseHighQualityCurve);
    EXPECT_EQ(read->m_SampleRate, 60.0f);
    ASSERT_NE(read->m_MuscleClip, nullptr);
    EXPECT_TRUE(read->m_MuscleClip->m_KeepOriginalPositionY);

    TypeTree tree;
    GenerateTypeTree(*clip, tree, 0);
    EXPECT_EQ(tree.Root().Node().m_Version, 6);
    EXPECT_STREQ(tree.Root().TypeName(), "AnimationClip");
}

TEST(AnimationClipTransfer, GenericBindingsAreTwentyFourBytesWithoutPadding)
{
    ProducedClip clip;
    clip->m_ClipBindingConstant.genericBindings.push_back(GenericBinding{1, 2, PPtr<Object>(0), 3, 4, 5});
    clip->m_ClipBindingConstant.genericBindings.push_back(GenericBinding{6, 7, PPtr<Object>(0), 8, 9, 1});
    const std::vector<uint8_t> bytes = Write(*clip);
    ASSERT_EQ(bytes.size(), kNewClipSize + 2 * 24);
    // The second binding begins right after the first one's last byte.
    const size_t second = kNewClipSize - 12 + 4 + 24;
    EXPECT_EQ(Word(bytes, second), 6);
    EXPECT_EQ(bytes[second - 1], 5);

    ProducedClip read;
    Read(*read, bytes);
    ASSERT_EQ(read->m_ClipBindingConstant.genericBindings.size(), 2u);
    EXPECT_EQ(read->m_ClipBindingConstant.genericBindings[1].classID, 8);
    EXPECT_EQ(read->m_ClipBindingConstant.genericBindings[1].isPPtrCurve, 1);
}

TEST(AnimationClipTransfer, CompressedClipStoresOnlyCompressedCurvesAndReadsThemBack)
{
    ProducedClip clip;
    clip->m_Compressed = true;
    clip->m_RotationCurves.push_back(Turning("Hips", 0));
    const std::vector<uint8_t> bytes = Write(*clip);
    EXPECT_EQ(Word(bytes, kRotationCurvesAt), 0);
    EXPECT_EQ(Word(bytes, kCompressedCurvesAt), 1);

    RotationCurve expected;
    CompressedAnimationCurve record;
    CompressedAnimationCurve::CompressQuatCurve(record, clip->m_RotationCurves[0]);
    CompressedAnimationCurve::DecompressQuatCurve(record, expected);
    ProducedClip read;
    read->m_RotationCurves.push_back(Turning("stale", 0));
    Read(*read, bytes);
    EXPECT_TRUE(read->m_Compressed);
    ASSERT_EQ(read->m_RotationCurves.size(), 1u);
    EXPECT_EQ(std::string(read->m_RotationCurves[0].path.c_str()), "Hips");
    ASSERT_EQ(read->m_RotationCurves[0].curve.GetKeyCount(), 2u);
    EXPECT_EQ(std::memcmp(&read->m_RotationCurves[0].curve.GetKey(1), &expected.curve.GetKey(1),
                          sizeof(KeyframeTpl<Quaternionf>)),
              0);

    // An uncompressed clip stores its curve as it is and no compressed curves after it.
    clip->m_Compressed = false;
    const std::vector<uint8_t> plain = Write(*clip);
    const size_t curveSize = 4 + 2 * 52 + 12 + 8;
    ASSERT_EQ(plain.size(), kNewClipSize + curveSize);
    EXPECT_EQ(Word(plain, kRotationCurvesAt), 1);
    EXPECT_EQ(Word(plain, kRotationCurvesAt + 4 + curveSize), 0);
}

TEST(AnimationClipTransfer, SkipOptionLeavesTheCompressedCurvesOut)
{
    ProducedClip clip;
    clip->m_Compressed = true;
    clip->m_RotationCurves.push_back(Turning("Hips", 0));
    TypeTree tree;
    GenerateTypeTree(*clip, tree, AnimationClip::kTransferSkipCompressedCurves);
    EXPECT_EQ(std::string(DumpTypeTree(tree).c_str()).find("m_CompressedRotationCurves"), std::string::npos);
    TypeTree full;
    GenerateTypeTree(*clip, full, 0);
    EXPECT_NE(std::string(DumpTypeTree(full).c_str()).find("m_CompressedRotationCurves"), std::string::npos);

    const std::vector<uint8_t> bytes = Write(*clip, AnimationClip::kTransferSkipCompressedCurves);
    EXPECT_EQ(bytes.size(), kNewClipSize - 4);
    ProducedClip read;
    Read(*read, bytes, AnimationClip::kTransferSkipCompressedCurves);
    EXPECT_TRUE(read->m_RotationCurves.empty());
}

TEST(AnimationClipTransfer, CompressingReportsNegativeKeyTimesOncePerWrite)
{
    ProducedClip clip;
    clip->SetName("Walk");
    clip->m_Compressed = true;
    clip->m_RotationCurves.push_back(Turning("A", -0.5f));
    clip->m_RotationCurves.push_back(Turning("B", -0.25f));
    LogCapture log;
    Write(*clip);
    EXPECT_EQ(log.Count("Animation Clip Walk contains negative time keys. This may cause your animation to look "
                        "wrong, as negative time keys are not supported in compressed animation clips!"),
              1);
}

TEST(AnimationClipTransfer, OlderVersionsAreConvertedAsTheyAreRead)
{
    struct Case
    {
        int version;
        std::vector<FloatCurve> curves;
        std::vector<std::string> attributes;
    };
    const Case cases[] = {
        {4,
         {AnimatorCurve("MotionQ.w"), AnimatorCurve("MotionQ.w", 1), AnimatorCurve("MotionT.x ")},
         {"RootQ.w", "MotionQ.w", "MotionT.x "}},
        // A humanoid clip keeps its motion curves.
        {4, {AnimatorCurve("MotionT.y"), AnimatorCurve("Spine Front-Back")}, {"MotionT.y", "Spine Front-Back"}},
        {5, {AnimatorCurve("MotionT.z")}, {"MotionT.z"}},
    };
    for (const Case& c : cases)
    {
        OldClip old;
        old.version = c.version;
        old.m_FloatCurves = c.curves;
        ProducedClip clip;
        ReadOld(*clip, old);
        ASSERT_EQ(clip->m_FloatCurves.size(), c.attributes.size());
        for (size_t i = 0; i < c.attributes.size(); ++i)
            EXPECT_EQ(std::string(clip->m_FloatCurves[i].attribute.c_str()), c.attributes[i]) << c.version;
    }
}

TEST(AnimationClipTransfer, OldAnimationTypeDecidesLegacy)
{
    struct Case
    {
        int version;
        bool withAnimationType;
        int32_t animationType;
        bool legacy;
    };
    for (const Case& c :
         {Case{5, false, 0, true}, Case{5, true, 2, false}, Case{5, true, 1, true}, Case{6, false, 0, false}})
    {
        OldClip old;
        old.version = c.version;
        old.withAnimationType = c.withAnimationType;
        old.m_AnimationType = c.animationType;
        ProducedClip clip;
        ReadOld(*clip, old);
        EXPECT_EQ(clip->m_Legacy, c.legacy) << c.version << " " << c.animationType;
        // A field the stored clip lacks keeps the new clip's value.
        EXPECT_TRUE(clip->m_UseHighQualityCurve);
    }
}

TEST(AnimationClipTransfer, FormerCompressionFieldStillDecompresses)
{
    OldClip old;
    old.version = 6;
    old.m_UseCompression = true;
    old.m_CompressedRotationCurves.resize(1);
    CompressedAnimationCurve::CompressQuatCurve(old.m_CompressedRotationCurves[0], Turning("Spine", 0));
    ProducedClip clip;
    ReadOld(*clip, old);
    EXPECT_TRUE(clip->m_Compressed);
    ASSERT_EQ(clip->m_RotationCurves.size(), 1u);
    EXPECT_EQ(std::string(clip->m_RotationCurves[0].path.c_str()), "Spine");
    EXPECT_EQ(clip->m_RotationCurves[0].curve.GetKey(1).time, 1.0f);
}

TEST(AnimationClipTransfer, ConstantTheKernelsCannotTrustIsDroppedWithOneError)
{
    ProducedClip clip;
    std::vector<uint8_t> bytes = Write(*clip);
    // One dense curve over no frames, inside the constant's curve data.
    const size_t denseCurveCountAt = 4 + 4 + 7 * 4 + 4 + 4 + 24 + 4 + 1080 + 12;
    const int32_t curves = 1;
    std::memcpy(bytes.data() + denseCurveCountAt, &curves, 4);
    ProducedClip read;
    LogCapture log;
    Read(*read, bytes);
    EXPECT_EQ(read->m_MuscleClip, nullptr);
    EXPECT_EQ(read->m_MuscleClipSize, 0u);
    EXPECT_EQ(log.Count("has a corrupt animation constant"), 1);
}

namespace animationcliptests
{
// Records every visited reference and answers it plus 100.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t metaFlags) override
    {
        visited.emplace_back(oldInstanceID, metaFlags & kMetaCompactForm);
        return oldInstanceID + 100;
    }
    std::vector<std::pair<int32_t, uint32_t>> visited;
};
} // namespace animationcliptests

TEST(AnimationClipTransfer, RemappingVisitsEveryReferenceInOrderAndWritesBack)
{
    ProducedClip clip;
    FloatCurve floatCurve;
    floatCurve.script.m_InstanceID = 1;
    clip->m_FloatCurves.push_back(floatCurve);
    PPtrCurve pptrCurve;
    pptrCurve.curve.push_back(PPtrKeyframe{0, PPtr<Object>(2)});
    pptrCurve.curve.push_back(PPtrKeyframe{1, PPtr<Object>(3)});
    pptrCurve.script.m_InstanceID = 4;
    clip->m_PPtrCurves.push_back(pptrCurve);
    clip->m_ClipBindingConstant.genericBindings.push_back(GenericBinding{0, 0, PPtr<Object>(5), 0, 0, 0});
    clip->m_ClipBindingConstant.pptrCurveMapping.push_back(PPtr<Object>(6));
    AnimationEvent event;
    event.objectReferenceParameter = PPtr<Object>(7);
    clip->m_Events.push_back(event);

    RecordingFunctor functor;
    PPtrRemapVisitor visitor(functor, true);
    clip->TransferRemapPPtrs(visitor);
    std::vector<int32_t> order;
    for (const auto& [id, flags] : functor.visited)
        order.push_back(id);
    EXPECT_EQ(order, std::vector<int32_t>({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(functor.visited[0].second, kMetaCompactForm);
    EXPECT_EQ(functor.visited[6].second, kMetaCompactForm);
    EXPECT_EQ(clip->m_PPtrCurves[0].curve[1].value.GetInstanceID(), 103);
    EXPECT_EQ(clip->m_Events[0].objectReferenceParameter.GetInstanceID(), 107);
    // The visit builds no constant.
    EXPECT_EQ(clip->m_MuscleClip, nullptr);
}

// Every field found by name in the tree the clip was written with gives back the same bytes.
TEST(AnimationClipTransfer, ConvertingReadOfTheCurrentLayoutRebuildsTheSameClip)
{
    ProducedClip clip;
    clip->SetName("Jump");
    clip->m_Compressed = true;
    clip->m_RotationCurves.push_back(Turning("Hips", 0));
    clip->m_FloatCurves.push_back(AnimatorCurve("RootT.y"));
    clip->m_ClipBindingConstant.genericBindings.push_back(GenericBinding{1, 2, PPtr<Object>(0), 95, 0, 1});
    AnimationEvent event;
    event.functionName = "Land";
    event.intParameter = 3;
    clip->m_Events.push_back(event);
    const std::vector<uint8_t> bytes = Write(*clip);
    TypeTree tree;
    GenerateTypeTree(*clip, tree, 0);

    ProducedClip read;
    SafeRead(*read, tree, bytes);
    EXPECT_EQ(Write(*read), bytes);
    ASSERT_EQ(read->m_RotationCurves.size(), 1u);
    ASSERT_NE(read->m_MuscleClip, nullptr);
    EXPECT_NE(read->m_MuscleClip->m_Clip->m_Binding.Get(), nullptr);
}
