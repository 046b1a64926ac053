#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/tests/AnimatorEvaluationFixture.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/RootMotionData.h"

using namespace animatorevaluation;

namespace
{
// Who takes the frame's motion: nobody (the animator moves the object), a component through
// "OnAnimatorMoveBuiltin" (as a rigid body does), a script's "OnAnimatorMove", or nobody with root
// motion off.
enum class Receiver
{
    kNone,
    kBuiltin,
    kScript,
    kRootMotionOff,
};

struct Received
{
    Vector3f delta = Vector3f(0, 0, 0);
    float gravityWeight = -1;
    int builtinCalls = 0;
    int scriptCalls = 0;
    Transform* scriptMoves = nullptr;
};
Received g_Received;

void TakeBuiltinMotion(Object*, int32_t, MessageData* data)
{
    auto& motion = *data->GetObject<RootMotionData>();
    g_Received.delta = g_Received.delta + motion.deltaPosition;
    g_Received.gravityWeight = motion.gravityWeight;
    ++g_Received.builtinCalls;
    motion.handled = 1;
}

// The script moves the object up by one each frame itself.
void ScriptMove(Object*, int32_t, MessageData*)
{
    ++g_Received.scriptCalls;
    Transform& moved = *g_Received.scriptMoves;
    moved.SetPosition(moved.GetPosition() + Vector3f(0, 1, 0));
}

class AnimatorRootMotion : public AnimatorEvaluation, public ::testing::WithParamInterface<Receiver>
{
protected:
    void SetUp() override
    {
        AnimatorEvaluation::SetUp();
        g_Received = Received{};
        const ClassTypeRecord& dial = *AnimatedDial::GetStaticTypeRecord();
        if (GetParam() == Receiver::kBuiltin)
            GetMessageRegistry().RegisterHandler(dial, kOnAnimatorMoveBuiltin, &TakeBuiltinMotion,
                                                 FindTypeByName("RootMotionData"));
        if (GetParam() == Receiver::kScript)
            GetMessageRegistry().RegisterHandler(dial, kOnAnimatorMove, &ScriptMove, nullptr);
        GetMessageRegistry().BuildSupportMatrix();
    }
};

TEST_P(AnimatorRootMotion, AClipMovingAtASpeedMovesTheObjectBySpeedTimesTimeUnlessSomethingTakesIt)
{
    const Receiver receiver = GetParam();
    // Turned a quarter about y and doubled: the clip's x goes to the world's -z, twice as far.
    const Vector3f start(1, 0, 2);
    root->SetPosition(start);
    root->SetRotation(Quaternionf(0, std::sqrt(0.5f), 0, std::sqrt(0.5f)));
    root->SetLocalScale(Vector3f(2, 2, 2));
    auto* dial = static_cast<AnimatedDial*>(
        Object::Produce(AnimatedDial::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    root->GetGameObject().AttachComponent(*dial);
    g_Received.scriptMoves = root;

    const float speed = 2;
    ArmClip& walk = clips.emplace_back("Arm", std::vector<float>{}, speed);
    Animator* animator = NewAnimator(*root, {walk.clip.clip});
    animator->SetApplyRootMotion(receiver != Receiver::kRootMotionOff);
    ASSERT_TRUE(animator->IsBound());
    // Past the loop's end: the cycle's displacement is carried over the wrap.
    const int frames = 12;
    for (int frame = 0; frame < frames; ++frame)
        Frame(0.125);
    const float time = 0.125f * frames;
    ASSERT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).m_NormalizedTime, time);

    const Vector3f travelled(0, 0, -speed * time * 2);
    Vector3f expected = start;
    if (receiver == Receiver::kNone)
        expected = start + travelled;
    if (receiver == Receiver::kScript)
        expected = start + Vector3f(0, float(frames), 0);
    const Vector3f position = root->GetPosition();
    EXPECT_NEAR(position.x, expected.x, 1e-4f);
    EXPECT_NEAR(position.y, expected.y, 1e-4f);
    EXPECT_NEAR(position.z, expected.z, 1e-4f);
    // The arm's pose is written whoever moves the object.
    EXPECT_NEAR(arm->GetLocalPosition().x, Hermite(time - 1), 1e-5f);

    // The avatar's placement is the object's, however it got there.
    const kinetra::math::xform& avatarX = animator->GetAvatarData().m_PersistentState->m_AvatarX;
    EXPECT_NEAR(avatarX.t.x, position.x, 1e-5f);
    EXPECT_NEAR(avatarX.t.y, position.y, 1e-5f);
    EXPECT_NEAR(avatarX.t.z, position.z, 1e-5f);

    EXPECT_EQ(g_Received.builtinCalls, receiver == Receiver::kBuiltin ? frames : 0);
    EXPECT_EQ(g_Received.scriptCalls, receiver == Receiver::kScript ? frames : 0);
    if (receiver == Receiver::kBuiltin)
    {
        EXPECT_NEAR(g_Received.delta.x, travelled.x, 1e-4f);
        EXPECT_NEAR(g_Received.delta.z, travelled.z, 1e-4f);
        EXPECT_EQ(g_Received.gravityWeight, 1.0f) << "a generic clip's blend scalar";
    }
    EXPECT_NEAR(animator->GetRootMotion().m_Velocity.z, -speed * 2, 1e-4f) << "measured in world space either way";
}

INSTANTIATE_TEST_SUITE_P(Receivers, AnimatorRootMotion,
                         ::testing::Values(Receiver::kNone, Receiver::kBuiltin, Receiver::kScript,
                                           Receiver::kRootMotionOff));
} // namespace

namespace
{
// Two layers, each a state machine of one state, the second over the first at full weight.
kinetratests::ControllerDescription TwoLayers()
{
    using namespace kinetratests;
    ControllerDescription d;
    d.layers = {Layer(0, 0, 1.0f), Layer(1, 0, 1.0f)};
    StateMachineDescription first, second;
    first.states = {State("Lower")};
    second.states = {State("Upper")};
    second.states[0].clips = {1};
    d.stateMachines = {first, second};
    return d;
}

TEST_F(AnimatorEvaluation, EveryLayerWhoseClipsMoveTheRootCountsInTheRootMotion)
{
    struct Case
    {
        int movingLayer;
        std::vector<uint8_t> flags;
    };
    const float speed = 2;
    for (const Case& c : {Case{0, {1, 0}}, Case{1, {1, 1}}})
    {
        SCOPED_TRACE(c.movingLayer);
        Transform* owner = NewTransform("Owner");
        NewTransform("Arm")->SetParent(owner, 0);
        ArmClip& moving = clips.emplace_back("Arm", std::vector<float>{}, speed);
        ArmClip& still = clips.emplace_back("Arm");
        std::vector<AnimationClip*> table = {still.clip.clip, moving.clip.clip};
        if (c.movingLayer == 0)
            std::swap(table[0], table[1]);
        const kinetratests::ControllerDescription d = TwoLayers();
        auto& controller = controllers.emplace_back(std::make_unique<animatortests::TestController>(&d, table));
        Object::RegisterNewInstance(controller.get());
        Animator* animator = NewAnimator(*owner, *controller);
        animator->SetApplyRootMotion(true);
        ASSERT_TRUE(animator->IsBound());
        EXPECT_EQ(animator->GetGenericBindings()->m_LayerFlags, c.flags);
        for (int frame = 0; frame < 4; ++frame)
            Frame(0.125);
        EXPECT_NEAR(owner->GetPosition().x, speed * 0.5f, 1e-4f);
    }
}
} // namespace
