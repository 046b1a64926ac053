#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Director/FrameData.h"
#include "Runtime/Animation/Director/PlayablePools.h"
#include "Runtime/Animation/Kinetra/tests/CountingAllocator.h"
#include "Runtime/Animation/Playables/AnimationClipPlayable.h"
#include "Runtime/Animation/Playables/AnimationLayerMixerPlayable.h"
#include "Runtime/Animation/Playables/AnimationMixerPlayable.h"
#include "Runtime/Animation/Playables/AnimationPosePlayable.h"
#include "Runtime/Animation/tests/AnimationClipTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace kinetra;

namespace animationplayabletests
{
// A two-second clip constant the test owns, lent to a produced clip.
struct TestClip
{
    animationcliptests::ProducedClip clip;
    Clip curves;
    ClipMuscleConstant constant;
    std::vector<uint32_t> words;
    std::vector<float> constants;
    std::vector<ValueDelta> deltas;
    std::vector<float> reference;

    TestClip()
    {
        constant.m_Clip.Set(&curves);
        constant.m_StartTime = 0;
        constant.m_StopTime = 2;
        clip->m_MuscleClip = &constant;
        clip->m_MuscleClipSize = sizeof(constant);
    }
    ~TestClip()
    {
        clip->m_MuscleClip = nullptr;
        clip->m_MuscleClipSize = 0;
    }
    // One streamed cubic, value d + u (c + u (b + u a)) at u seconds from 0.
    void Cubic(float a, float b, float c, float d)
    {
        auto push = [this](float v)
        {
            uint32_t word;
            std::memcpy(&word, &v, 4);
            words.push_back(word);
        };
        push(0);
        words.push_back(1);
        words.push_back(0);
        for (float v : {a, b, c, d})
            push(v);
        push(1000);
        words.push_back(0);
        curves.m_StreamedClip.curveCount = 1;
        curves.m_StreamedClip.data.Assign(words.data(), static_cast<uint32_t>(words.size()));
    }
    void Constants(std::vector<float> values, std::vector<float> referencePose = {})
    {
        constants = std::move(values);
        curves.m_ConstantClip.data.Assign(constants.data(), static_cast<uint32_t>(constants.size()));
        for (float v : constants)
            deltas.push_back(ValueDelta{v, v});
        constant.m_ValueArrayDelta.Assign(deltas.data(), static_cast<uint32_t>(deltas.size()));
        reference = std::move(referencePose);
        if (!reference.empty())
            constant.m_ValueArrayReferencePose.Assign(reference.data(), static_cast<uint32_t>(reference.size()));
    }
};

float Cubic(float u)
{
    return 0.5f + u * (-1 + u * (2 + u * 3));
}

// Two floats with defaults 10 and 20; clip a (a cubic) drives the first, clip b (constants 4 and 8)
// both.
class Playables : public ::testing::Test
{
protected:
    Playables()
    {
        m_Values = CreateValueArrayConstant(kFloatType, 2, m_Allocator);
        m_Values->m_ValueArray[0] = ValueConstant{1, kFloatType, 0};
        m_Values->m_ValueArray[1] = ValueConstant{2, kFloatType, 1};
        m_Defaults = CreateValueArray(*m_Values, m_Allocator);
        m_Defaults->m_FloatValues[0] = 10;
        m_Defaults->m_FloatValues[1] = 20;
        m_A.Cubic(3, 2, -1, 0.5f);
        m_B.Constants({4, 8}, {0, 0});
        m_Entries[0].m_Clip = m_A.clip.clip;
        m_Entries[0].m_Binding.m_FloatIndex = m_AIndex;
        m_Entries[1].m_Clip = m_B.clip.clip;
        m_Entries[1].m_Binding.m_FloatIndex = m_BIndex;
        m_Constant.m_ValueConstant = m_Values;
        m_Constant.m_DefaultValues = m_Defaults;
        m_Constant.m_ClipBindings = m_Entries;
        m_Constant.m_ClipBindingCount = 2;
        m_Output = BuildPoseEvalOutput(*m_Values, false, false, true, m_Allocator);
    }
    ~Playables() override
    {
        for (AnimationPlayable* root : m_Roots)
        {
            ReleaseEvaluationTree(*root);
            root->DestroyTree(m_Allocator);
        }
        ReleasePoseEvalOutput(m_Output, m_Allocator);
        DestroyValueArray(m_Defaults, m_Allocator);
        DestroyValueArrayConstant(m_Values, m_Allocator);
        EXPECT_EQ(m_Allocator.Live(), 0u);
    }

