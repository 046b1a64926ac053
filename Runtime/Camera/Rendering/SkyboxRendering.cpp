#include "Runtime/Camera/Rendering/SkyboxRendering.h"

#include <array>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightShaderSetup.h"
#include "Runtime/Camera/ReflectionProbes/ReflectionProbeManager.h"
#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/PerObjectConstants.h"
#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Camera/Rendering/SkyboxSphere.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DefaultVertexStreams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GfxMatrixState.h"
#include "Runtime/Graphics/Mesh/MeshVertexFormatManager.h"
#include "Runtime/Graphics/Mesh/VertexChannelLayout.h"
#include "Runtime/Graphics/Mesh/VertexFormat.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Shaders/DynamicPropertySheet.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Transform/Transform.h"

namespace skyboxrenderingdetail
{
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr int kCubeFaceCount = 6;
constexpr uint32_t kVerticesPerFace = 6;
constexpr float kNearPlaneScale = 0.01f;
constexpr float kFarPlaneScale = 10.0f;
// The skybox's stream and up to two default streams for channels its layout lacks.
constexpr int kMaxStreams = 3;

struct SkyboxCubeVertex
{
    float position[3];
    uint32_t color;
    float uv[2];
};
static_assert(sizeof(SkyboxCubeVertex) == 24);

struct SkyboxSphereVertex
{
    float position[3];
    uint32_t color;
    float uv[3];
};
static_assert(sizeof(SkyboxSphereVertex) == 28);

// Each face's corners top left, top right, bottom right, bottom left, seen from inside the cube.
constexpr float kFaceCorners[kCubeFaceCount][4][3] = {
    {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}}, {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}},
    {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}}, {{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}},
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}, {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}},
};
constexpr float kCornerUVs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
// The two triangles of a face: TL, TR, BR and TL, BR, BL.
constexpr int kFaceTriangleCorners[kVerticesPerFace] = {0, 1, 2, 0, 2, 3};

constexpr std::array<SkyboxCubeVertex, kCubeFaceCount * kVerticesPerFace> MakeCubeVertices()
{
    std::array<SkyboxCubeVertex, kCubeFaceCount * kVerticesPerFace> vertices{};
    for (int face = 0; face < kCubeFaceCount; ++face)
        for (uint32_t i = 0; i < kVerticesPerFace; ++i)
        {
            const int corner = kFaceTriangleCorners[i];
            const float* p = kFaceCorners[face][corner];
            vertices[face * kVerticesPerFace + i] = {
                {p[0], p[1], p[2]}, kOpaqueWhite, {kCornerUVs[corner][0], kCornerUVs[corner][1]}};
        }
    return vertices;
}
constexpr std::array<SkyboxCubeVertex, kCubeFaceCount* kVerticesPerFace> kCubeVertices = MakeCubeVertices();

struct SkyboxNames
{
    SkyboxNames()
    {
        lightColor.AssignFromName("_LightColor0");
        lightPosition.AssignFromName("_WorldSpaceLightPos0");
    }
    FastPropertyName lightColor, lightPosition;
};
// Assigned during static initialisation: the property registry replays the assignments once it exists.
SkyboxNames s_Names;

GfxBuffer* s_CubeBuffer = nullptr;
GfxBuffer* s_SphereBuffer = nullptr;
uint32_t s_SphereVertexCount = 0;

// Position, colour and a first texture coordinate of uvDimension floats, packed in one stream.
VertexChannelLayout& SkyboxLayout(uint8_t uvDimension)
{
    ChannelInfo channels[kVertexChannelCount] = {};
    channels[kVertexChannelPosition] = ChannelInfo{0, 0, kVertexFormatFloat, 3};
    channels[kVertexChannelColor] = ChannelInfo{0, 12, kVertexFormatUNorm8, 4};
    channels[kVertexChannelTexCoord0] = ChannelInfo{0, 16, kVertexFormatFloat, uvDimension};
    return MeshVertexFormatManager::Instance().FindOrAdd(channels);
}

GfxBuffer* CubeBuffer(GfxDevice& device)
{
    if (s_CubeBuffer == nullptr && (s_CubeBuffer = device.CreateVertexBuffer()) != nullptr)
        device.UpdateBufferData(s_CubeBuffer, 0, 0, sizeof(kCubeVertices), kCubeVertices.data(), 0);
    return s_CubeBuffer;
}

