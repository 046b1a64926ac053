#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/AppliedPass.h"
#include "Runtime/Graphics/Renderer/MeshDraws.h"
#include "Runtime/Graphics/Renderer/MeshRenderNode.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// One rectangle of the 80 × 120 target per sub-mesh, in pixels.
struct Region
{
    int left, bottom, right, top;
};
const Region kRegions[] = {
    {0, 0, 40, 60},   // triangles
    {40, 0, 80, 60},  // quads
    {0, 60, 80, 100}, // strip
};
// The top 20 rows stay clear.

// The engine's cull mode of back faces.
constexpr int32_t kCullBack = 2;

template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

Vector3f At(int x, int y)
{
    return Vector3f(float(x), float(y), 0.0f);
}

// Faces of both windings, so that they draw whatever the pass culls.
Mesh& BuildMesh()
{
    Mesh& mesh = *Produce<Mesh>();
    const Region& t = kRegions[0];
    const Region& q = kRegions[1];
    const Region& s = kRegions[2];
    const Vector3f positions[] = {
        At(t.left, t.bottom), At(t.left, t.top), At(t.right, t.top),    At(t.right, t.bottom),
        At(q.left, q.bottom), At(q.left, q.top), At(q.right, q.top),    At(q.right, q.bottom),
        At(s.left, s.bottom), At(s.left, s.top), At(s.right, s.bottom), At(s.right, s.top),
    };
    EXPECT_TRUE(mesh.SetVertices(positions, 12));
    mesh.SetSubMeshCount(3, false);
    const int32_t triangles[] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    const int32_t quads[] = {4, 5, 6, 7, 4, 7, 6, 5};
    const int32_t strip[] = {8, 9, 10, 11, 10, 9, 8};
    EXPECT_TRUE(mesh.SetIndices(triangles, 12, 0, kPrimitiveTriangles, 0));
    EXPECT_TRUE(mesh.SetIndices(quads, 8, 1, kPrimitiveQuads, 0));
    EXPECT_TRUE(mesh.SetIndices(strip, 7, 2, kPrimitiveTriangleStrip, 0));
    return mesh;
}

Object* FindErrorShader(const ClassTypeRecord&, const char*)
{
    return nullptr;
}