    AnimationClipPlayable* ClipNode(TestClip& clip, float time)
    {
        AnimationClipPlayable* node = AnimationPlayable::Create<AnimationClipPlayable>(m_Pools, m_Allocator);
        node->SetClip(clip.clip.clip);
        node->SetTime(time);
        return node;
    }
    template <class T> T* Root()
    {
        T* node = AnimationPlayable::Create<T>(m_Pools, m_Allocator);
        m_Roots.push_back(node);
        return node;
    }
    void Evaluate(AnimationPlayable& root, EvaluationInput input = {})
    {
        BindEvaluationTree(root, m_Constant);
        EvaluationOutput output{m_Output, 0};
        root.ProcessAnimation(m_Constant, input, output);
        m_Flags = output.m_Flags;
    }
    float Value(int i) const { return m_Output->m_Values->m_FloatValues[i]; }
    uint8_t Written(int i) const { return m_Output->m_ValueMask->m_FloatValues[i]; }

    kinetratests::CountingAllocator m_Allocator;
    PlayablePools m_Pools;
    TestClip m_A, m_B;
    int16_t m_AIndex[2] = {0, -1};
    int16_t m_BIndex[2] = {0, 1};
    ClipBindingEntry m_Entries[2];
    ValueArrayConstant* m_Values;
    ValueArray* m_Defaults;
    EvaluationConstant m_Constant;
    PoseEvalOutput* m_Output;
    uint32_t m_Flags = 0;
    std::vector<AnimationPlayable*> m_Roots;
};

TEST_F(Playables, MixerLeavesTheWeightItsInputsLackToTheDefaults)
{
    AnimationMixerPlayable* mixer = Root<AnimationMixerPlayable>();
    Playable::Connect(ClipNode(m_A, 0.5f), mixer, 0, -1);
    Playable::Connect(ClipNode(m_B, 0.5f), mixer, 0, -1);
    mixer->SetInputWeight(0, 0.25f);
    mixer->SetInputWeight(1, 0.25f);
    Evaluate(*mixer);
    // Local time 0.5 of a two-second clip is clip time 0.5.
    EXPECT_FLOAT_EQ(Value(0), 0.25f * Cubic(0.5f) + 0.25f * 4 + 0.5f * 10);
    EXPECT_FLOAT_EQ(Value(1), 0.25f * 8 + 0.75f * 20);
    EXPECT_EQ(Written(0), 1);
    EXPECT_EQ(m_Flags, 1u);
}

TEST_F(Playables, OneFullWeightInputPassesThroughWithItsMask)
{
    AnimationMixerPlayable* mixer = Root<AnimationMixerPlayable>();
    Playable::Connect(ClipNode(m_A, 1.5f), mixer, 0, -1);
    Playable::Connect(ClipNode(m_B, 1.5f), mixer, 0, -1);
    mixer->SetInputWeight(1, 0);
    Evaluate(*mixer);
    EXPECT_FLOAT_EQ(Value(0), Cubic(1.5f));
    EXPECT_EQ(Written(0), 1);
    // The clip leaves what it does not animate unwritten.
    EXPECT_EQ(Written(1), 0);

    // Nothing of weight: nothing written.
    mixer->SetInputWeight(0, 0);
    Evaluate(*mixer);
    EXPECT_EQ(Written(0), 0);
}

TEST_F(Playables, ALoneLayerIsEvaluatedWhateverItsWeight)
{
    AnimationLayerMixerPlayable* layers = Root<AnimationLayerMixerPlayable>();
    Playable::Connect(ClipNode(m_A, 1), layers, 0, -1);
    layers->SetInputWeight(0, 0);
    Evaluate(*layers);
    EXPECT_FLOAT_EQ(Value(0), Cubic(1));
    EXPECT_EQ(Written(0), 1);
}

TEST_F(Playables, AdditiveLayerAddsItsWeightOfItsDifference)
{
    AnimationLayerMixerPlayable* layers = Root<AnimationLayerMixerPlayable>();
    Playable::Connect(ClipNode(m_A, 1), layers, 0, -1);
    Playable::Connect(ClipNode(m_B, 1), layers, 0, -1);
    layers->SetInputWeight(1, 0.5f);
    layers->GetLayerSettings(1).m_Additive = true;
    Evaluate(*layers);
    // b's reference pose is 0, so it adds half its values, over the defaults where a wrote nothing.
    EXPECT_FLOAT_EQ(Value(0), Cubic(1) + 0.5f * 4);
    EXPECT_FLOAT_EQ(Value(1), 20 + 0.5f * 8);
    EXPECT_EQ(Written(1), 1);

    // As an override at 0.5 it moves halfway instead.
    layers->GetLayerSettings(1).m_Additive = false;
    Evaluate(*layers);
    EXPECT_FLOAT_EQ(Value(0), Cubic(1) + 0.5f * (4 - Cubic(1)));
}

TEST_F(Playables, LayersBlendTheHandsOnlyWhereTheAvatarRigsThem)
{
    human::HumanConstant rig;
    rig.leftHandRigged = 1;
    AvatarConstant* avatar =
        BuildAvatarConstant(nullptr, nullptr, nullptr, &rig, nullptr, -1, math::xform{}, m_Allocator);
    m_Constant.m_Human = true;
    m_Constant.m_Avatar = avatar;
    PoseEvalOutput* human = BuildPoseEvalOutput(*m_Values, false, true, true, m_Allocator);
    AnimationLayerMixerPlayable* layers = Root<AnimationLayerMixerPlayable>();
    for (int i = 0; i < 2; ++i)
        Playable::Connect(AnimationPlayable::Create<AnimationPosePlayable>(m_Pools, m_Allocator), layers, 0, -1);
    BindEvaluationTree(*layers, m_Constant);
    for (int i = 0; i < 2; ++i)
    {
        human->m_HumanPose->m_DoFArray[0] = 1.0f + i;
        human->m_HumanPose->m_LeftHandPose.m_DoFArray[0] = 10.0f + i;
        human->m_HumanPose->m_RightHandPose.m_DoFArray[0] = 20.0f + i;
        auto* pose = static_cast<AnimationPosePlayable*>(layers->GetAnimationInput(i));
        pose->RequestCapture();
        pose->CapturePoses(m_Constant, *human);
    }
    ReleasePoseEvalOutput(m_Output, m_Allocator);
    m_Output = BuildPoseEvalOutput(*m_Values, false, true, true, m_Allocator);
    Evaluate(*layers);
    const human::HumanPose& result = *m_Output->m_HumanPose;
    EXPECT_EQ(result.m_DoFArray[0], 2.0f);
    EXPECT_EQ(result.m_LeftHandPose.m_DoFArray[0], 11.0f);
    EXPECT_EQ(result.m_RightHandPose.m_DoFArray[0], 0.0f);
    ReleasePoseEvalOutput(human, m_Allocator);
    ReleaseAvatarConstant(avatar, m_Allocator);
}

TEST_F(Playables, FinishFillsWhatNobodyWroteFromTheDefaults)
{
    AnimationClipPlayable* clip = ClipNode(m_A, 0);
    m_Roots.push_back(clip);
    EvaluationInput input;
    EvaluationOutput output{m_Output, 0};
    BindEvaluationTree(*clip, m_Constant);
    PrepareEvaluationOutput(m_Constant, input, output);
    clip->ProcessAnimation(m_Constant, input, output);
    m_Output->m_Values->m_FloatValues[1] = -1;
    FinishEvaluationOutput(m_Constant, input, output);
    EXPECT_FLOAT_EQ(Value(0), 0.5f);
    EXPECT_EQ(Value(1), 20.0f);
    EXPECT_EQ(Written(0), 0);
    EXPECT_EQ(Written(1), 1);
}

TEST_F(Playables, ClipTimeFollowsFramesOnceAndAtItsSpeed)
{
    AnimationClipPlayable* clip = ClipNode(m_A, 0);
    m_Roots.push_back(clip);
    FrameData frame;
    frame.updateId = 7;
    frame.previousTime = 1;
    frame.time = 1.25;
    clip->PrepareFrame(frame, nullptr);
    clip->PrepareFrame(frame, nullptr);
    EXPECT_FLOAT_EQ(clip->GetTime(), 0.25f);
    EXPECT_EQ(clip->GetStartState(), AnimationClipPlayable::kStartedThisUpdate);
    EXPECT_EQ(clip->GetEvaluationFlags(), AnimationClipPlayable::kFirstUpdate);

    clip->SetSpeed(-1);
    frame.updateId = 8;
    clip->PrepareFrame(frame, nullptr);
    EXPECT_FLOAT_EQ(clip->GetTime(), 0);
    EXPECT_FLOAT_EQ(clip->GetPreviousTime(), 0.25f);
    EXPECT_EQ(clip->GetStartState(), AnimationClipPlayable::kRunning);
    EXPECT_EQ(clip->GetEvaluationFlags(), AnimationClipPlayable::kSteady);

    clip->SetPlayState(kPlayStatePaused);
    frame.updateId = 9;
    clip->PrepareFrame(frame, nullptr);
    EXPECT_FLOAT_EQ(clip->GetTime(), 0);
    clip->SetTime(1.5);
    EXPECT_FLOAT_EQ(clip->GetTime(), 1.5f);
    EXPECT_FLOAT_EQ(clip->GetPreviousTime(), 0);

    LogCapture log;
    clip->SetDuration(5);
    EXPECT_EQ(
        log.Count("Cannot set duration on AnimationClipPlayable, the duration is inherited from its AnimationClip"), 1);
    EXPECT_EQ(clip->GetDuration(), 2.0);
    clip->SetClip(nullptr);
    EXPECT_EQ(clip->GetDuration(), 0.0);
}

TEST_F(Playables, EventRangesRunWithTheClipsTimeAndItsWeight)
{
    m_A.clip->m_Events.resize(1);
    AnimationMixerPlayable* mixer = Root<AnimationMixerPlayable>();
    AnimationClipPlayable* clip = ClipNode(m_A, 1);
    Playable::Connect(clip, mixer, 0, -1);
    mixer->SetInputWeight(0, 0.5f);
    BindEvaluationTree(*mixer, m_Constant);
    std::vector<AnimationEventRecord> events;
    mixer->CollectAnimationEvents(events, 1);
    EXPECT_TRUE(events.empty()); // not started

    clip->SetSpeed(-1);
    FrameData frame;
    frame.updateId = 1;
    frame.time = 0.25;
    clip->PrepareFrame(frame, nullptr);
    mixer->CollectAnimationEvents(events, 1);
    ASSERT_EQ(events.size(), 1u);
    // Backwards from clip time 1 to 0.75; the first update reaches just past its start.
    EXPECT_FLOAT_EQ(events[0].m_EndTime, 0.75f);
    EXPECT_FLOAT_EQ(events[0].m_StartTime, 1 - 1e-6f);
    EXPECT_EQ(events[0].m_Weight, 0.5f);
    EXPECT_EQ(events[0].m_Clip, m_A.clip.clip);

    // Steady and of no weight: nothing.
    frame.updateId = 2;
    clip->PrepareFrame(frame, nullptr);
    mixer->SetInputWeight(0, 0);
    events.clear();
    mixer->CollectAnimationEvents(events, 1);
    EXPECT_TRUE(events.empty());
    m_A.clip->m_Events.clear();
}

TEST_F(Playables, AClipWithoutABindingEvaluatesAsUnbound)
{
    TestClip stranger;
    stranger.Constants({1});
    AnimationClipPlayable* clip = ClipNode(stranger, 0);
    m_Roots.push_back(clip);
    Evaluate(*clip);
    EXPECT_EQ(clip->GetBoundConstant(), nullptr);
    EXPECT_EQ(Written(0), 0);
    clip->SetLeaveUnanimatedValues(false);
    EvaluationInput input;
    Evaluate(*clip, input);
    EXPECT_EQ(Written(0), 1);
    EXPECT_EQ(Value(1), 20.0f);
}

TEST_F(Playables, PoseHolderPlaysBackWhatItCaptured)
{
    AnimationPosePlayable* pose = Root<AnimationPosePlayable>();
    BindEvaluationTree(*pose, m_Constant);
    m_Output->m_Values->m_FloatValues[0] = 3;
    FillValueArrayMask(*m_Output->m_ValueMask, 1);
    pose->CapturePoses(m_Constant, *m_Output);
    pose->RequestCapture();
    pose->CapturePoses(m_Constant, *m_Output);
    EXPECT_FALSE(pose->IsCaptureRequested());
    m_Output->m_Values->m_FloatValues[0] = 0;
    Evaluate(*pose);
    EXPECT_EQ(Value(0), 3.0f);
}

TEST_F(Playables, ConnectionsAskForARebindUnlessMadeInsideAController)
{
    AnimationMixerPlayable* mixer = Root<AnimationMixerPlayable>();
    AnimationClipPlayable* clip = ClipNode(m_A, 0);
    ConnectWithoutRebind(clip, mixer, 0, -1);
    EXPECT_FALSE(mixer->NeedsRebind());
    DisconnectWithoutRebind(mixer, 0);
    EXPECT_FALSE(mixer->NeedsRebind());
    Playable::Connect(clip, mixer, 0, 0);
    EXPECT_TRUE(mixer->NeedsRebind());
    mixer->CapturePoses(m_Constant, *m_Output);
    EXPECT_FALSE(mixer->NeedsRebind());
    std::vector<AnimationClip*> clips;
    mixer->GetAnimationClips(clips);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0], m_A.clip.clip);
    EXPECT_STREQ(mixer->GetTypeName(), "AnimationMixerPlayable");
}
} // namespace animationplayabletests
