#include "Runtime/Camera/RenderLoops/DeferredLightShapes.h"

#include <algorithm>
#include <iterator>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderNode.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/MeshRenderNodeData.h"
#include "Runtime/Graphics/Renderer/MeshRenderNode.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"

namespace deferredlightshapesdetail
{
constexpr float kNearOffset = 1.001f;
// A point light covering more than a quarter of the viewport's height gets the finer sphere.
constexpr float kFineSphereHeight = 0.25f;
constexpr uint8_t kCompareLessEqual = 4;
constexpr uint8_t kCompareNotEqual = 6;
constexpr uint8_t kStencilOpInvert = 5;

LightVolumeMeshLookup s_Lookup = nullptr;

enum VolumeMesh
{
    kIcosahedron,
    kIcosphere,
    kPyramid,
    kVolumeMeshCount,
};
const char* const kVolumeMeshNames[kVolumeMeshCount] = {"icosahedron.fbx", "icosphere.fbx", "pyramid.fbx"};
int32_t s_MeshIDs[kVolumeMeshCount] = {};

Vector3f Unproject(const Matrix4x4f& inverse, float x, float y, float z)
{
    float out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = inverse.Get(row, 0) * x + inverse.Get(row, 1) * y + inverse.Get(row, 2) * z + inverse.Get(row, 3);
    return Vector3f(out[0] / out[3], out[1] / out[3], out[2] / out[3]);
}

void DrawMesh(GfxDevice& device, Mesh* mesh, const Matrix4x4f& matrix, const Glintwork::SubProgram* vertex)
{
    if (mesh == nullptr || vertex == nullptr)
        return;
    mesh->UploadIfDirty();
    MeshRenderNodeData data{};
    FillMeshRenderNodeData(data, *mesh, nullptr, 0);
    RenderNode node;
    node.customData = &data;
    device.RecordWorldMatrix(matrix);
    for (uint32_t s = 0; s < uint32_t(mesh->SubMeshCount()); ++s)
        DrawMeshNode(device, node, s, vertex->GetChannelMask());
    ReleaseMeshRenderNodeData(data);
}
} // namespace deferredlightshapesdetail

namespace dls = deferredlightshapesdetail;

void SetLightVolumeMeshLookup(LightVolumeMeshLookup lookup)
{
    dls::s_Lookup = lookup;
    std::fill(std::begin(dls::s_MeshIDs), std::end(dls::s_MeshIDs), 0);
}

LightVolumeMeshLookup GetLightVolumeMeshLookup()
{
    return dls::s_Lookup;
}

void LoadLightVolumeMeshes()
{
    for (int i = 0; i < dls::kVolumeMeshCount; ++i)
    {
        if (dls::s_MeshIDs[i] != 0 || dls::s_Lookup == nullptr)
            continue;
        if (Mesh* mesh = dls::s_Lookup(dls::kVolumeMeshNames[i]))
            dls::s_MeshIDs[i] = mesh->GetInstanceID();
    }
}

void DrawLightShape(GfxDevice& device, const Camera& camera, const VisibleLight& light,
                    const Matrix4x4f& lightLocalToWorld, bool asQuad, const Glintwork::SubProgram* vertex)
{
    const SharedLightData& data = *light.light;
    const float r = data.m_Range;
    if (!asQuad && data.m_Type == kLightPoint)
    {
        Matrix4x4f matrix;
        matrix.MakeTranslation(lightLocalToWorld.GetPosition());
        Matrix4x4f scale;
        scale.MakeScale(Vector3f(r, r, r));
        matrix.MultiplyInPlace(scale);
        const bool fine = light.screenRects[0].height > dls::kFineSphereHeight;
        dls::DrawMesh(device, PPtr<Mesh>(dls::s_MeshIDs[fine ? dls::kIcosphere : dls::kIcosahedron]), matrix, vertex);
        return;
    }
    if (!asQuad && data.m_Type == kLightSpot)
    {
        const float side = r / data.m_SpotCotangent;
        Matrix4x4f scale;
        scale.MakeScale(Vector3f(side, side, r));
        Matrix4x4f matrix = lightLocalToWorld;
        matrix.MultiplyInPlace(scale);
        dls::DrawMesh(device, PPtr<Mesh>(dls::s_MeshIDs[dls::kPyramid]), matrix, vertex);
        return;
    }
    const Rectf& rect = light.screenRects[0];
    DrawViewportQuad(device, camera, vertex, rect.x, rect.y, rect.width, rect.height,
                     camera.GetNear() * dls::kNearOffset);
}

void DrawViewportQuad(GfxDevice& device, const Camera& camera, const Glintwork::SubProgram* vertex, float x, float y,
                      float width, float height, float depth)
{
    if (vertex == nullptr)
        return;
    Matrix4x4f inverse;
    Matrix4x4f::InvertGeneral(camera.GetProjectionMatrix(), inverse);
    const float corners[4][2] = {{x, y}, {x, y + height}, {x + width, y + height}, {x + width, y}};
    const uint32_t channels = vertex->GetChannelMask();
    device.ImmediateBegin(kPrimitiveQuads, &channels);
    for (const auto& corner : corners)
    {
        // The ray through the corner, from its points on the near and far planes, met at the depth.
        const float ndcX = corner[0] * 2.0f - 1.0f;
        const float ndcY = corner[1] * 2.0f - 1.0f;
        const Vector3f nearPoint = dls::Unproject(inverse, ndcX, ndcY, -1.0f);
        const Vector3f farPoint = dls::Unproject(inverse, ndcX, ndcY, 1.0f);
        const float t = (-depth - nearPoint.z) / (farPoint.z - nearPoint.z);
        const Vector3f view = nearPoint + (farPoint - nearPoint) * t;
        device.ImmediateNormal(view.x, view.y, view.z);
        device.ImmediateVertex(corner[0], corner[1], 0.0f);
    }
    device.ImmediateEnd();
}

const Glintwork::SubProgram* BeginStencilVolumeMark(GfxDevice& device, GlobalShaderState& global, uint32_t layerBits,
                                                    uint32_t referenceBase)
{
    Material* material = ScriptMapper::GetStencilWriteMaterial();
    const Glintwork::SubProgram* vertex = material != nullptr ? material->ApplyPass(0, global) : nullptr;
    BlendStateDesc blend = DefaultBlendStateDesc();
    blend.targets[0].writeMask = 0;
    blend.flags = kBlendPerTarget;
    device.SetBlendState(device.CreateBlendState(blend));
    device.SetRasterState(device.CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
    device.SetDepthState(device.CreateDepthState(DepthStateDesc{0, dls::kCompareLessEqual}));
    StencilStateDesc stencil = DefaultStencilStateDesc();
    stencil.enabled = 1;
    stencil.readMask = 0xFF;
    stencil.writeMask = 0x10;
    const uint8_t compare = layerBits != 0 ? dls::kCompareNotEqual : kCompareAlways;
    stencil.front = StencilFaceDesc{compare, kStencilOpKeep, kStencilOpKeep, dls::kStencilOpInvert};
    stencil.back = stencil.front;
    device.SetStencilState(device.CreateStencilState(stencil), int32_t(referenceBase | layerBits));
    return vertex;
}

void EndStencilVolumeMark(GfxDevice& device)
{
    device.SetBlendState(device.CreateBlendState(DefaultBlendStateDesc()));
}
