#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/RenderLoops/DeferredLightShapes.h"
#include "Runtime/Camera/RenderLoops/LightVolumeGeometry.h"
#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestMesh.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/IntermediateRenderer.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Transform/Transform.h"
#include "bench/camera/BenchMeshRenderer.h"
#include "bench/camera/CameraBenchStartup.h"

namespace deferredframebench
{
// A perspective camera above and behind a 10 × 10 ground with a 3 × 3 grid of unit cubes on it, drawn with
// the deferred test shader, whose forward passes light the same scene by the forward path.
constexpr float kGroundHalfSize = 5.0f;
constexpr float kCubeHalfSize = 0.5f;
constexpr float kCubeSpacing = 3.0f;
constexpr int kMaxLights = 32;
constexpr float kAmbient = 0.2f;
// Two 8-bit steps of mean difference between the two paths' pictures, as the deferred Mesa tests allow.
constexpr float kTolerance = 2.0f / 255.0f;
const Vector3f kCameraPosition(0.0f, 4.0f, -6.0f);

Shader* s_ErrorShader = nullptr;
Shader* s_ClearShader = nullptr;
Mesh* s_Volumes[3] = {};

Object* FindBuiltin(const ClassTypeRecord& type, const char* name)
{
    if (&type != Shader::GetStaticTypeRecord())
        return nullptr;
    if (std::strcmp(name, Shader::kErrorShaderName) == 0)
        return s_ErrorShader;
    return std::strcmp(name, Shader::kClearShaderName) == 0 ? s_ClearShader : nullptr;
}

// The light volumes as the built-in resources hold them.
Mesh* FindVolume(const char* name)
{
    const char* const names[3] = {"icosahedron.fbx", "icosphere.fbx", "pyramid.fbx"};
    for (int i = 0; i < 3; ++i)
        if (std::strcmp(name, names[i]) == 0)
            return s_Volumes[i];
    return nullptr;
}

struct Object3D
{
    std::unique_ptr<glestest::Mesh> mesh;
    Material* material = nullptr;
    AABB bounds;
};

glestest::Vertex Corner(float x, float y, float z)
{
    glestest::Vertex v = glestest::At(x, y);
    v.z = z;
    return v;
}

// Each triangle again in the other winding, so that it draws whichever faces a pass culls.
std::vector<uint16_t> BothWindings(std::vector<uint16_t> indices)
{
    const size_t count = indices.size();
    for (size_t i = 0; i < count; i += 3)
        for (size_t k : {i, i + 2, i + 1})
            indices.push_back(indices[k]);
    return indices;
}

// The scene, its settings and its camera, made once and kept; a benchmark installs the settings and the
// lights it times with and takes them away again, so that the binary's other frames see none of them.
struct Scene
{
    static Scene& Get()
    {
        static Scene scene;
        return scene;
    }

