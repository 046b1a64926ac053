#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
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

// An active game object with a transform at the position.
GameObject* NewGameObject(std::vector<GameObject*>& made, const Vector3f& position)
{
    GameObject* gameObject = Produce<GameObject>();
    made.push_back(gameObject);
    gameObject->ResetToDefaults();
    Transform* transform = Produce<Transform>();
    transform->ResetToDefaults();
    gameObject->AttachComponent(*transform);
    gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject->Activate();
    transform->SetPosition(position);
    return gameObject;
}

// A 20 × 20 pixel square at the origin (faces of both windings) skinned by two bones with identity bind
// poses: its bottom corners follow bone A, its top corners A and B half and half. The renderer sits at
// (5, 5) without a root bone: its skinned vertices are relative to its own transform, and the node's
// matrix puts them back where the bones alone place them.
class SkinnedMeshRendererDrawGLES : public testing::Test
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
        // Whole 255ths, so the bytes are exact.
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
        mesh->GetBoneNameHashes().resize_fill(2, 7);
        mesh->ResetCaches();

        for (int b = 0; b < 2; ++b)
            bones[b] = static_cast<Transform*>(NewGameObject(gameObjects, Vector3f(0, 0, 0))->FindTransform());
        GameObject* holder = NewGameObject(gameObjects, Vector3f(5, 5, 0));
        skinned = Produce<SkinnedMeshRenderer>();
        holder->AttachComponent(*skinned);
        skinned->SetQuality(2);
        skinned->SetMesh(mesh);
        skinned->SetMaterialCount(1);
        skinned->SetMaterialID(material->GetInstanceID(), 0);
        for (Transform* bone : bones)
            skinned->GetBones().push_back(PPtr<Transform>(bone->GetInstanceID()));
        skinned->AddToSkinningList();
    }
    void TearDown() override
    {
        for (GameObject* gameObject : gameObjects)
        {
            gameObject->MarkBeingDestroyed();
            while (gameObject->GetComponentCount() != 0)
            {
                Tessaly::Component* component = &gameObject->GetComponentAtIndex(0);
                gameObject->RemoveComponentAtIndex(0);
                Object::DestroyAndFree(component);
            }
            Object::DestroyAndFree(gameObject);
        }
        Object::DestroyAndFree(mesh);
        Object::DestroyAndFree(material);
        Object::DestroyAndFree(shader);
        Shader::DeleteDefaultRuntimeShader();
        Shader::SetBuiltinAssetLookup(nullptr);
        GlobalShaderState::Destroy();
        GfxDeviceInstance()->ResetCachedState();
    }

    // The frame's skinning pass, then the renderer's node drawn as the render loop draws a node alone.
    std::vector<uint8_t> SkinAndDraw()
    {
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
                           const char* name)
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
            glestest::WriteMainTargetPNG(testing::TempDir() + "skinned-" + name + ".png", pixels);
    }

    Shader* shader = nullptr;
    Material* material = nullptr;
    Mesh* mesh = nullptr;
    std::vector<GameObject*> gameObjects;
    Transform* bones[2] = {};
    SkinnedMeshRenderer* skinned = nullptr;
};

TEST_F(SkinnedMeshRendererDrawGLES, TheSquareFollowsItsBonesFrameByFrame)
{
    // Bones at the origin: the square stays where its vertices are, whatever the renderer's position.
    ExpectRect(SkinAndDraw(), 0, 0, 20, 20, "rest");

    // A at (30, 10), B at (30, 50): the bottom moves by A, the top by their mean, (30, 30).
    bones[0]->SetPosition(Vector3f(30, 10, 0));
    bones[1]->SetPosition(Vector3f(30, 50, 0));
    ExpectRect(SkinAndDraw(), 30, 10, 50, 50, "moved");

    // Set back, the next frame's pass skins from the bones again.
    bones[0]->SetPosition(Vector3f(0, 0, 0));
    bones[1]->SetPosition(Vector3f(0, 0, 0));
    ExpectRect(SkinAndDraw(), 0, 0, 20, 20, "back");
}
} // namespace
