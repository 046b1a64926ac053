#include "Runtime/Animation/Kinetra/HandSkeleton.h"

#include "Runtime/Animation/Kinetra/JointAxesConversion.h"

namespace kinetra
{
namespace human
{
void HandPoseToSkeletonPose(const HandConstant& hand, const skeleton::Skeleton& skeleton, const HandPose& pose,
                            skeleton::SkeletonPose& skeletonPose)
{
    static constexpr int32_t kStretchOfPhalanx[kPhalanxCount] = {kProximalStretch, kIntermediateStretch,
                                                                 kDistalStretch};
    for (int32_t finger = 0; finger < kFingerCount; ++finger)
    {
        const float* values = pose.m_DoFArray + finger * kFingerValueCount;
        for (int32_t phalanx = 0; phalanx < kPhalanxCount; ++phalanx)
        {
            const int32_t node = hand.m_HandBoneIndex[finger * kPhalanxCount + phalanx];
            if (node == -1)
                continue;
            const math::float4 axes{0, phalanx == 0 ? values[kSpread] : 0, values[kStretchOfPhalanx[phalanx]], 0};
            skeleton::AxesToRotation(skeleton, skeletonPose, axes, node);
        }
    }
}
} // namespace human
} // namespace kinetra
