#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/Camera/tests/CameraObjects.h"

#include <cstring>
#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/Rendering/GraphicsBlit.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/ReportMessageOnce.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/Renderer/IntermediateRenderer.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"
#include "Runtime/Transform/Transform.h"

namespace cameraglestest
{
namespace
{
Shader* s_ErrorShader = nullptr;
Shader* s_ClearShader = nullptr;

Object* FindBuiltin(const ClassTypeRecord& type, const char* name)
{
    if (&type != Shader::GetStaticTypeRecord())
        return nullptr;
    if (std::strcmp(name, Shader::kErrorShaderName) == 0)
        return s_ErrorShader;
    return std::strcmp(name, Shader::kClearShaderName) == 0 ? s_ClearShader : nullptr;
}

// A mesh of world space drawn by its node's callback with whatever pass the loop applied.
class MeshRendererForTests : public IntermediateRenderer
{
public:
    MeshRendererForTests(glestest::Mesh& mesh, bool textured, int32_t materialID, const AABB& bounds, int32_t layer,
                         uint32_t shadowCasting, bool receiveShadows)
        : IntermediateRenderer(kCanvasBatchRendererType), m_Mesh(mesh), m_Textured(textured)
    {
        Initialize(Matrix4x4f::identity, bounds, materialID, layer, shadowCasting, receiveShadows);
    }
    int32_t FillRenderNode(RenderNode* nodes, const RenderNodeFillEntry& entry) override
    {
        const int32_t index = FillRenderNodeData(nodes, entry);
        if (index >= 0)
        {
            nodes[index].renderCallback = m_Textured ? &DrawTextured : &Draw;
            nodes[index].customData = &m_Mesh;
        }
        return index;
    }

private:
    static void Draw(const RenderNode* nodes, uint32_t index, const void*, uint32_t)
    {
        static_cast<glestest::Mesh*>(nodes[index].customData)->Draw(glestest::Layout(false, false));
    }
    static void DrawTextured(const RenderNode* nodes, uint32_t index, const void*, uint32_t)
    {
        static_cast<glestest::Mesh*>(nodes[index].customData)->Draw(glestest::Layout(false, true));
    }
    glestest::Mesh& m_Mesh;
    bool m_Textured;
};
} // namespace

std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

void CameraGLESTest::SetUp()
{
    // Each test expects its own once-reports.
    ClearReportedMessages();
    gles = glestest::DrawIntoMainTarget();
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    if (CameraListInstance() == nullptr)
        CreateCameraList();
    GlobalShaderState::Create();
    s_ErrorShader = Load("Internal-ErrorShader.shader");
    s_ClearShader = Load("Internal-Clear.shader");
    Shader::SetBuiltinAssetLookup(&FindBuiltin);
    unlit = Load("UnlitColor.shader");
    blended = Load("KeywordColor.shader");
    textured = Load("UnlitTexture.shader");
}

void CameraGLESTest::TearDown()
{
    GetRendererScene()->GetIntermediateRenderers().Truncate(0);
    m_Meshes.clear();
    for (GameObject* gameObject : m_GameObjects)
        DestroyGameObjectHierarchy(*gameObject);
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        Object::DestroyAndFree(*it);
    for (auto it = m_Shaders.rbegin(); it != m_Shaders.rend(); ++it)
        Object::DestroyAndFree(*it);
    Shader::DeleteDefaultRuntimeShader();
    Shader::SetBuiltinAssetLookup(nullptr);
    s_ErrorShader = s_ClearShader = nullptr;
    GlobalShaderState::Destroy();
    GfxDeviceInstance()->ResetCachedState();
}

Shader* CameraGLESTest::Load(const char* name)
{
    const std::string path = std::string(TESSALY_SHADER_ASSETS_DIR) + "/" + name;
    Shader* shader = ReadShaderAssetFile(path);
    m_Shaders.push_back(shader);
    return shader;
}

Camera* CameraGLESTest::NewCamera(float depth, uint32_t clearFlags, const ColorRGBAf& background, const Rectf& viewport)
{
    Camera* camera = NewCameraObject();
    GameObject* gameObject = camera->GetGameObjectPtr();
    camera->m_Depth = depth;
    camera->m_ClearFlags = clearFlags;
    camera->m_BackGroundColor = background;
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kHeight / 2.0f);
    camera->SetNormalizedViewportRect(viewport);
    const glestest::Target& main = glestest::MainTarget();
    RenderSurfaceBase* colors[1] = {main.color};
    RenderTexture* owners[1] = {nullptr};
    camera->SetTargetBuffers(nullptr, 1, colors, main.depth, owners);
    gameObject->Activate();
    camera->ResetAspect();
    m_GameObjects.push_back(gameObject);
    return camera;
}

