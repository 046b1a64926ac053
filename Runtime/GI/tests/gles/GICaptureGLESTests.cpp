#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GI/GIAlbedoCapture.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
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

Object* FindNoBuiltin(const ClassTypeRecord&, const char*)
{
    return nullptr;
}

using Texel = std::vector<uint8_t>;

// A mesh renderer of a quad over the unit square with one material of a shader whose meta pass writes
// its colour, (200, 100, 50, 255) in bytes.
class GICaptureGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        glestest::EnsureGLESDevice();
        glestest::DrawIntoMainTarget();
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        if (TemporaryRenderTexturePoolInstance() == nullptr)
            CreateTemporaryRenderTexturePool();
        GlobalShaderState::Create();
        Shader::SetBuiltinAssetLookup(&FindNoBuiltin);
        m_Shader = ReadShaderAssetFile(std::string(TESSALY_SHADER_ASSETS_DIR) + "/MetaColor.shader");
        ASSERT_TRUE(m_Shader->IsSupported());
        m_Material = Material::CreateFromShader(*m_Shader, 0);
        m_Material->SetColorProperty(FastPropertyName::IdFromName("_Color"),
                                     ColorRGBAf(200.0f / 255.0f, 100.0f / 255.0f, 50.0f / 255.0f, 1.0f));

        m_Mesh = Produce<Mesh>();
        const Vector3f corners[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
        ASSERT_TRUE(m_Mesh->SetVertices(corners, 4));
        // Both windings, so that it draws whatever the pass culls.
        const int32_t indices[] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        ASSERT_TRUE(m_Mesh->SetIndices(indices, 12, 0, kPrimitiveTriangles, 0));

        m_GameObject = Produce<GameObject>();
        m_GameObject->ResetToDefaults();
        Transform* transform = Produce<Transform>();
        transform->ResetToDefaults();
        m_GameObject->AttachComponent(*transform);
        m_Renderer = Produce<MeshRenderer>();
        m_GameObject->AttachComponent(*m_Renderer);
        m_GameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_GameObject->Activate();
        m_Renderer->SetSharedMesh(m_Mesh->GetInstanceID());
        m_Renderer->SetMaterialCount(1);
        m_Renderer->SetMaterialID(m_Material->GetInstanceID(), 0);
        m_Records.push_back({m_Renderer->GetInstanceID(), {1, 1, 0, 0}, {1, 1, 0, 0}});
    }
    void TearDown() override
    {
        m_GameObject->MarkBeingDestroyed();
        while (m_GameObject->GetComponentCount() != 0)
        {
            Tessaly::Component* component = &m_GameObject->GetComponentAtIndex(0);
            m_GameObject->RemoveComponentAtIndex(0);
            Object::DestroyAndFree(component);
        }
        Object::DestroyAndFree(m_GameObject);
        Object::DestroyAndFree(m_Mesh);
        Object::DestroyAndFree(m_Material);
        Object::DestroyAndFree(m_Shader);
        TemporaryRenderTexturePoolInstance()->Clear();
        Shader::DeleteDefaultRuntimeShader();
        Shader::SetBuiltinAssetLookup(nullptr);
        GlobalShaderState::Destroy();
        GfxDeviceInstance()->ResetCachedState();
    }

    GICaptureRequest Request(int32_t size, uint32_t flags, int32_t postProcess) const
    {
        GICaptureRequest request;
        request.m_Width = request.m_Height = size;
        request.m_Renderers = m_Records;
        request.m_PassFlags = flags;
        request.m_Halvings = 1;
        request.m_Dilations = 1;
        request.m_PostProcess = postProcess;
        return request;
    }

    static Texel At(const std::vector<uint8_t>& pixels, size_t index)
    {
        return Texel(pixels.begin() + std::ptrdiff_t(index * 4), pixels.begin() + std::ptrdiff_t(index * 4 + 4));
    }

    Shader* m_Shader = nullptr;
    Material* m_Material = nullptr;
    Mesh* m_Mesh = nullptr;
    GameObject* m_GameObject = nullptr;
    MeshRenderer* m_Renderer = nullptr;
    std::vector<GIMetaPassRenderer> m_Records;
};

// The meta pass's colour is read back in R, G, B, A order at the capture's own size without
// post-processing and halved with it; the device is left as it was.
TEST_F(GICaptureGLES, TheMetaPassIsReadBackAsRGBAAndTheDeviceIsLeftAsItWas)
{
    GfxDevice& device = *GfxDeviceInstance();
    Matrix4x4f projection;
    projection.MakeOrthographic(0, 80, 0, 120, -5, 5);
    device.RecordProjectionMatrix(projection);
    Matrix4x4f view = Matrix4x4f::identity;
    view.m_Data[12] = 3.0f;
    device.RecordViewMatrix(view);
    device.SetSRGBWrite(false);
    device.SetWireframe(false);

    std::vector<uint8_t> raw(8 * 8 * 4, 0xEE);
    ASSERT_TRUE(RenderAlbedo(Request(8, kGIMetaPassWantAlbedo, 0), raw.data()));
    for (size_t i = 0; i < 64; ++i)
        ASSERT_EQ(At(raw, i), (Texel{200, 100, 50, 255})) << i;
    std::vector<uint8_t> halved(4 * 4 * 4, 0xEE);
    ASSERT_TRUE(RenderAlbedo(Request(8, kGIMetaPassWantAlbedo, 1), halved.data()));
    EXPECT_EQ(At(halved, 0), (Texel{200, 100, 50, 255}));
    EXPECT_EQ(At(halved, 15), (Texel{200, 100, 50, 255}));

    EXPECT_EQ(device.GetProjectionMatrix().m_Data[0], projection.m_Data[0]);
    EXPECT_EQ(device.GetProjectionMatrix().m_Data[5], projection.m_Data[5]);
    EXPECT_EQ(device.GetViewMatrix().m_Data[12], 3.0f);
    EXPECT_EQ(device.GetWorldMatrix().m_Data[0], 1.0f);
    EXPECT_FALSE(device.GetSRGBWrite());
    EXPECT_FALSE(device.GetWireframe());
    EXPECT_EQ(RenderTexture::GetActiveTarget(), nullptr) << "the back buffer";
    EXPECT_EQ(TemporaryRenderTexturePoolInstance()->GetLent().size(), 0u) << "the target went back to the pool";
}

// An emission pass draws only the materials whose emission the flags ask for: realtime emission with
// flags 2, nothing of a material whose emission is marked black.
TEST_F(GICaptureGLES, AnEmissionPassSkipsMaterialsWhoseEmissionIsNotAskedFor)
{
    const struct
    {
        uint32_t lightmapFlags, passFlags;
        Texel expected;
    } cases[] = {
        {1, kGIMetaPassRealtimeEmission, {200, 100, 50, 255}},
        {4, kGIMetaPassRealtimeEmission, {0, 0, 0, 0}},
        {2, kGIMetaPassRealtimeEmission, {0, 0, 0, 0}},
        {2, kGIMetaPassRealtimeEmission | kGIMetaPassBakedEmission, {200, 100, 50, 255}},
    };
    for (const auto& c : cases)
    {
        m_Material->SetLightmapFlags(c.lightmapFlags);
        std::vector<uint8_t> pixels(4 * 4 * 4, 0xEE);
        ASSERT_TRUE(RenderEmission(Request(4, c.passFlags, 0), pixels.data()));
        EXPECT_EQ(At(pixels, 5), c.expected) << c.lightmapFlags << " " << c.passFlags;
    }
}
} // namespace
