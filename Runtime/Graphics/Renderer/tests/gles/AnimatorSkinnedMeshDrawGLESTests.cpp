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
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/Files/CRC32.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/SharedMeshData.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"
#include "Runtime/Transform/Transform.h"

namespace
{
template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

Object* FindErrorShader(const ClassTypeRecord&, const char*)
{
    return nullptr;
}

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
class AnimatorSkinnedMeshDrawGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        glestest::EnsureGLESDevice();
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        GlobalShaderState::Create();
        Shader::SetBuiltinAssetLookup(&FindErrorShader);
        shader = ReadShaderAssetFile(std::string(TESSALY_SHADER_ASSETS_DIR) + "/KeywordColor.shader");
        ASSERT_TRUE(shader->IsSupported());
        material = Material::CreateFromShader(*shader, 0);
        material->SetColorProperty(FastPropertyName::IdFromName("_Color"), ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f));

        mesh = Produce<Mesh>();
        const Vector3f corners[] = {{0, 0, 0}, {0, 20, 0}, {20, 20, 0}, {20, 0, 0}};
        ASSERT_TRUE(mesh->SetVertices(corners, 4));
        const int32_t faces[] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        ASSERT_TRUE(mesh->SetIndices(faces, 12, 0, kPrimitiveTriangles, 0));
        mesh->UnshareMeshData();
        SharedMeshData& shared = mesh->GetWritableSharedMeshData();
        shared.m_BindPose.resize_fill(2, Matrix4x4f::identity);
        for (int v : {0, 1, 2, 3})
            shared.m_Skin.push_back(v == 1 || v == 2 ? BoneInfluence{{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}}
                                                     : BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
        mesh->GetBoneNameHashes().push_back(PathHash("Hip"));
        mesh->GetBoneNameHashes().push_back(PathHash("Hip/Knee"));
        mesh->ResetCaches();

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

        skinned = Produce<SkinnedMeshRenderer>();
        skin->AttachComponent(*skinned);
        skinned->SetQuality(2);
        skinned->SetMesh(mesh);
        skinned->SetMaterialCount(1);
        skinned->SetMaterialID(material->GetInstanceID(), 0);
        skinned->AddToSkinningList();
    }
    void TearDown() override
    {
        // Children first.
        for (auto it = gameObjects.rbegin(); it != gameObjects.rend(); ++it)
        {
            GameObject* gameObject = *it;
            gameObject->MarkBeingDestroyed();
            while (gameObject->GetComponentCount() != 0)
            {
                Tessaly::Component* component = &gameObject->GetComponentAtIndex(gameObject->GetComponentCount() - 1);
                gameObject->RemoveComponentAtIndex(gameObject->GetComponentCount() - 1);
                Object::DestroyAndFree(component);
            }
            Object::DestroyAndFree(gameObject);
        }
        Object::Unregister(controller.get());
        Object::Unregister(&avatar);
        director.StageStep(kDirectorAfterUpdateStage);
        Object::DestroyAndFree(mesh);
        Object::DestroyAndFree(material);
        Object::DestroyAndFree(shader);
        Shader::DeleteDefaultRuntimeShader();
        Shader::SetBuiltinAssetLookup(nullptr);
        GlobalShaderState::Destroy();
        GfxDeviceInstance()->ResetCachedState();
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

    GameObject* NewGameObject(const char* name, GameObject* parent, const Vector3f& position)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObjects.push_back(gameObject);
        gameObject->ResetToDefaults();
        gameObject->SetName(name);
        Transform* transform = Produce<Transform>();
        transform->ResetToDefaults();
        gameObject->AttachComponent(*transform);
        gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        gameObject->Activate();
        if (parent != nullptr)
            transform->SetParent(static_cast<Transform*>(parent->FindTransform()), 0);
        transform->SetPosition(position);
        return gameObject;
    }

    // The animators' frame, then the skinning pass and the renderer's node drawn alone.
    std::vector<uint8_t> AnimateSkinAndDraw(double delta)
    {
        director.PrepareStep(delta, delta, 1.0f);
        director.StageStep(kDirectorBeforeAnimationStage);
        director.StageStep(kDirectorAfterAnimationStage);
        UpdateAllSkinnedMeshes();
        skinned->FinishSkinningJob();
        RenderNodeQueue queue(kMemTempAlloc);
        EXPECT_TRUE(queue.nodes.resize(1, true));
        PageBumpAllocator allocator(queue.pages);
        EXPECT_EQ(skinned->FillRenderNode(queue.GetNodes(), RenderNodeFillEntry{0.0f, 0, &allocator}), 0);
        const RenderNode& node = queue.GetNode(0);
        GfxDeviceGLES* device = glestest::DrawIntoMainTarget();
        const float black[4] = {0, 0, 0, 1};
        device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
        const void* pass = material->ApplyPass(0, *GlobalShaderStateInstance());
        EXPECT_NE(pass, nullptr);
        if (pass != nullptr)
        {
            device->SetWorldMatrixWithCullFlip(node.worldMatrix, node.transformType);
            node.renderCallback(queue.GetNodes(), 0, pass, 0);
        }
        if (node.cleanupCallback != nullptr)
            node.cleanupCallback(queue.GetNodes(), 0);
        return glestest::ReadBackMainTarget(*device);
    }

    // Every pixel inside [left, right) × [bottom, top) is the material's colour, every other one black.
    static void ExpectRect(const std::vector<uint8_t>& pixels, int left, int bottom, int right, int top,
                           const std::string& name)
    {
        const int width = glestest::MainTarget().color->width;
        int wrong = 0;
        for (size_t i = 0; i < pixels.size() / 4; ++i)
        {
            const int x = int(i) % width, y = int(i) / width;
            const bool inside = x >= left && x < right && y >= bottom && y < top;
            const uint8_t expected[4] = {uint8_t(inside ? 51 : 0), uint8_t(inside ? 102 : 0), uint8_t(inside ? 153 : 0),
                                         255};
            const uint8_t* p = &pixels[i * 4];
            if ((p[0] != expected[0] || p[1] != expected[1] || p[2] != expected[2] || p[3] != expected[3]) &&
                wrong++ < 4)
                ADD_FAILURE() << name << ": pixel (" << x << ", " << y << ") is " << int(p[0]) << ", " << int(p[1])
                              << ", " << int(p[2]) << ", " << int(p[3]);
        }
        EXPECT_EQ(wrong, 0) << name;
        if (wrong != 0)
            glestest::WriteMainTargetPNG(testing::TempDir() + "animator-skinned-" + name + ".png", pixels);
    }

    DirectorManager& director = *GetDirectorManager();
    BodyAvatar avatar;
    KneeClip knee;
    std::unique_ptr<animatortests::TestController> controller;
    Shader* shader = nullptr;
    Material* material = nullptr;
    Mesh* mesh = nullptr;
    std::vector<GameObject*> gameObjects;
    Animator* animator = nullptr;
    SkinnedMeshRenderer* skinned = nullptr;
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
