#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/tests/CommandStreamWriter.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transform/Transform.h"

namespace
{
using namespace cameraglestest;

template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

struct Region
{
    int left, bottom, right, top;
};

// Draw commands of a buffer run outside any camera, in the main target's pixel space: a 20 × 30 quad
// mesh (both windings) drawn by matrix and by a mesh renderer, with the unlit colour material.
class RenderingCommandBufferDrawGLES : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        // Whole 255ths, so the bytes are exact.
        material = NewMaterial(*unlit, ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f));
        mesh = Produce<Mesh>();
        m_Objects.push_back(mesh);
        const Vector3f corners[] = {Vector3f(0, 0, 0), Vector3f(0, 30, 0), Vector3f(20, 30, 0), Vector3f(20, 0, 0)};
        ASSERT_TRUE(mesh->SetVertices(corners, 4));
        mesh->SetSubMeshCount(1, false);
        const int32_t indices[] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        ASSERT_TRUE(mesh->SetIndices(indices, 12, 0, kPrimitiveTriangles, 0));
        buffer = RenderingCommandBuffer::Create("Draws");
    }
    void TearDown() override
    {
        buffer->Release();
        for (GameObject* gameObject : m_RendererObjects)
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
        CameraGLESTest::TearDown();
    }

    // With drawsMesh false the command names no mesh.
    void DrawMesh(float x, float y, int16_t pass, bool drawsMesh = true)
    {
        const size_t r = writer.Add(kRenderCommandDrawMesh, 8, 104);
        Matrix4x4f matrix;
        matrix.MakeTranslation(Vector3f(x, y, 0.0f));
        writer.Set(r, 0, matrix);
        writer.Set(r, 64, drawsMesh ? mesh->GetInstanceID() : 0);
        writer.Set(r, 68, material->GetInstanceID());
        writer.Set<int16_t>(r, 74, pass);
        writer.Set<int32_t>(r, 76, -1);
        ++m_Draws;
    }
    void DrawRenderer(const Renderer& renderer, int16_t pass)
    {
        const size_t r = writer.Add(kRenderCommandDrawRenderer, 8, 40);
        writer.Set(r, 0, renderer.GetInstanceID());
        writer.Set(r, 4, material->GetInstanceID());
        writer.Set<int16_t>(r, 10, pass);
        ++m_Draws;
    }
    MeshRenderer& AddRenderer(const Vector3f& position)
    {
        GameObject* gameObject = Produce<GameObject>();
        m_RendererObjects.push_back(gameObject);
        gameObject->ResetToDefaults();
        Transform* transform = Produce<Transform>();
        transform->ResetToDefaults();
        gameObject->AttachComponent(*transform);
        MeshRenderer* renderer = Produce<MeshRenderer>();
        gameObject->AttachComponent(*renderer);
        gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        gameObject->Activate();
        transform->SetPosition(position);
        renderer->SetSharedMesh(mesh->GetInstanceID());
        renderer->SetMaterialCount(1);
        renderer->SetMaterialID(material->GetInstanceID(), 0);
        return *renderer;
    }

    // Prepares and executes the buffer on a black target, reads it back and releases the frame's resources.
    // The recorder reserves a node for each draw unless told otherwise.
    std::vector<Rgba> Run(RenderNodeQueue& queue, int reserved = -1)
    {
        writer.WriteInto(*buffer);
        buffer->SetRenderNodeCount(reserved < 0 ? m_Draws : uint32_t(reserved));
        const float black[4] = {0, 0, 0, 1};
        GfxDeviceInstance()->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
        GlobalShaderState& context = *GlobalShaderStateInstance();
        buffer->Prepare(context, queue);
        buffer->Execute(context, queue);
        buffer->ReleaseFrameResources();
        const std::vector<uint8_t> bytes = glestest::ReadBackMainTarget(*gles);
        std::vector<Rgba> pixels(bytes.size() / 4);
        std::memcpy(pixels.data(), bytes.data(), bytes.size());
        return pixels;
    }

    // The material's colour inside the regions, black elsewhere.
    static void ExpectDrawn(const std::vector<Rgba>& pixels, const std::vector<Region>& drawn)
    {
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                bool inside = false;
                for (const Region& r : drawn)
                    inside = inside || (x >= r.left && x < r.right && y >= r.bottom && y < r.top);
                const Rgba expected = inside ? Rgba{51, 102, 153, 255} : Rgba{0, 0, 0, 255};
                if (At(pixels, x, y) != expected && wrong++ < 4)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << At(pixels, x, y);
            }
        EXPECT_EQ(wrong, 0);
    }

    CommandStreamWriter writer;
    RenderingCommandBuffer* buffer = nullptr;
    Material* material = nullptr;
    Mesh* mesh = nullptr;