Camera* CameraGLESTest::NewPerspectiveCamera(int32_t renderingPath, uint32_t depthTextureMode)
{
    Camera* camera = NewCamera(0.0f, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    camera->SetOrthographic(false);
    camera->SetFieldOfView(kPerspectiveFieldOfView);
    camera->SetNear(kPerspectiveNear);
    camera->SetFar(kPerspectiveFar);
    camera->m_RenderingPath = RenderingPath(renderingPath);
    camera->m_DepthTextureMode = depthTextureMode;
    return camera;
}

Material* CameraGLESTest::NewMaterial(Shader& shader, const ColorRGBAf& color, int32_t customQueue)
{
    Material* material = Material::CreateFromShader(shader, 0);
    m_Objects.push_back(material);
    FastPropertyName name;
    name.AssignFromName("_Color");
    material->SetColorProperty(name.index, color);
    material->SetCustomRenderQueue(customQueue);
    return material;
}

void CameraGLESTest::AddQuad(Material& material, float left, float bottom, float right, float top, float distance,
                             int32_t layer)
{
    AddWorldQuad(material, left - kWidth / 2.0f, bottom - kHeight / 2.0f, right - kWidth / 2.0f, top - kHeight / 2.0f,
                 distance, layer, false);
}

IntermediateRenderer& CameraGLESTest::AddWorldQuad(Material& material, float x0, float y0, float x1, float y1,
                                                   float distance, int32_t layer, bool withTexture)
{
    const uint8_t white[4] = {255, 255, 255, 255};
    std::vector<glestest::Vertex> vertices = {glestest::At(x0, y0, white, 0, 0), glestest::At(x1, y0, white, 1, 0),
                                              glestest::At(x1, y1, white, 1, 1), glestest::At(x0, y1, white, 0, 1)};
    for (glestest::Vertex& vertex : vertices)
        vertex.z = distance;
    std::vector<uint16_t> indices = glestest::kClockwiseQuad;
    for (auto it = glestest::kClockwiseQuad.rbegin(); it != glestest::kClockwiseQuad.rend(); ++it)
        indices.push_back(*it);
    const AABB bounds(Vector3f((x0 + x1) / 2.0f, (y0 + y1) / 2.0f, distance),
                      Vector3f((x1 - x0) / 2.0f, (y1 - y0) / 2.0f, 0.5f));
    return AddMesh(material, vertices, indices, bounds, layer, withTexture);
}

IntermediateRenderer& CameraGLESTest::AddMesh(Material& material, const std::vector<glestest::Vertex>& vertices,
                                              const std::vector<uint16_t>& indices, const AABB& bounds, int32_t layer,
                                              bool textured, uint32_t shadowCasting, bool receiveShadows)
{
    m_Meshes.push_back(std::make_unique<glestest::Mesh>(vertices, indices));
    auto* renderer = new MeshRendererForTests(*m_Meshes.back(), textured, material.GetInstanceID(), bounds, layer,
                                              shadowCasting, receiveShadows);
    GetRendererScene()->GetIntermediateRenderers().Add(renderer);
    return *renderer;
}

std::vector<Rgba> CameraGLESTest::Frame()
{
    CameraList& list = *CameraListInstance();
    list.RenderOffscreenCameras();
    list.RenderOnscreenCameras(0);
    return ReadBack();
}

std::vector<Rgba> CameraGLESTest::ReadBack()
{
    const std::vector<uint8_t> bytes = glestest::ReadBackMainTarget(*gles);
    std::vector<Rgba> pixels(bytes.size() / 4);
    std::memcpy(pixels.data(), bytes.data(), bytes.size());
    return pixels;
}

void CameraGLESTest::UseMainTargetAsBackBuffer()
{
    const glestest::Target& main = glestest::MainTarget();
    GfxDeviceInstance()->SetBackBufferSurfaces(main.color, main.depth);
}

void CameraGLESTest::InstallBuiltinShaders(std::initializer_list<std::pair<const char*, const char*>> others)
{
    m_OwnPool = TemporaryRenderTexturePoolInstance() == nullptr;
    if (m_OwnPool)
        CreateTemporaryRenderTexturePool();
    m_Mapper = static_cast<ScriptMapper*>(
        Object::Produce(ScriptMapper::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    std::vector<NameToObjectMap::StoredPair> shaders = {
        {PPtr<Shader>(Load("Internal-BlitCopy.shader")), EngineString("Hidden/BlitCopy")},
        {PPtr<Shader>(Load("Internal-BlitCopyDepth.shader")), EngineString("Hidden/BlitCopyDepth")}};
    for (const auto& [file, name] : others)
        shaders.emplace_back(PPtr<Shader>(Load(file)), EngineString(name));
    const_cast<NameToObjectMap&>(m_Mapper->GetShaders()).Assign(shaders);
    SetGameManagerByIndex(kScriptMapperManager, m_Mapper);
}

void CameraGLESTest::RemoveBuiltinShaders()
{
    ClearBlitMaterials();
    SetGameManagerByIndex(kScriptMapperManager, nullptr);
    Object::DestroyAndFree(m_Mapper);
    m_Mapper = nullptr;
    TemporaryRenderTexturePoolInstance()->Clear();
    if (m_OwnPool)
        DestroyTemporaryRenderTexturePool();
    m_OwnPool = false;
}
} // namespace cameraglestest
