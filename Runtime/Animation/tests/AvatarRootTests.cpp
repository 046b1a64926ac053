#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Animation/AvatarRoot.h"
#include "Runtime/Animation/Kinetra/tests/support/SkeletonBuilder.h"
#include "Runtime/Files/CRC32.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

namespace
{
uint32_t Hash(const char* path)
{
    return ~UpdateCRC32(0xFFFFFFFFu, path, std::strlen(path));
}

// Avatar paths below its root: Hips, Hips/Spine, Hips/Leg.
class AvatarRoot : public TransformTest
{
protected:
    kinetratests::SkeletonBlob skeleton =
        kinetratests::BuildSkeleton({-1, 0, 1, 1}, {0, Hash("Hips"), Hash("Hips/Spine"), Hash("Hips/Leg")});
    const uint32_t names[3] = {Hash("Hips"), Hash("Spine"), Hash("Leg")};
};

TEST_F(AvatarRoot, TheTopTransformThatHoldsTheSkeletonIsTheRoot)
{
    Transform* top = NewTransform("Character");
    Transform* hips = NewTransform("Hips");
    hips->SetParent(top, 0);
    NewTransform("Leg")->SetParent(hips, 0);
    NewTransform("Spine")->SetParent(hips, 0);
    EXPECT_EQ(FindBestMatchingRoot(*skeleton, names, *top, true), top);
    // Without a hierarchy, only direct children's names count: the hips hold two of them.
    EXPECT_EQ(FindBestMatchingRoot(*skeleton, names, *top, false), hips);
}

TEST_F(AvatarRoot, ADeeperHoldingTransformWinsAndNoMatchGivesNone)
{
    Transform* top = NewTransform("Scene");
    Transform* rig = NewTransform("Rig");
    rig->SetParent(top, 0);
    Transform* hips = NewTransform("Hips");
    hips->SetParent(rig, 0);
    NewTransform("Spine")->SetParent(hips, 0);
    EXPECT_EQ(FindBestMatchingRoot(*skeleton, names, *top, true), rig);

    Transform* other = NewTransform("Prop");
    NewTransform("Lid")->SetParent(other, 0);
    EXPECT_EQ(FindBestMatchingRoot(*skeleton, names, *other, true), nullptr);
    EXPECT_EQ(FindBestMatchingRoot(*skeleton, names, *other, false), nullptr);
}
} // namespace
