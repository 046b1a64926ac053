#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorPropertyBindings.h"
#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/Animation/Kinetra/ClipMuscleConstant.h"
#include "Runtime/Animation/Playables/tests/TestAnimatorController.h"
#include "Runtime/Animation/tests/AnimatedDial.h"
#include "Runtime/Animation/tests/AnimationClipTestSupport.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Files/CRC32.h"
#include "Runtime/GameCode/GameTimeService.h"
#include "Runtime/Transform/RendererVisibility.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

// The animators' test world: a root with a child "Arm", and one-state controllers playing clips on them.
namespace animatorevaluation
{
using kinetratests::NameId;

inline uint32_t PathHash(const char* path)
{
    return ~UpdateCRC32(0xFFFFFFFFu, path, std::strlen(path));
}

// Hermite keys (0, 0, slope 3) and (1, 2, slope -1), by the basis functions.
inline float Hermite(float u)
{
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 3 * (u3 - 2 * u2 + u) + 2 * (-2 * u3 + 3 * u2) - (u3 - u2);
}

// A one-second clip: the arm's x follows the Hermite segment as one streamed cubic, y and z stay 0; or
// a clip of constant positions only. With a speed its motion curves move the character along its x at
// that speed.
struct ArmClip
{
    animationcliptests::ProducedClip clip;
    kinetra::Clip curves;
    kinetra::ClipMuscleConstant constant;
    std::vector<uint32_t> words;
    std::vector<float> constants;
    std::vector<kinetra::ValueDelta> deltas;
    float speed = 0;

    explicit ArmClip(const char* path, std::vector<float> constantPosition = {}, float motionSpeed = 0)
        : constants(constantPosition), speed(motionSpeed)
    {
        GenericBinding binding;
        binding.path = PathHash(path);
        binding.attribute = kBindTransformPosition;
        binding.classID = 4;
        clip->m_ClipBindingConstant.genericBindings.push_back(binding);
        if (speed != 0)
        {
            // The motion translation's curves follow the arm's three.
            for (int axis = 0; axis < 3; ++axis)
                constant.m_IndexArray[axis] = 3 + axis;
            deltas.resize(6);
            deltas[3].m_Stop = speed;
            constant.m_ValueArrayDelta.Assign(deltas.data(), static_cast<uint32_t>(deltas.size()));
        }
        if (constants.empty())
            StreamHermite();
        else
            curves.m_ConstantClip.data.Assign(constants.data(), static_cast<uint32_t>(constants.size()));
        constant.m_Clip.Set(&curves);
        constant.m_StopTime = 1;
        constant.m_LoopTime = true;
        clip->m_MuscleClip = &constant;
        clip->m_MuscleClipSize = sizeof(constant);
    }
    ~ArmClip()
    {
        clip->m_MuscleClip = nullptr;
        clip->m_MuscleClipSize = 0;
    }
    void StreamHermite()
    {
        auto push = [this](float v)
        {
            uint32_t word;
            std::memcpy(&word, &v, 4);
            words.push_back(word);
        };
        // d + u (c + u (b + u a)) of the keys above.
        const float x[4] = {-2, 1, 3, 0};
        const float motion[4] = {0, 0, speed, 0};
        const uint32_t count = speed != 0 ? 6 : 3;
        push(0);
        words.push_back(count);
        for (uint32_t curve = 0; curve < count; ++curve)
        {
            words.push_back(curve);
            for (int i = 0; i < 4; ++i)
                push(curve == 0 ? x[i] : curve == 3 ? motion[i] : 0.0f);
        }
        push(1000);
        words.push_back(0);
        curves.m_StreamedClip.curveCount = count;
        curves.m_StreamedClip.data.Assign(words.data(), static_cast<uint32_t>(words.size()));
    }
};

inline kinetratests::ControllerDescription OneState()
{
    using namespace kinetratests;
    ControllerDescription d;
    d.layers = {Layer(0, 0, 0.0f)};
    StateMachineDescription machine;
    machine.states = {State("Swing")};
    d.stateMachines = {machine};
    return d;
}

class AnimatorEvaluation : public TransformTest
{
protected:
    void SetUp() override
    {
        TransformTest::SetUp();
        // The transform tests start the message registry anew, without the animator's handlers.
        Animator::InitializeClass();
        GetMessageRegistry().BuildSupportMatrix();
        root = NewTransform("Root");
        arm = NewTransform("Arm");
        arm->SetParent(root, 0);
        arm->SetLocalPosition(Vector3f(5, 5, 5));
    }
    void TearDown() override
    {
        TransformTest::TearDown();
        for (auto& controller : controllers)
            Object::Unregister(controller.get());
        m_Director.StageStep(kDirectorAfterUpdateStage);
    }
    Animator* NewAnimator(Transform& owner, std::vector<AnimationClip*> clips)
    {
        const kinetratests::ControllerDescription d = OneState();
        auto& controller = controllers.emplace_back(std::make_unique<animatortests::TestController>(&d, clips));
        Object::RegisterNewInstance(controller.get());
        return NewAnimator(owner, *controller);
    }
    Animator* NewAnimator(Transform& owner, RuntimeAnimatorController& controller)
    {
        auto* animator = static_cast<Animator*>(
            Object::Produce(FindTypeByClassID(Animator::kClassID), 0, kMemAnimation, kCreateObjectDefault));
        owner.GetGameObject().AttachComponent(*animator);
        animator->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        animator->SetRuntimeAnimatorController(&controller);
        return animator;
    }
    void Frame(double delta)
    {
        m_Director.PrepareStep(delta, delta, 1.0f);
        m_Director.StageStep(kDirectorBeforeAnimationStage);
        m_Director.StageStep(kDirectorAfterAnimationStage);
    }

    DirectorManager& m_Director = *GetDirectorManager();
    Transform* root = nullptr;
    Transform* arm = nullptr;
    std::vector<std::unique_ptr<animatortests::TestController>> controllers;
    std::deque<ArmClip> clips;
};
} // namespace animatorevaluation
