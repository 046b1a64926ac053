#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/tests/AnimationClipTestSupport.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/TypeTree.h"

using namespace animationcliptests;

namespace
{
struct ProducedAnimation
{
    ProducedAnimation()
        : animation(static_cast<Animation*>(
              Object::Produce(FindTypeByClassID(Animation::kClassID), 0, kMemAnimation, kCreateObjectDefault)))
    {
    }
    ~ProducedAnimation() { Object::DestroyAndFree(animation); }
    Animation* operator->() const { return animation; }
    Animation* animation;
};

// The stored fields' sizes in order, with the padding the aligns add (as 0): the game object, the
// enabled flag and its padding, the default clip, the clip list's count and two clips, the wrap mode, the
// two flags and their padding, the culling type.
const std::vector<int> kTwoClipLayout = {4, 8, 1, 0, 0, 0, 4, 8, 4, 4, 8, 4, 8, 4, 1, 1, 0, 0, 4};

std::vector<uint8_t> Swapped(const std::vector<uint8_t>& bytes, const std::vector<int>& layout)
{
    std::vector<uint8_t> swapped = bytes;
    size_t at = 0;
    for (int size : layout)
    {
        const size_t width = size == 0 ? 1 : size_t(size);
        std::reverse(swapped.begin() + std::ptrdiff_t(at), swapped.begin() + std::ptrdiff_t(at + width));
        at += width;
    }
    EXPECT_EQ(at, bytes.size());
    return swapped;
}

// The component as version 2 stored it: culling by a flag, physics under its old name.
struct OldAnimation
{
    bool withCullingType = false;
    static const char* GetTypeString() { return "Animation"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(2);
        bool onlyIfVisible = true;
        transfer.Transfer(onlyIfVisible, "m_AnimateIfVisible");
        bool fixedRate = true;
        transfer.Transfer(fixedRate, "m_PlayFixedFrameRate");
        transfer.Align();
        if (withCullingType)
        {
            int32_t culling = 0;
            transfer.Transfer(culling, "m_CullingType");
        }
    }
};
} // namespace

TEST(AnimationTransfer, StoredFormRoundTripsInBothByteOrders)
{
    ProducedAnimation stored;
    stored->SetWrapMode(2);
    stored->SetPlayAutomatically(false);
    stored->SetAnimatePhysics(true);
    stored->AddClip(nullptr);
    stored->AddClip(nullptr);
    const std::vector<uint8_t> bytes = Write(*stored.animation);
    ASSERT_EQ(bytes.size(), 68u);

    for (bool swapped : {false, true})
    {
        SCOPED_TRACE(swapped);
        ProducedAnimation read;
        if (swapped)
            ReadSwapped(*read.animation, Swapped(bytes, kTwoClipLayout));
        else
            Read(*read.animation, bytes);
        EXPECT_EQ(read->GetWrapMode(), 2);
        EXPECT_FALSE(read->GetPlayAutomatically());
        EXPECT_TRUE(read->GetAnimatePhysics());
        EXPECT_EQ(read->GetClips().size(), 2u);
        EXPECT_EQ(read->GetCullingType(), kCullingAlwaysAnimate);
    }

    TypeTree tree;
    GenerateTypeTree(*stored.animation, tree, 0);
    EXPECT_EQ(tree.Root().Node().m_Version, 3);
}

TEST(AnimationTransfer, CullingByBoundsReadsAsCullingByRenderers)
{
    ProducedAnimation stored;
    stored->AddClip(nullptr);
    stored->AddClip(nullptr);
    for (int32_t culling : {2, 3})
    {
        SCOPED_TRACE(culling);
        std::vector<uint8_t> bytes = Write(*stored.animation);
        std::copy_n(reinterpret_cast<const uint8_t*>(&culling), 4, bytes.end() - 4);
        ProducedAnimation read;
        Read(*read.animation, bytes);
        EXPECT_EQ(read->GetCullingType(), kCullingBasedOnRenderers);
        ProducedAnimation readSwapped;
        ReadSwapped(*readSwapped.animation, Swapped(bytes, kTwoClipLayout));
        EXPECT_EQ(readSwapped->GetCullingType(), kCullingBasedOnRenderers);
    }
}

TEST(AnimationTransfer, VersionTwoCullingFlagReadsUnlessACullingTypeFollows)
{
    for (bool withCullingType : {false, true})
    {
        SCOPED_TRACE(withCullingType);
        OldAnimation old{withCullingType};
        TypeTree tree;
        TypeTreeTransfer treeTransfer(tree, 0);
        treeTransfer.Transfer(old, "Base");
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        MemoryCacheWriter cache(bytes);
        WriteTransfer writer;
        writer.InitWrite(cache);
        writer.Transfer(old, "Base");
        writer.CompleteWriting();

        ProducedAnimation read;
        SafeRead(*read.animation, tree, std::vector<uint8_t>(bytes.begin(), bytes.end()));
        EXPECT_EQ(read->GetCullingType(), withCullingType ? kCullingAlwaysAnimate : kCullingBasedOnRenderers);
        EXPECT_TRUE(read->GetAnimatePhysics());
    }
}
