#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/Animation/Kinetra/ClipMuscleConstant.h"
#include "Runtime/Animation/Kinetra/KinetraAllocator.h"
#include "Runtime/Animation/Kinetra/tests/support/SkeletonBuilder.h"
#include "Runtime/Animation/Playables/tests/TestAnimatorController.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Files/CRC32.h"
#include "Runtime/Graphics/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Graphics/Renderer/tests/gles/SkinnedSquareGLES.h"
#include "Runtime/Transform/Transform.h"

namespace
{
using rendererglestest::Produce;

uint32_t PathHash(const char* path)
{
    return ~UpdateCRC32(0xFFFFFFFFu, path, std::strlen(path));
}

// Skin, the mesh's root, at the body's place; Hip ten to the right of it; Knee on the hip.
class BodyAvatar final : public Avatar
{
public:
    BodyAvatar() : Avatar(kMemAnimation, kCreateObjectDefault)
    {
        SetName("Body");
        m_Skeleton =
            kinetratests::BuildSkeleton({-1, 0, 0, 2}, {0, PathHash("Skin"), PathHash("Hip"), PathHash("Hip/Knee")});
        m_Pose = kinetra::skeleton::CreateSkeletonPose(*m_Skeleton, m_Allocator);
        m_Pose->m_X[2].t = {10, 0, 0, 0};
        m_Constant = kinetra::BuildAvatarConstant(m_Skeleton.get(), m_Pose, m_Pose, nullptr, nullptr, -1,
                                                  kinetra::math::xform{}, m_Allocator);
    }
    ~BodyAvatar() override
    {
        kinetra::ReleaseAvatarConstant(m_Constant, m_Allocator);
        kinetra::skeleton::DestroySkeletonPose(m_Pose, m_Allocator);
    }
    const kinetra::AvatarConstant* GetAvatarConstant() const override { return m_Constant; }

private:
    kinetra::memory::KinetraAllocator m_Allocator{kMemAnimation};
    kinetratests::SkeletonBlob m_Skeleton;
    kinetra::skeleton::SkeletonPose* m_Pose = nullptr;
    kinetra::AvatarConstant* m_Constant = nullptr;
};

// One second, looping: the knee rises from the hip at 40 per second, as one streamed cubic per axis.
struct KneeClip
{
    AnimationClip* clip = Produce<AnimationClip>();
    kinetra::Clip curves;
    kinetra::ClipMuscleConstant constant;
    std::vector<uint32_t> words;

    KneeClip()
    {
        GenericBinding binding;
        binding.path = PathHash("Hip/Knee");
        binding.attribute = kBindTransformPosition;
        binding.classID = 4;
        clip->m_ClipBindingConstant.genericBindings.push_back(binding);
        auto push = [this](float v)
        {
            uint32_t word;
            std::memcpy(&word, &v, 4);
            words.push_back(word);
        };
        push(0);
        words.push_back(3);
        for (uint32_t curve = 0; curve < 3; ++curve)
        {
            words.push_back(curve);
            // a u³ + b u² + c u + d, as a, b, c, d.
            for (float v : {0.0f, 0.0f, curve == 1 ? 40.0f : 0.0f, 0.0f})
                push(v);
        }
        push(1000);
        words.push_back(0);
        curves.m_StreamedClip.curveCount = 3;
        curves.m_StreamedClip.data.Assign(words.data(), static_cast<uint32_t>(words.size()));
        constant.m_Clip.Set(&curves);
        constant.m_StopTime = 1;
        constant.m_LoopTime = true;
        clip->m_MuscleClip = &constant;
        clip->m_MuscleClipSize = sizeof(constant);
    }
    ~KneeClip()
    {
        clip->m_MuscleClip = nullptr;
        clip->m_MuscleClipSize = 0;
        Object::DestroyAndFree(clip);
    }
};

// A 20 × 20 square (faces of both windings) whose bottom corners follow Hip and whose top corners follow
// Hip and Knee half and half, on "Skin" below an optimized animator's body at (5, 5).
class AnimatorSkinnedMeshDrawGLES : public rendererglestest::SkinnedSquareGLES
{
protected:
    void SetUp() override
    {
        MakeSquare(PathHash("Hip"), PathHash("Hip/Knee"));

        Object::RegisterNewInstance(&avatar);
        GameObject* body = NewGameObject("Body", nullptr, Vector3f(5, 5, 0));
        GameObject* skin = NewGameObject("Skin", body, Vector3f(5, 5, 0));
        const kinetratests::ControllerDescription description = OneState();
        controller =
            std::make_unique<animatortests::TestController>(&description, std::vector<AnimationClip*>{knee.clip});
        Object::RegisterNewInstance(controller.get());
        animator = static_cast<Animator*>(
            Object::Produce(FindTypeByClassID(Animator::kClassID), 0, kMemAnimation, kCreateObjectDefault));
        animator->SetHasTransformHierarchy(false);
        animator->SetAvatarInstanceID(avatar.GetInstanceID());
        body->AttachComponent(*animator);
        animator->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        animator->SetRuntimeAnimatorController(controller.get());

        AttachSkinnedRenderer(*skin);
        skinned->AddToSkinningList();
    }
    void TearDown() override
    {
        DestroyGameObjects();
        Object::Unregister(controller.get());
        Object::Unregister(&avatar);
        director.StageStep(kDirectorAfterUpdateStage);
        DestroySquare();
    }

    static kinetratests::ControllerDescription OneState()
    {
        using namespace kinetratests;
        ControllerDescription d;
        d.layers = {Layer(0, 0, 0.0f)};
        StateMachineDescription machine;
        machine.states = {State("Rise")};
        d.stateMachines = {machine};
        return d;
    }

    // The animators' frame, then the skinning pass and the renderer's node drawn alone.
    std::vector<uint8_t> AnimateSkinAndDraw(double delta)
    {
        director.PrepareStep(delta, delta, 1.0f);
        director.StageStep(kDirectorBeforeAnimationStage);
        director.StageStep(kDirectorAfterAnimationStage);
        return SkinAndDraw();
    }

    DirectorManager& director = *GetDirectorManager();
    BodyAvatar avatar;
    KneeClip knee;
    std::unique_ptr<animatortests::TestController> controller;
    Animator* animator = nullptr;
};

TEST_F(AnimatorSkinnedMeshDrawGLES, TheAnimatorsPoseMovesTheSquareFrameByFrame)
{
    // At time t the knee is 40 t above the hip: the bottom corners sit at the hip, (5 + 10, 5), the top
    // ones at the hip plus half the knee's rise over the square's 20, so the square grows by 20 t.
    for (int frame = 1; frame <= 3; ++frame)
    {
        const std::vector<uint8_t> pixels = AnimateSkinAndDraw(0.25);
        const float time = animator->GetCurrentAnimatorStateInfo(0).m_NormalizedTime;
        ASSERT_FLOAT_EQ(time, 0.25f * frame);
        ExpectRect(pixels, 15, 5, 35, 25 + 5 * frame, "frame " + std::to_string(frame));
    }
}
} // namespace
