#include "Runtime/Camera/BillboardProperties.h"

#include <cmath>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Mesh/ChannelLayout.h"
#include "Runtime/Graphics/Mesh/MeshVertexFormatManager.h"
#include "Runtime/Graphics/Mesh/VertexFormat.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"

namespace billboarddetail
{
constexpr const char* kFaceCameraKeyword = "BILLBOARD_FACE_CAMERA_POS";
constexpr uint32_t kBillboardChannels =
    (1u << kVertexChannelPosition) | (1u << kVertexChannelTexCoord0) | (1u << kVertexChannelTexCoord1);

// Assigned in place during static initialisation: the property registry replays the assignments into
// these very objects once it exists.
struct RegisterBillboardPropertyNames
{
    RegisterBillboardPropertyNames()
    {
        tangent.AssignFromName("tessaly_BillboardTangent");
        normal.AssignFromName("tessaly_BillboardNormal");
        cameraParams.AssignFromName("tessaly_BillboardCameraParams");
        info.AssignFromName("tessaly_BillboardInfo");
        size.AssignFromName("tessaly_BillboardSize");
        imageTexCoords.AssignFromName("tessaly_BillboardImageTexCoords");
    }

    FastPropertyName tangent;
    FastPropertyName normal;
    FastPropertyName cameraParams;
    FastPropertyName info;
    FastPropertyName size;
    FastPropertyName imageTexCoords;
};

RegisterBillboardPropertyNames s_Names;
int32_t s_FaceCameraKeyword = ShaderKeywordRegistry::kNoKeyword;
const VertexChannelLayout* s_VertexLayout = nullptr;

void SetKeyword(KeywordBitSet& keywords, bool on)
{
    if (on)
        keywords.Set(s_FaceCameraKeyword);
    else
        keywords.Reset(s_FaceCameraKeyword);
}
} // namespace billboarddetail

void InitBillboardModule()
{
    using namespace billboarddetail;
    s_FaceCameraKeyword = ShaderKeywordRegistry::GetOrRegister(kFaceCameraKeyword);
    ChannelFormat formats[kVertexChannelCount];
    const ChannelFormat* defaults = DefaultChannelFormats();
    for (int i = 0; i < kVertexChannelCount; ++i)
        formats[i] = defaults[i];
    formats[kVertexChannelTexCoord1].dimension = 4;
    ChannelInfo layout[kVertexChannelCount] = {};
    BuildChannelLayout(kBillboardChannels, formats, layout);
    s_VertexLayout = &MeshVertexFormatManager::Instance().FindOrAdd(layout);
}

void ReleaseBillboardModule()
{
    billboarddetail::s_FaceCameraKeyword = ShaderKeywordRegistry::kNoKeyword;
    billboarddetail::s_VertexLayout = nullptr;
}

int32_t GetBillboardFaceCameraKeyword()
{
    return billboarddetail::s_FaceCameraKeyword;
}

const VertexChannelLayout* GetBillboardVertexLayout()
{
    return billboarddetail::s_VertexLayout;
}

BillboardVectors ComputeBillboardVectors(const Matrix4x4f& view)
{
    const Vector3f z{view.Get(2, 0), view.Get(2, 1), view.Get(2, 2)};
    const Vector3f x{view.Get(0, 0), view.Get(0, 1), view.Get(0, 2)};
    Vector3f tangent{-z.z, 0.0f, z.x};
    if (SqrMagnitude(tangent) <= 1e-6f)
        tangent = x;
    else
        tangent = Normalize(tangent);
    const Vector3f normal = Normalize(Vector3f{tangent.z, 0.0f, -tangent.x});
    float angle = std::atan2(-tangent.x, tangent.z);
    if (angle < 0.0f)
        angle += 6.2831855f;
    return {tangent, normal, angle};
}

float SetBillboardShaderGlobals(KeywordBitSet& keywords, BuiltinShaderParamValues& builtins, bool faceCamera,
                                const Matrix4x4f& view, const Vector3f& viewerPosition)
{
    billboarddetail::SetKeyword(keywords, faceCamera);
    const BillboardVectors v = ComputeBillboardVectors(view);
    builtins.vectors[kShaderVecBillboardNormal] = {v.normal.x, v.normal.y, v.normal.z, 0.0f};
    builtins.vectors[kShaderVecBillboardTangent] = {v.tangent.x, v.tangent.y, v.tangent.z, 0.0f};
    builtins.vectors[kShaderVecBillboardCameraParams] = {viewerPosition.x, viewerPosition.y, viewerPosition.z, v.angle};
    return v.angle;
}

BillboardShaderState::BillboardShaderState(KeywordBitSet& keywords, BuiltinShaderParamValues& builtins)
    : m_Keywords(keywords), m_Builtins(builtins), m_Normal(builtins.vectors[kShaderVecBillboardNormal]),
      m_Tangent(builtins.vectors[kShaderVecBillboardTangent]),
      m_CameraParams(builtins.vectors[kShaderVecBillboardCameraParams]),
      m_FaceCamera(keywords.Test(billboarddetail::s_FaceCameraKeyword))
{
}

BillboardShaderState::~BillboardShaderState()
{
    if (!m_Changed)
        return;
    billboarddetail::SetKeyword(m_Keywords, m_FaceCamera);
    m_Builtins.vectors[kShaderVecBillboardNormal] = m_Normal;
    m_Builtins.vectors[kShaderVecBillboardTangent] = m_Tangent;
    m_Builtins.vectors[kShaderVecBillboardCameraParams] = m_CameraParams;
}

void BillboardShaderState::Apply(bool faceCamera, const Matrix4x4f& view, const Vector3f& viewerPosition)
{
    SetBillboardShaderGlobals(m_Keywords, m_Builtins, faceCamera, view, viewerPosition);
    m_Changed = true;
}