GfxBuffer* SphereBuffer(GfxDevice& device)
{
    if (s_SphereBuffer != nullptr || (s_SphereBuffer = device.CreateVertexBuffer()) == nullptr)
        return s_SphereBuffer;
    const dynamic_array<Vector3f> directions = BuildSkyboxSphere();
    dynamic_array<SkyboxSphereVertex> vertices(kMemTempAlloc);
    vertices.reserve(directions.size());
    for (const Vector3f& d : directions)
        vertices.push_back({{d.x, d.y, d.z}, kOpaqueWhite, {d.x, d.y, d.z}});
    s_SphereVertexCount = uint32_t(vertices.size());
    device.UpdateBufferData(s_SphereBuffer, 0, 0, int64_t(sizeof(SkyboxSphereVertex)) * s_SphereVertexCount,
                            vertices.data(), 0);
    return s_SphereBuffer;
}

struct SkyboxGeometry
{
    GfxBuffer* buffer;
    uint32_t stride;
    VertexChannelLayout& layout;
    uint32_t bufferVertexCount;
};

// A pass that is not a normal one, or that cannot be applied, draws nothing.
void DrawPass(GfxDevice& device, Material& material, Shader* shader, ShaderPass& pass, GlobalShaderState& passState,
              const SkyboxGeometry& geometry, uint32_t firstVertex, uint32_t vertexCount)
{
    if (pass.GetKind() != kShaderPassNormal)
        return;
    const Glintwork::SubProgram* program = material.ApplyPass(pass, shader, passState);
    if (program == nullptr)
        return;
    const uint32_t channels = program->GetChannelMask();
    VertexStreamSource streams[kMaxStreams] = {{geometry.buffer, geometry.stride}};
    int32_t streamCount = 1;
    AddDefaultStreams(static_cast<GfxDeviceBase&>(device), streams, streamCount, kMaxStreams,
                      int32_t(geometry.bufferVertexCount), channels, geometry.layout.GetChannelMask());
    const DrawBuffersRange range{kPrimitiveTriangles, 0, 0, 0, firstVertex, vertexCount, 0, 0};
    device.DrawBuffers(nullptr, streams, streamCount, &range, 1, geometry.layout.GetDeclaration(device, channels),
                       channels);
}

bool DrawsOnSphere(const ShaderPass& pass)
{
    const int32_t lightMode = pass.GetState().lightMode;
    return lightMode == kLightModeAlways || lightMode == kLightModeVertex || lightMode == kLightModeForwardBase;
}

// The camera's projection moved to a near plane closer in, its far plane pushed out to infinity.
Matrix4x4f SkyboxProjection(const Camera& camera)
{
    const float nearPlane = camera.GetNear() * kNearPlaneScale;
    Matrix4x4f m;
    if (camera.GetOrthographic())
        m.MakeIdentity();
    else
        m = camera.GetSkyboxProjectionMatrix(nearPlane);
    m[10] = -0.999999f;
    m[11] = -1.0f;
    m[14] = -1.999999f * nearPlane;
    return m;
}

// onlyPass of a six-pass skybox draws that pass's face alone; -1 draws them all.
void DrawSkybox(GfxDevice& device, Material& material, GlobalShaderState& passState, int onlyPass = -1)
{
    Shader* shader = material.GetShaderOrDefault();
    Glintwork::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return;
    Glintwork::SubShader& subShader = runtime->GetSubShader(runtime->GetActiveSubShaderIndex());
    if (subShader.GetPassCount() == kCubeFaceCount && !runtime->m_AnyClassicPath)
    {
        static VertexChannelLayout& layout = SkyboxLayout(2);
        GfxBuffer* buffer = CubeBuffer(device);
        if (buffer == nullptr)
            return;
        const SkyboxGeometry cube{buffer, sizeof(SkyboxCubeVertex), layout, uint32_t(kCubeVertices.size())};
        for (int face = 0; face < kCubeFaceCount; ++face)
        {
            if (onlyPass < 0 || onlyPass == face)
                DrawPass(device, material, shader, *subShader.GetPass(face), passState, cube, face * kVerticesPerFace,
                         kVerticesPerFace);
        }
        return;
    }
    static VertexChannelLayout& layout = SkyboxLayout(3);
    GfxBuffer* buffer = SphereBuffer(device);
    if (buffer == nullptr)
        return;
    const SkyboxGeometry sphere{buffer, sizeof(SkyboxSphereVertex), layout, s_SphereVertexCount};
    for (int32_t i = 0; i < subShader.GetPassCount(); ++i)
    {
        ShaderPass& pass = *subShader.GetPass(i);
        if (DrawsOnSphere(pass))
            DrawPass(device, material, shader, pass, passState, sphere, 0, s_SphereVertexCount);
    }
}
} // namespace skyboxrenderingdetail