private:
    uint32_t m_Draws = 0;
    std::vector<GameObject*> m_RendererObjects;
};

TEST_F(RenderingCommandBufferDrawGLES, MeshesDrawWhereTheirMatrixPutsThemAndRenderersWhereTheirTransformDoes)
{
    DrawMesh(10.0f, 20.0f, 0);
    DrawRenderer(AddRenderer(Vector3f(50.0f, 60.0f, 0.0f)), -1);
    RenderNodeQueue queue(kMemTempAlloc);
    ExpectDrawn(Run(queue), {{10, 20, 30, 50}, {50, 60, 70, 90}});
    EXPECT_EQ(queue.GetNodeCount(), 2u);
}

TEST_F(RenderingCommandBufferDrawGLES, AMissingPassOrMeshDrawsNothingAndABadPassIsReportedOnce)
{
    DrawMesh(10.0f, 20.0f, 4);
    DrawRenderer(AddRenderer(Vector3f(50.0f, 60.0f, 0.0f)), 7);
    DrawMesh(10.0f, 60.0f, 0, false);
    DrawMesh(50.0f, 0.0f, 0);

    LogCapture log;
    for (int frame = 0; frame < 2; ++frame)
    {
        RenderNodeQueue queue(kMemTempAlloc);
        ExpectDrawn(Run(queue), {{50, 0, 70, 30}});
    }
    EXPECT_EQ(log.Count("RenderingCommandBuffer: invalid pass index 4 in DrawMesh"), 1);
    EXPECT_EQ(log.Count("RenderingCommandBuffer: invalid pass index 7 in DrawRenderer"), 1);
}

TEST_F(RenderingCommandBufferDrawGLES, DrawsBeyondTheReservedNodesMakeNoNode)
{
    DrawMesh(10.0f, 20.0f, 0);
    DrawMesh(50.0f, 60.0f, 0);
    RenderNodeQueue queue(kMemTempAlloc);
    ExpectDrawn(Run(queue, 1), {{10, 20, 30, 50}});
    EXPECT_EQ(queue.GetNodeCount(), 1u);
}
TEST_F(RenderingCommandBufferDrawGLES, AnInstancedDrawWithAPassOfNoInstancingBufferDrawsNothing)
{
    void* memory =
        AllocateWithLabel(sizeof(ShaderPropertySheet), alignof(ShaderPropertySheet), kMemShader, 0, __FILE__, __LINE__);
    auto* instances = new (memory) ShaderPropertySheet(kMemShader);
    Matrix4x4f matrices[2];
    matrices[0].MakeTranslation(Vector3f(10.0f, 20.0f, 0.0f));
    matrices[1].MakeTranslation(Vector3f(50.0f, 60.0f, 0.0f));
    instances->SetArrayValues(FastPropertyName::IdFromName("tessaly_ObjectToWorldArray"), kShaderPropMatrix, matrices,
                              sizeof(Matrix4x4f), 2);
    buffer->AddPropertySheet(*instances);
    instances->DropReference(kMemShader);
    const size_t r = writer.Add(kRenderCommandDrawMeshInstanced, 8, 40);
    writer.Set(r, 0, mesh->GetInstanceID());
    writer.Set(r, 4, material->GetInstanceID());
    writer.Set<int16_t>(r, 10, -1);
    writer.Set<int32_t>(r, 12, 0);
    DrawMesh(50.0f, 0.0f, 0);

    RenderNodeQueue queue(kMemTempAlloc);
    ExpectDrawn(Run(queue, 2), {{50, 0, 70, 30}});
    ASSERT_EQ(queue.GetNodeCount(), 2u);
    EXPECT_NE(queue.GetNode(0).customData, nullptr);
    EXPECT_FALSE(GlobalShaderStateInstance()->keywords.Test(kKeywordInstancingOn));
}
} // namespace