// A mesh renderer on a game object at the origin with a mesh of a triangle, a quad and a strip sub-mesh and
// one material of the content-built colour shader; its node made as the extraction makes it.
class MeshRendererDrawGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        glestest::EnsureGLESDevice();
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        GlobalShaderState::Create();
        Shader::SetBuiltinAssetLookup(&FindErrorShader);
        shader = LoadShader("KeywordColor.shader");
        ASSERT_TRUE(shader->IsSupported());
        material = Material::CreateFromShader(*shader, 0);
        // Whole 255ths, so the bytes are exact.
        material->SetColorProperty(FastPropertyName::IdFromName("_Color"), ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f));

        mesh = &BuildMesh();
        renderer = AddRenderer(*mesh, Vector3f(0.0f, 0.0f, 0.0f));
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
        for (Mesh* extra : extraMeshes)
            Object::DestroyAndFree(extra);
        Object::DestroyAndFree(mesh);
        Object::DestroyAndFree(material);
        Object::DestroyAndFree(shader);
        Shader::DeleteDefaultRuntimeShader();
        Shader::SetBuiltinAssetLookup(nullptr);
        GlobalShaderState::Destroy();
        GfxDeviceInstance()->ResetCachedState();
    }

    // A mesh renderer of the mesh with the material, on a game object of its own at the position.
    MeshRenderer* AddRenderer(Mesh& drawn, const Vector3f& position)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObjects.push_back(gameObject);
        gameObject->ResetToDefaults();
        Transform* transform = Produce<Transform>();
        transform->ResetToDefaults();
        gameObject->AttachComponent(*transform);
        MeshRenderer* added = Produce<MeshRenderer>();
        gameObject->AttachComponent(*added);
        gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        gameObject->Activate();
        transform->SetPosition(position);
        added->SetSharedMesh(drawn.GetInstanceID());
        added->SetMaterialCount(1);
        added->SetMaterialID(material->GetInstanceID(), 0);
        return added;
    }

    Shader* LoadShader(const char* name)
    {
        const std::string path = std::string(TESSALY_SHADER_ASSETS_DIR) + "/" + name;
        return ReadShaderAssetFile(path);
    }

    // Clears the target, applies the material's pass and hands the draw its vertex program; read back.
    template <class Draw> std::vector<uint8_t> DrawWithPass(const Draw& draw)
    {
        GfxDeviceGLES* device = glestest::DrawIntoMainTarget();
        const float black[4] = {0, 0, 0, 1};
        device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
        const void* pass = material->ApplyPass(0, *GlobalShaderStateInstance());
        EXPECT_NE(pass, nullptr);
        if (pass != nullptr)
            draw(pass);
        return glestest::ReadBackMainTarget(*device);
    }

    // Every pixel of the regions of the drawn sub-meshes is the material's colour, every other one black.
    static void ExpectRegions(const std::vector<uint8_t>& pixels, const std::vector<int>& drawn, const char* name)
    {
        std::vector<Region> regions;
        for (int subMesh : drawn)
            regions.push_back(kRegions[subMesh]);
        ExpectRects(pixels, regions, name);
    }
    static void ExpectRects(const std::vector<uint8_t>& pixels, const std::vector<Region>& drawn, const char* name)
    {
        const int width = glestest::MainTarget().color->width;
        int wrong = 0;
        for (size_t i = 0; i < pixels.size() / 4; ++i)
        {
            const int x = int(i) % width, y = int(i) / width;
            bool inside = false;
            for (const Region& r : drawn)
                inside = inside || (x >= r.left && x < r.right && y >= r.bottom && y < r.top);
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
            glestest::WriteMainTargetPNG(testing::TempDir() + "mesh-renderer-" + name + ".png", pixels);
    }

    Shader* shader = nullptr;
    Material* material = nullptr;
    std::vector<GameObject*> gameObjects;
    MeshRenderer* renderer = nullptr;
    Mesh* mesh = nullptr;
    std::vector<Mesh*> extraMeshes;
};

TEST_F(MeshRendererDrawGLES, TheNodeDrawsItsSubMeshesAloneAndThroughItsBatchCallback)
{
    RenderNodeQueue queue(kMemTempAlloc);
    ASSERT_TRUE(queue.nodes.resize(1, true));
    PageBumpAllocator allocator(queue.pages);
    ASSERT_EQ(renderer->FillRenderNode(queue.GetNodes(), RenderNodeFillEntry{0.0f, 0, &allocator}), 0);
    const RenderNode& node = queue.GetNode(0);
    GfxDevice& device = *GfxDeviceInstance();

    // Alone, as the batcher draws a group of one: the world matrix, then the node's callback.
    const std::vector<uint8_t> alone = DrawWithPass(
        [&](const void* pass)
        {
            device.SetWorldMatrixWithCullFlip(node.worldMatrix, node.transformType);
            for (uint32_t subMesh : {0u, 2u})
                node.renderCallback(queue.GetNodes(), 0, pass, subMesh);
        });
    ExpectRegions(alone, {0, 2}, "alone");

    // As a group: the batch callback with the node's three sub-meshes.
    const BatchEntry entries[] = {{0, 0}, {0, 1}, {0, 2}};
    const std::vector<uint8_t> batched = DrawWithPass(
        [&](const void* pass) {
            node.renderBatchCallback(queue.GetNodes(), RenderNodeBatch{entries, 3, nullptr, true}, pass);
        });
    ExpectRegions(batched, {0, 1, 2}, "batched");
}