namespace srd = skyboxrenderingdetail;

void RenderSkybox(Material* material, Camera& camera)
{
    GfxDevice* device = GfxDeviceInstance();
    GlobalShaderState* passState = GlobalShaderStateInstance();
    if (material == nullptr || device == nullptr || passState == nullptr)
        return;
    GfxDeviceBase& base = static_cast<GfxDeviceBase&>(*device);
    const GfxMatrixState saved = GfxMatrixState::Capture(base);
    const float scale = camera.GetFar() * srd::kFarPlaneScale;
    Matrix4x4f world;
    world.MakeTranslation(camera.GetCameraMatrices().position).ScaleColumns(Vector3f(scale, scale, scale));
    device->RecordProjectionMatrix(srd::SkyboxProjection(camera));
    device->UpdateViewProjection();
    device->RecordWorldMatrix(world);
    SetupSkyboxSunLight(*device);
    srd::DrawSkybox(*device, *material, *passState);
    saved.Restore(base);
}

void DrawSkyboxCubeFace(Material& material, int face)
{
    // A six-pass skybox's passes draw its faces in the order +Z, -Z, +X, -X, +Y, -Y.
    constexpr int kPassOfCubeFace[srd::kCubeFaceCount] = {2, 3, 4, 5, 0, 1};
    GfxDevice* device = GfxDeviceInstance();
    GlobalShaderState* passState = GlobalShaderStateInstance();
    if (device == nullptr || passState == nullptr || face < 0 || face >= srd::kCubeFaceCount)
        return;
    const Matrix4x4f world = device->GetWorldMatrix();
    device->RecordWorldMatrix(Matrix4x4f::identity);
    SetupSkyboxSunLight(*device);
    srd::DrawSkybox(*device, material, *passState, kPassOfCubeFace[face]);
    device->RecordWorldMatrix(world);
}

void SetupSkyboxSunLight(GfxDevice& device)
{
    Vector4f color(0.0f, 0.0f, 0.0f, 0.0f);
    Vector3f direction(0.0f, 0.0f, -1.0f);
    const RenderSettings* settings = GetRenderSettings();
    if (const Light* sun = settings != nullptr ? GetSun(*settings) : nullptr)
    {
        // A probe render leaves the sun out of the sky it captures.
        if (ReflectionProbeManager::GetProbeRenderCount() == 0)
            color = sun->GetSharedData().m_VertexLight.color;
        const GameObject* gameObject = sun->GetGameObjectPtr();
        if (const auto* transform =
                gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransform()) : nullptr)
            direction = transform->TransformDirection(direction);
    }
    BuiltinShaderParamValues& builtins = static_cast<GfxDeviceBase&>(device).GetBuiltinParamValues();
    builtins.vectors[srd::s_Names.lightColor.BuiltinIndex()] = color;
    builtins.vectors[srd::s_Names.lightPosition.BuiltinIndex()] = Vector4f(direction.x, direction.y, direction.z, 0.0f);
    if (GlobalShaderState* passState = GlobalShaderStateInstance())
        SetupVertexLights(0, nullptr, builtins, *passState);
    DynamicPropertySheet sheet(kMemTempAlloc);
    SetSHConstants(DeviceBinding{&builtins, &device}, &sheet, SphericalHarmonicsL2{});
    if (!sheet.IsEmpty())
    {
        device.ApplyShaderPropertiesCopy(sheet);
        sheet.Reset(true);
    }
}

void ReleaseSkyboxMeshes()
{
    if (GfxDevice* device = GfxDeviceInstance())
    {
        if (srd::s_CubeBuffer != nullptr)
            device->DeleteBuffer(srd::s_CubeBuffer);
        if (srd::s_SphereBuffer != nullptr)
            device->DeleteBuffer(srd::s_SphereBuffer);
    }
    srd::s_CubeBuffer = srd::s_SphereBuffer = nullptr;
    srd::s_SphereVertexCount = 0;
}