    GfxDeviceGLES* device = nullptr;
    Camera* camera = nullptr;
    std::vector<Object3D> objects;
    BuildSettings build{kMemBaseObject, kCreateObjectDefault};
    GraphicsSettings graphics{kMemBaseObject, kCreateObjectDefault};
    QualitySettings quality{kMemBaseObject, kCreateObjectDefault};
    RenderSettings settings{kMemBaseObject, kCreateObjectDefault};
    ScriptMapper* mapper = nullptr;

private:
    Scene()
    {
        StartCameraBenchModules();
        device = glestest::DrawIntoMainTarget();
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        if (CameraListInstance() == nullptr)
            CreateCameraList();
        GlobalShaderState::Create();
        InitBuiltinTextures();
        if (TemporaryRenderTexturePoolInstance() == nullptr)
            CreateTemporaryRenderTexturePool();
        s_ErrorShader = LoadBenchShader("Internal-ErrorShader.shader");
        s_ClearShader = LoadBenchShader("Internal-Clear.shader");
        Shader* lit = LoadBenchShader("DeferredLit.shader");
        graphics.m_Deferred.m_Shader.instanceID = LoadBenchShader("Internal-DeferredShading.shader")->GetInstanceID();
        // The reflections shader on, as the sample's graphics settings have it.
        graphics.m_DeferredReflections.m_Shader.instanceID =
            LoadBenchShader("Internal-DeferredReflections.shader")->GetInstanceID();
        graphics.m_DeferredReflections.m_Mode = 1;
        mapper = static_cast<ScriptMapper*>(
            Object::Produce(ScriptMapper::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        const_cast<NameToObjectMap&>(mapper->GetShaders())
            .Assign(
                {{PPtr<Shader>(LoadBenchShader("Internal-BlitCopy.shader")), EngineString("Hidden/BlitCopy")},
                 {PPtr<Shader>(LoadBenchShader("Internal-BlitCopyDepth.shader")), EngineString("Hidden/BlitCopyDepth")},
                 {PPtr<Shader>(LoadBenchShader("Internal-StencilWrite.shader")),
                  EngineString("Hidden/Internal-StencilWrite")}});
        MakeVolumes();

        QualitySetting level;
        level.shadows = 0;
        level.pixelLightCount = 4;
        quality.m_QualitySettings = {level};
        quality.m_CurrentQuality = 0;
        settings.m_AmbientMode = kAmbientModeFlat;
        settings.m_AmbientSkyColor = ColorRGBAf(kAmbient, kAmbient, kAmbient, 1.0f);

        MakeCamera();
        AddGround(*lit);
        for (int row = -1; row <= 1; ++row)
            for (int column = -1; column <= 1; ++column)
                AddCube(*lit, column * kCubeSpacing, row * kCubeSpacing);
        device->ResetCachedState();
    }

    void MakeVolumes()
    {
        const LightVolumeGeometry shapes[3] = {BuildLightVolumeSphere(0), BuildLightVolumeSphere(1),
                                               BuildLightVolumePyramid()};
        for (int i = 0; i < 3; ++i)
        {
            s_Volumes[i] = static_cast<Mesh*>(
                Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
            s_Volumes[i]->SetVertices(shapes[i].vertices.data(), shapes[i].vertices.size());
            s_Volumes[i]->SetSubMeshCount(1, false);
            s_Volumes[i]->SetIndices(shapes[i].indices.data(), uint32_t(shapes[i].indices.size()), 0,
                                     kPrimitiveTriangles, Mesh::kIndicesAre16Bit);
        }
    }

    void MakeCamera()
    {
        Transform* transform = nullptr;
        camera = NewMainTargetCamera(&transform);
        camera->m_BackGroundColor = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
        camera->SetOrthographic(false);
        camera->SetFieldOfView(60.0f);
        camera->SetNear(0.3f);
        camera->SetFar(50.0f);
        Quaternionf rotation;
        LookRotation(-kCameraPosition, Vector3f(0.0f, 1.0f, 0.0f), rotation);
        transform->SetPositionAndRotation(kCameraPosition, rotation);
    }

    // _Normal is the surface's normal: a plane's direction, or with w = 1 the centre of a sphere around it.
    static Material* NewMaterial(Shader& shader, const ColorRGBAf& albedo, const Vector4f& normal)
    {
        Material* material = Material::CreateFromShader(shader, 0);
        material->SetColorProperty(FastPropertyName::IdFromName("_Color"), albedo);
        material->SetColorProperty(FastPropertyName::IdFromName("_Normal"),
                                   ColorRGBAf(normal.x, normal.y, normal.z, normal.w));
        return material;
    }

    void AddGround(Shader& lit)
    {
        const float g = kGroundHalfSize;
        std::vector<glestest::Vertex> plane;
        for (const auto& [x, z] : {std::pair{-g, -g}, std::pair{g, -g}, std::pair{g, g}, std::pair{-g, g}})
            plane.push_back(Corner(x, 0.0f, z));
        objects.push_back({std::make_unique<glestest::Mesh>(plane, BothWindings({0, 1, 2, 0, 2, 3})),
                           NewMaterial(lit, ColorRGBAf(0.8f, 0.6f, 0.4f, 1.0f), Vector4f(0.0f, 1.0f, 0.0f, 0.0f)),
                           AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(g, 0.01f, g))});
    }

    void AddCube(Shader& lit, float x, float z)
    {
        const float h = kCubeHalfSize;
        std::vector<glestest::Vertex> corners;
        for (int i = 0; i < 8; ++i)
            corners.push_back(
                Corner(x + ((i & 1) != 0 ? h : -h), (i & 2) != 0 ? 2.0f * h : 0.0f, z + ((i & 4) != 0 ? h : -h)));
        const std::vector<uint16_t> faces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                             2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
        objects.push_back({std::make_unique<glestest::Mesh>(corners, BothWindings(faces)),
                           NewMaterial(lit, ColorRGBAf(0.2f, 0.4f, 0.9f, 1.0f), Vector4f(x, h, z, 1.0f)),
                           AABB(Vector3f(x, h, z), Vector3f(h, h, h))});
    }
};

// One benchmark's hold on the scene: its settings installed, its camera on, the point lights registered and
// four workers, as the camera's Mesa tests run with; all of it taken away again at the end.
class Session
{
public:
    Session(Scene& scene, int lights) : m_Scene(scene)
    {
        StopJobSystem();
        CreateWorkerJobQueue("Deferred Bench Jobs", "Deferred Worker", 4);
        SetGameManagerByIndex(kGraphicsSettingsManager, &scene.graphics);
        SetGameManagerByIndex(kQualitySettingsManager, &scene.quality);
        SetGameManagerByIndex(kBuildSettingsManager, &scene.build);
        SetGameManagerByIndex(kRenderSettingsManager, &scene.settings);
        SetGameManagerByIndex(kScriptMapperManager, scene.mapper);
        RenderSettingsRendering().ApplySettings(scene.settings);
        Shader::SetBuiltinAssetLookup(&FindBuiltin);
        SetLightVolumeMeshLookup(&FindVolume);
        const glestest::Target& main = glestest::MainTarget();
        GfxDeviceInstance()->SetBackBufferSurfaces(main.color, main.depth);
        for (int i = 0; i < lights; ++i)
            AddLight(i, lights);
        scene.camera->SetEnabled(true);
        scene.device->ResetCachedState();
    }
    ~Session()
    {
        m_Scene.camera->SetEnabled(false);
        for (Light* light : m_Lights)
        {
            light->UnregisterFromManagers();
            Object::DestroyAndFree(light);
        }
        TemporaryRenderTexturePoolInstance()->Clear();
        SetLightVolumeMeshLookup(nullptr);
        Shader::SetBuiltinAssetLookup(nullptr);
        for (ManagerIndex index : {kGraphicsSettingsManager, kQualitySettingsManager, kBuildSettingsManager,
                                   kRenderSettingsManager, kScriptMapperManager})
            SetGameManagerByIndex(index, nullptr);
        StopJobSystem();
    }

    // One frame of the camera list, its renderers added as a frame's intermediate renderers are, begun and
    // ended on the device as the player's frames are: the end hands the frame's streamed buffers back to
    // the device's pool, which otherwise makes new ones for every blit and never frees the old.
    void Frame(RenderingPath path)
    {
        m_Scene.camera->m_RenderingPath = path;
        m_Scene.device->BeginFrame();
        IntermediateRendererList& renderers = GetRendererScene()->GetIntermediateRenderers();
        for (const Object3D& object : m_Scene.objects)
            renderers.Add(new BenchMeshRenderer(*object.mesh, object.material->GetInstanceID(), object.bounds));
        CameraListInstance()->RenderOnscreenCameras(0);
        renderers.Truncate(0);
        m_Scene.device->EndFrame();
        m_Scene.device->FinishRendering();
    }

    // The mean difference of the two paths' pictures, per 8-bit channel, as a fraction of full scale.
    float PathDifference()
    {
        Frame(kRenderPathForward);
        const std::vector<uint8_t> forward = glestest::ReadBackMainTarget(*m_Scene.device);
        Frame(kRenderPathDeferredShading);
        const std::vector<uint8_t> deferred = glestest::ReadBackMainTarget(*m_Scene.device);
        double sum = 0.0;
        for (size_t i = 0; i < forward.size(); i += 4)
            for (size_t c = i; c < i + 3; ++c)
                sum += std::abs(int(forward[c]) - int(deferred[c]));
        return float(sum / (forward.size() / 4 * 3.0) / 255.0);
    }

private:
    // Important point lights on a spiral over the ground, their intensities shared so that the lit picture
    // stays within the 8-bit range in either path.
    void AddLight(int index, int count)
    {
        auto* light =
            static_cast<Light*>(Object::Produce(Light::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Lights.push_back(light);
        light->ResetToDefaults();
        light->RegisterWithManagers();
        SharedLightData& d = light->GetWritableSharedData();
        d.m_Lightmapping = kLightmappingRealtime;
        d.m_RenderMode = 1;
        d.m_Type = kLightPoint;
        d.m_Range = 3.0f;
        d.m_Intensity = 1.2f / std::sqrt(float(count));
        const float angle = 2.39996f * float(index);
        const float radius = 4.5f * std::sqrt((float(index) + 0.5f) / float(kMaxLights));
        const Vector3f position(radius * std::cos(angle), 1.2f, radius * std::sin(angle));
        d.m_LocalToWorld.MakeBasisAndPosition(position, Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, -1.0f),
                                              Vector3f(0.0f, 1.0f, 0.0f));
        Matrix4x4f::InvertAffine(d.m_LocalToWorld, d.m_WorldToLocal);
        light->Refresh();
    }

    Scene& m_Scene;
    std::vector<Light*> m_Lights;
};

void TimeFrames(benchmark::State& state, RenderingPath path)
{
    Session session(Scene::Get(), int(state.range(0)));
    const float difference = session.PathDifference();
    if (difference > kTolerance)
    {
        state.SkipWithError("the deferred and the forward picture of the scene differ");
        return;
    }
    for (auto _ : state)
        session.Frame(path);
}

// The scene's camera frame on the deferred shading path: G-buffer, light volumes, final pass and copy.
void BM_DeferredFrameLlvmpipe(benchmark::State& state)
{
    TimeFrames(state, kRenderPathDeferredShading);
}

// The same frame on the forward path: a base pass, then an additive pass per light an object touches.
void BM_ForwardFrameLlvmpipe(benchmark::State& state)
{
    TimeFrames(state, kRenderPathForward);
}

BENCHMARK(BM_DeferredFrameLlvmpipe)->Arg(1)->Arg(8)->Arg(kMaxLights)->UseRealTime();
BENCHMARK(BM_ForwardFrameLlvmpipe)->Arg(1)->Arg(8)->Arg(kMaxLights)->UseRealTime();
} // namespace deferredframebench