TEST_F(MeshRendererDrawGLES, ANodeDrawsTheGeometryItWasMadeWithAfterTheMeshIsEdited)
{
    RenderNodeQueue queue(kMemTempAlloc);
    ASSERT_TRUE(queue.nodes.resize(1, true));
    PageBumpAllocator allocator(queue.pages);
    ASSERT_EQ(renderer->FillRenderNode(queue.GetNodes(), RenderNodeFillEntry{0.0f, 0, &allocator}), 0);
    // The triangles' sub-mesh shrinks to one face pair after the node was made, before it draws: the node
    // keeps the ranges of the data it holds, which the edit copied before writing.
    const int32_t fewer[] = {0, 1, 2, 0, 2, 1};
    ASSERT_TRUE(mesh->SetIndices(fewer, 6, 0, kPrimitiveTriangles, 0));
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 6u);
    const RenderNode& node = queue.GetNode(0);
    const std::vector<uint8_t> pixels = DrawWithPass(
        [&](const void* pass)
        {
            GfxDeviceInstance()->SetWorldMatrixWithCullFlip(node.worldMatrix, node.transformType);
            node.renderCallback(queue.GetNodes(), 0, pass, 0);
        });
    ExpectRegions(pixels, {0}, "edited");
}
// Under back-face culling: the triangles' front faces draw, a flipped draw culls them, and a draw after
// the flipped one draws them again.
TEST_F(MeshRendererDrawGLES, AFlippedDrawCullsItsFrontFacesAndLeavesTheNextDrawUnflipped)
{
    Mesh* front = Produce<Mesh>();
    extraMeshes.push_back(front);
    const Region& t = kRegions[0];
    const Vector3f positions[] = {At(t.left, t.bottom), At(t.left, t.top), At(t.right, t.top), At(t.right, t.bottom)};
    ASSERT_TRUE(front->SetVertices(positions, 4));
    const int32_t oneWinding[] = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(front->SetIndices(oneWinding, 6, 0, kPrimitiveTriangles, 0));
    GfxDevice& device = *GfxDeviceInstance();
    const auto draw = [&](std::initializer_list<bool> flips)
    {
        return DrawWithPass(
            [&](const void* pass)
            {
                device.SetRasterState(device.CreateRasterState(RasterStateDesc{kCullBack, 0, 0.0f}));
                for (bool flipped : flips)
                {
                    if (flipped)
                        DrawMeshWithMatrixFlipped(device, AppliedPassChannels(pass), *front, Matrix4x4f::identity, 0);
                    else
                        DrawMesh(device, AppliedPassChannels(pass), *front, 0, nullptr);
                }
            });
    };
    ExpectRegions(draw({false}), {0}, "unflipped");
    ExpectRegions(draw({true}), {}, "flipped");
    ExpectRegions(draw({true, false}), {0}, "after-flipped");
}

TEST_F(MeshRendererDrawGLES, TwoSmallRenderersOfOneMeshDrawAsOneDynamicBatchWhereTheirTransformsPutThem)
{
    // A 20-pixel square at the origin, faces of both windings.
    Mesh& square = *Produce<Mesh>();
    extraMeshes.push_back(&square);
    const Vector3f corners[] = {At(0, 0), At(0, 20), At(20, 20), At(20, 0)};
    ASSERT_TRUE(square.SetVertices(corners, 4));
    const int32_t faces[] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    ASSERT_TRUE(square.SetIndices(faces, 12, 0, kPrimitiveTriangles, 0));
    MeshRenderer* placed[] = {AddRenderer(square, At(10, 10)), AddRenderer(square, At(50, 70))};

    RenderNodeQueue queue(kMemTempAlloc);
    ASSERT_TRUE(queue.nodes.resize(2, true));
    PageBumpAllocator allocator(queue.pages);
    for (uint32_t i = 0; i < 2; ++i)
    {
        ASSERT_EQ(placed[i]->FillRenderNode(queue.GetNodes(), RenderNodeFillEntry{0.0f, i, &allocator}), int32_t(i));
        // Drawn by itself, a node would leave its square empty: only the batch draws.
        queue.GetNode(i).renderCallback = [](const RenderNode*, uint32_t, const void*, uint32_t) {};
    }
    const BatchEntry entries[] = {{0, 0}, {1, 0}};
    const std::vector<uint8_t> pixels = DrawWithPass(
        [&](const void* pass) {
            queue.GetNode(0).renderBatchCallback(queue.GetNodes(), RenderNodeBatch{entries, 2, nullptr, true}, pass);
        });
    ExpectRects(pixels, {{10, 10, 30, 30}, {50, 70, 70, 90}}, "dynamic-batch");
}
} // namespace
