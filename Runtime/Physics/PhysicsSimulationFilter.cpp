#include "Platform/PhysX/FilterData.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace physicssimulationfilterdetail
{
constexpr uint32_t kLayerMask = 0xFF;
constexpr uint32_t kReportFlagsShift = 8;
constexpr uint32_t kContinuousPairMask = 0x3FF3;

bool CollisionsDisabled(const physx::FilterData& data)
{
    return (data.word2 & kColliderCollisionsDisabled) != 0;
}
} // namespace physicssimulationfilterdetail

physx::FilterFlag PhysicsSimulationFilter(uint32_t attributesA, physx::FilterData dataA, uint32_t attributesB,
                                          physx::FilterData dataB, uint32_t& pairFlags)
{
    namespace d = physicssimulationfilterdetail;
    // The manager outlives every scene step; without one the layers all collide.
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    const bool layersIgnored = manager != nullptr && manager->GetIgnoreLayerCollision(dataA.word0 & d::kLayerMask,
                                                                                      dataB.word0 & d::kLayerMask);
    if (d::CollisionsDisabled(dataA) || layersIgnored || PhysicsManager::IsColliderPairIgnored(dataA, dataB) ||
        d::CollisionsDisabled(dataB))
        return physx::FilterFlag::kSuppress;

    physx::PairFlags flags = (dataA.word0 | dataB.word0) >> d::kReportFlagsShift;
    if (((attributesA | attributesB) & physx::kTrigger) != 0)
        flags |= physx::kNotifyTouchFound | physx::kNotifyTouchLost | physx::kDetectDiscreteContact;
    else
        flags |= physx::kSolveContact | physx::kDetectDiscreteContact;
    // One side static and the other continuous against static, or one dynamic and the other continuous
    // against dynamic.
    if ((((dataA.word2 & (dataB.word2 >> 2)) | (dataB.word2 & (dataA.word2 >> 2))) & d::kContinuousPairMask) != 0)
        flags |= physx::kSolveContact | physx::kDetectContinuousContact;
    pairFlags = flags;
    return physx::FilterFlag::kKeep;
}
