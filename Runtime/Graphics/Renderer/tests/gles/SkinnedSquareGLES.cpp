#include "Runtime/Graphics/Renderer/tests/gles/SkinnedSquareGLES.h"

#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/Mesh/SharedMeshData.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"
#include "Runtime/Transform/Transform.h"

namespace rendererglestest
{
namespace
{
Object* FindErrorShader(const ClassTypeRecord&, const char*)
{
    return nullptr;
}
} // namespace

void SkinnedSquareGLES::MakeSquare(uint32_t firstBoneHash, uint32_t secondBoneHash)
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
    mesh->GetBoneNameHashes().push_back(firstBoneHash);
    mesh->GetBoneNameHashes().push_back(secondBoneHash);
    mesh->ResetCaches();
}

GameObject* SkinnedSquareGLES::NewGameObject(const char* name, GameObject* parent, const Vector3f& position)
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

void SkinnedSquareGLES::AttachSkinnedRenderer(GameObject& holder)
{
    skinned = Produce<SkinnedMeshRenderer>();
    holder.AttachComponent(*skinned);
    skinned->SetQuality(2);
    skinned->SetMesh(mesh);
    skinned->SetMaterialCount(1);
    skinned->SetMaterialID(material->GetInstanceID(), 0);
}

void SkinnedSquareGLES::TearDown()
{
    DestroyGameObjects();
    DestroySquare();
}

void SkinnedSquareGLES::DestroyGameObjects()
{
    // Children first, and each object's transform last.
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
    gameObjects.clear();
}

void SkinnedSquareGLES::DestroySquare()
{
    Object::DestroyAndFree(mesh);
    Object::DestroyAndFree(material);
    Object::DestroyAndFree(shader);
    Shader::DeleteDefaultRuntimeShader();
    Shader::SetBuiltinAssetLookup(nullptr);
    GlobalShaderState::Destroy();
    GfxDeviceInstance()->ResetCachedState();
}

std::vector<uint8_t> SkinnedSquareGLES::SkinAndDraw()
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

void SkinnedSquareGLES::ExpectRect(const std::vector<uint8_t>& pixels, int left, int bottom, int right, int top,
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
        if ((p[0] != expected[0] || p[1] != expected[1] || p[2] != expected[2] || p[3] != expected[3]) && wrong++ < 4)
            ADD_FAILURE() << name << ": pixel (" << x << ", " << y << ") is " << int(p[0]) << ", " << int(p[1]) << ", "
                          << int(p[2]) << ", " << int(p[3]);
    }
    EXPECT_EQ(wrong, 0) << name;
    if (wrong != 0)
        glestest::WriteMainTargetPNG(testing::TempDir() + "skinned-" + name + ".png", pixels);
}
} // namespace rendererglestest
