#include <array>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "managed/engine/AnimationCurve.h"

using ManagedKey = TessalyEngine::Keyframe;

namespace
{
class AnimationCurveApi : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterAllInternalCalls(); }

    static const ::AnimationCurve& Native(TessalyEngine::AnimationCurve* curve)
    {
        return *reinterpret_cast<const ::AnimationCurve*>(curve->m_Ptr);
    }
};

TEST_F(AnimationCurveApi, KeysOfNoFiniteTimeOrValueAreDroppedAndTheRestSorted)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto* keys = pravix::Array<ManagedKey>::From({ManagedKey(1.0f, 10.0f, 0.0f, 0.0f),
                                                  ManagedKey(nan, 5.0f, 0.0f, 0.0f), ManagedKey(0.0f, 2.0f, 0.0f, 0.0f),
                                                  ManagedKey(2.0f, std::numeric_limits<float>::infinity(), 0, 0)});
    auto* curve = pravix::NewObject<TessalyEngine::AnimationCurve>(keys);
    ASSERT_EQ(Native(curve).GetKeyCount(), 2u);
    EXPECT_EQ(Native(curve).GetKey(0).time, 0.0f);
    EXPECT_EQ(Native(curve).GetKey(1).time, 1.0f);
    // Clamped outside the keys.
    EXPECT_EQ(curve->Evaluate(-3.0f), 2.0f);
    EXPECT_EQ(curve->Evaluate(7.0f), 10.0f);
}

TEST_F(AnimationCurveApi, ACurveWithoutKeysEvaluatesToZero)
{
    auto* curve = pravix::NewObject<TessalyEngine::AnimationCurve>();
    EXPECT_EQ(Native(curve).GetKeyCount(), 0u);
    EXPECT_EQ(curve->Evaluate(0.5f), 0.0f);
    EXPECT_EQ(pravix::NewObject<TessalyEngine::AnimationCurve>(nullptr)->Evaluate(1.0f), 0.0f);
}

TEST_F(AnimationCurveApi, LinearJoinsTwoKeysWithFlatOuterSlopes)
{
    TessalyEngine::AnimationCurve* curve = TessalyEngine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    ASSERT_EQ(Native(curve).GetKeyCount(), 2u);
    const auto& first = Native(curve).GetKey(0);
    const auto& second = Native(curve).GetKey(1);
    EXPECT_EQ((std::array{first.time, first.value, first.inSlope, first.outSlope}),
              (std::array{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ((std::array{second.time, second.value, second.inSlope, second.outSlope}),
              (std::array{1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(curve->Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve->Evaluate(0.25f), 0.25f);
}

TEST_F(AnimationCurveApi, AFinalisedCurveRaisesOnEvaluationAndReleasesOnce)
{
    auto* curve = pravix::NewObject<TessalyEngine::AnimationCurve>();
    EXPECT_EQ(reinterpret_cast<char*>(&curve->m_Ptr) - reinterpret_cast<char*>(curve), 16);
    curve->Finalize();
    EXPECT_EQ(curve->m_Ptr, 0);
    EXPECT_THROW(curve->Evaluate(0.0f), pravix::NullReferenceException*);
    curve->Finalize();
}
} // namespace
